#pragma once
// A browser key press (KeyboardEvent.key and its modifiers) as the game's keys and typed text,
// as render/input/SdlInput reads the desktop's: Escape is the back key; Return, Backspace, the
// arrows (Page Up / Page Down page like left / right), Tab and Shift-Tab and Space are the keys
// of keyboard play and of a text field, with no modifier but Shift. A single character is typed
// text (Space is both, as on the desktop), also with Alt (a Mac's Option characters) or with
// Control and Alt together (AltGr on Windows). Anything else, Alt with a named key (Alt-Left is
// the browser's back) and Control or Meta with a character, is the browser's own and left to it.

#include <optional>
#include <string>
#include <string_view>

#include "engine/input/Key.h"

namespace render {

struct BrowserKeyPress {
    std::string_view key;  // KeyboardEvent.key: "Escape", "ArrowLeft", "a", " ", ...
    bool shift = false;
    bool control = false;
    bool meta = false;
    bool alt = false;
};

struct BrowserKeyMeaning {
    std::optional<engine::Key> key;
    std::string text;  // UTF-8, empty when nothing was typed
    // Whether the game takes the press (the page must then not act on it: scroll, move focus).
    bool Taken() const { return key.has_value() || !text.empty(); }
};

// Named keys ("Shift", "F5", "Dead") are words; a character is one printable code point: a
// UTF-8 lead byte and nothing but its continuation bytes.
inline bool IsOneCharacter(std::string_view key) {
    const auto byte = [&key](std::size_t i) { return static_cast<unsigned char>(key[i]); };
    if (key.empty() || key.size() > 4 || byte(0) < 0x20 || byte(0) == 0x7F || (byte(0) & 0xC0) == 0x80) {
        return false;
    }
    for (std::size_t i = 1; i < key.size(); ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return false;
        }
    }
    return true;
}

inline BrowserKeyMeaning MeaningOf(const BrowserKeyPress& press) {
    BrowserKeyMeaning meaning;
    const std::string_view name = press.key;
    const bool altGr = press.control && press.alt && !press.meta;
    if ((press.control || press.meta) && !altGr) {
        return meaning;
    }
    if (IsOneCharacter(name)) {
        meaning.text = std::string(name);
    }
    if (press.alt || press.control) {
        return meaning;
    }
    using engine::Key;
    if (name == "Escape") {
        meaning.key = Key::Back;
    } else if (name == "Backspace") {
        meaning.key = Key::Backspace;
    } else if (name == "Enter") {
        meaning.key = Key::Return;
    } else if (name == "ArrowLeft" || name == "PageUp") {
        meaning.key = Key::Left;
    } else if (name == "ArrowRight" || name == "PageDown") {
        meaning.key = Key::Right;
    } else if (name == "ArrowUp") {
        meaning.key = Key::Up;
    } else if (name == "ArrowDown") {
        meaning.key = Key::Down;
    } else if (name == "Tab") {
        meaning.key = press.shift ? Key::BackTab : Key::Tab;
    } else if (name == " ") {
        meaning.key = Key::Space;
    }
    return meaning;
}

}  // namespace render
