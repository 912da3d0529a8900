#pragma once
// Every sound of the game by name ("voice.fa.welcome", "effect.bounce", "music.main"), read
// from the clip list `assets/audio/clips.json`: one JSON object of clip name -> file path
// relative to the list's folder. Load it once per run and hand it to whatever builds scenes.
//
// Bad data never stops the game: a missing or malformed list logs an error and gives an empty
// library; an entry whose path is not a plain relative path inside the folder is skipped with an
// error; asking for a name that is not there logs a warning and gives a null clip, which plays
// nothing.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class ClipLibrary {
public:
    ClipLibrary() = default;

    static ClipLibrary Load(const std::string& clipsJsonPath);

    // The clip, or nullptr (with a warning) when the library has no clip of that name.
    AudioClipPtr Get(std::string_view name) const;
    bool Contains(std::string_view name) const;
    // The clips `prefix` + "0", `prefix` + "1", ... up to the first number that is missing:
    // lists of lines are numbered from 0 without gaps.
    std::vector<AudioClipPtr> GetNumbered(std::string_view prefix) const;
    int Count() const { return static_cast<int>(clips_.size()); }

private:
    std::map<std::string, AudioClipPtr, std::less<>> clips_;
};

}  // namespace engine
