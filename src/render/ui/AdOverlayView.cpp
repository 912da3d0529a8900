/*
 * Keeps one small UI tree and adjusts it to the overlay record on each DrawList call, then
 * collects the draw items from it. The constructor builds the fixed part: a holder for banners
 * and, after it, the shade with the full-screen ad's labels and close button below it. Banner
 * strips are added when first needed and reused from then on. Element anchors everything at the
 * lower-left corner, which lets Place write the record's rectangles straight into the transforms.
 */
#include "render/ui/AdOverlayView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CreateUIObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace render {

namespace {

const engine::Color kShade{0.05f, 0.05f, 0.08f, 0.94f};
const engine::Color kCloseButton{0.92f, 0.92f, 0.92f, 1.0f};
const engine::Color kCloseMark{0.1f, 0.1f, 0.12f, 1.0f};
const engine::Color kBanner{0.98f, 0.82f, 0.25f, 1.0f};
const engine::Color kBannerText{0.15f, 0.12f, 0.05f, 1.0f};
const engine::Color kText{1.0f, 1.0f, 1.0f, 1.0f};
// Above every canvas of the game.
constexpr int kSortingOrder = 30000;

int FontSize(float pixels) {
    // Rounds to the nearest whole size and never goes below 1, so an empty rectangle still gives a
    // valid font size. A banner 50 pixels high asks for 50 * 0.4 and gets 20.
    return std::max(1, static_cast<int>(std::lround(pixels)));
}

const char* TitleOf(engine::AdOverlay::Kind kind) {
    return kind == engine::AdOverlay::Kind::RewardedVideo ? "Rewarded video" : "Advertisement";
}

}  // namespace

AdOverlayView::AdOverlayView(engine::Runtime& runtime)
    : scene_(std::make_unique<engine::Scene>(runtime, "AdOverlay")) {
    canvas_ = &engine::CreateUIObject(*scene_, "AdCanvas").gameObject();
    canvas_->AddComponent<engine::Canvas>().SetSortingOrder(kSortingOrder);
    // The banners come first, so a full-screen ad covers them.
    banners_ = &Element("Banners", canvas_);
    // The title, countdown and close button hang below the shade, so DrawList switches the whole
    // full-screen ad with this one object.
    shade_ = &Element("Shade", canvas_);
    shade_->AddComponent<engine::Image>().SetColor(kShade);
    title_ = &Label("Title", shade_);
    countdown_ = &Label("Countdown", shade_);
    close_ = &Element("CloseButton", shade_);
    auto& button = close_->AddComponent<engine::Image>();
    button.SetSprite("circle");
    button.SetColor(kCloseButton);
    closeMark_ = &Label("Mark", close_);
    closeMark_->SetColor(kCloseMark);
    closeMark_->SetText("X");
}

// Defined here because the header only forward-declares engine::Scene, and unique_ptr needs the
// complete type to delete it.
AdOverlayView::~AdOverlayView() = default;

