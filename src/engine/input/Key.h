#pragma once
// The keys the game reads: the device's back key (Escape on a desktop), the two editing keys
// of a text field, the four arrows (left / right also page through a list), and the keys of
// keyboard play: Tab and Shift-Tab (BackTab) move the focus, Space presses like Return.

namespace engine {

enum class Key { Back, Backspace, Return, Left, Right, Up, Down, Tab, BackTab, Space };

}  // namespace engine
