#pragma once
// The stores the game's class-wide members reach, handed to them when the "Game" scene is wired.
// Everything referred to must outlive the scene.

namespace kit {
class PrefsSettings;
}
namespace platform {
class PreferencesStore;
class SaveDataStore;
}  // namespace platform

namespace game {

struct GameServices {
    platform::PreferencesStore& preferences;
    platform::SaveDataStore& saveData;
    kit::PrefsSettings& settings;
};

}  // namespace game
