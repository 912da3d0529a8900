#pragma once
// The country check's table: address ranges and the country each belongs to, read from the
// content folder's country-ranges.txt, one "RANGE COUNTRY" a line ("5.52.0.0/14 Iran"; '#' starts
// a comment). The first range that holds the address answers. A loopback client that no range
// holds gets the loopback default, so a game on the developer's machine sees the country it is
// built for; any other unknown address is "Unknown".

#include <string>
#include <string_view>
#include <vector>

#include "server/NetworkAddress.h"

namespace server {

class CountryTable {
public:
    static constexpr const char* kUnknown = "Unknown";

    explicit CountryTable(std::string loopbackCountry) : loopbackCountry_(std::move(loopbackCountry)) {}

    // Reads the table's text; a malformed line is skipped with a log line naming it.
    void Load(std::string_view text, std::string_view sourceName);

    std::string CountryOf(std::string_view clientAddress) const;
    std::size_t Size() const { return ranges_.size(); }

private:
    struct Entry {
        AddressRange range;
        std::string country;
    };
    std::vector<Entry> ranges_;
    std::string loopbackCountry_;
};

}  // namespace server
