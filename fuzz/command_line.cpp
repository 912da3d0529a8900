// The switches of the `zelbar` program: one argument per line of the input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SilenceLog();
    // Starting with one string makes back() valid for the first byte, while an empty input stays
    // an empty list. The text "a\n\nb" gives three arguments, the middle one empty.
    std::vector<std::string> arguments(size > 0 ? 1 : 0);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            arguments.emplace_back();
        } else {
            arguments.back() += static_cast<char>(data[i]);
        }
    }
    const app::ParseResult parsed = app::ParseCommandLine(arguments);
    // Folders are resolved only from a line that parsed.
    if (parsed.error.empty()) {
        app::ResolveDataDir(parsed.line.dataDir);
        app::ResolveCacheDir(parsed.line.cacheDir, {});
    }
    return 0;
}
