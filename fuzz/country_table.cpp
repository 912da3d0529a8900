// zelbar-server's country table (assets/server/country-ranges.txt), then a few look-ups in it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "server/CountryTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SilenceLog();
    // A new table per input, so ranges from an earlier one cannot affect the look-ups.
    server::CountryTable table("Iran");
    table.Load(std::string_view(reinterpret_cast<const char*>(data), size), "country-ranges.txt");
    // Runs whatever Load made of the text; the list mixes IPv4, IPv6 and an IPv4-mapped address.
    for (const char* address :
         {"5.52.1.2", "127.0.0.1", "::1", "2001:db8::1", "::ffff:5.52.1.2", "0.0.0.0"}) {
        table.CountryOf(address);
    }
    return 0;
}
