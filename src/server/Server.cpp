#include "server/Server.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/Log.h"
#include "server/AccessLog.h"

namespace server {

namespace {

constexpr const char* kCountryRangesFile = "country-ranges.txt";
constexpr const char* kWebIndexFile = "zelbar.html";
constexpr int kKeepAliveSeconds = 2;
// Requests a busy client may send on one connection before it must open another.
constexpr std::size_t kKeepAliveRequests = 1000;

using Clock = std::chrono::steady_clock;
// A worker thread handles one request from the pre-routing handler to the logger.
thread_local Clock::time_point requestStart;

std::unique_ptr<httplib::Server> MakeHttpServer(const ServerOptions& options) {
    if (options.UsesTls()) {
        return std::make_unique<httplib::SSLServer>(options.tlsCertificate.c_str(), options.tlsKey.c_str());
    }
    return std::make_unique<httplib::Server>();
}

// The listening socket on `port`: the one descriptor that accepts connections on it.
int ListeningSocket(int port) {
    for (int fd = 0; fd < 1024; ++fd) {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        int accepting = 0;
        socklen_t flagLength = sizeof accepting;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &accepting, &flagLength) != 0 || accepting == 0) {
            continue;
        }
        const int bound =
            address.ss_family == AF_INET    ? ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port)
            : address.ss_family == AF_INET6 ? ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port)
                                            : -1;
        if (bound == port) {
            return fd;
        }
    }
    return -1;
}

// httplib listens with a queue of 5 connections not yet accepted; past it the system drops new
// ones, which reach the client as a stall of a second or a reset. Listening again on the same
// socket only lengthens the queue.
void LengthenAcceptQueue(int port) {
    const int fd = ListeningSocket(port);
    if (fd < 0 || listen(fd, SOMAXCONN) != 0) {
        engine::Log::Warning("Server", "cannot lengthen the queue of new connections on port " +
                                           std::to_string(port) + ": bursts of connections may wait");
    }
}

}  // namespace

Server::Server(const ServerOptions& options)
    : options_(options),
      http_(MakeHttpServer(options)),
      countries_(options.loopbackCountry),
      content_(std::filesystem::path(options.contentDir) / "public"),
      rateLimiter_(options.rateLimit) {
    if (!http_->is_valid()) {
        error_ =
            "the TLS certificate or key cannot be used: " + options.tlsCertificate + ", " + options.tlsKey;
        return;
    }
    const std::filesystem::path rangesPath = std::filesystem::path(options.contentDir) / kCountryRangesFile;
    std::ifstream ranges(rangesPath);
    if (ranges) {
        countries_.Load(std::string(std::istreambuf_iterator<char>(ranges), std::istreambuf_iterator<char>()),
                        rangesPath.string());
    } else {
        engine::Log::Warning("Server", "no " + rangesPath.string() + ": every country check answers " +
                                           "the loopback default or \"" + CountryTable::kUnknown + "\"");
    }
    if (!options.webDir.empty()) {
        web_.emplace(options.webDir, StaticContent::Caching::AlwaysRevalidate);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(std::filesystem::path(options.webDir) / kWebIndexFile, ec)) {
            engine::Log::Warning("Server", "no browser build in " + options.webDir +
                                               " (no zelbar.html): / answers 404 until one is built");
        }
    }
    InstallLimits();
    http_->Get(kCountryCheckPath, [this](const httplib::Request& request, httplib::Response& response) {
        HandleCountryCheck(request, response);
    });
    http_->Get(kProbePath, [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Cache-Control", "no-store");
        response.set_content("<!doctype html><title>zelbar</title>ok\n", "text/html; charset=utf-8");
    });
}

