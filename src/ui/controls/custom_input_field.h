#pragma once

#include <string>

#include "platform/engine/controls/input_field.h"

namespace tresk::ui {

/// An input field that refuses a character which would complete a forbidden sequence, and that
/// keeps the keyboard's status for whoever hears the editing end.
class CustomInputField : public InputField {
 public:
  KeyboardStatus status = KeyboardStatus::LostFocus;
  List<std::string> notAllowedStrings{"%%"};

  char32_t OnValidateInput(const std::string& input, int charIndex, char32_t addedChar) const;

  void Awake() override { validators.Add({this, &CustomInputField::OnValidateInput}); }
  void OnDisable() override;
  void LateUpdate() override;
};

/// Shows how many more characters a field takes, in an alert colour when they are few.
class InputCharCounter : public Component {
 public:
  Handle<InputField> input;
  Color normalColor = Color::White();
  Color alertColor{1, 0, 0};
  int alertThreshold = 10;
  /// That of its own object when unset.
  Handle<Text> tx;

  void OnInputValueChanged(const std::string& value);

  void Awake() override;
};

/// Keeps emoji, and all else beyond the basic multilingual plane, out of a field.
class RemoveSpecialChars : public Component {
 public:
  Handle<InputField> input;

  void OnValueChanged(const std::string& value);

  void Awake() override;
};

}  // namespace tresk::ui
