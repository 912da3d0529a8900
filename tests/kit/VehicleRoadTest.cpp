// Cars on their way out: the road's turn, the wait behind a car close ahead, and what each
// trip reports to the level.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "kit/GameAudioController.h"
#include "kit/VehicleLot.h"
#include "solver/BoardArt.h"

namespace kit::test {
namespace {

using solver::Direction;

// The lot's cars with the game sounds on the headless recorder.
class VehicleRoad : public ::testing::Test {
protected:
    // The backend is registered under its base type, which is how the game code asks for it, so
    // the returned reference is cast back to the headless recorder to read what was played. The
    // audio controller is given a pointer to clips_, not its own copy.
    VehicleRoad()
        : clips_(engine::ClipLibrary::Load(ZELBAR_ASSETS_DIR "/audio/clips.json")),
          recorder_(
              static_cast<engine::HeadlessAudioBackend&>(lot_.runtime().services().Add<engine::AudioBackend>(
                  std::make_unique<engine::HeadlessAudioBackend>(lot_.runtime().clock())))) {
        lot_.runtime().scene().CreateGameObject("Audio").AddComponent<GameAudioController>().Setup(&clips_,
                                                                                                   nullptr);
    }

    std::size_t Plays(const char* clip) const { return recorder_.PlaysOf(clip).size(); }

    // The order of these members matters: recorder_ is built from lot_'s runtime and refers to an
    // object that runtime owns, and clips_ comes first so that it outlives the lot whose audio
    // controller points at it.
    engine::ClipLibrary clips_;
    VehicleLot lot_;
    engine::HeadlessAudioBackend& recorder_;
};

TEST_F(VehicleRoad, TheSecondCarOnARoadWaitsForTheOneCloseAheadThenFollowsIt) {
    // A and B share row 1 and both drive right onto the same road; C stays on the lot.
    lot_.Place(
        solver::test::BoardFromArt({"......", "BB.AA.", "C....."}, {{'A', '>'}, {'B', '>'}, {'C', 'v'}}));
    MovableController& ahead = lot_.Car(0);
    MovableController& behind = lot_.Car(1);
    lot_.Swipe(0, Direction::Forward);
    lot_.Swipe(1, Direction::Forward);

    // The wait is reached by stepping rather than asserted at once, because B has to cross the lot
    // and reach the road first.
    ASSERT_TRUE(lot_.runtime().StepUntil(600, [&] { return behind.IsWaitingForOtherCarToPass(); }));
    EXPECT_TRUE(ahead.IsFinishing());
    EXPECT_EQ(behind.Road(), ahead.Road());
    EXPECT_EQ(Plays("effect.horn"), 1u) << "it honks as it starts to wait";
    const engine::Vector3 waitingAt = behind.transform().Position();
    bool stoodStill = true;
    // The predicate also gathers evidence: every step of the wait compares B's position with the
    // one where it stopped. The step that ends the wait is compared too, so B may not move before
    // the flag clears.
    ASSERT_TRUE(lot_.runtime().StepUntil(600, [&] {
        stoodStill = stoodStill && behind.transform().Position() == waitingAt;
        return !behind.IsWaitingForOtherCarToPass();
    }));
    EXPECT_TRUE(stoodStill) << "a waiting car stands still";
    // Measured from B's waiting spot at the moment of release, against the fake's 3.0 unless a
    // test changes it.
    EXPECT_GE(glm::length(ahead.transform().Position() - waitingAt), lot_.hooks().closeDistance)
        << "it goes on once the car ahead is far enough";

    ASSERT_TRUE(lot_.Settle());
    EXPECT_FALSE(behind.IsWaitingForOtherCarToPass());
    ASSERT_EQ(lot_.hooks().finished.size(), 2u) << "each trip is reported once";
    EXPECT_EQ(lot_.hooks().finished[0], &ahead);
    EXPECT_EQ(lot_.hooks().finished[1], &behind);
    EXPECT_FALSE(behind.gameObject().activeSelf());
    EXPECT_EQ(Plays("effect.drive_away"), 2u) << "C is still on the lot: no exit voice";
    EXPECT_EQ(lot_.hooks().exitVoices, 0);
    EXPECT_EQ(lot_.hooks().crashSounds, 0);
}

TEST_F(VehicleRoad, TheLastCarOffTheLotAsksForTheExitVoiceInsteadOfTheEngine) {
    lot_.Place(solver::test::BoardFromArt({"A..", "A..", "...", ".BB"}, {{'A', '^'}, {'B', '<'}}));
    lot_.Swipe(0, Direction::Forward);
    ASSERT_TRUE(lot_.Settle());
    EXPECT_EQ(Plays("effect.drive_away"), 1u);
    EXPECT_EQ(lot_.hooks().exitVoices, 0);

    // B faces left with its tail at the right edge, so backward takes it straight off. It is the
    // last car, so the drive-away count stays at 1 and the exit voice rises instead.
    lot_.Swipe(1, Direction::Backward);
    ASSERT_TRUE(lot_.Settle());
    EXPECT_EQ(Plays("effect.drive_away"), 1u);
    EXPECT_EQ(lot_.hooks().exitVoices, 1);
    EXPECT_EQ(lot_.hooks().finished.size(), 2u);
}

TEST_F(VehicleRoad, ACrashIntoACarAsksTheLevelForItsCrashSoundAndAnObstacleHitDoesNot) {
    // A has one free cell before B in column 3, and C has one before the obstacle in the same
    // column. Each slides from columns 0..1 to 1..2 and stops there.
    lot_.Place(solver::test::BoardFromArt({"AA.B", "...B", "CC.#"}, {{'A', '>'}, {'B', 'v'}, {'C', '>'}}));
    lot_.Swipe(0, Direction::Forward);
    ASSERT_TRUE(lot_.Settle());
    EXPECT_EQ(lot_.hooks().crashSounds, 1);
    EXPECT_EQ(Plays("effect.crash"), 1u);
    EXPECT_EQ(*lot_.CellsOf(0), (solver::CellRect{1, 0, 2, 0}));

    // The level's crash count must stay at the 1 left by the first swipe, while the obstacle has a
    // sound of its own.
    lot_.Swipe(2, Direction::Forward);
    ASSERT_TRUE(lot_.Settle());
    EXPECT_EQ(lot_.hooks().crashSounds, 1);
    EXPECT_EQ(Plays("effect.obstacle_hit"), 1u);
    EXPECT_EQ(*lot_.CellsOf(2), (solver::CellRect{1, 2, 2, 2}));
}

}  // namespace
}  // namespace kit::test
