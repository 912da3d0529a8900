// The real "Game" scene laid out for windows of every shape the game supports, read back from the
// scene itself: the HUD's rectangles through the canvas scale, the lot through the main camera.
// During play no shown HUD element overlaps another or the lot, everything is on screen, the lot
// fills what the HUD's bands leave, and every popup fits the screen with all its buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/HeadlessGame.h"
#include "app/SceneState.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/AdOverlay.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/input/ScreenMetrics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "game/ads/AppodealBanner.h"
#include "game/core/SaveKeys.h"
#include "game/ui/GameUIController.h"
#include "game/ui/HudBands.h"
#include "kit/CameraController.h"
#include "kit/LotGeometry.h"
#include "kit/PrefsSettings.h"
#include "scene/GameScene.h"
#include "scene/UiLibrary.h"
#include "services/TempDirectory.h"

namespace app {
namespace {

struct WindowCase {
    int width;
    int height;
    const char* lang;
    int level;  // index in the level database
};

std::string NameOf(const WindowCase& c) {
    return std::to_string(c.width) + "x" + std::to_string(c.height) + "_" + c.lang + "_level" +
           std::to_string(c.level);
}

// Rectangles that share an edge do not overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    constexpr float kSlack = 0.5f;  // a pixel's rounding
    return a.min.x + kSlack < b.max().x && b.min.x + kSlack < a.max().x && a.min.y + kSlack < b.max().y &&
           b.min.y + kSlack < a.max().y;
}

bool Inside(const engine::Rect& inner, const engine::Vector2& screen) {
    constexpr float kSlack = 0.5f;
    return inner.min.x >= -kSlack && inner.min.y >= -kSlack && inner.max().x <= screen.x + kSlack &&
           inner.max().y <= screen.y + kSlack;
}

std::string Describe(const engine::Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "[%.0f,%.0f .. %.0f,%.0f]", r.min.x, r.min.y, r.max().x, r.max().y);
    return text;
}

// A player past the first launch (no language popup, no welcome) on `level`, in a window of
// the case's size from the start.
class WindowLayout : public ::testing::TestWithParam<WindowCase> {
protected:
    WindowLayout() : session_(SessionOptions{directory_.Path().string(), "", 7u, ""}), reporter_(session_) {
        const WindowCase& c = GetParam();
        InstallHeadlessHost(session_);
        session_.runtime().services().Emplace<engine::ScreenMetrics>().SetSize(c.width, c.height);
        session_.services().saveData.SaveBool(game::SaveKeys::kFirstLunch.name, false);
        session_.services().saveData.SaveBool(game::SaveKeys::kLangSetting.name, true);
        session_.settings().SetInt(kit::PrefsSettings::Key::CurrentLevelID, c.level);
        session_.settings().SetInt(kit::PrefsSettings::Key::ActualLevelID, c.level);
        StartGameScene(session_, c.lang);
        EXPECT_TRUE(WaitForGameScene(session_));
        session_.runtime().advance(session_.runtime().frameTime());
        // The window's host sizes the camera; here the test does.
        engine::Camera::Main(scene())->SetPixelSize(c.width, c.height);
    }

    void Play(const std::string& script) {
        const ScriptParse parsed = ParseScript(script);
        ASSERT_EQ(parsed.error, "");
        std::FILE* out = std::fopen("/dev/null", "w");
        ScriptRunner runner(session_, reporter_, out);
        EXPECT_EQ(runner.Run(parsed.commands), ScriptRunner::kDone) << runner.error();
        std::fclose(out);
    }

    // What a level start does for the banner, now that the phone's banner has loaded: from the
    // fifth level on it stands along the bottom.
    void BannerAsAtALevelStart() {
        game::AppodealBanner::instance->LoadBanner();
        Play("advance 0.5");
    }
    bool BannerLevel() const { return GetParam().level + 1 >= game::AppodealBanner::kFirstBannerLevel; }
    std::vector<engine::Rect> BannerStrips() {
        std::vector<engine::Rect> strips;
        for (const auto& banner : session_.runtime().services().Get<engine::AdOverlay>()->banners) {
            strips.push_back(banner.rect);
        }
        return strips;
    }

