#include "game/ads/IabHelper.h"

#include "engine/StaticResets.h"

namespace game {

IabHelper* IabHelper::Instance = nullptr;

void IabHelper::ResetStatics() {
    Instance = nullptr;
}

void IabHelper::Awake() {
    Instance = this;
    engine::StaticResets::Register(&IabHelper::ResetStatics);
}

void IabHelper::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

}  // namespace game
