#pragma once
// Reads the level database from its JSON asset (format in docs/levels.md) and checks what the game
// relies on: at least two levels, at most one limit per level and a positive one, every piece on a
// known model at a quarter-turn angle, inside its grid and clear of every other piece.
//
// A failed load names the file, the level and the member at fault. The game loads with
// LoadFileOrBuiltIn, which logs the failure and plays a small built-in database instead; the level
// tool uses LoadFile to report the message.

#include "kit/LevelDatabase.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace kit {

class JsonFieldReader;

struct LevelDatabaseLoadResult {
    std::optional<LevelDatabase> database;  // set on success
    std::string error;                      // set on failure
};

class LevelDatabaseLoader {
public:
    static LevelDatabaseLoadResult LoadFile(const std::string& path);
    // `file` names the text's origin in messages.
    static LevelDatabaseLoadResult LoadText(std::string_view json, const std::string& file);

    static LevelDatabase LoadFileOrBuiltIn(const std::string& path);
    // Two small levels, for when the shipped asset cannot be used.
    static LevelDatabase BuiltIn();

private:
    // Checks a parsed asset (when `fields` has no problem yet) and builds the database from it.
    static LevelDatabaseLoadResult Read(JsonFieldReader& fields, const nlohmann::json& root);
};

}  // namespace kit
