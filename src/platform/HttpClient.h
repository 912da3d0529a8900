#pragma once
// HTTP GET requests to the studio's servers (configuration, house-ad catalogue, pictures), and the
// game backend's JSON POSTs, made without ever holding up a frame. A request is an object a routine awaits;
// the client moves every request on once per frame from a frame system (InstallHttpClient), on the main
// thread:
//
//     std::shared_ptr<platform::HttpRequest> request =
//         client.Get(address, platform::HttpRequestKind::Configuration);
//     co_await *request;
//     if (request->Succeeded()) { ... request->Body() ... } else { ... fallback ... }
//
// Failures are quiet for the player: every one (no address set, a refused scheme, no connection,
// a time-out, a body over its kind's cap, a status outside 2xx, too many redirects) completes the
// request with Succeeded() false, an error text, and one log line from the client with the
// address's query values masked. A request with no address completes at once, so a game without
// servers set takes its failure path on the spot and never touches the network.
//
// A request the caller lets go of still runs to its end: a cache-only pre-fetch needs nobody to
// wait for it. The game's GET requests carry no headers of their own; a POST carries the headers
// its caller gives (a session ticket, say), which no client ever logs.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Runtime;
}

namespace platform {

// What a request fetches; each kind has its own cap on the body's size.
enum class HttpRequestKind {
    Configuration,  // small JSON or text answers: the remote configuration, the wheel's items, ...
    Catalogue,      // the house-ad catalogue
    Image,          // pictures of the house ads
};

enum class HttpCacheMode {
    Network,    // always asked of the server; the cache is neither read nor written
    CacheOnly,  // answered from the persistent cache when it holds the address, else fetched and
                // stored there when it succeeds
};

struct HttpResponse {
    bool succeeded = false;
    int status = 0;     // the HTTP status of the last response; 0 when none came
    std::string body;   // what came, cut at the kind's cap (also on failure)
    std::string error;  // empty when succeeded
    bool fromCache = false;
};

class HttpRequest {
public:
    HttpRequest(std::string address, HttpRequestKind kind, HttpCacheMode mode)
        : address_(std::move(address)), kind_(kind), mode_(mode) {}

    const std::string& Address() const { return address_; }
    HttpRequestKind Kind() const { return kind_; }
    HttpCacheMode Mode() const { return mode_; }

    // What routines await. The values below hold once it is true.
    bool Ready() const { return ready_; }
    bool Succeeded() const { return response_.succeeded; }
    int Status() const { return response_.status; }
    const std::string& Body() const { return response_.body; }
    const std::string& Error() const { return response_.error; }
    bool FromCache() const { return response_.fromCache; }
    const HttpResponse& Response() const { return response_; }

    // For clients: ends the request with its response. Only the first call counts.
    void Complete(HttpResponse response) {
        if (!ready_) {
            response_ = std::move(response);
            ready_ = true;
        }
    }

private:
    std::string address_;
    HttpRequestKind kind_;
    HttpCacheMode mode_;
    bool ready_ = false;
    HttpResponse response_;
};

// One header of a POST. Its value may be a secret: it is sent, never logged or stored.
struct HttpHeader {
    std::string name;
    std::string value;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;

    // Starts a GET of `address` (http or https only; empty: no server set, fails at once).
    virtual std::shared_ptr<HttpRequest> Get(std::string_view address, HttpRequestKind kind,
                                             HttpCacheMode mode = HttpCacheMode::Network) = 0;

    // Starts a POST of `jsonBody` (as application/json) with `headers` to `address`, which is
    // checked as Get checks it. It is never cached and never follows a redirect, so its headers
    // reach the server addressed and no other. The answer's body is capped by `kind`.
    virtual std::shared_ptr<HttpRequest> PostJson(std::string_view address, std::string jsonBody,
                                                  std::vector<HttpHeader> headers, HttpRequestKind kind) = 0;

    // Moves the requests in flight on and completes those that ended. Called once per frame by
    // the frame system InstallHttpClient adds; it never waits on the network.
    virtual void Poll() = 0;

    // Waits up to `seconds` of wall time for news on the requests in flight (at once when there
    // are none). Only a run whose frames outpace the wall clock calls it: a headless run steps
    // game time far faster than a server can answer, and would otherwise play on as if offline.
    virtual void AwaitNetwork(double /*seconds*/) {}

    // Drops what the persistent cache holds for `address`: a cache-only answer that turned out
    // unusable (a captive portal's page where a picture was asked for) would otherwise be served
    // from the cache on every later launch instead of being asked for again.
    virtual void ForgetCached(std::string_view /*address*/) {}

    // The requests Get made since the previous call, oldest first, finished or not, for the
    // state report. Only the latest kRequestLogSize are kept between calls, so a run that never
    // asks holds on to no more than that.
    std::vector<std::shared_ptr<const HttpRequest>> TakeRequestsMade();
    static constexpr std::size_t kRequestLogSize = 64;

protected:
    // Every Get passes its request here.
    void LogRequest(std::shared_ptr<const HttpRequest> request);

private:
    std::deque<std::shared_ptr<const HttpRequest>> requestLog_;
};

// Makes `client` the runtime's HTTP client service and polls it once per frame, before the
// components' Update (the BeforeUpdate phase), so a routine sees a completion in the frame it
// came. Like every system of that phase it rests while the application is in the background.
HttpClient& InstallHttpClient(engine::Runtime& runtime, std::unique_ptr<HttpClient> client);

}  // namespace platform