void Server::InstallLimits() {
    http_->set_payload_max_length(options_.maxBodyBytes);
    http_->set_read_timeout(options_.timeoutSeconds, 0);
    http_->set_write_timeout(options_.timeoutSeconds, 0);
    // An idle kept-alive connection holds a worker, and a SIGTERM waits for it: keep that short.
    http_->set_keep_alive_timeout(std::min(options_.timeoutSeconds, kKeepAliveSeconds));
    // An answer goes out as headers and body in two writes: with Nagle's algorithm the body waits
    // for the client's delayed ACK, some 40 ms on every kept-alive request.
    http_->set_tcp_nodelay(true);
    http_->set_keep_alive_max_count(kKeepAliveRequests);
    const std::size_t threads = static_cast<std::size_t>(options_.threads);
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // A browser page served from elsewhere (the browser build) may read every answer; nothing here
    // rides on cookies, so allowing any origin exposes nothing a plain request could not fetch.
    http_->set_default_headers({{"Access-Control-Allow-Origin", "*"}});
    http_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        requestStart = Clock::now();
        if (!rateLimiter_.Allow(ClientAddress(request))) {
            response.status = 429;
            response.set_header("Retry-After", "1");
            response.set_content("too many requests\n", "text/plain");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    http_->set_logger([](const httplib::Request& request, const httplib::Response& response) {
        // A request refused before routing (a malformed request line) never set a start: 0 ms.
        const double ms =
            requestStart == Clock::time_point{}
                ? 0.0
                : std::chrono::duration<double, std::milli>(Clock::now() - requestStart).count();
        requestStart = {};
        WriteAccessLog(
            AccessLogLine(request.method, request.target, response.status, response.body.size(), ms));
    });
}

void Server::InstallStaticContent() {
    http_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        HandleStatic(request, response);
    });
    http_->Options(".*", [](const httplib::Request&, httplib::Response& response) {
        response.status = 204;
        response.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
        response.set_header("Access-Control-Allow-Headers", "Content-Type, X-Session-Ticket");
        response.set_header("Access-Control-Max-Age", "86400");
    });
}

int Server::Bind() {
    InstallStaticContent();
    int port = options_.port;
    if (port == 0) {
        port = http_->bind_to_any_port(options_.host);
    } else if (!http_->bind_to_port(options_.host, port)) {
        port = -1;
    }
    if (port > 0) {
        LengthenAcceptQueue(port);
    }
    return port;
}

bool Server::Listen() {
    return http_->listen_after_bind();
}

std::string Server::ClientAddress(const httplib::Request& request) const {
    if (options_.trustForwardedFor) {
        // The load balancer appends the address it saw; entries before it are the client's word.
        const std::string forwarded = request.get_header_value("X-Forwarded-For");
        const std::size_t comma = forwarded.rfind(',');
        const std::string last = forwarded.substr(comma == std::string::npos ? 0 : comma + 1);
        const std::size_t first = last.find_first_not_of(' ');
        if (first != std::string::npos) {
            return last.substr(first, last.find_last_not_of(' ') - first + 1);
        }
    }
    return request.remote_addr;
}

void Server::HandleCountryCheck(const httplib::Request& request, httplib::Response& response) const {
    if (request.get_param_value("p") != "country") {
        response.status = 400;
        response.set_content("unknown check\n", "text/plain");
        return;
    }
    response.set_header("Cache-Control", "no-store");
    response.set_content(countries_.CountryOf(ClientAddress(request)), "text/plain; charset=utf-8");
}

void Server::HandleStatic(const httplib::Request& request, httplib::Response& response) const {
    // The content folder's files come first: a browser build never shadows what the game downloads.
    std::optional<StaticFile> file = content_.Find(request.path);
    if (!file && web_) {
        file = web_->Find(request.path == "/" ? std::string("/") + kWebIndexFile : request.path);
    }
    if (!file) {
        response.status = 404;
        response.set_content("not found\n", "text/plain");
        return;
    }
    response.set_header("ETag", file->etag);
    response.set_header("Cache-Control", file->cacheControl);
    if (request.get_header_value("If-None-Match") == file->etag) {
        response.status = 304;
        return;
    }
    response.set_content(std::move(file->body), file->contentType);
}

}  // namespace server