std::vector<engine::UIDrawItem> AdOverlayView::DrawList(const engine::AdOverlay& overlay) {
    // Returns before touching the tree. It may still hold the last ad's state, but nothing is
    // collected from it.
    if (!overlay.FullScreen() && overlay.banners.empty()) {
        return {};
    }
    // The list grows to the largest number of banners seen at once and does not shrink. After two
    // banners and then one, the second strip stays in the scene, inactive. The stored pointers
    // belong to objects of scene_.
    while (strips_.size() < overlay.banners.size()) {
        engine::GameObject& strip = Element("Banner", banners_);
        auto& image = strip.AddComponent<engine::Image>();
        image.SetColor(kBanner);
        engine::Text& label = Label("BannerText", &strip);
        label.SetColor(kBannerText);
        strips_.push_back({&image, &label});
    }
    // Runs over the strips rather than the banners, so that the surplus ones are switched off. A
    // strip is matched by position alone, which is why its rectangle, text and font size are all
    // set again.
    for (std::size_t index = 0; index < strips_.size(); ++index) {
        engine::GameObject& strip = strips_[index].image->gameObject();
        const bool shown = index < overlay.banners.size();
        strip.SetActive(shown);
        if (shown) {
            const engine::AdOverlay::BannerStrip& banner = overlay.banners[index];
            Place(strip, banner.rect);
            // The label is a child of the strip, so its rectangle starts at the strip's own corner
            // and takes over only the size.
            Place(strips_[index].label->gameObject(), {{0.0f, 0.0f}, banner.rect.size});
            strips_[index].label->SetText("Ad · " + banner.network + " banner");
            strips_[index].label->SetFontSize(FontSize(banner.rect.size.y * 0.4f));
        }
    }

    // Set outside the condition so that a full-screen ad that has ended is hidden while banners
    // remain.
    shade_->SetActive(overlay.FullScreen());
    if (overlay.FullScreen()) {
        const engine::AdOverlay::FullScreenAd& ad = overlay.fullScreen;
        const float width = overlay.screenSize.x;
        const float height = overlay.screenSize.y;
        // Text follows the shorter side, so it has the same size in portrait and landscape. At
        // 1080 by 1920 the title gets 65, the running countdown 216 and the closing words 76.
        const float shorter = std::min(width, height);
        title_->SetFontSize(FontSize(shorter * 0.06f));
        // The seconds left large; once they have run out, what the viewer can do, smaller.
        countdown_->SetFontSize(FontSize(shorter * (ad.secondsLeft > 0.0 ? 0.2f : 0.07f)));
        closeMark_->SetFontSize(FontSize(ad.closeButton.size.y * 0.55f));
        Place(*shade_, {{0.0f, 0.0f}, {width, height}});
        Place(title_->gameObject(), {{0.0f, height * 0.58f}, {width, height * 0.14f}});
        title_->SetText(std::string(TitleOf(ad.kind)) + "\n" + ad.network + " network");
        Place(countdown_->gameObject(), {{0.0f, height * 0.4f}, {width, height * 0.15f}});
        // Rounding up keeps a started second on screen: 4.2 shows 5 and 0.3 shows 1. A "0" is not
        // shown, since the words take over at that point.
        countdown_->SetText(ad.secondsLeft > 0.0 ? std::to_string(static_cast<int>(std::ceil(ad.secondsLeft)))
                            : ad.kind == engine::AdOverlay::Kind::RewardedVideo ? "Watched: close the video"
                                                                                : "Close the ad");
        Place(*close_, ad.closeButton);
        Place(closeMark_->gameObject(), {{0.0f, 0.0f}, ad.closeButton.size});
    }
    return engine::CollectUIDrawList(*scene_);
}

engine::GameObject& AdOverlayView::Element(const char* name, engine::GameObject* parent) {
    engine::RectTransform& rect = engine::CreateUIObject(*scene_, name, parent);
    // With both anchors and the pivot at zero, the anchored position is the lower-left corner
    // relative to the parent and the size delta is the full size. Place depends on this.
    rect.SetAnchors(engine::Vector2(0.0f), engine::Vector2(0.0f));
    rect.SetPivot(engine::Vector2(0.0f));
    return rect.gameObject();
}

// Sized each frame to the screen.
engine::Text& AdOverlayView::Label(const char* name, engine::GameObject* parent) {
    auto& text = Element(name, parent).AddComponent<engine::Text>();
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    text.SetColor(kText);
    text.SetRaycastTarget(false);
    return text;
}

void AdOverlayView::Place(engine::GameObject& object, const engine::Rect& rect) {
    // Meant for objects made by Element, which have a RectTransform; the pointer is used without a
    // check.
    auto* transform = object.GetComponent<engine::RectTransform>();
    transform->SetAnchoredPosition(rect.min);
    transform->SetSizeDelta(rect.size);
}

}  // namespace render
