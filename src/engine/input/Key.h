#pragma once
// The keys the game reads: the device's back key (Escape on a desktop) and the two editing keys
// of a text field.

namespace engine {

enum class Key { Back, Backspace, Return };

}  // namespace engine
