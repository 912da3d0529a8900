/*
 * Shapes each line separately, since visual order holds only within a line, and copies the break
 * characters between the results.
 */
#include "game/ui/ToPersian.h"

#include "platform/TextShaper.h"

namespace game {

std::u32string ToPersian(const std::u32string& str, bool hindoNumbers, const platform::TextShaper& shaper) {
    std::u32string out;
    out.reserve(str.size());
    size_t lineStart = 0;
    while (lineStart <= str.size()) {
        // Each break character ends a run: in "ab\r\ncd" the empty run between the two is not
        // shaped, yet both are copied.
        const size_t lineEnd = str.find_first_of(U"\r\n", lineStart);
        const size_t end = lineEnd == std::u32string::npos ? str.size() : lineEnd;
        if (end > lineStart) {
            out += shaper.ShapeRightToLeftLine(str.substr(lineStart, end - lineStart), hindoNumbers);
        }
        if (lineEnd == std::u32string::npos) {
            break;
        }
        out.push_back(str[lineEnd]);
        lineStart = lineEnd + 1;
    }
    return out;
}

}  // namespace game