    engine::Scene& scene() { return session_.runtime().scene(); }
    engine::Vector2 screen() { return session_.runtime().services().Get<engine::ScreenMetrics>()->size(); }

    // During play: every shown HUD element on screen, clear of the others, of the lot and of the
    // screen's edges; the bottom row even; the lot as large as the bands allow.
    void ExpectLaidOutForPlay();

    engine::Rect ScreenRectOf(const engine::GameObject& object) {
        return object.GetComponent<engine::RectTransform>()->ScreenRect();
    }

    // The box the camera must show (the lot, its curbs and roads, as tall as a piece), as the
    // main camera projects it: its bounding rectangle in screen pixels.
    engine::Rect LotOnScreen() {
        const kit::Vector2Int size = kit::CameraController::Find(scene())->LevelSize();
        const engine::Bounds visible =
            kit::LotGeometry::VisibleBounds({static_cast<float>(size.x), static_cast<float>(size.y)});
        const engine::Camera& camera = *engine::Camera::Main(scene());
        engine::Vector2 low(1e9f);
        engine::Vector2 high(-1e9f);
        for (int i = 0; i < 8; ++i) {
            const engine::Vector3 corner{(i & 1) != 0 ? visible.max.x : visible.min.x,
                                         (i & 2) != 0 ? visible.max.y : visible.min.y,
                                         (i & 4) != 0 ? visible.max.z : visible.min.z};
            const engine::Vector3 point = camera.WorldToScreenPoint(corner);
            EXPECT_GT(point.z, 0.0f);
            low = glm::min(low, engine::Vector2(point));
            high = glm::max(high, engine::Vector2(point));
        }
        return {low, high - low};
    }

    services::TempDirectory directory_;
    GameSession session_;
    StateReporter reporter_;
};

// The HUD's elements a player sees during play, where they are shown: each one's rectangle. A
// side button slid out lies wholly off the screen and is not counted.
std::vector<std::pair<std::string, engine::Rect>> ShownHud(engine::Scene& scene,
                                                           const engine::Vector2& screen) {
    std::vector<std::pair<std::string, engine::Rect>> shown;
    for (const char* name :
         {"SettingButtonClick", "LevelBadge", "ProgressBar", "CoinsPanel", "Targetpanel", "ExtraLimitButton",
          "SkipButton", "ReplayButton", "GiftButton", "WatchVideo", "ShopButton", "EnvTuto"}) {
        const engine::GameObject* object = scene.Find(name);
        if (object == nullptr || !object->activeInHierarchy()) {
            continue;
        }
        const auto* group = object->GetComponent<engine::CanvasGroup>();
        if (group != nullptr && group->alpha() <= 0.0f) {
            continue;
        }
        const auto* rect = object->GetComponent<engine::RectTransform>();
        const bool slides =
            object->GetComponent<engine::Button>() == game::GameUIController::instance->skipButton ||
            object->GetComponent<engine::Button>() == game::GameUIController::instance->replayButton;
        if (slides && rect->anchoredPosition() != game::GameUIController::kShownPosition) {
            EXPECT_FALSE(Overlap(rect->ScreenRect(), {{0.0f, 0.0f}, screen}))
                << name << " slid out, still on screen at " << Describe(rect->ScreenRect());
            continue;
        }
        shown.emplace_back(name, rect->ScreenRect());
    }
    return shown;
}

