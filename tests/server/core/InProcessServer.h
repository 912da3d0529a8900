#pragma once
// A server::Server of the test's own, on 127.0.0.1 at a port the system picks, serving from its
// own thread until the object goes, with a client connected to it.

#include <string>
#include <thread>

#include <httplib.h>

#include "server/Server.h"
#include "server/ServerOptions.h"

namespace server {

class InProcessServer {
public:
    explicit InProcessServer(ServerOptions options) : server_((options.port = 0, options)) {
        port_ = server_.Bind();
        thread_ = std::thread([this] { server_.Listen(); });
        client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
    }
    ~InProcessServer() {
        server_.Stop();
        thread_.join();
    }
    InProcessServer(const InProcessServer&) = delete;
    InProcessServer& operator=(const InProcessServer&) = delete;

    int Port() const { return port_; }
    httplib::Client& client() { return *client_; }

private:
    Server server_;
    int port_ = 0;
    std::thread thread_;
    std::unique_ptr<httplib::Client> client_;
};

}  // namespace server
