/*
 * Checks the animator that plays named clips on a popup when a trigger is set. A test sets a
 * trigger, advances the runtime in frames of fixed length and reads the pose back from the popup's
 * alpha, scale, position or star colours. Time comes from the runtime's game clock, so its time
 * scale governs the clips too. Most tests set a second trigger, to see how one clip takes over
 * from another.
 */
#include "engine/ui/Animator.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "engine/ui/BuiltinAnimationClips.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITestScene.h"

namespace engine {
namespace {

using testing::UITestScene;

// Frames of 0.05 s, so the 0.25 s pop takes exactly five.
class Animations : public ::testing::Test {
protected:
    Animations() {
        ui.runtime.SetFrameTime(0.05);
        // The image gives the popup something for the UI raycast to hit.
        popup.gameObject().AddComponent<Image>();
    }

    // Reads the alpha of the group and not of the image, since the group fades the popup with its
    // children.
    float Alpha() const { return CanvasGroup::GroupAlpha(popup.gameObject()); }

    UITestScene ui;
    RectTransform& popup = ui.Element("RatePopup", &ui.root(), {540.0f, 960.0f}, {800.0f, 600.0f});
    Animator& animator = popup.gameObject().AddComponent<Animator>();
};

TEST_F(Animations, ShowRunsItsClipToTheEndOnTheGameClockAndHideLetsPressesThrough) {
    animator.SetTrigger("Show");
    EXPECT_EQ(animator.currentState(), "Show");
    EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "the first pose is set at once";
    EXPECT_FLOAT_EQ(popup.transform().LocalScale().x, 0.8f);

    // Two frames into the clip, so the popup is neither at its first pose nor at its last.
    ui.runtime.advance(0.10);
    EXPECT_GT(Alpha(), 0.3f);
    EXPECT_LT(Alpha(), 1.0f);
    EXPECT_TRUE(animator.isPlaying());
    ui.runtime.clock().SetTimeScale(0.0);  // a frozen clock freezes the clip
    const float frozen = Alpha();
    // A whole second passes here, far longer than the clip, and must leave no trace in it.
    ui.runtime.advance(1.0);
    EXPECT_FLOAT_EQ(Alpha(), frozen);
    ui.runtime.clock().SetTimeScale(1.0);
    // With the 0.10 s from before the freeze this makes 0.25 s, exactly the end.
    ui.runtime.advance(0.15);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(popup.transform().LocalScale().x, 1.0f);
    EXPECT_FALSE(animator.isPlaying());
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 1.0f);

    EventSystem& events = EventSystem::Install(ui.runtime);
    // The popup is centred on this point. Finding it now shows that the null after hiding comes
    // from the fade and not from a wrong position.
    EXPECT_EQ(events.RaycastUI({540.0f, 960.0f}), &popup.gameObject());
    animator.SetTrigger("Hide");
    ui.runtime.advance(0.2);
    EXPECT_EQ(animator.currentState(), "Hide");
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    // Hiding only fades: the object stays active, so its animator can take the next trigger.
    EXPECT_TRUE(popup.gameObject().activeSelf());
    EXPECT_EQ(events.RaycastUI({540.0f, 960.0f}), nullptr) << "a hidden popup blocks nothing";
}

TEST_F(Animations, MoveInSlidesFromOffToItsLaidOutPlaceEveryTime) {
    popup.SetAnchoredPosition({540.0f, 300.0f});
    animator.SetTrigger("MoveIn");
    // The first pose is set within SetTrigger, before a frame has run: one slide distance to the
    // left of the laid-out place.
    EXPECT_FLOAT_EQ(popup.anchoredPosition().x, 540.0f - kSlideDistance);
    ui.runtime.advance(0.5);
    EXPECT_FLOAT_EQ(popup.anchoredPosition().x, 540.0f);
    animator.SetTrigger("MoveOut");
    ui.runtime.advance(0.5);
    EXPECT_FLOAT_EQ(popup.anchoredPosition().x, 540.0f + kSlideDistance);
    animator.SetTrigger("MoveIn");  // from the same rest place, not from where MoveOut left it
    ui.runtime.advance(0.5);
    // Had the place left by MoveOut been taken as the rest place, x would end one slide distance
    // too far right.
    EXPECT_EQ(popup.anchoredPosition(), Vector2(540.0f, 300.0f));
}

TEST_F(Animations, StarNLightsTheFirstNStarsOfTheRow) {
    for (int n = 1; n <= 5; ++n) {
        ui.Element("Star" + std::to_string(n), &popup.gameObject(), {100.0f * static_cast<float>(n), 50.0f},
                   {90.0f, 90.0f})
            .gameObject()
            .AddComponent<Image>();
    }
    auto star = [this](int n) {
        const GameObject* object = ui.runtime.scene().Find("RatePopup/Star" + std::to_string(n));
        const Image* image = object != nullptr ? object->GetComponent<Image>() : nullptr;
        // No real colour has negative parts, so a missing star or image fails the equality checks
        // below and no null is dereferenced.
        return image != nullptr ? image->color() : Color(-1.0f);
    };
    // Lights the whole row first, so that Star2 has to dim stars 3 to 5 and not just leave them
    // dark.
    animator.SetTrigger("Star5");
    ui.runtime.advance(0.2);
    animator.SetTrigger("Star2");
    // One frame into the change, star 3 is between the two colours.
    ui.runtime.advance(0.05);
    EXPECT_NE(star(3), kStarLit);
    EXPECT_NE(star(3), kStarDim) << "dims from its current colour";
    ui.runtime.advance(0.15);
    EXPECT_EQ(star(1), kStarLit);
    EXPECT_EQ(star(2), kStarLit);
    EXPECT_EQ(star(3), kStarDim);
    EXPECT_EQ(star(5), kStarDim);
}

TEST_F(Animations, SceneClipsAndMappedTriggersAndUnknownTriggers) {
    // Scale runs evenly from 1 to 2 in one second. The empty path means the animated object
    // itself.
    AnimationTrack spin{
        "", AnimatedProperty::Scale, {{0.0f, Vector4(1.0f), Ease::Linear}, {1.0f, Vector4(2.0f)}}};
    animator.AddClip(AnimationClip{"Pulse", {spin}, true});
    animator.MapTrigger("Busy", "Pulse");
    animator.SetTrigger("Busy");
    // A quarter second into the second round: 1.25 s wraps to 0.25 s, where the scale is 1.25.
    ui.runtime.advance(1.25);
    EXPECT_EQ(animator.currentState(), "Pulse");
    EXPECT_TRUE(animator.isPlaying());
    EXPECT_NEAR(popup.transform().LocalScale().x, 1.25f, 1e-4f) << "a looping clip starts over";

    CaptureLog log;
    animator.SetTrigger("Wobble");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no animation for trigger Wobble"));
    // An unknown trigger only warns; the running clip goes on.
    EXPECT_EQ(animator.currentState(), "Pulse");
}

}  // namespace
}  // namespace engine
