#pragma once
// The keys the game reads: the device's back key (Escape on a desktop), the two editing keys
// of a text field, and left / right for paging through a list.

namespace engine {

enum class Key { Back, Backspace, Return, Left, Right };

}  // namespace engine
