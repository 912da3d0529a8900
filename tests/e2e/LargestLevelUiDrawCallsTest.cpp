// What the HUD of the largest level in play, and the popups over it, cost the UI pass in draws,
// on a real GL context (Mesa's software one here, with no display). A software renderer pays for
// every draw on the main thread, so panels, icons and labels are meant to go out as a few.

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "LargestLevelSession.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/UIDrawList.h"
#include "render/OffscreenTarget.h"
#include "render/Window.h"
#include "render/ui/UiRenderer.h"
#include "support/RequiredInCi.h"

namespace {

constexpr int kUiDrawCallBudget = 4;

// A hidden context with no display, kept for the process: the window tests beside this one
// start zelbar with the display they are given, so the choice of driver is not left behind.
render::Window* OffscreenContext() {
    static render::Window* window = [] {
        const bool chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
        if (!chosen) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        }
        engine::CaptureLog quiet;
        render::WindowConfig config;
        config.hidden = true;
        config.multisample = false;
        config.vsync = false;
        render::Window* made = render::Window::Create(config).release();
        if (!chosen) {
            unsetenv("SDL_VIDEODRIVER");
        }
        return made;
    }();
    return window;
}

// The HUD alone, and with a popup opened over it by a click as a player opens it.
TEST(LargestLevelUiDrawCalls, HudAndItsPopupsAreAFewDrawsEach) {
    if (OffscreenContext() == nullptr) {
        SKIP_OR_FAIL_IN_CI("no OpenGL context on this machine");
    }
    const struct {
        const char* shown;
        const char* script;  // what opens it
    } cases[] = {
        {"the HUD", ""},
        {"the settings drawer", "click SettingButtonClick\nadvance 1\n"},
        {"the gift-code popup", "click GiftButton\nadvance 1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        e2e::LargestLevelSession game;
        ASSERT_GE(game.level(), 0) << game.error();
        app::GameSession& session = game.session();
        ASSERT_EQ(game.Play(c.script), "");

        const std::unique_ptr<render::UiRenderer> ui =
            render::UiRenderer::Create(session.assetsDir() + "/ui");
        const std::unique_ptr<render::OffscreenTarget> target =
            render::OffscreenTarget::Create(e2e::kPhoneScreen, 0);
        ASSERT_TRUE(ui && target);
        target->Bind();
        const std::vector<engine::UIDrawItem> items = engine::CollectUIDrawList(session.runtime().scene());
        ui->Draw(items, e2e::kPhoneScreen, nullptr);
        EXPECT_GT(ui->Stats().glyphs, 20) << "labels should show";
        EXPECT_LE(ui->Stats().drawCalls, kUiDrawCallBudget)
            << "level " << game.level() + 1 << ": " << items.size() << " UI items, " << ui->Stats().triangles
            << " triangles";
    }
}

}  // namespace
