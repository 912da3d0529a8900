#pragma once
// A TCP server on 127.0.0.1 that fails its clients in one chosen way, what an HTTP library's own
// server will not do: each connection on a thread of its own until the object goes, plain HTTP
// or, given a certificate and key, HTTPS.
//
// Requests for the paths of `answers` (the path without its query) are answered well, 200 and
// the body, so one server can carry a good login and a failing inventory; every other request
// meets the fault. Refuses closes the port once each of those paths has been answered (at once
// when there are none), so a request that follows them on the same server is refused.
//
//     MisbehavingServer server(MisbehavingServer::Fault::Truncated, {{"/login", R"({"ok": true})"}});
//     server.SetFaultBody(R"({"virtualCurrency": {"CN": 3}})");  // half of it is sent
//     ... server.Address("/inventory") ... server.Faulted() ...

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <openssl/types.h>

namespace services {

class MisbehavingServer {
public:
    enum class Fault {
        Refuses,       // answers the listed paths, then nothing listens: connections are refused
        Resets,        // reads the request, then resets the connection
        NeverAnswers,  // reads the request, then holds the connection open in silence
        Trickles,      // answers 200 with a 1000-byte body, one byte every 20 ms
        ServerError,   // answers 500 with a short text
        Truncated,     // announces the fault body's length, sends half of it and closes
        CutShort,      // sends half the fault body with no length and closes: a whole, shorter answer
        Oversized,     // answers 200 with no length and sends bytes until the client gives up
        WrongBody,     // answers 200 with the fault body (JSON of the wrong shape, say)
        RedirectLoop,  // answers 302 to the address asked for, every time
    };

    explicit MisbehavingServer(Fault fault, std::map<std::string, std::string> answers = {},
                               X509* certificate = nullptr, EVP_PKEY* key = nullptr);
    ~MisbehavingServer();
    MisbehavingServer(const MisbehavingServer&) = delete;
    MisbehavingServer& operator=(const MisbehavingServer&) = delete;

    // "http://127.0.0.1:<port><path>" (https with a certificate).
    std::string Address(const std::string& path) const;
    // Answers `path` well from now on.
    void SetAnswer(const std::string& path, std::string body);
    // What Truncated, CutShort and WrongBody are made of.
    void SetFaultBody(std::string body);
    // Ends listening now; the port then refuses connections (Refuses from the start).
    void StopListening();

    // Requests that met the fault so far, and those of them it is still dealing with.
    int Faulted() const { return faulted_; }
    int Faulting() const { return faulting_; }

private:
    class Connection;

    void Serve();
    void Handle(Connection& connection);
    void Misbehave(Connection& connection, const std::string& path);
    std::string FaultBody() const;

    Fault fault_;
    std::map<std::string, std::string> answers_;
    std::map<std::string, bool> answered_;  // under Refuses: which listed paths were answered
    std::string scheme_;
    SSL_CTX* tls_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::string faultBody_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> listening_{true};
    std::atomic<bool> closed_{false};
    std::atomic<int> faulted_{0};
    std::atomic<int> faulting_{0};
    std::thread thread_;
    std::vector<std::thread> connections_;
};

}  // namespace services
