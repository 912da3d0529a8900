#pragma once
// The developer panel of "Game" (GameUIController's devPanel: level jumps for testing levels) is
// built closed and has no button a player can find; a developer opens it from the command line
// (--developer) or with a key in the window.

namespace engine {
class Runtime;
}

namespace app {

// Opens the panel when it is closed and closes it when open; false when the scene has none.
bool ToggleDeveloperPanel();

// From now on the panel opens on every "Game" the runtime loads (the language change reloads the
// scene); its own close button still closes it until the next load.
void OpenDeveloperPanelOnEveryLoad(engine::Runtime& runtime);

}  // namespace app
