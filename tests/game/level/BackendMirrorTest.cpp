// The mirror of coins and level to the game backend: what it adds after a win (the payout counted
// once, whenever the rain credits it), the rule for profiles that never got a level, one mirror at
// a time, failures that only log, and a fresh account winning level 1 against a loopback backend.

#include "FlowFixture.h"

#include <chrono>
#include <limits>
#include <thread>

#include "doubles/DeferredGameBackend.h"
#include "game/engagement/PlayFabLogin.h"
#include "game/level/BackendMirror.h"
#include "platform/BuildSettings.h"
#include "platform/HttpClient.h"
#include "services/CurlHttpClient.h"
#include "services/HttpGameBackend.h"
#include "services/LoopbackBackendServer.h"
#include "services/TempDirectory.h"

namespace game::testing {
namespace {

using Additions = std::vector<std::pair<std::string, int>>;
using Balances = platform::GameBackend::Balances;

class BackendMirrorFlow : public FlowFixture {
protected:
    doubles::DeferredGameBackend& Backend() {
        return static_cast<doubles::DeferredGameBackend&>(runtime_->services().Add<platform::GameBackend>(
            std::make_unique<doubles::DeferredGameBackend>()));
    }
    // From the win screen: the rain's coins gathered, a tap to the next level, input on again.
    void GoOnToTheNextLevel() {
        ASSERT_TRUE(StepUntil([] { return UITouchHandler::Enabled(); }));
        Tap({5.0f, 5.0f});
        Advance(LevelController::kInputDelay);
    }
};

// Level number 1 is mirrored with the balance the win makes, though the backend answers only after
// the rain has credited the payout; level number 2 is even; level number 3 leaves a profile that
// never got a level alone.
TEST_F(BackendMirrorFlow, OddLevelNumbersMirrorTheWinsBalanceOnceAndTheLevel) {
    Load(OneCarLevels(4));
    doubles::DeferredGameBackend& backend = Backend();
    backend.balances = {{"CN", 40}};
    TapToStart();
    DriveOff({Swipe::Up});
    ASSERT_EQ(Setting(Key::CurrentLevelID), 1);
    GoOnToTheNextLevel();
    ASSERT_EQ(Setting(Key::CoinsCountID), 106) << "the rain has paid before the backend answers";
    backend.DeliverAll();
    EXPECT_EQ(backend.added, (Additions{{"CN", 106 - 40}, {"LV", 1 - 0 + 1}}));
    EXPECT_EQ(backend.balances, (Balances{{"CN", 106}, {"LV", 2}}));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "Currency And Level Added"));

    DriveOff({Swipe::Up});
    backend.DeliverAll();
    EXPECT_EQ(backend.inventoryQueries, 1);

    GoOnToTheNextLevel();
    backend.balances.clear();
    backend.added.clear();
    DriveOff({Swipe::Up});
    backend.DeliverAll();
    EXPECT_EQ(backend.inventoryQueries, 2);
    EXPECT_TRUE(backend.added.empty());
}

TEST_F(BackendMirrorFlow, BackendFailureIsLoggedWithItsCodesAndDetails) {
    Load(OneCarLevels(2));
    doubles::DeferredGameBackend& backend = Backend();
    backend.failAdditions = true;
    TapToStart();
    DriveOff({Swipe::Up});
    backend.DeliverAll();
    EXPECT_TRUE(
        log_.Contains(engine::LogLevel::Error,
                      "ProfileSaver => HTTP:503\n ERROR:ServiceUnavailable -- try later\n retry: 60 \n\n"));
    EXPECT_TRUE(GameController::WinStage()) << "the win goes on";
}

