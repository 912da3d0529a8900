#include "services/MisbehavingServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <utility>

#include <openssl/ssl.h>

#include <gtest/gtest.h>

namespace services {

namespace {

constexpr int kSliceMs = 20;

std::string Head(int status, const std::string& reason, const std::string& extra) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n" + extra + "Connection: close\r\n\r\n";
}

std::string HeaderValue(const std::string& head, const std::string& lowercaseName) {
    std::string lower = head;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const std::size_t at = lower.find("\r\n" + lowercaseName + ":");
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t from = at + 3 + lowercaseName.size();
    return head.substr(from, head.find("\r\n", from) - from);
}

}  // namespace

// One accepted connection, plain or under TLS; closed (or reset) when it goes.
class MisbehavingServer::Connection {
public:
    Connection(int socket, SSL_CTX* tls, const std::atomic<bool>& stopping)
        : socket_(socket), stopping_(stopping) {
        if (tls != nullptr) {
            // A client that never finishes its handshake must not hold the thread for ever.
            const timeval limit{2, 0};
            ::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            ssl_ = SSL_new(tls);
            SSL_set_fd(ssl_, socket_);
            usable_ = SSL_accept(ssl_) == 1;
        }
    }
    ~Connection() {
        if (ssl_ != nullptr) {
            if (!reset_ && usable_) {
                SSL_shutdown(ssl_);
            }
            SSL_free(ssl_);
        }
        ::close(socket_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool Usable() const { return usable_; }

    // Waits up to `milliseconds` for bytes (or the peer's end); false when stopping or timed out.
    bool Readable(int milliseconds) const {
        if (ssl_ != nullptr && SSL_pending(ssl_) > 0) {
            return true;
        }
        pollfd watched{socket_, POLLIN, 0};
        for (int waited = 0; waited < milliseconds && !stopping_; waited += kSliceMs) {
            if (::poll(&watched, 1, kSliceMs) > 0) {
                return true;
            }
        }
        return false;
    }

    // Bytes read, 0 at the peer's end or an error.
    int Receive(char* buffer, int size) {
        const ssize_t n = ssl_ != nullptr ? SSL_read(ssl_, buffer, size) : ::recv(socket_, buffer, size, 0);
        return n > 0 ? static_cast<int>(n) : 0;
    }

    bool Send(const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const int left = static_cast<int>(bytes.size() - sent);
            const ssize_t n = ssl_ != nullptr ? SSL_write(ssl_, bytes.data() + sent, left)
                                              : ::send(socket_, bytes.data() + sent, left, MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    // Closing with a zero linger time sends a reset instead of an orderly end.
    void Reset() {
        const linger abort{1, 0};
        ::setsockopt(socket_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        reset_ = true;
    }

private:
    int socket_;
    SSL* ssl_ = nullptr;
    bool usable_ = true;
    bool reset_ = false;
    const std::atomic<bool>& stopping_;
};

MisbehavingServer::MisbehavingServer(Fault fault, std::map<std::string, std::string> answers,
                                     X509* certificate, EVP_PKEY* key)
    : fault_(fault), answers_(std::move(answers)), scheme_(certificate != nullptr ? "https" : "http") {
    // A client gone in the middle of an answer must end that answer, not the test.
    std::signal(SIGPIPE, SIG_IGN);
    if (certificate != nullptr) {
        tls_ = SSL_CTX_new(TLS_server_method());
        if (tls_ == nullptr || SSL_CTX_use_certificate(tls_, certificate) != 1 ||
            SSL_CTX_use_PrivateKey(tls_, key) != 1) {
            ADD_FAILURE() << "cannot serve TLS with the test's certificate";
        }
    }
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ADD_FAILURE() << "cannot listen on loopback";
        return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
    if (fault_ == Fault::Refuses && answers_.empty()) {
        StopListening();
    }
}

MisbehavingServer::~MisbehavingServer() {
    stopping_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
    for (std::thread& connection : connections_) {
        connection.join();
    }
    if (listener_ >= 0) {
        ::close(listener_);
    }
    SSL_CTX_free(tls_);
}

std::string MisbehavingServer::Address(const std::string& path) const {
    return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
}

void MisbehavingServer::SetAnswer(const std::string& path, std::string body) {
    const std::lock_guard<std::mutex> lock(mutex_);
    answers_[path] = std::move(body);
}

void MisbehavingServer::SetFaultBody(std::string body) {
    const std::lock_guard<std::mutex> lock(mutex_);
    faultBody_ = std::move(body);
}

std::string MisbehavingServer::FaultBody() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return faultBody_;
}

void MisbehavingServer::StopListening() {
    listening_ = false;
    // The serving thread closes the listener; the port refuses once it has. (A server that never
    // listened, or one going away, has nothing to wait for.)
    while (port_ != 0 && !closed_ && !stopping_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void MisbehavingServer::Serve() {
    while (!stopping_) {
        if (!listening_) {
            ::close(listener_);
            listener_ = -1;
            closed_ = true;
            return;
        }
        pollfd watched{listener_, POLLIN, 0};
        if (::poll(&watched, 1, kSliceMs) <= 0) {
            continue;
        }
        const int socket = ::accept(listener_, nullptr, nullptr);
        if (socket >= 0) {
            connections_.emplace_back([this, socket] {
                Connection connection(socket, tls_, stopping_);
                if (connection.Usable()) {
                    Handle(connection);
                }
            });
        }
    }
}

void MisbehavingServer::Handle(Connection& connection) {
    // The whole request, body included: bytes left unread would turn the close into a reset.
    std::string request;
    char buffer[4096];
    std::size_t headEnd = std::string::npos;
    while ((headEnd = request.find("\r\n\r\n")) == std::string::npos && connection.Readable(1000)) {
        const int n = connection.Receive(buffer, sizeof buffer);
        if (n == 0) {
            return;
        }
        request.append(buffer, static_cast<std::size_t>(n));
    }
    if (headEnd == std::string::npos) {
        return;
    }
    const std::string head = request.substr(0, headEnd);
    const std::size_t bodyLength = std::strtoul(HeaderValue(head, "content-length").c_str(), nullptr, 10);
    while (request.size() < headEnd + 4 + bodyLength && connection.Readable(1000)) {
        const int n = connection.Receive(buffer, sizeof buffer);
        if (n == 0) {
            break;
        }
        request.append(buffer, static_cast<std::size_t>(n));
    }
    // "GET /path?query HTTP/1.1"
    const std::size_t targetStart = head.find(' ') + 1;
    const std::string target = head.substr(targetStart, head.find(' ', targetStart) - targetStart);
    const std::string path = target.substr(0, target.find('?'));
    std::optional<std::string> answer;
    bool lastAnswer = false;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (const auto found = answers_.find(path); found != answers_.end()) {
            answer = found->second;
            answered_[path] = true;
            lastAnswer = fault_ == Fault::Refuses && answered_.size() == answers_.size();
        }
    }
    if (lastAnswer) {
        // Before the answer goes: the client's next request must find the port closed.
        StopListening();
    }
    if (answer) {
        connection.Send(Head(200, "OK", "Content-Length: " + std::to_string(answer->size()) + "\r\n") +
                        *answer);
        return;
    }
    ++faulted_;
    ++faulting_;
    Misbehave(connection, target);
    --faulting_;
}

void MisbehavingServer::Misbehave(Connection& connection, const std::string& target) {
    switch (fault_) {
        case Fault::Refuses:
            break;
        case Fault::Resets:
            connection.Reset();
            break;
        case Fault::NeverAnswers:
            while (!stopping_ && !connection.Readable(kSliceMs)) {
            }
            break;
        case Fault::Trickles:
            connection.Send(Head(200, "OK", "Content-Length: 1000\r\n"));
            while (!stopping_ && !connection.Readable(kSliceMs) && connection.Send("x")) {
            }
            break;
        case Fault::ServerError:
            connection.Send(Head(500, "Internal Server Error", "Content-Length: 21\r\n") +
                            "Internal Server Error");
            break;
        case Fault::Truncated: {
            const std::string body = FaultBody();
            connection.Send(Head(200, "OK", "Content-Length: " + std::to_string(body.size()) + "\r\n") +
                            body.substr(0, body.size() / 2));
            break;
        }
        case Fault::CutShort: {
            const std::string body = FaultBody();
            connection.Send(Head(200, "OK", "") + body.substr(0, body.size() / 2));
            break;
        }
        case Fault::Oversized: {
            const std::string block(64 * 1024, ' ');
            connection.Send(Head(200, "OK", "") + "[");
            while (!stopping_ && connection.Send(block)) {
            }
            break;
        }
        case Fault::WrongBody: {
            const std::string body = FaultBody();
            connection.Send(Head(200, "OK",
                                 "Content-Type: application/json\r\nContent-Length: " +
                                     std::to_string(body.size()) + "\r\n") +
                            body);
            break;
        }
        case Fault::RedirectLoop:
            connection.Send(Head(302, "Found", "Location: " + target + "\r\nContent-Length: 0\r\n"));
            break;
    }
}

}  // namespace services
