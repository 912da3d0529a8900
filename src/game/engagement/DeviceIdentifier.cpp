/*
 * Returns the stored id, or makes one when the stored text is empty and saves it before handing it
 * out.
 */
#include "game/engagement/DeviceIdentifier.h"

#include "game/core/SaveKeys.h"
#include "platform/PreferencesStore.h"
#include "platform/RandomId.h"

namespace game {

std::string DeviceUniqueIdentifier(platform::PreferencesStore& preferences) {
    std::string id = preferences.Load(SaveKeys::kDeviceId);
    if (id.empty()) {
        id = platform::RandomId();
        preferences.Save(SaveKeys::kDeviceId, id);
    }
    return id;
}

}  // namespace game
