#pragma once
// Identifiers that must not repeat across devices or runs (a device's id, a request's id for a
// safe retry): 32 lowercase hexadecimal digits, 128 bits from the system's random source. Never
// from the game's seeded random source, which repeats by design.

#include <string>

namespace platform {

std::string RandomId();

}  // namespace platform
