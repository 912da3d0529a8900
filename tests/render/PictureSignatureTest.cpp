// Two frames draw the same picture exactly when their signatures match: every change a player
// could see in the interface moves the signature, and reading an unchanged scene again does not.

#include "render/PictureSignature.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/input/ScreenMetrics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CreateUIObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"

namespace render {
namespace {

// Builds a small interface, a canvas holding a panel image and a text label, and compares
// signatures taken before and after a change to it. SetUp keeps pointers to the panel and the
// label, which the tests change directly. The scene is then advanced by one frame before the
// signature is read again, as SetUp does after building it.
class PictureSignatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime_.services().Emplace<engine::ScreenMetrics>().SetSize(200, 300);
        engine::GameObject& canvas = engine::CreateUIObject(runtime_.scene(), "Canvas").gameObject();
        canvas.AddComponent<engine::CanvasScaler>().SetUiScaleMode(engine::ScaleMode::ConstantPixelSize);
        canvas.AddComponent<engine::Canvas>();
        panelRect_ = &engine::CreateUIObject(runtime_.scene(), "Panel", &canvas);
        panelRect_->SetSizeDelta({50.0f, 40.0f});
        panel_ = &panelRect_->gameObject().AddComponent<engine::Image>();
        engine::RectTransform& label = engine::CreateUIObject(runtime_.scene(), "Label", &canvas);
        label.SetSizeDelta({100.0f, 30.0f});
        label_ = &label.gameObject().AddComponent<engine::Text>();
        label_->SetText("Level 3");
        runtime_.advance(1.0 / 60.0);
    }

    // Starts from an empty PictureSignature, so nothing carries over from an earlier call. The
    // size goes only into the signature: the screen metrics set in SetUp stay at 200 by 300.
    std::uint64_t Signature(glm::ivec2 size = {200, 300}) {
        PictureSignature signature;
        signature.AddSize(size);
        signature.AddUi(engine::CollectUIDrawList(runtime_.scene()));
        return signature.Value();
    }

    engine::Runtime runtime_;
    // These point at components owned by objects in the runtime's scene, so the fixture must not
    // delete them.
    engine::RectTransform* panelRect_ = nullptr;
    engine::Image* panel_ = nullptr;
    engine::Text* label_ = nullptr;
};

TEST_F(PictureSignatureTest, AnUnchangedSceneKeepsItsSignature) {
    const std::uint64_t first = Signature();
    runtime_.advance(1.0 / 60.0);
    EXPECT_EQ(Signature(), first);
}

TEST_F(PictureSignatureTest, EveryVisibleChangeMovesTheSignature) {
    struct Case {
        const char* change;
        std::function<void()> make;
    };
    const std::vector<Case> cases = {
        {"moved",
         [this] {
             panelRect_->SetAnchoredPosition({3.0f, 0.0f});
         }},
        {"resized",
         [this] {
             panelRect_->SetSizeDelta({51.0f, 40.0f});
         }},
        {"recoloured",
         [this] {
             panel_->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
         }},
        {"another sprite", [this] { panel_->SetSprite("button"); }},
        {"filled less", [this] { panel_->SetFillAmount(0.5f); }},
        {"hidden", [this] { panel_->gameObject().SetActive(false); }},
        {"new text", [this] { label_->SetText("Level 4"); }},
        {"bigger text", [this] { label_->SetFontSize(20); }},
    };
    // Nothing is undone between cases, so each is compared with the scene the cases before it
    // left. The panel is therefore hidden only after its other changes, and the last two cases act
    // on the label, which is still shown.
    for (const Case& c : cases) {
        const std::uint64_t before = Signature();
        c.make();
        runtime_.advance(1.0 / 60.0);
        EXPECT_NE(Signature(), before) << c.change;
    }
    const std::uint64_t now = Signature();
    // The scene is the same for both signatures, so only the size can tell them apart. Swapping
    // the sides keeps their sum and product, so mixing in just one of those would not pass.
    EXPECT_NE(Signature({300, 200}), now) << "another window size";
}

}  // namespace
}  // namespace render
