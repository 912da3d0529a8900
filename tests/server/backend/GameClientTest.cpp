// The game's own backend client (services::HttpGameBackend over the real libcurl client) against
// these routes: the login, the balances and the additions of a win's mirror, and the error path
// an expired ticket sends the mirror down, on both stores.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "server/backend/BackendTestServer.h"
#include "services/CurlHttpClient.h"
#include "services/HttpGameBackend.h"
#include "services/TempDirectory.h"

namespace server::backend {
namespace {

constexpr const char* kDevice = "43947bcab4525ce520e3f2d38afe479d";

// Joins the game's client to an in-process server. Calls on backend answer through callbacks, so
// each test starts a call and then steps frames until a callback has set its flag.
class GameClientTest : public ::testing::TestWithParam<StoreKind> {
protected:
    GameClientTest() {
        platform::NetworkSettings network;
        // One request may last 2 seconds at most, less than the 5 that StepUntil waits, so a
        // stalled request can end in the client's own error first.
        network.connectTimeoutSeconds = 1.0f;
        network.totalTimeoutSeconds = 2.0f;
        platform::InstallHttpClient(runtime,
                                    std::make_unique<services::CurlHttpClient>(network, cacheDir.Path()));
        platform::BackendSettings settings;
        settings.address = server.Address();
        settings.titleId = "5E0B7";
        backend = &services::InstallHttpGameBackend(runtime, settings);
    }

    // Steps frames with short real pauses until `done` or a few seconds have passed.
    bool StepUntil(const std::function<bool()>& done) {
        // The limit is real time, because the answers cross a real socket; the frame time passed
        // to the runtime is a fixed step and does not measure the wait.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            runtime.Frame(engine::Runtime::kDefaultFrameTime);
        }
        // Asks once more, so an answer that came in the last frame still counts.
        return done();
    }

    // The balances, or the error the inventory call ended in.
    std::optional<platform::GameBackend::Balances> Inventory(platform::BackendError* error = nullptr) {
        // Stays empty on an error or a timeout, which keeps both apart from an account that has no
        // balances.
        std::optional<platform::GameBackend::Balances> balances;
        bool answered = false;
        backend->GetUserInventory(
            [&](const platform::GameBackend::Balances& read) {
                balances = read;
                answered = true;
            },
            [&](const platform::BackendError& failure) {
                if (error != nullptr) {
                    *error = failure;
                }
                answered = true;
            });
        // A call that never answers is recorded as a failure here, not just returned as an empty
        // result.
        EXPECT_TRUE(StepUntil([&] { return answered; }));
        return balances;
    }

    BackendOptions Options() {
        BackendOptions options;
        options.ticketLifetimeSeconds = 600;
        return options;
    }

    // Declared first, so the server is up before the constructor asks for its address and is
    // destroyed after the runtime that talks to it.
    BackendTestServer server{GetParam(), Options()};
    services::TempDirectory cacheDir;
    engine::Runtime runtime;
    services::HttpGameBackend* backend = nullptr;
};

TEST_P(GameClientTest, TheGameLogsInReadsItsBalancesAndMirrorsAWin) {
    std::optional<platform::BackendLogin> login;
    // No error callback is given, so a refused login shows up as StepUntil running out of time.
    backend->LoginWithCustomId(kDevice, true, [&](const platform::BackendLogin& result) { login = result; },
                               {});
    ASSERT_TRUE(StepUntil([&] { return login.has_value(); }));
    EXPECT_TRUE(login->newlyCreated);
    EXPECT_FALSE(login->playerId.empty());

    // A new account has an empty map, not currencies at zero.
    ASSERT_EQ(Inventory(), platform::GameBackend::Balances{});
    // The mirror's two additions go out together, as after a win.
    int added = 0;
    // Both additions start before another frame is stepped, so neither waits for the other's
    // answer.
    backend->AddUserVirtualCurrency("CN", 106, [&] { ++added; }, {});
    backend->AddUserVirtualCurrency("LV", 2, [&] { ++added; }, {});
    ASSERT_TRUE(StepUntil([&] { return added == 2; }));
    backend->AddUserVirtualCurrency("CN", -4, [&] { ++added; }, {});
    ASSERT_TRUE(StepUntil([&] { return added == 3; }));
    // 106 from the win less 4 leaves 102.
    EXPECT_EQ(backend->LastAnswer().text, "CN -4 = 102");
    EXPECT_EQ(Inventory(), (platform::GameBackend::Balances{{"CN", 102}, {"LV", 2}}));
}

TEST_P(GameClientTest, AnExpiredTicketSendsTheMirrorDownItsErrorPath) {
    bool signedIn = false;
    backend->LoginWithCustomId(kDevice, true, [&](const platform::BackendLogin&) { signedIn = true; }, {});
    ASSERT_TRUE(StepUntil([&] { return signedIn; }));
    // One second past the 600 that Options() gives a ticket.
    server.AdvanceClock(601);

    platform::BackendError error;
    // The error callback fills error and leaves the balances empty, so the game sees the server's
    // 401 and its error name.
    EXPECT_FALSE(Inventory(&error).has_value());
    EXPECT_EQ(error.httpCode, 401);
    EXPECT_EQ(error.error, "NotAuthenticated");
}

INSTANTIATE_TEST_SUITE_P(BothStores, GameClientTest, ::testing::ValuesIn(kBothStores), StoreKindName);

}  // namespace
}  // namespace server::backend
