#pragma once
// The display-text rule: what a label of the bilingual family draws for its stored text.
//
// A stored text is bilingual when it holds a bar: "Persian part|English part", both parts
// trimmed, anything after a second bar never shown. English shows its part exactly as written;
// Persian lays its part out first, writes the generator's line breaks into it as line feeds (so
// each line keeps its words once reversed) and converts it with Eastern digits. A plain text is
// converted in Persian; in English it is converted (digits kept Western) only when it holds an
// Arabic-script letter of U+0623..U+06CB, and otherwise shown unchanged. Any language value
// other than English and Persian reads bilingual texts as English and plain texts as Persian
// with Western digits.
//
// Runs without a scene: the label passes its settings (rectangle size included) and the
// language it read. UTF-8 in and out.

#include <string>
#include <string_view>

#include "engine/text/TextGenerationSettings.h"
#include "platform/LanguageType.h"

namespace platform {
class TextShaper;
}

namespace game {

std::string DisplayTextFor(std::string_view stored, platform::LanguageType language,
                           const engine::TextGenerationSettings& settings,
                           const platform::TextShaper& shaper);

}  // namespace game
