/*
 * Drives the environment controller through a level's life: start panel, lose panel, win panel
 * with its coins, the transition to the next level and replacement by another controller. The
 * shared fixture supplies the runtime, the environment and recording hooks, and most tests compare
 * what those hooks saw with the calls made. Coins won are owed until the rain is gathered; the win
 * tests vary what happens in between and check that the amount is credited once. Further tests
 * send rays through the real camera and physics to find buttons and trees, and compare roads and
 * trees with LotGeometry.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CreateUIObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "kit/CameraController.h"
#include "kit/CoinsRain.h"
#include "kit/EnvironmentFixture.h"
#include "kit/EnvironmentProp.h"
#include "kit/EnvironmentWinPanel.h"
#include "kit/LotGeometry.h"

namespace kit::test {
namespace {

using EnvironmentLoseEntry = EnvironmentFixture;

// The guard runs from the first entry, and the ignored second call does not extend it: at 4.9 +
// 0.2 = 5.1 s the next entry works, although the second call was only 0.2 s earlier.
TEST_F(EnvironmentLoseEntry, ASecondEntryWithinFiveSecondsDoesNothingAndLaterOnesWork) {
    const Level timed = Sized(4, 4, true);
    environment->ShowLosePanel(timed);
    runtime.advance(4.9);
    environment->ShowLosePanel(timed);
    EXPECT_EQ(hooks->preLoses, std::vector<bool>{true});
    EXPECT_EQ(hooks->loseVoices, 1);
    EXPECT_TRUE(environment->LosePanelShow);

    runtime.advance(0.2);
    EXPECT_FALSE(environment->LosePanelShow);
    // The flag differs from the first level's, so the recorded list shows which entry got through.
    environment->ShowLosePanel(Sized(4, 4, false));
    EXPECT_EQ(hooks->preLoses, (std::vector<bool>{true, false}));
    EXPECT_EQ(hooks->loseVoices, 2);

    environment->hideLose();
    EXPECT_EQ(hooks->preLoseHides, 1);
}

using EnvironmentStartScreen = EnvironmentFixture;

TEST_F(EnvironmentStartScreen, FirstTapFadesThePanelAwayBlendsToPlayAndShowsTheTutorials) {
    // With true as the second argument the start panel is initialised and shown, and the blend
    // stands at 1.
    environment->Init(Sized(4, 6), true);
    FakeStartPanel& panel = PanelOf(*environment);
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"Init 4x6", "Show"}));
    EXPECT_FLOAT_EQ(environment->Blend(), 1.0f);

    environment->FirstTap();
    EXPECT_EQ(hooks->tutorials, 1);
    EXPECT_EQ(panel.calls.back(),
              "FadeOut " + std::to_string(EnvironmentController::kStartPanelFadeDuration));
    runtime.advance(EnvironmentController::kBlendDuration * 0.5);
    // The limits are wide on purpose: they prove the blend is under way without fixing the shape
    // of its curve.
    EXPECT_GT(environment->Blend(), 0.1f);
    EXPECT_LT(environment->Blend(), 0.9f);

    // This wait has to cover both the panel's fade and the remaining half of the blend, since both
    // results are checked next.
    runtime.advance(EnvironmentController::kStartPanelFadeDuration);
    EXPECT_FLOAT_EQ(environment->Blend(), 0.0f);
    EXPECT_EQ(panel.calls.back(), "Hide");
    // At blend 0 the lot is drawn in its full colour.
    const float shade = environment->LotRenderer().color().r;
    EXPECT_FLOAT_EQ(shade, 1.0f);
}

TEST_F(EnvironmentStartScreen, ALaterBlendTakesOverFromOneStillRunning) {
    environment->Init(Sized(4, 6), false);
    environment->StartBlend(0.0f, 1.0f);
    runtime.advance(0.1);
    // Starting from the current value avoids a jump. The earlier blend was heading for 1, so
    // ending on 0 shows that it no longer writes.
    environment->StartBlend(environment->Blend(), 0.0f);
    runtime.advance(EnvironmentController::kBlendDuration + 0.1);
    EXPECT_FLOAT_EQ(environment->Blend(), 0.0f);
}

// The win's coins: the rain (here: no rain in the scene, gathered on the next frame), the
// win-screen tap and the multiplied reward may come in any order; the win pays once.
struct CoinsCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    // Whether the player collects before the coins of the win are gathered.
    bool tapBeforeGathered;
    bool multiplied;
    // Whether the move to the next level starts while the extra coins are still owed; it has no
    // effect unless multiplied is set.
    bool nextLevelBeforeExtraRain;
    int expectedTotal;
    // How often the controller itself asks for the next level. That happens once, when extra coins
    // are gathered with the win screen still up, and not when the transition has already begun.
    int expectedNextLevels;
};

using EnvironmentCoinsOnce = EnvironmentFixture;

// EnvironmentFixture already is a GoogleTest fixture, so the parameter comes from the interface
// class alone; TestWithParam would add a second Test base.
class EnvironmentCoins : public EnvironmentFixture, public ::testing::WithParamInterface<CoinsCase> {};

TEST_P(EnvironmentCoins, TheWinPaysItsAmountOnce) {
    const CoinsCase& c = GetParam();
    environment->Init(Sized(5, 5), false);
    environment->ShowWinPanel(Sized(5, 5), 6);
    // Touch is switched off when the win starts and comes back once the coins are in.
    EXPECT_EQ(hooks->touch, std::vector<bool>{false});
    EXPECT_TRUE(environment->WinPanel().IsShown());
    EXPECT_FALSE(environment->WinPanel().ButtonsOffered());
    if (c.tapBeforeGathered) {
        environment->CollectCoins();
    }
    runtime.advance(0.1);
    // Six in both orders: an early tap must neither lose the payment nor add a second one when the
    // rain ends.
    EXPECT_EQ(hooks->CreditedTotal(), 6);
    EXPECT_TRUE(environment->WinPanel().ButtonsOffered());
    EXPECT_EQ(hooks->touch, (std::vector<bool>{false, true}));
    environment->CollectCoins();  // the win-screen tap after the rain
    EXPECT_EQ(hooks->CreditedTotal(), 6);

    // The base 6 coins are paid by now, so the reward rains only the other four shares: 4 * 6 =
    // 24, which makes 30 in all.
    if (c.multiplied) {
        // What the multiplied-coins reward does.
        environment->RainCoins(4 * environment->winAmountOfCoins);
        // Comes after the rain was started, because the rain's amount is worked out from the
        // unmultiplied value. From here on the count reads 30.
        environment->winAmountOfCoins *= 5;
        environment->additionalCoinsAnimation = true;
        if (c.nextLevelBeforeExtraRain) {
            // Leaves the win screen before the extra coins are gathered; they still have to be
            // paid, but nobody may ask for a next level again.
            environment->NewLevelTransition(Sized(6, 6));
        }
        runtime.advance(0.1);
        EXPECT_FALSE(environment->additionalCoinsAnimation);
        EXPECT_EQ(hooks->touch.back(), true);
    }
    EXPECT_EQ(hooks->CreditedTotal(), c.expectedTotal);
    EXPECT_EQ(hooks->nextLevels, c.expectedNextLevels);
}

TEST_F(EnvironmentCoinsOnce, LeavingTheSceneDuringTheRainStillPaysTheWinOnce) {
    environment->ShowWinPanel(Sized(5, 5), 6);
    runtime.scene().Destroy(environment->gameObject());
    runtime.advance(0.1);
    // Compares the list of payments and not just the sum, so a single payment of 6 is required.
    EXPECT_EQ(hooks->credited, std::vector<int>{6});
}

TEST_F(EnvironmentCoinsOnce, AnEnvironmentReplacedDuringTheRainLeavesThePayingToItsSuccessor) {
    environment->ShowWinPanel(Sized(5, 5), 6);
    EnvironmentController& replacement = EnvironmentController::CreateObject(runtime.scene(), nullptr, 2);
    // Must run before the old environment is destroyed: it moves the unpaid coins over, so that
    // destroying the old one does not pay them as well.
    replacement.Init(*environment);
    runtime.scene().Destroy(environment->gameObject());
    runtime.advance(0.1);
    EXPECT_EQ(hooks->credited, std::vector<int>{6});
    EXPECT_TRUE(replacement.WinPanel().ButtonsOffered());
    // Tearing down destroys the successor too, which would pay again if it still thought the coins
    // were owed.
    runtime.scene().Teardown();
    EXPECT_EQ(hooks->credited, std::vector<int>{6});
}

// A level won while the last one's multiplied coins still fall: those are paid before the new
// win's count starts over.
TEST_F(EnvironmentCoinsOnce, ANewWinFirstPaysWhatTheLastOneStillOwes) {
    environment->ShowWinPanel(Sized(5, 5), 6);
    runtime.advance(0.1);
    environment->RainCoins(24);
    // Same state as after a multiplied reward: 6 * 5 = 30 is the total shown, of which 24 are
    // still unpaid.
    environment->winAmountOfCoins = 30;
    environment->additionalCoinsAnimation = true;
    // The new win resets the amount, so the 24 have to be credited first. The total is then 6 + 24
    // + 9 = 39.
    environment->ShowWinPanel(Sized(5, 5), 9);
    runtime.advance(0.1);
    EXPECT_EQ(hooks->CreditedTotal(), 6 + 24 + 9);
}

TEST_F(EnvironmentCoinsOnce, ALevelLaidOutWhileTheCoinsFallStillPaysThem) {
    environment->ShowWinPanel(Sized(5, 5), 9);
    // Laying out a level hides the win panel but must not drop the coins it still owes.
    environment->Init(Sized(4, 4), false);
    runtime.advance(0.1);
    EXPECT_EQ(hooks->CreditedTotal(), 9);
    EXPECT_FALSE(environment->WinPanel().IsShown());
}

// Without the reward the win pays 6 whatever the order; with it, 30. Only the case that stays on
// the win screen expects a request for the next level.
INSTANTIATE_TEST_SUITE_P(Orders, EnvironmentCoins,
                         ::testing::Values(CoinsCase{"Plain", false, false, false, 6, 0},
                                           CoinsCase{"TapFirst", true, false, false, 6, 0},
                                           CoinsCase{"MultipliedAfterNextLevel", false, true, true, 30, 0},
                                           CoinsCase{"MultipliedOnTheWinScreen", false, true, false, 30, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

using EnvironmentCoinRain = EnvironmentFixture;

// With a CoinsRain in the scene the payment waits for the coins to be gathered, where the other
// tests see it on the next frame.
TEST_F(EnvironmentCoinRain, TheScenesCoinRainPaysWhenItsCoinsAreGathered) {
    engine::RectTransform& screen = engine::CreateUIObject(runtime.scene(), "Canvas");
    screen.gameObject().AddComponent<engine::Canvas>();
    engine::RectTransform& area = engine::CreateUIObject(runtime.scene(), "Rain", &screen.gameObject());
    area.Stretch();
    CoinsRain& rain = area.gameObject().AddComponent<CoinsRain>();
    environment->Init(Sized(5, 5), false);

    environment->ShowWinPanel(Sized(5, 5), 6);
    runtime.advance(0.5);
    EXPECT_TRUE(rain.IsRaining());
    // Half a second in, the coins are still falling, so nothing is credited and the buttons are
    // held back.
    EXPECT_EQ(hooks->CreditedTotal(), 0);
    EXPECT_FALSE(environment->WinPanel().ButtonsOffered());
    ASSERT_TRUE(runtime.StepUntil(600, [&] { return !rain.IsRaining(); }));
    // One more frame after the rain has ended, so the controller can act on it before the checks.
    runtime.advance(runtime.frameTime());
    EXPECT_EQ(hooks->CreditedTotal(), 6);
    EXPECT_TRUE(environment->WinPanel().ButtonsOffered());

    environment->RainCoins(24);
    environment->winAmountOfCoins *= 5;
    environment->additionalCoinsAnimation = true;
    // Starts the transition while the 24 extra coins are in the air. They are still paid, 6 + 24 =
    // 30, and no further level is requested.
    environment->NewLevelTransition(Sized(6, 6));
    ASSERT_TRUE(runtime.StepUntil(600, [&] { return !rain.IsRaining(); }));
    runtime.advance(runtime.frameTime());
    EXPECT_EQ(hooks->CreditedTotal(), 30);
    EXPECT_EQ(hooks->nextLevels, 0);
}

using EnvironmentWinPanelButtons = EnvironmentFixture;

// Goes the way of a real tap: the button's world position is projected to the screen, a ray is
// cast back through that pixel, and the collider it meets must belong to the same button.
TEST_F(EnvironmentWinPanelButtons, TheWinScreenRayFindsEachButtonWhereItIsDrawn) {
    const Level level = Sized(6, 8);
    CameraController& camera = CameraController::CreateObject(runtime.scene());
    camera.ChangeAngleToMenuPosition(level);
    environment->Init(level, false);
    camera.Init(level);
    environment->ShowWinPanel(level, 9);
    // Lets the coins be gathered, since the buttons are offered only after that.
    runtime.advance(0.1);
    EnvironmentWinPanel& panel = environment->WinPanel();
    EXPECT_EQ(panel.CoinsText()->text(), "+9");

    auto* physics = runtime.services().Get<engine::PhysicsWorld>();
    engine::Camera& view = *engine::Camera::Main(runtime.scene());
    for (engine::Button* button : {panel.NextButton(), panel.GetX3Button()}) {
        const engine::Vector3 screen = view.WorldToScreenPoint(button->transform().Position());
        ASSERT_GT(screen.z, 0.0f);
        EXPECT_TRUE(screen.x > 0.0f && screen.x < 540.0f && screen.y > 0.0f && screen.y < 960.0f);
        // The mask limits the ray to the layer of the world-space buttons, so other colliders in
        // its path are ignored.
        const auto hit =
            physics->Raycast(view.ScreenPointToRay({screen.x, screen.y}), engine::kUnlimitedDistance,
                             engine::Layers::Mask(EnvironmentWinPanel::kWorldSpaceButtonLayer));
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->gameObject, &button->gameObject());
        EXPECT_TRUE(hit->gameObject->CompareTag(EnvironmentWinPanel::kWorldSpaceButtonTag));
        // Next is pressed first and must leave the other button in place for the second ray. The
        // counts after the loop show that each button triggers its own action once.
        hit->gameObject->GetComponent<engine::Button>()->Press();
    }
    EXPECT_EQ(hooks->nextLevels, 1);
    EXPECT_EQ(hooks->multipliedVideos, 1);
}

// On every lot shape, from the smallest square to long thin ones, the panel's message, coins
// and buttons lie inside its card without covering one another, and the video mark sits on
// the multiplied-coins button.
TEST_F(EnvironmentWinPanelButtons, EveryPieceFitsItsCardOnEveryLotShape) {
    for (const Vector2Int size : {Vector2Int{3, 3}, Vector2Int{3, 4}, Vector2Int{5, 3}, Vector2Int{6, 6},
                                  Vector2Int{3, 15}, Vector2Int{15, 4}, Vector2Int{15, 15}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        environment->ShowWinPanel(Sized(size.x, size.y), 6);
        // Offers the buttons directly, so no coins have to be gathered for each shape.
        environment->WinPanel().OfferButtons();
        std::map<std::string, engine::Rect> drawn;
        for (const engine::UIDrawItem& item : engine::CollectUIDrawList(runtime.scene())) {
            // Keyed by object name: if two graphics share a name, the later one in the draw list
            // replaces the earlier.
            drawn[item.graphic->gameObject().name()] = item.canvasRect;
        }
        const engine::Rect card = drawn["Canvas"];
        // The card measures 100 canvas units per cell, so a 3x4 lot gives 300 by 400. If nothing
        // named Canvas was drawn, the lookup yields an empty rectangle and this check fails.
        EXPECT_EQ(card.size, engine::Vector2(100.0f * size.x, 100.0f * size.y));
        // Shared edges count as inside.
        auto inside = [](const engine::Rect& inner, const engine::Rect& outer) {
            return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y &&
                   inner.max().x <= outer.max().x && inner.max().y <= outer.max().y;
        };
        // The comparisons are strict, so pieces that merely touch do not overlap.
        auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
            return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
        };
        const char* pieces[] = {"Title", "Coins", "GetX3", "Next"};
        for (const char* piece : pieces) {
            ASSERT_EQ(drawn.count(piece), 1u) << piece;
            EXPECT_TRUE(inside(drawn[piece], card)) << piece;
            for (const char* other : pieces) {
                // Comparing the pointers is enough here, because both loops walk the same array
                // and a piece equals only itself.
                EXPECT_TRUE(piece == other || !overlap(drawn[piece], drawn[other]))
                    << piece << " and " << other;
            }
        }
        ASSERT_EQ(drawn.count("VideoIcon"), 1u);
        EXPECT_TRUE(inside(drawn["VideoIcon"], drawn["GetX3"]));
    }
}

TEST_F(EnvironmentWinPanelButtons, ATapOnATreeMakesThatTreeHop) {
    const Level level = Sized(6, 8);
    CameraController& camera = CameraController::CreateObject(runtime.scene());
    environment->Init(level, false);
    camera.Init(level);
    camera.ChangeAngleToGamePosition(level);
    // Waits until the camera has reached the game angle; the screen positions below would not hold
    // while it moves.
    runtime.advance(CameraController::kAngleDuration + 0.1);

    auto* physics = runtime.services().Get<engine::PhysicsWorld>();
    engine::Camera& view = *engine::Camera::Main(runtime.scene());
    int hops = 0;
    for (EnvironmentProp* tree : environment->gameObject().GetComponentsInChildren<EnvironmentProp>()) {
        // Aims half a unit above the tree's position, so the ray meets the body of the tree and
        // not its foot on the ground.
        const engine::Vector3 screen =
            view.WorldToScreenPoint(tree->transform().Position() + engine::Vector3(0, 0.5f, 0));
        // A tree outside the 540 by 960 screen cannot be tapped and is skipped.
        if (screen.x < 0.0f || screen.x > 540.0f || screen.y < 0.0f || screen.y > 960.0f) {
            continue;
        }
        const auto hit = physics->Raycast(view.ScreenPointToRay({screen.x, screen.y}), 200.0f,
                                          engine::Layers::Mask(EnvironmentProp::kPropLayer));
        ASSERT_TRUE(hit.has_value());
        // Taken from the hit and not from the loop, since another tree may stand in front of the
        // one aimed at.
        EnvironmentProp* tapped = hit->gameObject->GetComponent<EnvironmentProp>();
        ASSERT_NE(tapped, nullptr);
        tapped->Tap();
        EXPECT_TRUE(tapped->IsHopping());
        ++hops;
    }
    // Makes sure the loop did not skip nearly everything. It counts taps, so a tree hit twice
    // counts twice.
    EXPECT_GT(hops, 4);
}
TEST_F(EnvironmentStartScreen, ALevelLaidOutAgainEndsABlendStillRunning) {
    environment->Init(Sized(4, 6), true);
    environment->StartBlend(1.0f, 0.0f);
    runtime.advance(0.1);
    // The second Init sets the blend back to 1 and has to stop the running one, which would
    // otherwise carry it on to 0.
    environment->Init(Sized(4, 6), true);
    runtime.advance(EnvironmentController::kBlendDuration);
    EXPECT_FLOAT_EQ(environment->Blend(), 1.0f);
}

using EnvironmentLayout = EnvironmentFixture;

TEST_F(EnvironmentLayout, ATransitionMovesLotRoadsAndFinishesToTheNewSize) {
    environment->Init(Sized(3, 3), false);
    // The win panel and a blend towards 1 are started so that the transition has something to
    // undo: it must hide the panel and bring the blend back to 0.
    environment->ShowWinPanel(Sized(3, 3), 6);
    environment->StartBlend(0.0f, 1.0f);
    runtime.advance(1.0);

    environment->NewLevelTransition(Sized(15, 12));
    EXPECT_FALSE(environment->WinPanel().IsShown());
    // The mesh is already that of the new size while the layout size still grows from 3 to 15.
    EXPECT_EQ(environment->LotRenderer().meshId(), "lot:1:15x12:bare");
    runtime.advance(EnvironmentController::kTransitionDuration * 0.5);
    const engine::Vector2 halfway = environment->LayoutSize();
    EXPECT_GT(halfway.x, 3.0f);
    EXPECT_LT(halfway.x, 15.0f);
    EXPECT_TRUE(environment->IsInTransition());

    // One and a half durations in total, so the transition is over and the exact values can be
    // compared.
    runtime.advance(EnvironmentController::kTransitionDuration);
    EXPECT_FALSE(environment->IsInTransition());
    EXPECT_EQ(environment->LevelSize(), (Vector2Int{15, 12}));
    const engine::Vector2 size(15.0f, 12.0f);
    EXPECT_EQ(environment->LayoutSize(), size);
    // Any scaling used on the way must be gone, since the mesh itself now has the final size.
    EXPECT_EQ(environment->LotRenderer().gameObject().transform().LocalScale(), engine::Vector3(1.0f));
    EXPECT_FLOAT_EQ(environment->Blend(), 0.0f);
    for (RoadSide side : {RoadSide::Top, RoadSide::Right, RoadSide::Bottom, RoadSide::Left}) {
        const engine::GameObject& road = *environment->Road(side);
        const engine::Bounds box = road.GetComponent<engine::BoxCollider>()->bounds();
        const engine::Bounds expected = LotGeometry::RoadBounds(side, size);
        EXPECT_NEAR(glm::length(box.min - expected.min), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::length(box.max - expected.max), 0.0f, 1e-4f);
        EXPECT_TRUE(road.GetComponent<engine::BoxCollider>()->isTrigger);
        EXPECT_EQ(environment->GetFinishPosition(road), LotGeometry::FinishPosition(side, size));
    }
    std::vector<engine::Vector3> trees;
    for (EnvironmentProp* tree : environment->gameObject().GetComponentsInChildren<EnvironmentProp>()) {
        trees.push_back(tree->transform().Position());
    }
    const std::vector<TreeSpot> spots = LotGeometry::TreeSpots({15, 12});
    // Asserted before the loop, which reads both lists by the same index and expects the trees in
    // the order of the spots.
    ASSERT_EQ(trees.size(), spots.size());
    for (std::size_t i = 0; i < spots.size(); ++i) {
        EXPECT_NEAR(glm::length(trees[i] - spots[i].position), 0.0f, 1e-4f);
    }
}

// Trees stand off the lot, off the roads and out of the way of the cars leaving the picture,
// on every side of lots of any shape.
TEST(LotScenery, TreesStandClearOfTheLotTheRoadsAndTheTraffic) {
    for (Vector2Int size : {Vector2Int{3, 3}, Vector2Int{6, 8}, Vector2Int{15, 4}, Vector2Int{15, 15}}) {
        const engine::Vector2 lot(static_cast<float>(size.x), static_cast<float>(size.y));
        const std::vector<TreeSpot> trees = LotGeometry::TreeSpots(size);
        int left = 0;
        int right = 0;
        int below = 0;
        int above = 0;
        for (const TreeSpot& tree : trees) {
            const engine::Vector3 at = tree.position;
            // Counts how many trees stand beyond each edge. One standing off a corner counts for
            // two sides.
            left += at.x < 0.0f ? 1 : 0;
            right += at.x > lot.x ? 1 : 0;
            below += at.z < 0.0f ? 1 : 0;
            above += at.z > lot.y ? 1 : 0;
            const engine::Vector3 crown(LotGeometry::kTreeRadius, 0.0f, LotGeometry::kTreeRadius);
            // A square of the tree's radius around its position. It is one unit high, like the
            // reach below, so the two boxes can meet in height as well.
            const engine::Bounds footprint{at - crown, at + crown + engine::Vector3(0.0f, 1.0f, 0.0f)};
            // The lot and its roads, out to where the nose of a car turning onto a road reaches.
            const float nose = LotGeometry::kRoadCentre + LotGeometry::kLongestCarNose;
            const engine::Bounds reach{{-nose, 0.0f, -nose}, {lot.x + nose, 1.0f, lot.y + nose}};
            EXPECT_FALSE(footprint.Overlaps(reach, 0.0f)) << at.x << "," << at.z;
            for (RoadSide side : {RoadSide::Top, RoadSide::Right, RoadSide::Bottom, RoadSide::Left}) {
                // The road from end to end and on to its finish, where the cars drive off.
                engine::Bounds runOff = LotGeometry::RoadBounds(side, lot);
                // Stretches the road's box until it contains the finish position too. Minimum and
                // maximum are both needed, as the finish may lie beyond either end.
                runOff.min = glm::min(runOff.min, LotGeometry::FinishPosition(side, lot));
                runOff.max = glm::max(runOff.max, LotGeometry::FinishPosition(side, lot));
                EXPECT_FALSE(footprint.Overlaps(runOff, 0.0f)) << at.x << "," << at.z;
            }
            EXPECT_GE(tree.variant, 0);
            EXPECT_LT(tree.variant, LotGeometry::kTreeVariants);
        }
        // Without these four checks a layout with no trees at all would pass.
        EXPECT_GT(left, 0);
        EXPECT_GT(right, 0);
        EXPECT_GT(below, 0);
        EXPECT_GT(above, 0);
    }
}

TEST_F(EnvironmentLayout, AReplacementEnvironmentTakesOverTheWinScreenAndTheLoseGuard) {
    environment->Init(Sized(5, 7), true);
    environment->ShowWinPanel(Sized(5, 7), 9);
    environment->ShowLosePanel(Sized(5, 7));
    // Long enough for the 9 coins to be paid, yet inside the five seconds of the lose guard.
    runtime.advance(2.0);

    EnvironmentController& replacement = EnvironmentController::CreateObject(runtime.scene(), nullptr, 2);
    replacement.Init(*environment);
    EXPECT_EQ(replacement.LevelSize(), (Vector2Int{5, 7}));
    // The 2 given to CreateObject shows up in the mesh name, so the replacement draws its own lot
    // at the size it took over.
    EXPECT_EQ(replacement.LotRenderer().meshId(), "lot:2:5x7:bare");
    EXPECT_TRUE(replacement.WinPanel().ButtonsOffered());
    EXPECT_EQ(replacement.winAmountOfCoins, 9);
    // A road object of the old environment must still lead to the same finish when the replacement
    // is asked about it.
    EXPECT_EQ(replacement.GetFinishPosition(*environment->Road(RoadSide::Bottom)),
              replacement.GetFinishPosition(*replacement.Road(RoadSide::Bottom)));
    // The new panel is set up from the old environment and is not shown, although the first Init
    // had asked for the start panel.
    EXPECT_EQ(PanelOf(replacement).calls, std::vector<std::string>{"Init reference"});

    // The old environment has already paid, so collecting through the replacement leaves the total
    // at 9.
    replacement.CollectCoins();
    EXPECT_EQ(hooks->CreditedTotal(), 9);
    // Two seconds after the first entry the guard taken over still blocks. After 3.1 more, 5.1 in
    // all, the next entry goes through.
    replacement.ShowLosePanel(Sized(5, 7));
    EXPECT_EQ(hooks->preLoses.size(), 1u);
    runtime.advance(3.1);
    replacement.ShowLosePanel(Sized(5, 7));
    EXPECT_EQ(hooks->preLoses.size(), 2u);
}

}  // namespace
}  // namespace kit::test
