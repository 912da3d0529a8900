#pragma once
// What `zelbar-server` is started with, read from its command line. Parsing never exits the
// process: it answers the options, or the text to print for --help and --version, or an error.

#include <cstddef>
#include <string>
#include <vector>

#include "server/backend/BackendOptions.h"

namespace server {

struct ServerOptions {
    std::string contentDir;          // --content: the folder of the static files and the tables
    std::string webDir;              // --web: a browser build served at / (its index zelbar.html)
    std::string host = "127.0.0.1";  // --listen HOST:PORT
    int port = 8642;                 // 0: the system picks one (printed when listening)
    std::string tlsCertificate;      // --tls-cert and --tls-key, both or neither
    std::string tlsKey;
    std::string database = "zelbar-server.sqlite";  // --database: a SQLite file or a postgresql:// URI
    std::size_t maxBodyBytes = 64 * 1024;           // --max-body: a larger request body is a 413
    int timeoutSeconds = 10;                        // --timeout: read and write time-outs per request
    int rateLimit = 50;                             // --rate-limit: requests a second per client; 0: off
    int threads = 64;                               // --threads: connections served at once
    bool trustForwardedFor = false;                 // --trust-forwarded-for: behind a load balancer
    std::string loopbackCountry = "Iran";           // --loopback-country: loopback clients not in the table
    int phoneRetentionDays = 30;                    // --phone-retention-days: a prize request's phone number
    std::string titleId = backend::kGameTitleId;    // --title-id: the one title the backend logs in to

    bool UsesTls() const { return !tlsCertificate.empty(); }
};

struct ParsedCommandLine {
    enum class Outcome { Run, PrintAndExit, Error };
    Outcome outcome = Outcome::Run;
    ServerOptions options;
    std::string text;  // the help or version text, or the error
};

ParsedCommandLine ParseServerOptions(const std::vector<std::string>& arguments);

std::string ServerHelpText();

// True for a numeric address in 127.0.0.0/8, ::1 and "localhost": the only hosts that may listen without TLS.
bool IsLoopbackHost(const std::string& host);

}  // namespace server
