#pragma once
// A one-line text entry (a phone number for a prize, a gift code). A click selects it for
// editing; while selected it takes the frame's typed text and keys from the input system:
// characters the content type allows are appended up to characterLimit (0: no limit, counted
// in code points), Backspace removes the last code point, Return submits. Editing ends when the
// field is submitted, when a press lands anywhere else, or from code (DeactivateInputField), and
// each end calls onEndEdit with the text; Return calls onSubmit first.
//
// The field shows its text in `textComponent` and `placeholder` while the text is empty.
// Content types: Standard takes anything but line breaks; IntegerNumber takes digits and a
// leading minus; PhoneNumber takes digits, spaces and a leading plus. Text set from code is
// filtered by the same rule, so a field never holds what a player could not have typed.

#include <string>

#include "engine/Tracked.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class Text;

enum class ContentType { Standard, IntegerNumber, PhoneNumber };

class InputField : public Selectable {
public:
    const std::string& text() const { return text_; }
    // Calls onValueChanged when the filtered text differs from the current one.
    void SetText(const std::string& text);
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType type);

    void SetTextComponent(Text* text);
    void SetPlaceholder(Graphic* placeholder);
    Text* textComponent() const { return textComponent_.Get(); }

    bool isFocused() const { return focused_; }
    // Selects the field for editing (needs the event system; does nothing without it).
    void ActivateInputField();
    void DeactivateInputField();

    UIEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    UIEvent<const std::string&>& onEndEdit() { return onEndEdit_; }
    UIEvent<const std::string&>& onSubmit() { return onSubmit_; }

    bool Handles(PointerEventType type) const override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnSelect() override { focused_ = true; }
    void OnDeselect() override;
    void OnFrameInput(const InputSystem& input) override;

protected:
    void OnDisable() override { DeactivateInputField(); }

private:
    // `candidate` with what the content type and the limit refuse left out.
    std::string Filter(const std::string& candidate) const;
    void Show();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
    UIEvent<const std::string&> onValueChanged_;
    UIEvent<const std::string&> onEndEdit_;
    UIEvent<const std::string&> onSubmit_;
};

}  // namespace engine
