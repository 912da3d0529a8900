#pragma once
// The HUD's limit display: how many moves or seconds are left on a limited level. The level
// controller sets it up at every level set-up (setTarget) and the input code and the limit
// grants update the number (SetCount). On a level without a limit the panel is transparent and
// shows nothing.
//
// Its own object carries the background Image and an Animator with the trigger "show". The four
// parts are scene references; each value object carries a bilingual label (MirelText).

#include <string>

#include "engine/SingleInstance.h"

namespace engine {
class GameObject;
}

namespace game {

class Targetpanel : public engine::SingleInstance<Targetpanel> {
public:
    static inline Targetpanel*& Instance = singleInstance_;

    // Scene references.
    engine::GameObject* TimeValue = nullptr;
    engine::GameObject* MoveValue = nullptr;
    engine::GameObject* TimeIcon = nullptr;
    engine::GameObject* MoveIcon = nullptr;

    void setTarget(bool Limited, const std::string& targetval, bool isTime);
    void SetCount(int Count);

    // Writes `text` into the first bilingual label at or below `object` (inactive ones too);
    // nothing for a null object or one without a label. The limit shop writes its labels so too.
    static void WriteLabel(engine::GameObject* object, const std::string& text);

private:
    void WriteBoth(const std::string& text);
};

}  // namespace game
