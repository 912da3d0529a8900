#pragma once
// Query strings built from names and values, never by pasting text into an address: every value
// (and name) is percent-encoded as a URL query component, byte by byte of its UTF-8, so a value
// holding '&', '=', '#', a quote, a space or Persian letters arrives at the server as it was.
// Only the unreserved characters (letters, digits, '-', '.', '_', '~') stay as they are; a space
// is "%20", never '+'.
//
//     WithQuery("https://host/spinner/Spin.php", {{"phone", "\"0912\""}, {"game", "\"Zelbar\""}})
//         == "https://host/spinner/Spin.php?phone=%220912%22&game=%22Zelbar%22"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

using QueryParameters = std::vector<std::pair<std::string, std::string>>;

std::string PercentEncoded(std::string_view component);

// "name=value&..." in the order given.
std::string QueryString(const QueryParameters& parameters);

// `address` with the query joined by '?' (or '&' when it already has one).
std::string WithQuery(const std::string& address, const QueryParameters& parameters);

}  // namespace platform
