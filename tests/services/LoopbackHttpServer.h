#pragma once
// A cpp-httplib server of the test's own on 127.0.0.1 at a port the system picks, listening on
// its own thread from Start() until the object goes. Routes go on server() before Start().
// With a certificate and key it serves https instead.

#include <memory>
#include <string>
#include <thread>

#include <httplib.h>

namespace services {

class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    LoopbackHttpServer(X509* certificate, EVP_PKEY* key);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    httplib::Server& server() { return *server_; }
    void Start();
    // Ends listening now; the port then refuses connections.
    void Stop();
    // "http://127.0.0.1:<port><path>" (https with a certificate).
    std::string Address(const std::string& path) const;

private:
    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace services
