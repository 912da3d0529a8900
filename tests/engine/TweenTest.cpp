/*
 * Runs tweens against a real Runtime and checks the values they show after a known amount of game
 * time, how often their completion callbacks fire, and what ends them early. The driver belongs to
 * the runtime and advances with its frames, so nothing moves between frames except where a test
 * kills a tween with completion. Completions are counted in the fixture to catch callbacks that
 * fire twice or not at all.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace engine {
namespace {

// Frames of 0.02 s, so a 0.1 s tween takes exactly five frames.
class Tweens : public ::testing::Test {
protected:
    Tweens() { runtime.SetFrameTime(0.02); }

    float X() const { return car.transform().LocalPosition().x; }

    // Declared first because the driver reference and the car below are initialized from it.
    Runtime runtime;
    TweenDriver& tweens = runtime.tweens();
    GameObject& car = runtime.scene().CreateGameObject("car");
    int completions = 0;
};

TEST_F(Tweens, ATweenLandsOnItsEndValueOnTheFrameItsTimeIsUp) {
    tweens.MoveLocal(car.transform(), {1.0f, 0.0f, 0.0f}, 0.1f).OnComplete([this] { ++completions; });
    std::vector<float> xs;
    for (int frame = 0; frame < 6; ++frame) {
        runtime.Frame(0.02);
        xs.push_back(X());
    }
    // Each frame covers 0.02 of 0.1 s, a fifth of the way. The sixth frame shows that the value
    // stays at the end and the callback does not fire again.
    const std::vector<float> expected{0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < xs.size(); ++i) {
        EXPECT_NEAR(xs[i], expected[i], 1e-5f) << "frame " << i + 1;
    }
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(Tweens, EasedMidpointAndDelayedStartFromWhereTheObjectIsThen) {
    // The delay lasts two frames. The start value is read when it is over, so the tween runs from
    // 1 to 2, not from 0 to 2.
    tweens.MoveLocal(car.transform(), {2.0f, 0.0f, 0.0f}, 0.1f).SetEase(Ease::InQuad).SetDelay(0.04f);
    runtime.Frame(0.02);
    car.transform().SetLocalPosition({1.0f, 0.0f, 0.0f});  // moved before the tween starts
    runtime.Frame(0.02);                                   // starts: shows its start value
    EXPECT_NEAR(X(), 1.0f, 1e-5f);
    runtime.advance(0.05);  // halfway: InQuad gives a quarter of the way
    // Halfway in time InQuad gives 0.5 * 0.5 = 0.25 of the distance: 1 + 0.25 * (2 - 1) = 1.25.
    EXPECT_NEAR(X(), 1.25f, 1e-5f);
    runtime.advance(0.05);
    EXPECT_NEAR(X(), 2.0f, 1e-5f);
}

TEST_F(Tweens, KillStopsWhereItIsOrCompletes) {
    TweenHandle stop =
        tweens.MoveLocal(car.transform(), {1.0f, 0.0f, 0.0f}, 0.1f).OnComplete([this] { ++completions; });
    runtime.advance(0.04);
    stop.Kill();
    runtime.advance(0.1);
    // The kill came 0.04 s into 0.1 s, so the object stays at 0.4 however long the runtime goes
    // on.
    EXPECT_NEAR(X(), 0.4f, 1e-5f);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(stop.IsActive());

    TweenHandle finish =
        tweens.MoveLocal(car.transform(), {3.0f, 0.0f, 0.0f}, 1.0f).OnComplete([this] { ++completions; });
    // Killing with true jumps to the end value and calls OnComplete within this call; no frame
    // runs before the checks.
    finish.Kill(true);
    EXPECT_NEAR(X(), 3.0f, 1e-5f);
    EXPECT_EQ(completions, 1);
    finish.Kill(true);  // a dead handle does nothing
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, KillTweensOfStopsOnlyThatObjectsOwnAnimations) {
    GameObject& other = runtime.scene().CreateGameObject("other");
    tweens.MoveLocal(car.transform(), {1.0f, 0.0f, 0.0f}, 0.1f);
    tweens.ScaleLocal(car.transform(), {2.0f, 2.0f, 2.0f}, 0.1f);
    tweens.RotateLocal(car.transform(), Vector3{0.0f, 90.0f, 0.0f}, 0.1f);
    tweens.MoveLocal(other.transform(), {1.0f, 0.0f, 0.0f}, 0.1f);
    EXPECT_EQ(tweens.CountOf(car), 3);

    // With true the three tweens of the car jump to their end values, whatever property they
    // animate. The one left in the count belongs to the other object.
    tweens.KillTweensOf(car.transform(), true);
    EXPECT_EQ(tweens.CountOf(car), 0);
    EXPECT_EQ(tweens.Count(), 1);
    EXPECT_NEAR(car.transform().LocalScale().y, 2.0f, 1e-5f);
    EXPECT_NEAR(car.transform().LocalEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(Tweens, ATweenWhoseObjectIsDestroyedDiesQuietly) {
    tweens.MoveLocal(car.transform(), {1.0f, 0.0f, 0.0f}, 0.1f).OnComplete([this] { ++completions; });
    runtime.Frame(0.02);
    runtime.scene().Destroy(car);
    runtime.advance(0.2);
    // The target is gone before the tween's time is up, so the tween is dropped without calling
    // OnComplete.
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(Tweens, YoyoLoopsBreatheAndEndWhereTheyBegan) {
    float value = -1.0f;
    tweens.Value(0.0f, 1.0f, 0.1f, [&value](float v) { value = v; })
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([this] { ++completions; });
    runtime.advance(0.1);
    EXPECT_NEAR(value, 1.0f, 1e-5f);
    runtime.advance(0.04);
    // At 0.14 s the second loop is 0.4 of the way through and runs from 1 back to 0, so it shows 1
    // - 0.4 = 0.6.
    EXPECT_NEAR(value, 0.6f, 1e-5f);  // on the way back
    runtime.advance(0.06);
    EXPECT_NEAR(value, 0.0f, 1e-5f);
    // Completion comes once after both loops, not once per loop.
    EXPECT_EQ(completions, 1);

    TweenHandle forever = tweens.Value(0.0f, 1.0f, 0.1f, [&value](float v) { value = v; }).SetLoops(-1);
    // A loop count of -1 never runs out: 10 s is a hundred loops of 0.1 s.
    runtime.advance(10.0);
    EXPECT_TRUE(forever.IsActive());
}

TEST_F(Tweens, DelayedCallsKeepGameTime) {
    std::vector<double> firedAt;
    tweens.DelayedCall(0.1f, [&] { firedAt.push_back(runtime.clock().time()); });
    runtime.advance(0.06);
    runtime.SetApplicationPaused(true);
    runtime.advance(1.0);
    runtime.SetApplicationPaused(false);
    runtime.advance(0.02);
    // Only 0.06 + 0.02 = 0.08 s of game time has passed; the second in the background counts for
    // nothing. The next frame brings it to 0.1 s.
    EXPECT_TRUE(firedAt.empty());
    runtime.advance(0.02);
    ASSERT_EQ(firedAt.size(), 1u);
    EXPECT_NEAR(firedAt[0], 0.1, 1e-9);

    // If the killed call fired after all, its -1.0 would show up as a second entry.
    TweenHandle cancelled = tweens.DelayedCall(0.1f, [&] { firedAt.push_back(-1.0); });
    cancelled.Kill();
    runtime.advance(0.2);
    EXPECT_EQ(firedAt.size(), 1u);
}

TEST_F(Tweens, CompletionMayChainAndLoadingASceneDropsEverything) {
    tweens.MoveLocal(car.transform(), {1.0f, 0.0f, 0.0f}, 0.04f).OnComplete([this] {
        // The new tween is added from inside a completion callback, while the driver is still busy
        // with the finished one, so the driver must cope with additions at that point.
        tweens.MoveLocal(car.transform(), {0.0f, 0.0f, 0.0f}, 0.04f).OnComplete([this] { ++completions; });
    });
    // The two tweens take 0.08 s together, which leaves one frame to spare.
    runtime.advance(0.1);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(X(), 0.0f, 1e-5f);

    bool fired = false;
    tweens.DelayedCall(0.1f, [&fired] { fired = true; });
    runtime.scenes().Register("Other", [](Scene&) {});
    // The delayed call is tied to no object, so only the scene load itself can have dropped it.
    runtime.scenes().LoadScene("Other");
    runtime.advance(0.2);
    EXPECT_FALSE(fired);
}

}  // namespace
}  // namespace engine
