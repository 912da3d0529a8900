#pragma once
// Which addresses a UrlOpener hands to a browser: plain http and https ones, nothing a browser or
// a program could take for something else to run or open.

#include <string>

namespace platform {

// An http or https address of printable characters without spaces, of a sane length.
bool IsOpenableAddress(const std::string& url);

}  // namespace platform
