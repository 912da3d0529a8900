/*
 * Walks the argument list once, left to right, and writes accepted values straight into the
 * options of the result it returns. Options that take a value are looked up in a table of setters,
 * each of which checks its text and answers false to refuse it; options without a value are
 * compared by name in the loop. The first refusal ends the walk with an error. Rules that involve
 * several options, such as the TLS pair and the listening address, are checked only after the
 * loop, so the order of options does not matter to them.
 */
#include "server/ServerOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <map>
#include <optional>
#include <string_view>

#include "engine/OptionArgument.h"
#include "server/NetworkAddress.h"

namespace server {

namespace {

// The whole text must be one decimal number within [least, most]. from_chars skips no spaces and
// takes no plus sign, and for an unsigned type it refuses a minus, so "-1" cannot wrap round to a
// huge size.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text, Number least, Number most) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Three refusals in one: no number or one too large for the type, characters left over ("10s"
    // stops at the s), and a value out of range.
    if (error != std::errc{} || end != text.data() + text.size() || value < least || value > most) {
        return std::nullopt;
    }
    return value;
}

// "HOST:PORT", "[v6]:PORT"; false when either part is missing or the port is out of range.
bool ParseListen(std::string_view text, ServerOptions& options) {
    // The last colon is the separator, because an IPv6 host has colons of its own: "[::1]:8642"
    // splits into "[::1]" and "8642".
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) {
        return false;
    }
    std::string_view host = text.substr(0, colon);
    // The brackets belong to the notation, not the address, so "[::1]" is stored as "::1", the
    // form IsLoopbackHost later parses.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    const std::optional<int> port = ParseNumber<int>(text.substr(colon + 1), 0, 65535);
    // "[]:80" gets this far and is refused here, since its host is empty once the brackets are
    // gone. Both parts are checked before either is stored, so a refused text leaves the options
    // as they were.
    if (host.empty() || !port) {
        return false;
    }
    options.host = std::string(host);
    options.port = *port;
    return true;
}

// Letters and digits, as the title ids of game backends are; nothing a log or a query could misread.
bool IsTitleId(std::string_view text) {
    // The character is taken as unsigned because isalnum is undefined for negative values, which
    // bytes above 127 become where char is signed.
    return !text.empty() && text.size() <= 32 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

// Starts from a fresh result, so an error carries default options rather than the ones read so
// far.
ParsedCommandLine Error(std::string text) {
    ParsedCommandLine parsed;
    parsed.outcome = ParsedCommandLine::Outcome::Error;
    parsed.text = std::move(text) + " (see --help)";
    return parsed;
}

}  // namespace

// Except for the title id, the defaults are typed into the text by hand, so a changed default in
// ServerOptions must be changed here too.
std::string ServerHelpText() {
    return "Usage: zelbar-server --content DIR [options]\n"
           "Serves the game's remote configuration, house-ad catalogue and pictures, the prize wheel's\n"
           "items, the country check, the probe page and the game backend.\n"
           "\n"
           "  --content DIR          the content folder (public/ files and country-ranges.txt)\n"
           "  --web DIR              also serve a browser build at / (index zelbar.html)\n"
           "  --listen HOST:PORT     where to listen (default 127.0.0.1:8642; port 0 picks one)\n"
           "  --tls-cert FILE        PEM certificate chain; with --tls-key serves https\n"
           "  --tls-key FILE         PEM private key of the certificate\n"
           "                         (without them only a loopback address may listen)\n"
           "  --database FILE|URI    the backend's store: a SQLite file (default zelbar-server.sqlite)\n"
           "                         or a postgresql:// address\n"
           "  --max-body BYTES       largest request body accepted (default 65536)\n"
           "  --timeout SECONDS      read and write time-out of a request (default 10)\n"
           "  --rate-limit N         requests a second per client, 0 for none (default 50)\n"
           "  --threads N            connections served at once (default 64)\n"
           "  --trust-forwarded-for  take the client's address from the last X-Forwarded-For entry\n"
           "                         (only behind a load balancer that sets it)\n"
           "  --loopback-country C   country answered to loopback clients the table does not\n"
           "                         name (default Iran)\n"
           "  --phone-retention-days N  days a prize request keeps its phone number (default 30)\n"
           "  --title-id ID          the game's title id at the backend; a login for another\n"
           "                         title is refused (default " +
           std::string(backend::kGameTitleId) +
           ")\n"
           "  --help                 this text\n"
           "  --version              the program's version\n"
           "\n"
           "An option's value may follow it as the next word or after '=' (--threads=4).\n";
}