void WindowLayout::ExpectLaidOutForPlay() {
    const auto hud = ShownHud(scene(), screen());
    const auto names = [&] {
        std::string all;
        for (const auto& [name, rect] : hud) {
            all += name + " ";
        }
        return all;
    }();
    // A move shows the replay button on a level without a limit, the extra-limit one on a level with.
    const char* afterMove = GetParam().level == 201 ? "ExtraLimitButton" : "ReplayButton";
    for (const char* expected :
         {"LevelBadge", "CoinsPanel", "SkipButton", "GiftButton", "WatchVideo", "ShopButton", afterMove}) {
        EXPECT_NE(names.find(expected), std::string::npos) << expected << " is not shown; shown: " << names;
    }
    const engine::Rect lot = LotOnScreen();
    EXPECT_TRUE(Inside(lot, screen())) << "lot " << Describe(lot);
    // A banner is drawn over the game: it covers neither a piece of the HUD nor the lot.
    const std::vector<engine::Rect> banners = BannerStrips();
    EXPECT_EQ(banners.size(), BannerLevel() ? 1u : 0u);
    for (const engine::Rect& banner : banners) {
        EXPECT_FALSE(Overlap(banner, lot))
            << "the banner " << Describe(banner) << " covers the lot " << Describe(lot);
        for (const auto& [name, rect] : hud) {
            EXPECT_FALSE(Overlap(banner, rect))
                << "the banner " << Describe(banner) << " covers " << name << " " << Describe(rect);
        }
    }
    for (std::size_t i = 0; i < hud.size(); ++i) {
        const auto& [name, rect] = hud[i];
        EXPECT_TRUE(Inside(rect, screen())) << name << " " << Describe(rect);
        EXPECT_FALSE(Overlap(rect, lot))
            << name << " " << Describe(rect) << " covers the lot " << Describe(lot);
        for (std::size_t j = i + 1; j < hud.size(); ++j) {
            EXPECT_FALSE(Overlap(rect, hud[j].second)) << name << " " << Describe(rect) << " overlaps "
                                                       << hud[j].first << " " << Describe(hud[j].second);
        }
    }

    // The HUD keeps clear of the screen's edges, so its rounded corners show whole.
    const float unit = std::min(screen().x, screen().y) / 540.0f;  // pixels per canvas unit
    for (const auto& [name, rect] : hud) {
        EXPECT_GE(std::min({rect.min.x, rect.min.y, screen().x - rect.max().x, screen().y - rect.max().y}),
                  5.0f * unit)
            << name << " " << Describe(rect) << " touches the screen's edge";
    }

    // The bottom row: five buttons evenly spaced, each caption on one line.
    std::vector<engine::Rect> row;
    for (const char* name : {"SkipButton", "GiftButton", "WatchVideo", "ShopButton", "ReplayButton"}) {
        const engine::GameObject* button = scene().Find(name);
        const engine::Text* caption = button->GetComponentInChildren<engine::Text>(true);
        const engine::TextLayout layout = caption->Layout();
        EXPECT_EQ(layout.lines.size(), 1u) << name;
        EXPECT_EQ(layout.characters.size(), layout.text.size()) << name << ": the caption is cut";
        row.push_back(ScreenRectOf(*button));
    }
    // (On a wide canvas the buttons stand in the corners' columns instead; the replay button is
    // shown after a move on a level without a limit.)
    const bool inOneRow = !scene().Find("Canvas")->GetComponent<game::HudBands>()->Wide();
    if (inOneRow && GetParam().level != 201) {
        std::sort(row.begin(), row.end(),
                  [](const engine::Rect& a, const engine::Rect& b) { return a.min.x < b.min.x; });
        for (std::size_t i = 2; i < row.size(); ++i) {
            EXPECT_NEAR(row[i].min.x - row[i - 1].max().x, row[1].min.x - row[0].max().x, 1.0f)
                << "gap " << i;
        }
    }

    // As large as the HUD allows: the lot reaches across the area the camera is left, in width
    // or in height.
    const auto* bands = scene().Find("Canvas")->GetComponent<game::HudBands>();
    const engine::Rect area = kit::CameraController::Find(scene())->CurrentSafeArea();
    const engine::Rect free{area.min * screen(), area.size * screen()};
    EXPECT_TRUE(Inside(lot, screen()));
    EXPECT_GT(std::max(lot.size.x / free.size.x, lot.size.y / free.size.y), 0.97f)
        << "lot " << Describe(lot) << " in " << Describe(free);
    // The bands are sized by the screen's shorter side: a landscape window keeps most of its
    // height for the lot. (A banner's strip is the ad network's, not the HUD's.)
    const float top = bands->topBand->ScreenRect().min.y;
    const float banner = banners.empty() ? 0.0f : banners[0].size.y;
    const float bottom = bands->Wide() ? banner : bands->bottomBand->ScreenRect().max().y;
    EXPECT_LT(1.0f - (top - bottom + banner) / screen().y, 0.45f) << "bands from " << bottom << " to " << top;
}

