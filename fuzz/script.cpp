// A script of `zelbar --script FILE`.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "app/Script.h"

// Hands the fuzzer's raw bytes to the script parser and ignores the result, so only a crash or
// hang counts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SilenceLog();
    app::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
