#pragma once
// IPv4 and IPv6 addresses as 16 bytes (an IPv4 address as its IPv4-mapped IPv6 form), so one
// range type covers both families: a client that reaches an IPv6 socket from IPv4 arrives as
// "::ffff:a.b.c.d" and still matches an IPv4 range.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace server {

using NetworkAddress = std::array<std::uint8_t, 16>;

// Nullopt when `text` is no numeric IPv4 or IPv6 address.
std::optional<NetworkAddress> ParseNetworkAddress(std::string_view text);

bool IsLoopback(const NetworkAddress& address);

struct AddressRange {
    NetworkAddress first{};
    int prefixBits = 0;  // of the 128; an IPv4 "/n" is stored as 96 + n

    bool Contains(const NetworkAddress& address) const;
};

// "a.b.c.d/n", "x::/n", or a single address (a full-length prefix); nullopt when malformed.
std::optional<AddressRange> ParseAddressRange(std::string_view text);

}  // namespace server
