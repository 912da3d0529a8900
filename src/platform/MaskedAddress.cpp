/*
 * Drops the fragment, splits the rest at the first '?' and rebuilds it piece by piece:
 * MaskedAddress copies scheme, host and path around a masked user part, then MaskQuery rewrites
 * the pairs after the '?'.
 */
#include "platform/MaskedAddress.h"

namespace platform {

namespace {

constexpr std::string_view kMask = "***";

// "a=1&b&c=3" -> "a=***&b&c=***"
std::string MaskQuery(std::string_view query) {
    std::string masked;
    std::size_t start = 0;
    // The <= gives an empty last pair its own round, so "a=1&" (size 4, start 4) keeps its
    // trailing '&'.
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string_view::npos) {
            end = query.size();
        }
        const std::string_view pair = query.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (start > 0) {
            masked += '&';
        }
        if (equals == std::string_view::npos) {
            masked += pair;
        } else {
            masked += pair.substr(0, equals + 1);
            masked += kMask;
        }
        start = end + 1;
    }
    return masked;
}

}  // namespace

std::string MaskedAddress(std::string_view address) {
    // Cut first, so a '?' inside the fragment is never taken for the start of the query.
    address = address.substr(0, address.find('#'));
    const std::size_t queryStart = address.find('?');
    std::string_view beforeQuery = address.substr(0, queryStart);

    std::string masked;
    // The authority begins after "scheme://" and ends at the first '/' of the path.
    const std::size_t schemeEnd = beforeQuery.find("://");
    const std::size_t authorityStart = schemeEnd == std::string_view::npos ? 0 : schemeEnd + 3;
    const std::size_t authorityEnd = beforeQuery.find('/', authorityStart);
    // With no path, authorityEnd is npos; the huge length is then clamped to the end of
    // beforeQuery.
    const std::string_view authority = beforeQuery.substr(authorityStart, authorityEnd - authorityStart);
    // The last '@' counts: "a@b@host" becomes "***@host", with nothing of "a@b" left.
    const std::size_t at = authority.rfind('@');
    masked += beforeQuery.substr(0, authorityStart);
    if (at != std::string_view::npos) {
        masked += kMask;
        masked += authority.substr(at);
    } else {
        masked += authority;
    }
    if (authorityEnd != std::string_view::npos) {
        masked += beforeQuery.substr(authorityEnd);
    }
    if (queryStart != std::string_view::npos) {
        masked += '?';
        masked += MaskQuery(address.substr(queryStart + 1));
    }
    return masked;
}

}  // namespace platform
