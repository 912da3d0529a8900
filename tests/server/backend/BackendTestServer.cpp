/*
 * Runs the routes on a loopback port and speaks real HTTP to them, so requests pass through the
 * same headers and parsing as a client's. The constructor opens the store, registers both sets of
 * routes, binds, and then leaves listening to a thread that the destructor stops and joins. Post
 * and Get open a new client per call, and LogIn goes through Post.
 */
#include "server/backend/BackendTestServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "server/backend/BackendRoutes.h"
#include "server/backend/PrizeRoutes.h"

namespace server::backend {

BackendTestServer::BackendTestServer(StoreKind kind, BackendOptions options)
    : database_(kind),
      clock_(std::make_shared<std::atomic<std::int64_t>>(kStartTime)),
      store_(database_.Open()),
      titleId_(options.titleId) {
    // The lambda shares ownership of the atomic, so request threads see AdvanceClock's change
    // without a lock.
    options.now = [clock = clock_] { return clock->load(); };
    if (!options.log) {
        options.log = [](const std::string&) {};
    }
    RegisterBackendRoutes(server_, *store_, options);
    RegisterPrizeRoutes(server_, *store_, options);
    // Binding before the thread starts means port_ is known, and connections can queue, once the
    // constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    EXPECT_GT(port_, 0) << "no loopback port to listen on";
    thread_ = std::thread([this] { server_.listen_after_bind(); });
}

BackendTestServer::~BackendTestServer() {
    server_.stop();
    // The thread uses server_, so it must end before the members are destroyed.
    thread_.join();
}

httplib::Result BackendTestServer::Post(const std::string& path, const std::string& body,
                                        const std::string& ticket) {
    httplib::Client client("127.0.0.1", port_);
    httplib::Headers headers;
    if (!ticket.empty()) {
        headers.emplace("X-Session-Ticket", ticket);
    }
    return client.Post(path, headers, body, "application/json");
}

httplib::Result BackendTestServer::Get(const std::string& pathAndQuery) {
    httplib::Client client("127.0.0.1", port_);
    return client.Get(pathAndQuery);
}

std::string BackendTestServer::LogIn(const std::string& customId) {
    const auto result =
        Post("/client/login-custom-id",
             nlohmann::json{{"titleId", titleId_}, {"customId", customId}, {"createAccount", true}}.dump());
    if (!result || result->status != 200) {
        ADD_FAILURE() << "the login of " << customId << " was refused";
        return std::string();
    }
    return nlohmann::json::parse(result->body).value("sessionTicket", std::string());
}

}  // namespace server::backend
