#pragma once

#include <string>

#include "platform/engine/controls/selectable.h"
#include "platform/engine/controls/text_editor.h"
#include "platform/engine/input/keyboard_focus.h"

namespace tresk {

class Image;
class Text;

/// Enter gives `Done`, the back key `Canceled`, and a press elsewhere `LostFocus`.
enum class KeyboardStatus { Visible, Done, Canceled, LostFocus };

/// A text that the player edits after tapping it. What is typed is shown literally. Put the label
/// below an object with a `RectMask`: it slides there to keep the caret in view.
class InputField : public Selectable, public IClickHandler, public IKeyboardListener {
 public:
  enum class ContentType { Standard, IntegerNumber, Alphanumeric, Password };

  /// Is given the text, the place in UTF-16 units and the character; returns the character to
  /// insert, or 0 to refuse it.
  using Validator = Func<char32_t(const std::string&, int, char32_t)>;

  Handle<Text> textComponent;
  /// Active while the text is empty; optional.
  Node placeholder;
  /// In UTF-16 units; 0 for none.
  int characterLimit = 0;
  ContentType contentType = ContentType::Standard;
  /// Wraps the text. Enter still ends the editing.
  bool multiLine = false;
  /// Each character that is typed or pasted goes through them in order.
  List<Validator> validators;
  /// A send button beside the field: a press on it keeps the keys, so that its click can
  /// `Submit()` what was typed; optional.
  Node submitter;

  Event<const std::string&> onValueChanged;
  /// However the editing ends; `Keyboard()` says how. Cancelling first puts the old text back.
  Event<const std::string&> onEndEdit;
  /// After `onEndEdit`, and only for `Done`.
  Event<const std::string&> onSubmit;

  const std::string& GetText() const { return text_; }
  /// Cut to the limit, but not validated.
  void SetText(const std::string& text) { Set(text, true); }
  void SetTextWithoutNotify(const std::string& text) { Set(text, false); }

  bool IsFocused() const { return keyboard_ == KeyboardStatus::Visible; }
  /// Absent unless the text is being edited, or the editing is just ending.
  Optional<KeyboardStatus> Keyboard() const { return keyboard_; }
  /// Begins editing, as a tap does.
  void ActivateInputField();
  void DeactivateInputField() { Close(KeyboardStatus::LostFocus); }
  /// Ends the editing as Enter does; nothing unless the text is being edited.
  void Submit() { Close(KeyboardStatus::Done); }

  void OnEnable() override;
  void OnDisable() override;
  /// Editing ends here, in the frame of the key or press that ended it.
  void LateUpdate() override;
  void OnPointerClick(PointerEvent& event) override;
  void OnKeystroke(const Keystroke& stroke) override;
  void OnFocusLost() override { Close(KeyboardStatus::LostFocus); }
  bool KeepsKeysOnPress(const Node& pressed) const override {
    return submitter && pressed.IsChildOf(submitter);
  }

 private:
  void Set(const std::string& text, bool notify);
  void Type(std::string_view text);
  char32_t Validate(char32_t character) const;
  void Commit(bool notify);
  void Close(KeyboardStatus status);
  void EndEditing();

  std::string Shown(std::size_t characterCount) const;
  void ShowText();
  void ShowCaret();
  void Slide(Vector2 slide);

  TextEditor editor_;
  std::string text_;
  std::string textBeforeEditing_;
  Optional<KeyboardStatus> keyboard_;
  Handle<Image> caret_;
  Vector2 slide_;
  float blinkTime_ = 0;
};

}  // namespace tresk
