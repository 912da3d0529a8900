/*
 * Parses numeric addresses into 16 bytes and tests them against prefixes. IPv4 sits in the last
 * four bytes behind ::ffff:, with its prefix shifted by 96, so one comparison loop serves both
 * families.
 */
#include "server/NetworkAddress.h"

#include <arpa/inet.h>

#include <charconv>
#include <string>

namespace server {

std::optional<NetworkAddress> ParseNetworkAddress(std::string_view text) {
    const std::string copy(text);  // inet_pton wants the text ended
    NetworkAddress address{};
    if (inet_pton(AF_INET6, copy.c_str(), address.data()) == 1) {
        return address;
    }
    std::array<std::uint8_t, 4> v4{};
    if (inet_pton(AF_INET, copy.c_str(), v4.data()) != 1) {
        return std::nullopt;
    }
    address[10] = 0xff;
    address[11] = 0xff;
    for (std::size_t i = 0; i < v4.size(); ++i) {
        address[12 + i] = v4[i];
    }
    return address;
}

bool IsLoopback(const NetworkAddress& address) {
    static const AddressRange kV4 = *ParseAddressRange("127.0.0.0/8");
    static const AddressRange kV6 = *ParseAddressRange("::1");
    return kV4.Contains(address) || kV6.Contains(address);
}

bool AddressRange::Contains(const NetworkAddress& address) const {
    int bits = prefixBits;
    for (std::size_t i = 0; i < address.size() && bits > 0; ++i, bits -= 8) {
        const int mask = bits >= 8 ? 0xff : (0xff << (8 - bits)) & 0xff;
        if ((address[i] & mask) != (first[i] & mask)) {
            return false;
        }
    }
    return true;
}

std::optional<AddressRange> ParseAddressRange(std::string_view text) {
    const std::size_t slash = text.find('/');
    const std::optional<NetworkAddress> address = ParseNetworkAddress(text.substr(0, slash));
    if (!address) {
        return std::nullopt;
    }
    const bool v4 = text.substr(0, slash).find(':') == std::string_view::npos;
    const int familyBits = v4 ? 32 : 128;
    int prefix = familyBits;
    if (slash != std::string_view::npos) {
        const std::string_view digits = text.substr(slash + 1);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), prefix);
        // The end check refuses trailing characters, as in "/8x"; an empty prefix fails in
        // from_chars.
        if (error != std::errc{} || end != digits.data() + digits.size() || prefix < 0 ||
            prefix > familyBits) {
            return std::nullopt;
        }
    }
    return AddressRange{*address, v4 ? 96 + prefix : prefix};
}

}  // namespace server
