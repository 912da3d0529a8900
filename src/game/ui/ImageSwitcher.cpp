#include "game/ui/ImageSwitcher.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "game/core/GameController.h"

namespace game {

void ImageSwitcher::Start() {
    auto* image = gameObject().GetComponent<engine::Image>();
    if (image == nullptr) {
        engine::Log::Error("ImageSwitcher", "no image on its object to show the language on");
        return;
    }
    // Persian is the language of a first launch, before a controller has read one.
    const bool persian = GameController::instance == nullptr ||
                         GameController::instance->Language() == platform::LanguageType::Persian;
    image->SetSprite(persian ? FaImage : EnImage);
}

}  // namespace game