TEST_P(WindowLayout, TheHudKeepsToItsBandsAndTheLotFillsTheSpaceBetween) {
    // Start, let the pieces bounce in and the side buttons slide in, make a move (a limited
    // level then shows its extra-limit button).
    const engine::Vector2 middle = screen() * 0.5f;
    Play("advance 1.5");
    BannerAsAtALevelStart();
    Play("down " + std::to_string(middle.x) + " " + std::to_string(middle.y) + "\nup " +
         std::to_string(middle.x) + " " + std::to_string(middle.y) +
         "\nadvance 3\nswipe-car 0 left\nadvance 1");
    // The shop hint, as once a new place can be unlocked, must keep clear as well.
    scene().Find("EnvTuto")->SetActive(true);
    Play("advance 0.5");

    ExpectLaidOutForPlay();
}

// A window turned on its side (or resized to another shape) mid-level: the HUD arranges itself
// again and the camera frames the lot in the new bands.
TEST_P(WindowLayout, AWindowTurnedOnItsSideLaysOutAgain) {
    const engine::Vector2 middle = screen() * 0.5f;
    const std::string tap = std::to_string(middle.x) + " " + std::to_string(middle.y);
    Play("advance 1.5");
    BannerAsAtALevelStart();
    Play("down " + tap + "\nup " + tap + "\nadvance 3\nswipe-car 0 left\nadvance 1");
    const WindowCase& c = GetParam();
    session_.runtime().services().Get<engine::ScreenMetrics>()->SetSize(c.height, c.width);
    engine::Camera::Main(scene())->SetPixelSize(c.height, c.width);
    Play("advance 0.1");
    ExpectLaidOutForPlay();
}

bool Within(const engine::GameObject& object, const engine::GameObject& ancestor) {
    for (const engine::Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        if (&at->gameObject() == &ancestor) {
            return true;
        }
    }
    return false;
}

// Every popup, opened over the game, lies on screen with every button it has, its title clear
// of them, and its backdrop dims everything else on its canvas.
TEST_P(WindowLayout, EveryPopupFitsTheScreenWithItsButtons) {
    Play("advance 1");
    BannerAsAtALevelStart();
    const std::vector<engine::Rect> banners = BannerStrips();
    scene().Find("ExtraLimitButton")->SetActive(true);  // as on a limited level after a move
    int popups = 0;
    for (const scene::UiPanel& panel :
         session_.runtime().services().Get<scene::UiLibrary>()->descriptions().panels) {
        const std::string& name = panel.name;
        engine::GameObject* popup = scene().Find(name);
        ASSERT_NE(popup, nullptr) << name;
        engine::GameObject* card = popup->transform().Find("Background") != nullptr
                                       ? &popup->transform().Find("Background")->gameObject()
                                       : nullptr;
        if (card == nullptr) {
            continue;  // not a popup card: a panel of the HUD, the store, the lot's panels
        }
        ++popups;
        const bool wasActive = popup->activeSelf();
        popup->SetActive(true);
        const engine::Rect rect = ScreenRectOf(*card);
        EXPECT_TRUE(Inside(rect, screen())) << name << " " << Describe(rect);
        const engine::Transform* title = popup->transform().Find("Title");
        for (const engine::Button* button : popup->GetComponentsInChildren<engine::Button>(false)) {
            const engine::Rect place = ScreenRectOf(button->gameObject());
            EXPECT_TRUE(Inside(place, screen()))
                << name << "/" << button->gameObject().name() << " " << Describe(place);
            for (const engine::Rect& banner : banners) {
                EXPECT_FALSE(Overlap(banner, place)) << "the banner covers " << name << "/"
                                                     << button->gameObject().name() << " " << Describe(place);
            }
            if (title != nullptr) {
                EXPECT_FALSE(Overlap(ScreenRectOf(title->gameObject()), place))
                    << name << "/Title under " << button->gameObject().name();
            }
        }
        if (const engine::Transform* backdrop = popup->transform().Find("Backdrop"); backdrop != nullptr) {
            const engine::Canvas* dimmedCanvas = nullptr;
            for (const engine::UIDrawItem& item : engine::CollectUIDrawList(scene())) {
                const engine::GameObject& drawn = item.graphic->gameObject();
                if (&drawn == &backdrop->gameObject()) {
                    dimmedCanvas = &item.canvas->rootCanvas();
                } else if (dimmedCanvas == &item.canvas->rootCanvas() && !Within(drawn, *popup)) {
                    ADD_FAILURE() << drawn.name() << " draws over the backdrop of " << name;
                }
            }
        }
        popup->SetActive(wasActive);
    }
    EXPECT_GT(popups, 10);
}