ParsedCommandLine ParseServerOptions(const std::vector<std::string>& arguments) {
    ParsedCommandLine parsed;
    // The setters capture this reference and so fill the result itself; it must stay alive as long
    // as they do.
    ServerOptions& options = parsed.options;
    using Setter = std::function<bool(std::string_view)>;
    // Membership in this table is also what marks an option as taking a value. A repeated option
    // overwrites its earlier value, so the last one wins.
    const std::map<std::string_view, Setter> withValue = {
        {"--content", [&](std::string_view v) { return !(options.contentDir = v).empty(); }},
        {"--web", [&](std::string_view v) { return !(options.webDir = v).empty(); }},
        {"--listen", [&](std::string_view v) { return ParseListen(v, options); }},
        {"--tls-cert", [&](std::string_view v) { return !(options.tlsCertificate = v).empty(); }},
        {"--tls-key", [&](std::string_view v) { return !(options.tlsKey = v).empty(); }},
        {"--database", [&](std::string_view v) { return !(options.database = v).empty(); }},
        {"--max-body",
         [&](std::string_view v) {
             // From 1 byte to 64 MiB (67108864); the product is computed as size_t to match the
             // field.
             const auto n = ParseNumber<std::size_t>(v, 1, std::size_t{64} * 1024 * 1024);
             return n && (options.maxBodyBytes = *n, true);
         }},
        {"--timeout",
         [&](std::string_view v) {
             const auto n = ParseNumber<int>(v, 1, 3600);
             return n && (options.timeoutSeconds = *n, true);
         }},
        {"--rate-limit",
         [&](std::string_view v) {
             const auto n = ParseNumber<int>(v, 0, 1'000'000);
             // The comma makes the setter answer true whatever number was stored. Without it the
             // accepted value 0, which turns the limit off, would count as a refusal.
             return n && (options.rateLimit = *n, true);
         }},
        {"--threads",
         [&](std::string_view v) {
             // At least one, since a pool without threads would never run a request.
             const auto n = ParseNumber<int>(v, 1, 1024);
             return n && (options.threads = *n, true);
         }},
        {"--loopback-country", [&](std::string_view v) { return !(options.loopbackCountry = v).empty(); }},
        {"--title-id", [&](std::string_view v) { return IsTitleId(v) && (options.titleId = v, true); }},
        {"--phone-retention-days",
         [&](std::string_view v) {
             const auto n = ParseNumber<int>(v, 0, 3650);
             return n && (options.phoneRetentionDays = *n, true);
         }},
    };

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const engine::OptionArgument option = engine::SplitOptionArgument(arguments[i]);
        const std::string argument(option.name);
        // Comes before the flags are compared, so "--help=yes" is an error instead of printing the
        // help.
        if (option.value && !withValue.contains(argument)) {
            return Error(argument + " takes no value, or is unknown");
        }
        // Returns at once, so --help works without the required --content; a bad option standing
        // before it is still reported first.
        if (argument == "--help" || argument == "-h") {
            parsed.outcome = ParsedCommandLine::Outcome::PrintAndExit;
            parsed.text = ServerHelpText();
            return parsed;
        }
        if (argument == "--version") {
            parsed.outcome = ParsedCommandLine::Outcome::PrintAndExit;
            parsed.text = std::string("zelbar-server ") + ZELBAR_VERSION + "\n";
            return parsed;
        }
        if (argument == "--trust-forwarded-for") {
            options.trustForwardedFor = true;
            continue;
        }
        const auto setter = withValue.find(argument);
        if (setter == withValue.end()) {
            return Error("unknown option " + argument);
        }
        // Guarantees that the next word exists before the index is moved on to it below.
        if (!option.value && i + 1 == arguments.size()) {
            return Error(argument + " needs a value");
        }
        // Moving the index consumes the value, so the loop does not read it again as an option: in
        // "--threads 4" the next round starts after the 4.
        const std::string value = option.value ? std::string(*option.value) : arguments[++i];
        if (!setter->second(value)) {
            return Error("bad value for " + argument + ": " + value);
        }
    }

    if (options.contentDir.empty()) {
        return Error("--content DIR is required");
    }
    // The two differ in emptiness exactly when one was given without the other.
    if (options.tlsCertificate.empty() != options.tlsKey.empty()) {
        return Error("--tls-cert and --tls-key go together");
    }
    if (!options.UsesTls() && !IsLoopbackHost(options.host)) {
        return Error("plain http listens only on a loopback address; give --tls-cert and --tls-key");
    }
    return parsed;
}

// Only the exact lower-case "localhost" is matched as a name; other text has to parse as an
// address and then be a loopback one.
bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost") {
        return true;
    }
    const std::optional<NetworkAddress> address = ParseNetworkAddress(host);
    return address && IsLoopback(*address);
}

}  // namespace server
