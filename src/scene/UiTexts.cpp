/*
 * Reads a flat JSON object of ids and texts into a map and answers lookups from it. Parse gives
 * nullopt only when the text as a whole is unusable, which tells Read to fall back to the built-in
 * table. A single bad entry just goes missing, and shows up again when Text is asked for its id.
 */
#include "scene/UiTexts.h"

#include "engine/Log.h"
#include "scene/BuiltInUi.h"
#include "scene/ReadOrBuiltIn.h"

#include <nlohmann/json.hpp>

namespace scene {

namespace {

constexpr const char* kLogSource = "UiTexts";

}  // namespace

UiTexts UiTexts::Read(const std::string& path) {
    return ReadOrBuiltIn<UiTexts>(path, BuiltInUiTexts(), kLogSource, &UiTexts::Parse);
}

std::optional<UiTexts> UiTexts::Parse(std::string_view text, const std::string& file) {
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error(kLogSource, file + ": must be a JSON object from text ids to texts");
        return std::nullopt;
    }
    std::map<std::string, std::string> texts;
    for (const auto& [id, value] : root.items()) {
        if (value.is_string()) {
            texts.emplace(id, value.get<std::string>());
        } else {
            engine::Log::Error(kLogSource, file + ": member \"" + id + "\" must be a text; left out");
        }
    }
    return UiTexts(std::move(texts));
}

std::string UiTexts::Text(const std::string& id, const std::string& where) const {
    const auto found = texts_.find(id);
    if (found != texts_.end()) {
        return found->second;
    }
    // Logged on each call, so a piece that asks repeatedly repeats the line.
    engine::Log::Error(kLogSource, where + ": unknown text id \"" + id + "\"");
    return id;
}

}  // namespace scene
