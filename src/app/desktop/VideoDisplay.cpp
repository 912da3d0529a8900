/*
 * Starts SDL's video subsystem and keeps it only if the driver SDL settled on is visible or was
 * requested by name. SDL counts these starts, so each successful one is paired with one quit, on
 * the refusal path or in the destructor.
 */
#include "app/desktop/VideoDisplay.h"

#include <SDL.h>
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Log.h"

namespace app {
namespace {

// Whole entries are compared, ignoring case: in "x11,Dummy" the driver "dummy" matches the second
// entry, while an entry "dum" would not match it.
bool NamesDriver(std::string_view list, std::string_view driver) {
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string entry(list.substr(0, comma));
        if (entry.size() == driver.size() && strncasecmp(entry.c_str(), driver.data(), driver.size()) == 0) {
            return true;
        }
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return false;
}

}  // namespace

std::unique_ptr<VideoDisplay> VideoDisplay::Open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::Log::Info("VideoDisplay", std::string("SDL video cannot start: ") + SDL_GetError());
        std::fputs(kNoDisplayMessage, stderr);
        return nullptr;
    }
    if (IsUnseenVideoDriver(SDL_GetCurrentVideoDriver(), std::getenv("SDL_VIDEODRIVER"))) {
        engine::Log::Info("VideoDisplay", std::string("SDL found only its ") + SDL_GetCurrentVideoDriver() +
                                              " video driver, which shows nothing on a screen");
        // SDL reports no current driver once video has shut down, so the name is logged before
        // this.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        std::fputs(kNoDisplayMessage, stderr);
        return nullptr;
    }
    return std::unique_ptr<VideoDisplay>(new VideoDisplay());
}

VideoDisplay::~VideoDisplay() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool IsUnseenVideoDriver(const char* current, const char* requested) {
    if (current == nullptr) {
        return true;
    }
    const std::string_view driver(current);
    const bool unseen = driver == "offscreen" || driver == "dummy" || driver == "evdev";
    // With "offscreen" running, an unset request gives true and "x11,offscreen" gives false.
    return unseen && (requested == nullptr || !NamesDriver(requested, driver));
}

}  // namespace app
