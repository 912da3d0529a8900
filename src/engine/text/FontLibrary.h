#pragma once
// The fonts of a run, loaded from one folder on first request and kept until the library goes.
// Layout results may hold Font pointers (the display-text cache keys on them), so a library
// outlives every label that uses its fonts.

#include <map>
#include <memory>
#include <string>

#include "engine/text/Font.h"

namespace engine {

class FontLibrary {
public:
    static constexpr const char* kRegular = "DejaVuSans.ttf";
    static constexpr const char* kBold = "DejaVuSans-Bold.ttf";

    explicit FontLibrary(std::string folder);

    // nullptr when the file cannot be loaded; the error is logged once, not at every request.
    const Font* Get(const std::string& fileName);

private:
    std::string folder_;
    std::map<std::string, std::unique_ptr<Font>> fonts_;
};

}  // namespace engine
