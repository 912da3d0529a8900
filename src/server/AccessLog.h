#pragma once
// The access log: one JSON line per request on standard output, with the method, the path (query
// names kept, their values masked), the status, the body's bytes and the milliseconds it took.
// Never a header, a query value or a body: tickets and phone numbers travel in those.

#include <string>
#include <string_view>

namespace server {

std::string AccessLogLine(std::string_view method, std::string_view target, int status, std::size_t bytes,
                          double milliseconds);

// Writes one line whole, also when several workers log at once.
void WriteAccessLog(const std::string& line);

}  // namespace server
