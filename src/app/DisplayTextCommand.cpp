/*
 * Runs one text through the game's display-text cache with a label's settings and prints the
 * resulting code points. It needs only the fonts and the text shaper, no game session.
 */
#include "app/DisplayTextCommand.h"

#include "app/assets/AssetsFolder.h"
#include "engine/Log.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"
#include "game/ui/DisplayTextCache.h"
#include "services/FriBidiTextShaper.h"

#include <cstdio>
#include <string>

namespace app {

int RunDisplayText(const CommandLine& line) {
    if (!line.displayText) {
        engine::Log::Error("DisplayText", "no text given (--display-text TEXT)");
        return 1;
    }
    const std::string assetsDir = AssetsDirOrFound(line.assetsDir);
    engine::FontLibrary fonts(assetsDir + "/fonts");
    const engine::Font* font = fonts.Get(engine::FontLibrary::kRegular);
    if (font == nullptr) {
        return 1;
    }

    engine::TextGenerationSettings settings;
    settings.font = font;
    settings.fontSize = line.fontSize;
    // The height of 0 is harmless because vertical overflow is allowed on the next line; only the
    // width limits the text.
    settings.generationExtents = {line.width, 0.0f};
    settings.verticalOverflow = engine::VerticalWrapMode::Overflow;
    // Anything but "en", including no --lang at all, means Persian.
    const platform::LanguageType language =
        line.lang == "en" ? platform::LanguageType::English : platform::LanguageType::Persian;

    const services::FriBidiTextShaper shaper;
    game::DisplayTextCache cache(shaper, 1);
    const std::u32string shown = engine::DecodeUtf8(cache.Get(*line.displayText, language, settings));
    std::string out;
    char codePoint[16];
    for (char32_t c : shown) {
        // The separator goes before each code point except the first. Four digits are a minimum:
        // 'A' gives U+0041, and larger values simply take more, up to eight, which still fit the
        // buffer.
        std::snprintf(codePoint, sizeof codePoint, "%sU+%04X", out.empty() ? "" : " ",
                      static_cast<unsigned>(c));
        out += codePoint;
    }
    std::printf("%s\n", out.c_str());
    return 0;
}

}  // namespace app
