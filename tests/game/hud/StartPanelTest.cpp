/*
 * Checks the panel shown before a level starts: its size for a grid, its timed intro, its copy
 * from another panel, its fade and the complete object made for an environment. The early cases
 * wire a bare panel by hand, later ones take a finished one from CreateObject, and the last
 * reaches it by playing a level through the HUD fixture. Init sets sizes and ShowStartPanel starts
 * the intro: a fade, which switches input on as it ends, then the tap text's pop and its
 * breathing. Time passes only through the runtime's advance, so the checks sit just before or
 * after the end of a step.
 */
#include "game/ui/EnvironmentStartPanel.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CreateUIObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/HudFixture.h"
#include "game/level/UITouchHandler.h"
#include "game/ui/MirelText.h"
#include "kit/Level.h"

namespace game {
namespace {

// One start panel as an environment carries it: a world-space canvas with its group, and the
// title, start button and tap text under it.
struct PanelObjects {
    // The canvas object comes first because the pieces are created under it, and the panel's
    // fields are then filled in by hand. The tap text's backing is left out; only panels from
    // CreateObject are checked for one.
    PanelObjects(engine::Scene& scene, const std::string& name) {
        engine::RectTransform& canvasRect = engine::CreateUIObject(scene, name);
        canvasRect.gameObject().AddComponent<engine::Canvas>().SetRenderMode(engine::RenderMode::WorldSpace);
        panel = &canvasRect.gameObject().AddComponent<EnvironmentStartPanel>();
        panel->startCanvas = canvasRect.gameObject().GetComponent<engine::Canvas>();
        panel->startCanvasGroup = &canvasRect.gameObject().AddComponent<engine::CanvasGroup>();
        panel->startCanvasRect = &canvasRect;
        panel->titleImage = &engine::CreateUIObject(scene, "Title", &canvasRect.gameObject())
                                 .gameObject()
                                 .AddComponent<engine::Image>();
        panel->StartBtn = &engine::CreateUIObject(scene, "StartBtn", &canvasRect.gameObject())
                               .gameObject()
                               .AddComponent<engine::Image>();
        panel->tapToPlayText = &engine::CreateUIObject(scene, "TapToPlay", &canvasRect.gameObject())
                                    .gameObject()
                                    .AddComponent<engine::Text>();
    }

    float TapScale() const { return panel->tapToPlayText->transform().LocalScale().x; }
    engine::GameObject& Canvas() const { return panel->startCanvas->gameObject(); }

