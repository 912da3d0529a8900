#pragma once
// The text shaper on FriBidi: Unicode bidi levels with a right-to-left paragraph, Arabic joining,
// presentation forms with lam-alef ligatures, mirroring, and reordering of the line to visual
// order.

#include "platform/TextShaper.h"

namespace services {

class FriBidiTextShaper final : public platform::TextShaper {
public:
    std::u32string ShapeRightToLeftLine(const std::u32string& line, bool easternDigits) const override;
};

}  // namespace services
