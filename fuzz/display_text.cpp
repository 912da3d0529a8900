// The display-text rule of every label: a stored text (bilingual or plain) laid out at a width and
// font size, shaped and put in visual order for a language. The last bytes of the input choose
// the language, width, size, wrapping and truncation; the rest is the stored text.
#include <cstddef>
#include <cstdint>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzSupport.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextGenerationSettings.h"
#include "game/ui/DisplayTextFor.h"
#include "platform/LanguageType.h"
#include "services/FriBidiTextShaper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SilenceLog();
    static engine::FontLibrary fonts(std::string(ZELBAR_ASSETS_DIR) + "/fonts");
    static const engine::Font* font = fonts.Get(engine::FontLibrary::kRegular);
    static const services::FriBidiTextShaper shaper;

    FuzzedDataProvider input(data, size);
    // 0 stands for a language value the game does not know, which it must still display.
    const auto language = static_cast<platform::LanguageType>(input.ConsumeIntegralInRange<int>(0, 2));
    engine::TextGenerationSettings settings;
    settings.font = font;
    settings.fontSize = input.ConsumeIntegralInRange<int>(1, 96);
    settings.generationExtents = {static_cast<float>(input.ConsumeIntegralInRange<int>(0, 1200)),
                                  static_cast<float>(input.ConsumeIntegralInRange<int>(0, 400))};
    settings.horizontalOverflow =
        input.ConsumeBool() ? engine::HorizontalWrapMode::Wrap : engine::HorizontalWrapMode::Overflow;
    settings.verticalOverflow =
        input.ConsumeBool() ? engine::VerticalWrapMode::Truncate : engine::VerticalWrapMode::Overflow;
    const std::string stored = input.ConsumeRemainingBytesAsString();
    game::DisplayTextFor(stored, language, settings, shaper);
    return 0;
}
