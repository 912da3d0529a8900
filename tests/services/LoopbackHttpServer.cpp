#include "services/LoopbackHttpServer.h"

#include <chrono>

#include <gtest/gtest.h>

namespace services {

LoopbackHttpServer::LoopbackHttpServer() : server_(std::make_unique<httplib::Server>()), scheme_("http") {}

LoopbackHttpServer::LoopbackHttpServer(X509* certificate, EVP_PKEY* key)
    : server_(std::make_unique<httplib::SSLServer>(certificate, key)), scheme_("https") {}

LoopbackHttpServer::~LoopbackHttpServer() {
    Stop();
}

void LoopbackHttpServer::Start() {
    // One request per connection: a kept-alive connection would hold Stop() for seconds.
    server_->set_keep_alive_max_count(1);
    port_ = server_->bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0) << "no loopback port to listen on";
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void LoopbackHttpServer::Stop() {
    server_->stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

std::string LoopbackHttpServer::Address(const std::string& path) const {
    return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace services
