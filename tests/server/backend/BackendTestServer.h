#pragma once
// The backend's and the prize wheel's routes on a cpp-httplib server of the test's own on
// 127.0.0.1, over a store of either kind on a fresh database, with a clock the test moves. Post
// and Get speak to it as any client would; Count and Column look straight into the database, to
// see what a refused request left behind.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include <httplib.h>

#include "server/backend/BackendOptions.h"
#include "server/backend/BackendStore.h"
#include "server/backend/TestDatabase.h"

namespace server::backend {

class BackendTestServer {
public:
    static constexpr std::int64_t kStartTime = 1'800'000'000;

    explicit BackendTestServer(StoreKind kind, BackendOptions options = {});
    ~BackendTestServer();
    BackendTestServer(const BackendTestServer&) = delete;
    BackendTestServer& operator=(const BackendTestServer&) = delete;

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    const TestDatabase& Database() const { return database_; }
    void AdvanceClock(std::int64_t seconds) { *clock_ += seconds; }

    httplib::Result Post(const std::string& path, const std::string& body, const std::string& ticket = "");
    httplib::Result Get(const std::string& pathAndQuery);
    // Logs in as `customId` (creating it) for the server's title and returns the ticket; fails the test when
    // refused.
    std::string LogIn(const std::string& customId);

    // Rows of `table`; the first column of the first row of a query (empty when none or NULL).
    int Count(const std::string& table) const { return database_.Count(table); }
    std::string Column(const std::string& sql) const { return database_.Column(sql); }

private:
    TestDatabase database_;
    std::shared_ptr<std::atomic<std::int64_t>> clock_;
    std::unique_ptr<BackendStore> store_;
    std::string titleId_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace server::backend