    // Not owned: the component belongs to an object in the scene, so this must not be used after
    // the runtime is gone.
    EnvironmentStartPanel* panel = nullptr;
};

class StartPanelTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    // Declared after the runtime because members are built in order and this one needs its scene.
    PanelObjects objects{runtime.scene(), "StartCanvas"};
};

struct SizeCase {
    int columns;
    int rows;
    engine::Vector2 canvas;
    engine::Vector2 title;
    engine::Vector2 tapText;
    int fontSize;
};

TEST_F(StartPanelTest, InitSizesThePanelToTheGridAndItsSmallerSide) {
    // The canvas gets 100 units per cell. The rest follows the smaller side: per cell the title is
    // 80 x 40, the tap text 100 x 20 and the font 7.5. For 4 x 6 that is 320 x 160, 400 x 80 and
    // 30; for 15 x 15 the font of 112.5 drops to 112.
    const SizeCase cases[] = {
        {4, 6, {400, 600}, {320, 160}, {400, 80}, 30},
        {5, 3, {500, 300}, {240, 120}, {300, 60}, 22},  // 7.5 x 3 = 22.5, fraction dropped
        {15, 15, {1500, 1500}, {1200, 600}, {1500, 300}, 112},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
        // Made transparent first, so that the full alpha below can only come from Init.
        objects.panel->startCanvasGroup->SetAlpha(0.0f);
        objects.panel->Init(kit::Level({c.columns, c.rows}, {}, {}));
        EXPECT_EQ(objects.panel->startCanvasGroup->alpha(), 1.0f);
        EXPECT_EQ(objects.panel->startCanvasRect->size(), c.canvas);
        EXPECT_EQ(objects.panel->titleImage->rectTransform()->size(), c.title);
        EXPECT_EQ(objects.panel->tapToPlayText->rectTransform()->size(), c.tapText);
        EXPECT_EQ(objects.panel->tapToPlayText->fontSize(), c.fontSize);
    }
}

TEST_F(StartPanelTest, InputComesOnWhenTheIntroFadeEndsThenTheTextPopsAndBreathes) {
    // Deactivated first, so that the active canvas below is the work of ShowStartPanel.
    objects.Canvas().SetActive(false);
    objects.panel->Init(kit::Level({4, 6}, {}, {}));
    objects.panel->ShowStartPanel();
    EXPECT_TRUE(objects.Canvas().activeSelf());
    EXPECT_EQ(objects.panel->titleImage->color().a, 0.0f);
    EXPECT_EQ(objects.panel->StartBtn->color().a, 0.0f);
    EXPECT_EQ(objects.TapScale(), 0.0f);

    // The fade lasts half a second; the checks at 0.45 s and 0.55 s stand on either side of its
    // end.
    runtime.advance(0.45);
    EXPECT_FALSE(UITouchHandler::Enabled()) << "not before the fade has ended";
    runtime.advance(0.1);
    EXPECT_TRUE(UITouchHandler::Enabled());
    EXPECT_EQ(objects.panel->titleImage->color().a, 1.0f);
    EXPECT_EQ(objects.panel->StartBtn->color().a, 1.0f);

    runtime.advance(2.0);  // the 2-second pop to full size
    // The clock is at 2.55 s, slightly past the end of the pop at 2.5 s, so the text may already
    // have begun to shrink; hence the tolerance.
    EXPECT_NEAR(objects.TapScale(), 1.0f, 0.02f);
    runtime.advance(0.75);  // settles to the shrink scale over half a shrink step
    EXPECT_NEAR(objects.TapScale(), 0.9f, 0.02f);
    runtime.advance(1.5);  // one growth
    EXPECT_NEAR(objects.TapScale(), 1.1f, 0.02f);
    runtime.advance(1.5);  // one shrink
    EXPECT_NEAR(objects.TapScale(), 0.9f, 0.02f);
    // A second growth shows that the breathing repeats and does not stop after one round.
    runtime.advance(1.5);
    EXPECT_NEAR(objects.TapScale(), 1.1f, 0.02f);
}

TEST_F(StartPanelTest, APanelDeactivatedDuringThePopNeverShrinksNorBreathes) {
    objects.panel->ShowStartPanel();
    // Half a second into the pop, which runs from 0.5 s to 2.5 s.
    runtime.advance(1.0);
    objects.Canvas().SetActive(false);
    runtime.advance(1.6);  // the pop ends while the panel is inactive
    const float afterPop = objects.TapScale();
    EXPECT_NEAR(afterPop, 1.0f, 0.02f);
    // As long as four breathing steps of 1.5 s, so even a late start would move the scale, and the
    // comparison is exact.
    runtime.advance(6.0);
    EXPECT_EQ(objects.TapScale(), afterPop);
    EXPECT_TRUE(UITouchHandler::Enabled()) << "the panel never switches input off";
}

TEST_F(StartPanelTest, InitFromAnotherPanelTakesItsStateAndBreathesWhenActive) {
    PanelObjects reference(runtime.scene(), "OldCanvas");
    reference.panel->Init(kit::Level({5, 3}, {}, {}));
    // Differs from the 1 that Init with a level sets, so the copy below must have taken it from
    // the other panel.
    reference.panel->startCanvasGroup->SetAlpha(0.4f);

    objects.panel->Init(*reference.panel);
    EXPECT_EQ(objects.panel->startCanvasRect->size(), engine::Vector2(500, 300));
    EXPECT_EQ(objects.panel->titleImage->rectTransform()->size(), engine::Vector2(240, 120));
    EXPECT_EQ(objects.panel->tapToPlayText->rectTransform()->size(), engine::Vector2(300, 60));
    EXPECT_EQ(objects.panel->tapToPlayText->fontSize(), 22);
    EXPECT_EQ(objects.panel->startCanvasGroup->alpha(), 0.4f);
    // One growth step from full size: a copied panel breathes without a fade or pop before it.
    runtime.advance(1.5);
    EXPECT_NEAR(objects.TapScale(), 1.1f, 0.02f) << "breathing started at once";

    // The copy takes over the inactive state too, so a hidden panel does not reappear when it is
    // replaced.
    reference.Canvas().SetActive(false);
    PanelObjects copy(runtime.scene(), "NewCanvas");
    copy.panel->Init(*reference.panel);
    EXPECT_FALSE(copy.Canvas().activeSelf());
}

TEST_F(StartPanelTest, FadeOutTakesTheWholePanelToTransparent) {
    // The fade is even, so half its time leaves half the alpha.
    objects.panel->FadeOut(0.5f);
    runtime.advance(0.25);
    EXPECT_NEAR(objects.panel->startCanvasGroup->alpha(), 0.5f, 0.05f);
    runtime.advance(0.3);
    EXPECT_EQ(objects.panel->startCanvasGroup->alpha(), 0.0f);
}

TEST_F(StartPanelTest, AMadePanelIsFoundUnderItsEnvironmentHiddenAndCentredOverTheLot) {
    engine::GameObject& environment = runtime.scene().CreateGameObject("Environment");
    EnvironmentStartPanel& made = EnvironmentStartPanel::CreateObject(runtime.scene(), environment);
    // The search has to include inactive objects, since a made panel starts hidden.
    EXPECT_EQ(environment.GetComponentInChildren<kit::StartPanel>(true),
              static_cast<kit::StartPanel*>(&made));
    EXPECT_FALSE(made.PanelActive());

    made.Init(kit::Level({4, 6}, {}, {}));
    // The middle of the lot is half the grid at one unit per cell: 4 / 2 = 2 along x and 6 / 2 = 3
    // along z.
    const engine::Vector3 centre = made.startCanvasRect->transform().LocalPosition();
    EXPECT_FLOAT_EQ(centre.x, 2.0f);
    EXPECT_FLOAT_EQ(centre.z, 3.0f);
    EXPECT_EQ(made.tapToPlayText->fontSize(), 30);
    // The captions of the title and start pictures read at half their picture's height.
    EXPECT_EQ(made.titleImage->gameObject().GetComponentInChildren<MirelText>(true)->fontSize(), 80);
    // The title is 160 high on this grid, hence 80 above; 56 here means a start picture 112 high.
    EXPECT_EQ(made.StartBtn->gameObject().GetComponentInChildren<MirelText>(true)->fontSize(), 56);

    made.ShowStartPanel();
    runtime.advance(0.6);
    EXPECT_TRUE(UITouchHandler::Enabled());
    // Hiding takes effect at once, with no time advanced before the check.
    made.Hide();
    EXPECT_FALSE(made.PanelActive());
}

// The title, the start picture and the tap text (on its pill) stand apart in one column inside
// the canvas, whatever the grid's shape, the tightest being a square or landscape grid.
TEST_F(StartPanelTest, APanelsPiecesStandApartInsideItsCanvasForEveryGridShape) {
    engine::GameObject& environment = runtime.scene().CreateGameObject("Environment");
    EnvironmentStartPanel& made = EnvironmentStartPanel::CreateObject(runtime.scene(), environment);
    // One panel is laid out again for each grid, going between wide and tall, so a size or
    // position kept from the previous shape would show.
    const kit::Vector2Int grids[] = {{3, 3}, {3, 4}, {5, 3}, {15, 4}, {4, 15}, {6, 6}, {15, 15}};
    for (const kit::Vector2Int grid : grids) {
        SCOPED_TRACE(std::to_string(grid.x) + "x" + std::to_string(grid.y));
        made.Init(kit::Level(grid, {}, {}));
        const engine::Rect canvas = made.startCanvasRect->CanvasRect();
        const engine::Rect title = made.titleImage->rectTransform()->CanvasRect();
        const engine::Rect start = made.StartBtn->rectTransform()->CanvasRect();
        const engine::Rect tap = made.tapToPlayText->rectTransform()->CanvasRect();
        const engine::Rect pill = made.tapTextBacking->rectTransform()->CanvasRect();
        // Larger y is higher up. The strict comparisons demand a real gap, so pieces that merely
        // touch fail.
        EXPECT_GT(title.min.y, start.max().y);
        EXPECT_GT(start.min.y, tap.max().y);
        for (const engine::Rect& piece : {title, start, tap, pill}) {
            EXPECT_GE(piece.min.y, canvas.min.y);
            EXPECT_LE(piece.max().y, canvas.max().y);
            EXPECT_GE(piece.min.x, canvas.min.x);
            EXPECT_LE(piece.max().x, canvas.max().x);
        }
        // The pill sits behind the text, so it shares its centre and is no taller, which keeps it
        // clear of the start picture too.
        EXPECT_EQ(pill.center(), tap.center());
        EXPECT_LE(pill.size.y, tap.size.y);
    }

    // The pill breathes with the text.
    made.ShowStartPanel();
    // In the middle of the pop the text's scale is still changing, so the pill has to follow it
    // during the animation and not just match at the end.
    runtime.advance(1.0);
    const float scale = made.tapToPlayText->transform().LocalScale().x;
    EXPECT_GT(scale, 0.0f);
    EXPECT_NEAR(made.tapTextBacking->transform().LocalScale().x, scale, 0.05f);
}

class StartScreenTest : public testing::HudFixture {};

TEST_F(StartScreenTest, TheEnvironmentsPanelIsSizedForTheLevelAndSwitchesInputOnAfterItsIntro) {
    // Input may still be on from before, which would hide whether the panel's intro is what
    // switches it on.
    UITouchHandler::SetEnabled(false);
    Play(testing::MoveLevel(20));  // the start screen lays the level out behind the panel
    auto* panel =
        LevelController::Environment->gameObject().GetComponentInChildren<EnvironmentStartPanel>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->PanelActive());
    EXPECT_EQ(panel->startCanvasRect->size(), engine::Vector2(400, 600));
    // Again on either side of the half-second fade: 0.4 s, then 0.6 s.
    runtime_.advance(0.4);
    EXPECT_FALSE(UITouchHandler::Enabled());
    runtime_.advance(0.2);
    EXPECT_TRUE(UITouchHandler::Enabled());
}

}  // namespace
}  // namespace game
