// Which of SDL's video drivers count as a display a player can see: the ones that draw nowhere
// only when SDL_VIDEODRIVER asks for them (the real program without any display is in
// ZelbarWindowTest).

#include "app/desktop/VideoDisplay.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(VideoDisplay, ADriverThatDrawsNowhereMustBeAskedFor) {
    const struct {
        const char* current;
        const char* requested;
        bool unseen;
    } cases[] = {
        {"x11", nullptr, false},
        {"wayland", "wayland", false},
        {"kmsdrm", nullptr, false},
        {"offscreen", nullptr, true},
        {"offscreen", "", true},
        {"offscreen", "offscreen", false},
        {"offscreen", "x11,Offscreen", false},
        {"dummy", "offscreen", true},
        {"dummy", "dummy", false},
        {nullptr, nullptr, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsUnseenVideoDriver(c.current, c.requested), c.unseen)
            << (c.current ? c.current : "(none)") << " asked for " << (c.requested ? c.requested : "(unset)");
    }
}

}  // namespace
}  // namespace app
