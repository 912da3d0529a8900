#pragma once
// The HTTP side of `zelbar-server`: one httplib server (https with a certificate, else plain http
// on loopback) with the request size limit, the time-outs, the per-client rate limit, one access
// log line per request, and the routes every deployment serves: the country check, the probe
// page and the static content (with --web, a browser build beside it, its page at /). Other
// route sets register themselves on routes() before Listen(); the static files are added last, so
// a route of theirs is never shadowed by a file.
//
// The server keeps nothing between requests but the rate limiter's buckets, so any number of
// processes can serve behind one load balancer.

#include <memory>
#include <optional>
#include <string>

#include <httplib.h>

#include "server/CountryTable.h"
#include "server/RateLimiter.h"
#include "server/ServerOptions.h"
#include "server/StaticContent.h"

namespace server {

class Server {
public:
    // The paths the country check and the probe page are served at.
    static constexpr const char* kCountryCheckPath = "/ipcheck.php";
    static constexpr const char* kProbePath = "/probe";

    explicit Server(const ServerOptions& options);
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // False (with Error() saying why) when the certificate or key could not be used.
    bool Valid() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

    httplib::Server& routes() { return *http_; }

    // Binds the listening socket; the port bound (the system's pick for port 0), or -1.
    int Bind();
    // Serves until Stop(); requests in progress are answered before it returns.
    bool Listen();
    // Safe from any thread, also before Listen() has started.
    void Stop() { http_->stop(); }

private:
    void InstallLimits();
    void InstallStaticContent();
    std::string ClientAddress(const httplib::Request& request) const;
    void HandleCountryCheck(const httplib::Request& request, httplib::Response& response) const;
    void HandleStatic(const httplib::Request& request, httplib::Response& response) const;

    ServerOptions options_;
    std::unique_ptr<httplib::Server> http_;
    std::string error_;
    CountryTable countries_;
    StaticContent content_;
    std::optional<StaticContent> web_;
    RateLimiter rateLimiter_;
};

}  // namespace server
