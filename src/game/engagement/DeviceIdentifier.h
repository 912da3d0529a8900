#pragma once
// The device's unique identifier as the game reports it: a random id made on the first call and
// kept in the preferences, so it stays the same across launches (and language reloads) and the
// backend finds the same player again. It says nothing about the device or its owner.

#include <string>

namespace platform {
class PreferencesStore;
}

namespace game {

std::string DeviceUniqueIdentifier(platform::PreferencesStore& preferences);

}  // namespace game
