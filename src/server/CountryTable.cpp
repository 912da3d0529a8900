/*
 * Load turns text into a list of ranges, and CountryOf scans it in load order, so a narrow range
 * must come before a wider one that covers it. A further Load appends, ranking its ranges after
 * those already held. Neither method locks, so loading must not overlap lookups on other threads.
 */
#include "server/CountryTable.h"

#include <optional>
#include <sstream>

#include "engine/Log.h"

namespace server {

namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

void CountryTable::Load(std::string_view text, std::string_view sourceName) {
    // Blank and comment lines count too, so the number matches an editor's.
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Without a '#', find gives npos and substr keeps the whole line.
        line = Trimmed(line.substr(0, line.find('#')));
        if (line.empty()) {
            continue;
        }
        const std::size_t gap = line.find_first_of(" \t");
        const std::optional<AddressRange> range =
            gap == std::string_view::npos ? std::nullopt : ParseAddressRange(line.substr(0, gap));
        const std::string_view country = gap == std::string_view::npos ? "" : Trimmed(line.substr(gap));
        if (!range || country.empty()) {
            std::ostringstream message;
            message << sourceName << ":" << lineNumber << ": not \"RANGE COUNTRY\", skipped";
            engine::Log::Warning("CountryTable", message.str());
            continue;
        }
        ranges_.push_back({*range, std::string(country)});
    }
}

std::string CountryTable::CountryOf(std::string_view clientAddress) const {
    const std::optional<NetworkAddress> address = ParseNetworkAddress(clientAddress);
    if (!address) {
        return kUnknown;
    }
    for (const Entry& entry : ranges_) {
        if (entry.range.Contains(*address)) {
            return entry.country;
        }
    }
    return IsLoopback(*address) ? loopbackCountry_ : kUnknown;
}

}  // namespace server
