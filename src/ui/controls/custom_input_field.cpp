/*
 * Helpers for text fields: a field that refuses forbidden strings and tracks the keyboard's
 * status, a counter of the characters left, and a filter for characters above 0xFFFF. The last two
 * follow their input's onValueChanged from Awake on.
 */
#include "ui/controls/custom_input_field.h"

#include "platform/base/text.h"
#include "platform/engine/text/text.h"

namespace tresk::ui {

char32_t CustomInputField::OnValidateInput(const std::string& input, int charIndex,
                                           char32_t addedChar) const {
  // Tests the text as it would be after the insertion: with "ab" forbidden, typing "b" after "a"
  // is refused by returning 0.
  const std::string candidate =
      Utf16Substring(input, 0, charIndex) + ToUtf8(addedChar) + Utf16Substring(input, charIndex);
  const bool forbidden = notAllowedStrings.Any([&](auto& one) { return Contains(candidate, one); });
  return forbidden ? 0 : addedChar;
}

void CustomInputField::OnDisable() {
  status = IsFocused() ? KeyboardStatus::LostFocus : Keyboard().ValueOr(KeyboardStatus::LostFocus);
  InputField::OnDisable();
}

void CustomInputField::LateUpdate() {
  if (IsFocused() && !IsInteractable()) DeactivateInputField();
  status = Keyboard().ValueOr(KeyboardStatus::LostFocus);
  InputField::LateUpdate();
}

void InputCharCounter::OnInputValueChanged(const std::string& value) {
  // Counted in UTF-16 units, so an emoji above 0xFFFF takes two. With a limit of 20 and 15 units
  // typed, 5 remain, which is already the alert colour at a threshold of 5.
  const int remaining = input->characterLimit - Utf16Length(value);
  tx->SetText(std::to_string(remaining));
  tx->color = remaining > alertThreshold ? normalColor : alertColor;
}

void InputCharCounter::Awake() {
  if (!tx) tx = GetNode().Get<Text>();
  input->onValueChanged.Subscribe(this, [this] { OnInputValueChanged(input->GetText()); });
  // Shows the count before the first change.
  OnInputValueChanged(input->GetText());
}

void RemoveSpecialChars::OnValueChanged(const std::string& value) {
  std::u32string characters = ToCodePoints(value);
  // The text is set only if something was removed, so a change event from SetText finds nothing
  // more to remove and the chain ends.
  if (std::erase_if(characters, [](char32_t character) { return character > 0xFFFF; }) > 0) {
    input->SetText(ToUtf8(characters));
  }
}

void RemoveSpecialChars::Awake() {
  input->onValueChanged.Subscribe(this, &RemoveSpecialChars::OnValueChanged);
}

}  // namespace tresk::ui
