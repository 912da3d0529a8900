// The one-shot countdown: it ends once, after its seconds of game time, and never starts for 0.

#include "game/ads/AppodealIntrestitial.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace game {
namespace {

TEST(AppodealIntrestitial, TheCountdownEndsOnceAfterItsSecondsAndNeverRunsForZero) {
    engine::Runtime runtime;
    auto& timed = runtime.scene().CreateGameObject("Timed").AddComponent<AppodealIntrestitial>();
    timed.ShowIntrestitialAfterSecs = 3;
    auto& never = runtime.scene().CreateGameObject("Never").AddComponent<AppodealIntrestitial>();
    runtime.advance(2.9);
    EXPECT_TRUE(timed.IsCountingDown());
    runtime.advance(0.2);
    EXPECT_FALSE(timed.IsCountingDown());
    EXPECT_FALSE(never.IsCountingDown());
}

}  // namespace
}  // namespace game