// The store opened over the game: its header, tabs, page controls and bottom buttons stand
// clear of each other and on screen, and every card of the page shown, in either tab, lies
// between them.
TEST_P(WindowLayout, TheOpenStoreKeepsItsCardsClearOfItsControls) {
    Play("advance 1.5");
    BannerAsAtALevelStart();
    Play("click ShopButton\nadvance 1");
    engine::GameObject* store = scene().Find("StoreCanvas");
    ASSERT_NE(store, nullptr);
    std::vector<std::pair<std::string, engine::Rect>> controls;
    for (const char* path :
         {"Header/CloseStore", "Header/Title", "Header/CoinsPanel", "ShowCarSkins", "ShowEnvironmentSkins",
          "ShowPreviousPage", "ShowNextPage", "GetCoinsForAds", "onSpinnerButtonClick"}) {
        const engine::Transform* found = store->transform().Find(path);
        ASSERT_NE(found, nullptr) << path;
        if (found->gameObject().activeInHierarchy()) {
            controls.emplace_back(path, ScreenRectOf(found->gameObject()));
        }
    }
    const std::vector<engine::Rect> banners = BannerStrips();
    EXPECT_EQ(banners.size(), BannerLevel() ? 1u : 0u);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        EXPECT_TRUE(Inside(controls[i].second, screen()))
            << controls[i].first << " " << Describe(controls[i].second);
        for (const engine::Rect& banner : banners) {
            EXPECT_FALSE(Overlap(banner, controls[i].second))
                << "the banner covers " << controls[i].first << " " << Describe(controls[i].second);
        }

        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(Overlap(controls[i].second, controls[j].second))
                << controls[i].first << " " << Describe(controls[i].second) << " overlaps "
                << controls[j].first << " " << Describe(controls[j].second);
        }
    }
    for (const char* tab : {"ShowCarSkins", "ShowEnvironmentSkins"}) {
        Play(std::string("click ") + tab + "\nadvance 0.2");
        const char* content =
            std::string(tab) == "ShowCarSkins" ? "carSkinsContent" : "environmentSkinsContent";
        int cards = 0;
        for (const engine::Transform* card : store->transform().Find(content)->Children()) {
            if (!card->gameObject().activeInHierarchy()) {
                continue;
            }
            ++cards;
            const engine::Rect rect = ScreenRectOf(card->gameObject());
            const std::string name = std::string(tab) + "/" + card->gameObject().name();
            EXPECT_TRUE(Inside(rect, screen())) << name << " " << Describe(rect);
            for (const auto& [control, place] : controls) {
                EXPECT_FALSE(Overlap(rect, place))
                    << name << " " << Describe(rect) << " covers " << control << " " << Describe(place);
            }
            for (const engine::Rect& banner : banners) {
                EXPECT_FALSE(Overlap(banner, rect)) << "the banner covers " << name << " " << Describe(rect);
            }
        }
        EXPECT_GT(cards, 0) << tab;
    }
}

std::vector<WindowCase> Cases() {
    std::vector<WindowCase> cases;
    // Phones upright, desktop and television windows, the smallest square, and the 4:3 shapes
    // between the two arrangements of the HUD.
    const std::pair<int, int> windows[] = {{360, 360},  {540, 960},   {397, 706},   {1080, 1920}, {960, 540},
                                           {1366, 768}, {3840, 2160}, {2160, 3840}, {1024, 768}};
    for (const auto& [width, height] : windows) {
        cases.push_back({width, height, "en", 2});    // 4 x 5
        cases.push_back({width, height, "fa", 201});  // 15 x 15, with a move limit
    }
    cases.push_back({540, 960, "fa", 2});
    cases.push_back({960, 540, "en", 201});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowLayout, ::testing::ValuesIn(Cases()),
                         [](const auto& param) { return NameOf(param.param); });

}  // namespace
}  // namespace app
