#include "platform/OpenableAddress.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace platform {
namespace {

constexpr std::size_t kMaxUrlLength = 2048;

bool StartsWithIgnoringCase(const std::string& text, const char* prefix) {
    const std::size_t length = std::strlen(prefix);
    if (text.size() < length) {
        return false;
    }
    for (std::size_t i = 0; i < length; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsOpenableAddress(const std::string& url) {
    if (url.size() > kMaxUrlLength) {
        return false;
    }
    const bool web = (StartsWithIgnoringCase(url, "https://") && url.size() > 8) ||
                     (StartsWithIgnoringCase(url, "http://") && url.size() > 7);
    // Bytes of 0x80 and above are UTF-8 (an address with Persian in its path); controls and
    // spaces are never part of a real address.
    return web && std::none_of(url.begin(), url.end(), [](char c) {
               const auto byte = static_cast<unsigned char>(c);
               return byte <= 0x20 || byte == 0x7f;
           });
}

}  // namespace platform
