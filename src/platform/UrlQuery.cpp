/*
 * Builds an address's query in three layers: WithQuery picks the joiner, QueryString strings the
 * pairs together, and PercentEncoded escapes each name and value on its own, so that the '=' and
 * '&' put between them are the only bare ones in the query.
 */
#include "platform/UrlQuery.h"

namespace platform {

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string PercentEncoded(std::string_view component) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(component.size() * 3);
    for (const char ch : component) {
        // Made unsigned first, because a UTF-8 byte above 0x7F can be negative as a plain char and
        // c >> 4 would then index outside kHex. The byte 0xD9 becomes "%D9".
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            encoded += ch;
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0F];
        }
    }
    return encoded;
}

std::string QueryString(const QueryParameters& parameters) {
    std::string query;
    for (const auto& [name, value] : parameters) {
        if (!query.empty()) {
            query += '&';
        }
        query += PercentEncoded(name);
        query += '=';
        query += PercentEncoded(value);
    }
    return query;
}

std::string WithQuery(const std::string& address, const QueryParameters& parameters) {
    if (parameters.empty()) {
        return address;
    }
    const char joiner = address.find('?') == std::string::npos ? '?' : '&';
    return address + joiner + QueryString(parameters);
}

}  // namespace platform
