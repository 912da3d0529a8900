/*
 * Checks which object hears a touch: a button, an event trigger, or the world receiver, which gets
 * the presses that no UI element takes. Injected pointer events are handled when a frame runs; the
 * topmost element under the press is found, and the press then belongs to whoever took it until
 * the release. Buttons, triggers and the receiver all write to one journal, so its contents show
 * both who was called and in what order. An element may also swallow a press, and then the journal
 * stays empty.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITestScene.h"

namespace engine {
namespace {

using testing::UITestScene;

// The full-screen touch receiver of the game, reduced to a journal.
class WorldReceiver : public Component {
public:
    explicit WorldReceiver(std::vector<std::string>& journal) : journal_(journal) {}
    void OnPointerDown(const PointerEvent&) override { journal_.push_back("world:down"); }
    // Only y is written, cut to a whole number, so the tests drag to whole y positions.
    void OnDrag(const PointerEvent& e) override {
        journal_.push_back("world:drag " + std::to_string(static_cast<int>(e.position.y)));
    }
    void OnPointerUp(const PointerEvent&) override { journal_.push_back("world:up"); }

private:
    // A reference to the fixture's list, so world entries and button clicks share one order.
    std::vector<std::string>& journal_;
};

class Dispatch : public ::testing::Test {
protected:
    // Runs after all members are built, so the event system and the journal already exist. The
    // receiver is the fallback for presses that the UI lets through.
    Dispatch() {
        GameObject& world = ui.runtime.scene().CreateGameObject("UITouchHandler");
        events.SetWorldReceiver(&world.AddComponent<WorldReceiver>(journal));
    }

    // A 200 x 100 button centred at `center` (canvas units) that notes its clicks.
    Button& MakeButton(const std::string& name, GameObject* parent, const Vector2& center) {
        RectTransform& rect = ui.Element(name, parent, center, {200.0f, 100.0f});
        // The image is what a press hits; without a raycast target the button would never be
        // found.
        rect.gameObject().AddComponent<Image>();
        Button& button = rect.gameObject().AddComponent<Button>();
        // The name is copied into the listener, because the caller's string may be gone when the
        // click comes.
        button.onClick().AddListener([this, name] { journal.push_back(name + ":click"); });
        return button;
    }

    // Press and release share one frame here, while Send runs a frame for each event. Tests use
    // Send where the steps between matter.
    void Tap(const Vector2& at) {
        input.Inject({PointerPhase::Down, at});
        input.Inject({PointerPhase::Up, at});
        ui.runtime.Frame(1.0 / 60.0);
    }
    void Send(PointerPhase phase, const Vector2& at) {
        input.Inject({phase, at});
        ui.runtime.Frame(1.0 / 60.0);
    }

    UITestScene ui;
    EventSystem& events = EventSystem::Install(ui.runtime);
    InputSystem& input = *ui.runtime.services().Get<InputSystem>();
    std::vector<std::string> journal;
};

TEST_F(Dispatch, APressOverAButtonClicksItAndAPressElsewhereGoesToTheWorld) {
    MakeButton("Replay", &ui.root(), {540.0f, 515.0f});
    Tap({540.0f, 515.0f});
    EXPECT_EQ(journal, (std::vector<std::string>{"Replay:click"}));

    journal.clear();
    input.Inject({PointerPhase::Down, {540.0f, 1200.0f}});
    // Two moves within one frame reach the receiver as a single drag with the last position, so
    // 1100 does not appear in the journal.
    input.Inject({PointerPhase::Move, {540.0f, 1100.0f}});
    input.Inject({PointerPhase::Move, {540.0f, 1000.0f}});
    ui.runtime.Frame(1.0 / 60.0);
    // The finger slides over the button: the press stays the world's.
    Send(PointerPhase::Move, {540.0f, 515.0f});
    Send(PointerPhase::Up, {540.0f, 515.0f});
    EXPECT_EQ(journal,
              (std::vector<std::string>{"world:down", "world:drag 1000", "world:drag 515", "world:up"}));
}

TEST_F(Dispatch, AClickNeedsTheReleaseOverTheSameButton) {
    MakeButton("Left", &ui.root(), {300.0f, 500.0f});
    MakeButton("Right", &ui.root(), {700.0f, 500.0f});
    // Pressed on one button and released on the other: neither of them clicks.
    Send(PointerPhase::Down, {300.0f, 500.0f});
    Send(PointerPhase::Move, {700.0f, 500.0f});
    Send(PointerPhase::Up, {700.0f, 500.0f});
    Send(PointerPhase::Down, {300.0f, 500.0f});
    Send(PointerPhase::Move, {700.0f, 500.0f});
    // Leaving the button does not cancel the press for good. 310 lies within Left's span from 200
    // to 400, so this release clicks.
    Send(PointerPhase::Move, {310.0f, 500.0f});  // back onto the pressed button
    Send(PointerPhase::Up, {310.0f, 500.0f});
    EXPECT_EQ(journal, (std::vector<std::string>{"Left:click"}));
    // What a test reads to tell which button a press hit.
    EXPECT_EQ(events.lastClicked(), "Left");
}

// What a case changes about the button's picture or canvas (both are always there).
void WithImage(Button& button, const std::function<void(Image&)>& change) {
    if (Image* image = button.gameObject().GetComponent<Image>()) {
        change(*image);
    }
}

struct PassCase {
    const char* name;
    std::function<void(Button&)> change;
    const char* heard;  // who hears a tap on the button afterwards
};

// Each case changes one thing about the same button and names who should hear the tap, so a
// difference in outcome comes from that change alone.
class PassOrSwallow : public Dispatch, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassOrSwallow, TheButtonClicksSwallowsOrLetsThePressThrough) {
    Button& button = MakeButton("Skip", &ui.root(), {540.0f, 515.0f});
    GetParam().change(button);
    Tap({540.0f, 515.0f});
    // Any word other than world or button means an empty journal: the button took the press and
    // did nothing with it.
    const std::vector<std::string> expected =
        std::string(GetParam().heard) == "world"    ? std::vector<std::string>{"world:down", "world:up"}
        : std::string(GetParam().heard) == "button" ? std::vector<std::string>{"Skip:click"}
                                                    : std::vector<std::string>{};
    EXPECT_EQ(journal, expected);
}

// The cases draw the line between swallowing and letting through. A button that is merely not
// interactable still covers what is behind it. A group that is faded out or blocks no raycasts, an
// image that is no raycast target, an inactive object and a disabled canvas leave nothing to hit.
// The button's own transparency changes nothing: at alpha 0 it is still clicked, unlike under a
// group at alpha 0.
INSTANTIATE_TEST_SUITE_P(
    Buttons, PassOrSwallow,
    ::testing::Values(
        PassCase{"Interactable", [](Button&) {}, "button"},
        PassCase{"NotInteractable", [](Button& b) { b.SetInteractable(false); }, "nobody"},
        PassCase{"UnderANonInteractableGroup",
                 [](Button& b) { b.gameObject().AddComponent<CanvasGroup>().SetInteractable(false); },
                 "nobody"},
        PassCase{"UnderAGroupThatBlocksNoRaycasts",
                 [](Button& b) { b.gameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false); },
                 "world"},
        PassCase{"UnderAGroupFadedOut",
                 [](Button& b) { b.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.0f); }, "world"},
        PassCase{"InvisibleByItsOwnColour",
                 [](Button& b) { WithImage(b, [](Image& image) { image.SetAlpha(0.0f); }); }, "button"},
        PassCase{"ImageNotARaycastTarget",
                 [](Button& b) { WithImage(b, [](Image& image) { image.SetRaycastTarget(false); }); },
                 "world"},
        PassCase{"Inactive", [](Button& b) { b.gameObject().SetActive(false); }, "world"},
        PassCase{"CanvasDisabled",
                 [](Button& b) {
                     // The canvas sits on an ancestor of the button, so the button itself stays
                     // active and interactable here.
                     if (Canvas* canvas = b.gameObject().GetComponentInParent<Canvas>()) {
                         canvas->SetEnabled(false);
                     }
                 },
                 "world"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(Dispatch, TheTopmostOfOverlappingButtonsWins) {
    // Later siblings draw over earlier ones...
    MakeButton("Under", &ui.root(), {540.0f, 500.0f});
    // The buttons span 440 to 640 and 460 to 660, so a tap at 550 lies on both and only the
    // drawing order decides.
    MakeButton("Over", &ui.root(), {560.0f, 500.0f});
    Tap({550.0f, 500.0f});
    // ...and a canvas of a higher sorting order over both, though it comes first in the scene.
    Canvas& popups = ui.MakeCanvas("Popups", 10);
    MakeButton("Popup", &popups.gameObject(), {540.0f, 500.0f});
    // Made last but sorted lowest, so taking the newest canvas as the topmost would fail.
    Canvas& low = ui.MakeCanvas("Low", -5);
    MakeButton("Low", &low.gameObject(), {540.0f, 500.0f});
    Tap({550.0f, 500.0f});
    EXPECT_EQ(journal, (std::vector<std::string>{"Over:click", "Popup:click"}));
}

TEST_F(Dispatch, PressesAreInScreenPixelsOnAScaledCanvas) {
    // With two canvas units to a pixel, the button's centre at (540, 515) is at pixel (270,
    // 257.5).
    ui.screen.SetSize(540, 960);  // half the reference: canvas units are half pixels
    MakeButton("Shop", &ui.root(), {540.0f, 515.0f});
    // Read as pixels, this is canvas point (1080, 1030), far from the button, so the world hears
    // it. Only the second tap clicks.
    Tap({540.0f, 515.0f});
    Tap({270.0f, 257.5f});
    EXPECT_EQ(journal, (std::vector<std::string>{"world:down", "world:up", "Shop:click"}));
}

TEST_F(Dispatch, AStarRowHearsTouchDownEnterPerStarAndTouchUp) {
    RectTransform& row = ui.Element("Stars", &ui.root(), {540.0f, 800.0f}, {500.0f, 100.0f});
    row.gameObject().AddComponent<Image>();
    // The stars lie on top of the row and listen only for Enter, so down and up reach this trigger
    // on their parent.
    EventTrigger& rowTrigger = row.gameObject().AddComponent<EventTrigger>();
    rowTrigger.On(PointerEventType::Down).AddListener([this](const PointerEvent&) {
        journal.push_back("down");
    });
    rowTrigger.On(PointerEventType::Up).AddListener([this](const PointerEvent&) { journal.push_back("up"); });
    for (int n = 1; n <= 5; ++n) {
        // The row's left edge is at 540 - 250 = 290, so star n is centred at 240 + 100n on the
        // canvas: star 1 at 340, star 2 at 440, star 5 at 740.
        RectTransform& star = ui.Element("Star" + std::to_string(n), &row.gameObject(),
                                         {100.0f * static_cast<float>(n) - 50.0f, 50.0f}, {100.0f, 100.0f});
        star.gameObject().AddComponent<Image>();
        star.gameObject()
            .AddComponent<EventTrigger>()
            .On(PointerEventType::Enter)
            .AddListener([this, n](const PointerEvent&) { journal.push_back("enter" + std::to_string(n)); });
    }
    // The finger lands on star 1 and slides to star 5; several stars pass within one frame.
    Send(PointerPhase::Down, {340.0f, 800.0f});
    Send(PointerPhase::Move, {440.0f, 800.0f});
    // Jumps straight from star 2 to star 5. Only the places where the pointer is reported count,
    // so stars 3 and 4 hear nothing.
    Send(PointerPhase::Move, {740.0f, 800.0f});
    Send(PointerPhase::Up, {740.0f, 800.0f});
    // Enter comes before down on the first touch, so a star knows of the finger before the row
    // hears the press.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter1", "down", "enter2", "enter5", "up"}));
    // Children keep the order in which they were made, so the third child is Star3, and the path
    // finds the same object.
    EXPECT_EQ(ui.runtime.scene().Find("Canvas/Stars/Star3"), &row.transform().GetChild(2)->gameObject());
}

// Enter and exit follow only a held pointer: leaving an element exits it, the release exits
// the last one, and a pointer that is not held crosses elements unheard.
TEST_F(Dispatch, AHeldPointerExitsWhatItLeavesAndTheReleaseExitsTheLast) {
    for (int n = 1; n <= 2; ++n) {
        // The pads span x from 150 to 250 and from 350 to 450, which leaves a gap between them.
        RectTransform& pad = ui.Element("Pad" + std::to_string(n), &ui.root(),
                                        {200.0f * static_cast<float>(n), 300.0f}, {100.0f, 100.0f});
        pad.gameObject().AddComponent<Image>();
        EventTrigger& trigger = pad.gameObject().AddComponent<EventTrigger>();
        for (const auto& [type, word] :
             {std::pair{PointerEventType::Enter, "enter"}, {PointerEventType::Exit, "exit"}}) {
            // The listener keeps its own string and number, since it runs long after the loop's
            // variables are gone.
            trigger.On(type).AddListener([this, n, word = std::string(word)](const PointerEvent&) {
                journal.push_back(word + std::to_string(n));
            });
        }
    }
    Send(PointerPhase::Move, {200.0f, 300.0f});
    Send(PointerPhase::Move, {400.0f, 300.0f});
    EXPECT_TRUE(journal.empty()) << "not held";
    Send(PointerPhase::Down, {200.0f, 300.0f});
    Send(PointerPhase::Move, {400.0f, 300.0f});
    // This point is on neither pad, so pad 2 is exited and nothing is entered.
    Send(PointerPhase::Move, {300.0f, 600.0f});
    // Coming back within the same press enters pad 2 again, although the press began on pad 1.
    Send(PointerPhase::Move, {400.0f, 300.0f});
    Send(PointerPhase::Up, {400.0f, 300.0f});
    // The last exit2 comes from the release: the finger is still over the pad but no longer held.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter1", "exit1", "enter2", "exit2", "enter2", "exit2"}));
}

TEST_F(Dispatch, AWorldReceiverGoneWithItsSceneHearsNothing) {
    // The next scene is empty, so nothing in it could take the press or stand in for the old
    // receiver.
    ui.runtime.scenes().Register("Next", [](Scene&) {});
    ui.runtime.scenes().LoadScene("Next");
    // The event system outlives the scene and must not keep pointing at a component that went with
    // it. This is checked before a frame runs, so the reference has to be gone right after the
    // load.
    EXPECT_EQ(events.worldReceiver(), nullptr);
    // With neither a button nor a receiver left, the tap has to pass without a call.
    Tap({540.0f, 515.0f});
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace engine
