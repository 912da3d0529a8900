/*
 * Scans the tutorials in order comparing level addresses, so an equal copy finds nothing.
 */
#include "kit/TutorialDatabase.h"

namespace kit {

const TutorialInfo* TutorialDatabase::GetTutorial(const Level& level) const {
    for (const TutorialInfo& tutorial : tutorials_) {
        if (&tutorial.level() == &level) {
            return &tutorial;
        }
    }
    return nullptr;
}

}  // namespace kit
