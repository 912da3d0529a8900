#pragma once
// UTF-8 at the edges, UTF-32 inside: text arrives and leaves as UTF-8, while layout and shaping
// index code points. Malformed bytes decode to U+FFFD, one per bad sequence, so a corrupt string
// still lays out and draws something a player can see.

#include <string>
#include <string_view>

namespace engine {

std::u32string DecodeUtf8(std::string_view text);

// Code points beyond U+10FFFF and surrogates are written as U+FFFD.
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
