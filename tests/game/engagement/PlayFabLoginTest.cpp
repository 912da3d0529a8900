// The backend login at the scene's start: the device's id kept across launches, the title id, and
// what the log says on success and on failure (no backend address set).

#include "game/engagement/PlayFabLogin.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "doubles/DeferredGameBackend.h"
#include "doubles/RecordingHttpClient.h"
#include "engine/Log.h"
#include "platform/BuildSettings.h"
#include "services/HttpGameBackend.h"
#include "support/TestGameSession.h"

namespace game {
namespace {

// Both tests start a whole session and watch the login from outside, one through a backend that
// holds its replies back, the other through the HTTP backend without an address. The backend is
// installed before Start because the login goes out as the scene starts. The first test runs once
// with an empty title id, which the built-in one replaces, and once with a configured id, which
// stays.
TEST(PlayFabLogin, LogsInWithTheDevicesKeptIdAndKeepsAConfiguredTitleId) {
    for (const std::string configured : {"", "ABCDE"}) {
        engine::CaptureLog log;
        support::TestGameSession session;
        auto& backend = static_cast<doubles::DeferredGameBackend&>(
            session.runtime().services().Add<platform::GameBackend>(
                std::make_unique<doubles::DeferredGameBackend>()));
        backend.SetTitleId(configured);
        session.Start();
        // Replies wait for this call, and the success lines depend on it. The login of the second
        // start is left unanswered, so those lines come from the first.
        backend.DeliverAll();
        // The same session is closed and started again, so its preferences carry the device id
        // over to the second login.
        session.Close();
        session.Start();

        const std::string deviceId = session.preferences().GetString("device_id", "");
        EXPECT_EQ(deviceId.size(), 32u);
        ASSERT_EQ(backend.logins.size(), 2u) << "one login per start";
        EXPECT_EQ(backend.logins[0], std::make_pair(deviceId, true));
        EXPECT_EQ(backend.logins[1], backend.logins[0]) << "the same device id on the next launch";
        EXPECT_EQ(backend.TitleId(), configured.empty() ? PlayFabLogin::kBuiltInTitleId : configured);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                                 "Congratulations, you made your first successful API call!"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "ID : PLAYER1"));
    }
}

// The build names no backend: no request, and the login's failure lines.
TEST(PlayFabLogin, WithoutABackendAddressTheLoginFailsWithItsThreeLinesAndNoRequest) {
    engine::CaptureLog log;
    support::TestGameSession session;
    engine::Runtime& runtime = session.runtime();
    auto& http = static_cast<doubles::RecordingHttpClient&>(
        platform::InstallHttpClient(runtime, std::make_unique<doubles::RecordingHttpClient>()));
    // Default settings hold no address, so the backend has to report the failure itself, without
    // using the client.
    services::InstallHttpGameBackend(runtime, platform::BackendSettings{});
    session.Start();
    runtime.advance(runtime.frameTime() * 2);

    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Something went wrong with your first API call.  :("));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Here's some debug information:"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "HTTP 0 NoAddress: no backend address is set"));
    // The session shares this client, so requests without a body are let through; only something
    // posted would contradict the test.
    for (const auto& made : http.Requests()) {
        EXPECT_TRUE(made.postBody.empty()) << "posted to " << made.address;
    }
}

}  // namespace
}  // namespace game
