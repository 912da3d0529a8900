#include "server/AccessLog.h"

#include <cmath>
#include <cstdio>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/MaskedAddress.h"

namespace server {

std::string AccessLogLine(std::string_view method, std::string_view target, int status, std::size_t bytes,
                          double milliseconds) {
    const nlohmann::json line = {
        {"method", method}, {"path", platform::MaskedAddress(target)},        {"status", status},
        {"bytes", bytes},   {"ms", std::round(milliseconds * 100.0) / 100.0},
    };
    // A client may send any bytes as a path; they are replaced, never a reason to drop the line.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void WriteAccessLog(const std::string& line) {
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace server
