#include "server/backend/BackendTestServer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "server/backend/BackendRoutes.h"
#include "server/backend/PrizeRoutes.h"

namespace server::backend {

BackendTestServer::BackendTestServer(BackendOptions options)
    : clock_(std::make_shared<std::atomic<std::int64_t>>(kStartTime)),
      store_(std::make_unique<SqliteBackendStore>(DatabaseFile())),
      titleId_(options.titleId) {
    options.now = [clock = clock_] { return clock->load(); };
    if (!options.log) {
        options.log = [](const std::string&) {};
    }
    RegisterBackendRoutes(server_, *store_, options);
    RegisterPrizeRoutes(server_, *store_, options);
    port_ = server_.bind_to_any_port("127.0.0.1");
    EXPECT_GT(port_, 0) << "no loopback port to listen on";
    thread_ = std::thread([this] { server_.listen_after_bind(); });
}

BackendTestServer::~BackendTestServer() {
    server_.stop();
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

int BackendTestServer::Count(const std::string& table) {
    return std::stoi(Column("SELECT COUNT(*) FROM " + table));
}

std::string BackendTestServer::Column(const std::string& sql) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(DatabaseFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr) {
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    EXPECT_NE(db, nullptr);
    sqlite3_close(db);
    return value;
}

}  // namespace server::backend
