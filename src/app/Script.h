#pragma once
// A script for `zelbar --headless --script FILE`: one command per line, read whole before the
// run starts so that a typo stops the run before any game time passes.
//
//     advance SECONDS                       game time, in frames of the runtime's frame time
//     down X Y | drag X Y | up X Y          a raw pointer event at screen pixels (lower-left, y up)
//     swipe-car INDEX left|right|up|down    press the spawner's car INDEX, drag 80 px, release
//     click OBJECT-NAME                     press and release a UI object by name or path
//     back | pause | resume                 the back key; the application to background / back
//     key tab|shift-tab|left|right|up|down|enter|space|escape
//                                           one key of keyboard play (escape: the back key)
//     undo                                  press the HUD's undo button, as a finger would
//     type TEXT                             keyboard text for the focused input field: the rest of
//                                           the line after one space, kept exactly
//     lang fa|en                            pick the language, as the language popup does
//     ads SETTING VALUE                     the simulated ad networks: fill, show-fails, close,
//                                           lose; `ads press close` presses an ad's close button
//     sound SWITCH on|off                   a sound switch of the settings drawer: music, effects,
//                                           voices, vibration
//     state                                 print one JSON line describing the game
//
// A '#' starts a comment to the end of its line; blank lines are skipped. docs/scripting.md has the details.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/input/Key.h"

namespace app {

enum class ScriptVerb {
    Advance,
    Down,
    Drag,
    Up,
    SwipeCar,
    Click,
    Back,
    Type,
    Pause,
    Resume,
    Lang,
    Ads,
    Key,
    Undo,
    Sound,
    State
};

struct ScriptCommand {
    int line = 0;  // 1-based line of the script
    ScriptVerb verb = ScriptVerb::State;
    double seconds = 0.0;             // advance
    engine::Vector2 point{0.0f};      // down, drag, up
    int carIndex = 0;                 // swipe-car
    engine::Vector2 direction{0.0f};  // swipe-car: a unit step on the screen
    std::string argument;             // click: the object name or path; type: the text; lang: "fa" or "en";
                                      // ads: the setting; sound: the switch
    std::string value;                // ads: the setting's value; sound: "on" or "off"
    engine::Key key = engine::Key::Back;  // key
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: ..." for the first bad line; empty when the script is good
};

// The longest single `advance`: a typo such as "advance 6000" should not run for hours.
inline constexpr double kMaxAdvanceSeconds = 3600.0;

// The longest script file: thousands of times the longest replay, and a stop for a file that
// never ends (`--script /dev/urandom`).
inline constexpr size_t kMaxScriptBytes = 4 * 1024 * 1024;

ScriptParse ParseScript(std::string_view text);

// Reads and parses the script at `path`; an error when it cannot be read, is a folder or is
// larger than kMaxScriptBytes.
ScriptParse ReadScriptFile(const std::string& path);

}  // namespace app
