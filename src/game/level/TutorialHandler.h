#pragma once
// The welcome character of the very first launch. Start-up (or the language popup) shows it;
// its close button records that the first launch is over and, half a second later, switches on
// the touch handler that sits on the same scene object.

#include "engine/Routine.h"
#include "engine/SingleInstance.h"

namespace engine {
class GameObject;
}

namespace game {

class TutorialHandler : public engine::SingleInstance<TutorialHandler> {
public:
    static constexpr double kGoAheadDelay = 0.5;

    static inline TutorialHandler*& instance = singleInstance_;

    // Scene setting: the welcome character with its close button.
    engine::GameObject* TutorialCharacter = nullptr;

    void onClickCloseTutorial();
    engine::Routine goAhead();
};

}  // namespace game
