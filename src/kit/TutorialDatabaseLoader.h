#pragma once
// Reads the tutorial database from its JSON asset (format in docs/levels.md) against the level
// database it belongs to, and checks that every entry names an existing level, at most once, with
// at least one step, and that every step names a car of that level and a swipe direction.
//
// A failed load names the file, the entry and the member at fault. The game loads with
// LoadFileOrEmpty, which logs the failure and goes on without tutorials: every level is then
// simply played without one. The level tool uses LoadFile to report the message.

#include "kit/LevelDatabase.h"
#include "kit/TutorialDatabase.h"

#include <optional>
#include <string>
#include <string_view>

namespace kit {

struct TutorialDatabaseLoadResult {
    std::optional<TutorialDatabase> database;  // set on success
    std::string error;                         // set on failure
};

class TutorialDatabaseLoader {
public:
    static TutorialDatabaseLoadResult LoadFile(const std::string& path, const LevelDatabase& levels);
    // `file` names the text's origin in messages.
    static TutorialDatabaseLoadResult LoadText(std::string_view json, const std::string& file,
                                               const LevelDatabase& levels);

    static TutorialDatabase LoadFileOrEmpty(const std::string& path, const LevelDatabase& levels);
};

}  // namespace kit
