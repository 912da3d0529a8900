#include "services/MisbehavingServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include <gtest/gtest.h>

namespace services {

namespace {

constexpr int kSliceMs = 20;

void SendAll(int socket, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

MisbehavingServer::MisbehavingServer(Fault fault) : fault_(fault) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ADD_FAILURE() << "cannot listen on loopback";
        return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

MisbehavingServer::~MisbehavingServer() {
    stopping_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
    if (listener_ >= 0) {
        ::close(listener_);
    }
}

std::string MisbehavingServer::Address(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void MisbehavingServer::Serve() {
    while (!stopping_) {
        if (!WaitReadable(listener_, kSliceMs)) {
            continue;
        }
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection >= 0) {
            Misbehave(connection);
        }
    }
}

void MisbehavingServer::Misbehave(int connection) {
    // The request's head, so the client is past sending and waits for an answer.
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(connection, 1000)) {
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) {
            break;
        }
        request.append(buffer, static_cast<std::size_t>(n));
    }
    switch (fault_) {
        case Fault::NeverAnswers:
            while (!stopping_ && !WaitReadable(connection, kSliceMs)) {
            }
            break;
        case Fault::Trickles:
            SendAll(connection, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
            while (!stopping_ && !WaitReadable(connection, kSliceMs)) {
                SendAll(connection, "x");
            }
            break;
        case Fault::Resets: {
            // Closing with a zero linger time sends a reset instead of an orderly end.
            const linger abort{1, 0};
            ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
            break;
        }
    }
    ::close(connection);
}

bool MisbehavingServer::WaitReadable(int socket, int milliseconds) const {
    pollfd watched{socket, POLLIN, 0};
    for (int waited = 0; waited < milliseconds && !stopping_; waited += kSliceMs) {
        if (::poll(&watched, 1, kSliceMs) > 0) {
            return true;
        }
    }
    return false;
}

}  // namespace services
