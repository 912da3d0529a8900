#pragma once
// The game's text label (the MirelComponents family; namespace `game` here). Assigning `text`
// stores it unchanged; reading text() returns the displayed form, made by the display-text rule
// (DisplayTextFor) for the selected language and the label's current settings and rectangle, so
// a language or size change shows at the next redraw without assigning the text again. The
// renderer and Layout() read the same displayed text.
//
// Results come from the run's DisplayTextCache service, so a label redrawn every frame costs one
// cache lookup. Without that service the stored text is shown as it is, after one logged error.

#include <string>

#include "engine/ui/Text.h"
#include "platform/LanguageType.h"

namespace game {

class MirelText : public engine::Text {
public:
    std::string text() const override;

    // The game controller's language, read now; Persian (the language of a first launch) in a
    // scene without a game controller.
    platform::LanguageType language() const;

private:
    mutable bool reportedMissingCache_ = false;
};

}  // namespace game
