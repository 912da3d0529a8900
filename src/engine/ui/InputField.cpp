/*
 * Every text change, whether typed, set from code or forced by a new limit or content type, passes
 * through SetText, which filters, stores, refreshes the visuals and only then notifies. Focus
 * follows the event system: activation asks it to select this field, and focused_ changes in the
 * OnSelect and OnDeselect callbacks. While focused, OnFrameInput applies the frame's keys and
 * typed text.
 */
#include "engine/ui/InputField.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/text/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// `first` means nothing has been kept yet, not that c is the first character offered: "a-5"
// filtered as IntegerNumber drops the "a" and still accepts the minus, giving "-5".
bool Allowed(ContentType type, char32_t c, bool first) {
    const bool digit = c >= U'0' && c <= U'9';
    switch (type) {
        case ContentType::Standard:
            return c >= 0x20 && c != 0x7F;
        case ContentType::IntegerNumber:
            return digit || (first && c == U'-');
        case ContentType::PhoneNumber:
            return digit || c == U' ' || (first && c == U'+');
    }
    return false;
}

}  // namespace

void InputField::SetText(const std::string& text) {
    const std::string filtered = Filter(text);
    // Compared after filtering, so a refused keystroke, or a frame without typing, raises no
    // event.
    if (filtered == text_) {
        return;
    }
    text_ = filtered;
    Show();
    onValueChanged_.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit > 0 ? limit : 0;
    // Runs the current text through the new limit: "12345" under a limit of 3 becomes "123" and
    // listeners are told.
    SetText(text_);
}

void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    SetText(text_);
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    Show();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    Show();
}

void InputField::ActivateInputField() {
    if (EventSystem* events = runtime().services().Get<EventSystem>();
        events != nullptr && IsInteractable()) {
        events->SetSelected(this);
    }
}

void InputField::DeactivateInputField() {
    EventSystem* events = runtime().services().Get<EventSystem>();
    if (events != nullptr && events->selected() == this) {
        events->SetSelected(nullptr);  // calls OnDeselect
    } else if (focused_) {
        // Reached when the event system is gone or no longer selects this field; editing must
        // still end with onEndEdit.
        OnDeselect();
    }
}

bool InputField::Handles(PointerEventType type) const {
    return type == PointerEventType::Down || type == PointerEventType::Up || type == PointerEventType::Click;
}

void InputField::OnPointerClick(const PointerEvent& /*event*/) {
    ActivateInputField();
}

void InputField::OnDeselect() {
    if (!focused_) {
        return;
    }
    // Cleared before the callback, so a listener that deactivates the field again does not get a
    // second onEndEdit.
    focused_ = false;
    onEndEdit_.Invoke(text_);
}

void InputField::OnFrameInput(const InputSystem& input) {
    if (!focused_ || !IsInteractable()) {
        return;
    }
    // Edited as code points so that Backspace removes a whole character rather than one byte of
    // it. Backspace acts on the old text, before this frame's typing is appended.
    std::u32string edited = DecodeUtf8(text_);
    if (input.KeyDown(Key::Backspace) && !edited.empty()) {
        edited.pop_back();
    }
    SetText(EncodeUtf8(edited) + input.inputString());
    if (input.KeyDown(Key::Return)) {
        onSubmit_.Invoke(text_);
        DeactivateInputField();
    }
}

std::string InputField::Filter(const std::string& candidate) const {
    std::u32string kept;
    for (char32_t c : DecodeUtf8(candidate)) {
        // Counts kept characters only; refused ones do not use up the limit.
        if (characterLimit_ > 0 && static_cast<int>(kept.size()) >= characterLimit_) {
            break;
        }
        if (Allowed(contentType_, c, kept.empty())) {
            kept.push_back(c);
        }
    }
    return EncodeUtf8(kept);
}

void InputField::Show() {
    if (Text* shown = textComponent_.Get()) {
        shown->SetText(text_);
    }
    if (Graphic* placeholder = placeholder_.Get()) {
        placeholder->SetEnabled(text_.empty());
    }
}

}  // namespace engine
