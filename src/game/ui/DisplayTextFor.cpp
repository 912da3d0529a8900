/*
 * Picks the part of the stored text to draw, then lays it out and converts it. Two cases return
 * early without any layout: a bilingual text in a language other than Persian, and a plain English
 * text without Arabic script. The rest gets its line breaks before ToPersian, because the breaks
 * are found on the text in its stored order.
 */
#include "game/ui/DisplayTextFor.h"

#include "engine/text/TextGenerator.h"
#include "engine/text/Utf8.h"
#include "game/ui/ToPersian.h"

namespace game {

namespace {

// The characters a trim removes: Unicode white space, as the platform's string trim knows it.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// Decodes first, so that white space of several bytes is tested as one character. A text of white
// space alone comes out empty.
std::u32string Trim(std::string_view utf8) {
    const std::u32string text = engine::DecodeUtf8(utf8);
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsWhiteSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && IsWhiteSpace(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

bool HasArabicLetter(const std::u32string& text) {
    for (char32_t c : text) {
        if (c >= 0x0623 && c <= 0x06CB) {
            return true;
        }
    }
    return false;
}

// The text with the generator's line breaks written in, so the lines survive reordering.
std::u32string WithLineBreaks(const std::u32string& text, const engine::TextGenerationSettings& settings) {
    // Lines starting at 0 and 4 turn "abc def" into "abc ", a line feed and "def". No lines give
    // an empty text.
    const engine::TextLayout layout = engine::GenerateText(text, settings);
    std::u32string broken;
    broken.reserve(text.size() + layout.lines.size());
    for (size_t line = 0; line < layout.lines.size(); ++line) {
        const auto begin = static_cast<size_t>(layout.lines[line].startCharIdx);
        if (line + 1 == layout.lines.size()) {
            broken.append(text, begin, std::u32string::npos);
            break;
        }
        const auto next = static_cast<size_t>(layout.lines[line + 1].startCharIdx);
        broken.append(text, begin, next - begin);
        // A line that already ends in a break gets no second one.
        if (!broken.empty() && broken.back() != U'\n' && broken.back() != U'\r') {
            broken.push_back(U'\n');
        }
    }
    return broken;
}

}  // namespace

std::string DisplayTextFor(std::string_view stored, platform::LanguageType language,
                           const engine::TextGenerationSettings& settings,
                           const platform::TextShaper& shaper) {
    const bool persian = language == platform::LanguageType::Persian;
    std::u32string text;
    bool easternDigits = persian;
    // A byte search is enough: in UTF-8 the bar's byte is not part of a longer character.
    if (const size_t bar = stored.find('|'); bar != std::string_view::npos) {
        if (!persian) {
            // For "A|B|C" the bars are at 1 and 3, so one byte from 2 is taken: "B".
            const size_t secondBar = stored.find('|', bar + 1);
            const size_t end = secondBar == std::string_view::npos ? stored.size() : secondBar;
            return engine::EncodeUtf8(Trim(stored.substr(bar + 1, end - bar - 1)));
        }
        text = Trim(stored.substr(0, bar));
    } else {
        text = engine::DecodeUtf8(stored);
        if (language == platform::LanguageType::English && !HasArabicLetter(text)) {
            // Returned as stored, without trimming.
            return std::string(stored);
        }
    }
    return engine::EncodeUtf8(ToPersian(WithLineBreaks(text, settings), easternDigits, shaper));
}

}  // namespace game
