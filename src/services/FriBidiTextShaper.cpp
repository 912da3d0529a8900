#include "services/FriBidiTextShaper.h"

#include "engine/Log.h"

#include <fribidi.h>

#include <limits>
#include <vector>

namespace services {

namespace {

// What FriBidi leaves in the string that must not reach the renderer: the filler in place of a
// ligature's second letter, and the joiner controls, whose work is done once the forms are chosen.
bool IsLeftover(char32_t c) {
    return c == 0xFEFF || c == 0xFFFF || c == 0x200C || c == 0x200D;
}

}  // namespace

std::u32string FriBidiTextShaper::ShapeRightToLeftLine(const std::u32string& line, bool easternDigits) const {
    if (line.empty()) {
        return line;
    }
    if (line.size() > static_cast<size_t>(std::numeric_limits<FriBidiStrIndex>::max())) {
        engine::Log::Error("FriBidiTextShaper", "line too long to shape; shown unshaped");
        return line;
    }
    const auto length = static_cast<FriBidiStrIndex>(line.size());
    std::vector<FriBidiChar> text(line.begin(), line.end());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> levels(text.size());
    std::vector<FriBidiArabicProp> joining(text.size());

    fribidi_get_bidi_types(text.data(), length, types.data());
    fribidi_get_bracket_types(text.data(), length, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                            levels.data()) == 0) {
        engine::Log::Error("FriBidiTextShaper", "bidi levels failed; line shown unshaped");
        return line;
    }
    fribidi_get_joining_types(text.data(), length, joining.data());
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());

    // Without FRIBIDI_FLAG_REORDER_NSM a mark stays before its letter in visual order, where the
    // font's zero-width marks, inked to the right of the pen, land on that letter.
    const FriBidiFlags flags = FRIBIDI_FLAGS_ARABIC | FRIBIDI_FLAG_SHAPE_MIRRORING;
    fribidi_shape(flags, levels.data(), length, joining.data(), text.data());
    if (fribidi_reorder_line(flags, types.data(), length, 0, direction, levels.data(), text.data(),
                             nullptr) == 0) {
        engine::Log::Error("FriBidiTextShaper", "reordering failed; line shown in logical order");
    }

    std::u32string visual;
    visual.reserve(text.size());
    for (FriBidiChar c : text) {
        if (IsLeftover(c)) {
            continue;
        }
        // After reordering, so a digit run stays one run with the Latin text around it.
        if (easternDigits && c >= U'0' && c <= U'9') {
            c = 0x0660 + (c - U'0');
        }
        visual.push_back(c);
    }
    return visual;
}

}  // namespace services
