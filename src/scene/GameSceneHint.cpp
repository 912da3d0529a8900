// The hint button and the par badge in the HUD's top band (described with the HUD in
// assets/ui/game.json): the handler the button names and the two components' fields.

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "game/level/ExtraLimit.h"
#include "game/level/Hint.h"
#include "game/ui/ParPanel.h"
#include "scene/GameSceneParts.h"
#include "scene/UiHandlers.h"

#include <string>

namespace scene {

namespace {

engine::GameObject* FindOnHud(engine::GameObject& hudCanvas, const char* path) {
    engine::Transform* found = hudCanvas.transform().Find(path);
    if (found == nullptr) {
        engine::Log::Error("GameScene", std::string("the HUD has no \"") + path + "\"");
        return nullptr;
    }
    return &found->gameObject();
}

}  // namespace

void AddHintHandler(UiHandlers& handlers) {
    // The component is made after the buttons, on the button itself.
    handlers.Add("Hint.onHintClick", [](engine::GameObject&) {
        if (game::Hint::instance != nullptr) {
            game::Hint::instance->onHintClick();
        }
    });
}

void WireHintAndPar(engine::GameObject& hudCanvas, engine::GameObject* extraLimit) {
    if (engine::GameObject* button = FindOnHud(hudCanvas, "safeAreaPanel/HintButton")) {
        auto& hint = button->AddComponent<game::Hint>();
        hint.PriceText = FindOnHud(hudCanvas, "safeAreaPanel/HintButton/HintPrice");
        // The same not-enough-coins popup as the extra-limit shop's.
        if (const auto* shop =
                extraLimit != nullptr ? extraLimit->GetComponent<game::ExtraLimit>() : nullptr) {
            hint.PopUpNoCoin = shop->PopUpNoCoin;
        }
    }
    if (engine::GameObject* band = FindOnHud(hudCanvas, "safeAreaPanel")) {
        auto& par = band->AddComponent<game::ParPanel>();
        par.Badge = FindOnHud(hudCanvas, "safeAreaPanel/ParPanel");
        par.ParValue = FindOnHud(hudCanvas, "safeAreaPanel/ParPanel/ParValue");
    }
}

}  // namespace scene
