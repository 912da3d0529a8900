/*
 * Supplies the backend's clock and log sink; each function tests its std::function option before
 * calling it, because calling an empty one throws, and otherwise uses the process-wide default.
 */
#include "server/backend/BackendOptions.h"

#include <chrono>
#include <iostream>

namespace server::backend {

std::int64_t NowSeconds(const BackendOptions& options) {
    if (options.now) {
        return options.now();
    }
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void LogLine(const BackendOptions& options, const std::string& line) {
    if (options.log) {
        options.log(line);
    } else {
        std::cerr << "backend: " << line << '\n';
    }
}

}  // namespace server::backend
