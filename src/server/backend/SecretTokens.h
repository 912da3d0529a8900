#pragma once
// Unguessable identifiers and the one-way digests the store keeps in their place. Tickets come
// from OpenSSL's CSPRNG, never from a seeded generator, and only their SHA-256 digest is stored,
// so a copy of the database signs nobody in.

#include <cstddef>
#include <string>
#include <string_view>

namespace server::backend {

// `bytes` random bytes as lowercase hex (twice as many digits). Throws std::runtime_error when
// the system cannot give random bytes: a predictable ticket must never go out instead.
std::string RandomHex(std::size_t bytes);
// The SHA-256 digest of `text` as 64 lowercase hex digits.
std::string Sha256Hex(std::string_view text);
// True when `text` is exactly `digits` lowercase hex digits.
bool IsLowerHex(std::string_view text, std::size_t digits);

}  // namespace server::backend