// Two wins before the backend answers: each mirror alone would read the same balances and both
// add their differences. The second waits; a third takes the waiting one's place.
TEST(BackendMirror, MirrorsAskedForWhileOneIsInFlightEndAtTheNewestNumbers) {
    engine::Runtime runtime;
    auto& backend = static_cast<doubles::DeferredGameBackend&>(
        runtime.services().Add<platform::GameBackend>(std::make_unique<doubles::DeferredGameBackend>()));
    BackendMirror& mirror = BackendMirror::Of(runtime);

    mirror.Mirror({106, 1}, {});
    mirror.Mirror({112, 3}, {});
    mirror.Mirror({118, 5}, {});
    backend.DeliverAll();

    EXPECT_EQ(backend.balances, (Balances{{"CN", 118}, {"LV", 6}}));
    EXPECT_EQ(backend.inventoryQueries, 2);
    EXPECT_FALSE(mirror.InFlight());
    EXPECT_EQ(&BackendMirror::Of(runtime), &mirror) << "one mirror for the run";
}

TEST(BackendMirror, AFailedMirrorEndsSoTheNextOneRuns) {
    engine::Runtime runtime;
    auto& backend = static_cast<doubles::DeferredGameBackend&>(
        runtime.services().Add<platform::GameBackend>(std::make_unique<doubles::DeferredGameBackend>()));
    BackendMirror& mirror = BackendMirror::Of(runtime);
    int errors = 0;

    backend.failAdditions = true;
    mirror.Mirror({106, 1}, {{}, [&](const platform::BackendError&) { ++errors; }});
    backend.DeliverAll();
    backend.failAdditions = false;
    mirror.Mirror({112, 1}, {});
    backend.DeliverAll();

    EXPECT_EQ(errors, 2);
    EXPECT_EQ(backend.balances, (Balances{{"CN", 112}, {"LV", 2}}));
}

// Balances at the ends of the range, on the device or the backend: each addition is the
// difference as far as a 32-bit amount reaches, never a wrapped one.
TEST(BackendMirror, DifferencesPastA32BitAmountAreClampedNotWrapped) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    engine::Runtime runtime;
    auto& backend = static_cast<doubles::DeferredGameBackend&>(
        runtime.services().Add<platform::GameBackend>(std::make_unique<doubles::DeferredGameBackend>()));
    backend.balances = {{"CN", kMin}, {"LV", -5}};

    BackendMirror::Of(runtime).Mirror({static_cast<long long>(kMax) + 9, kMax}, {});
    backend.DeliverAll();

    EXPECT_EQ(backend.added, (Additions{{"CN", kMax}, {"LV", kMax}}));
}

// The whole way on a fresh device: the login at the scene's start makes the account, and the first
// win leaves the backend with the device's coins and level.
TEST_F(BackendMirrorFlow, AFreshAccountThatWinsLevelOneHasItsCoinsAndLevelOnTheBackend) {
    services::LoopbackBackendServer server;
    services::TempDirectory cacheDir;
    platform::NetworkSettings network;
    network.totalTimeoutSeconds = 2.0f;
    platform::InstallHttpClient(*runtime_,
                                std::make_unique<services::CurlHttpClient>(network, cacheDir.Path()));
    platform::BackendSettings settings;
    settings.address = server.Address();
    services::HttpGameBackend& backend = services::InstallHttpGameBackend(*runtime_, settings);
    // Frames with real pauses between them: the answers come over loopback sockets.
    const auto realStepUntil = [this](const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Advance(runtime_->frameTime());
        }
        return done();
    };

    Load(OneCarLevels(2));
    TapToStart();
    ASSERT_TRUE(realStepUntil([&] { return backend.SignedIn(); }));
    const std::string deviceId = preferences_.GetString("device_id", "");
    const std::string player = server.PlayerOf(deviceId);
    ASSERT_FALSE(player.empty()) << "the login made a player for the device's id";
    EXPECT_EQ(backend.TitleId(), PlayFabLogin::kBuiltInTitleId) << "the settings name none";
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "ID : " + player));

    DriveOff({Swipe::Up});
    ASSERT_TRUE(realStepUntil([&] { return !BackendMirror::Of(*runtime_).InFlight(); }));
    EXPECT_EQ(server.Balances(player), (std::map<std::string, int>{{"CN", 100 + 6}, {"LV", 2}}));
}

}  // namespace
}  // namespace game::testing
