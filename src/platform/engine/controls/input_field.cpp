/*
 * Edits a text through `TextEditor` and keeps `text_` as the UTF-8 copy that listeners receive.
 * Keys, typed text and `Set` change the editor first, then call `Commit`, which updates the copy,
 * the label and the listeners if the text differs. Closing only records a status and gives up the
 * keyboard; `LateUpdate` or `OnDisable` then runs `EndEditing`, which raises the closing events.
 */
#include "platform/engine/controls/input_field.h"

#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/services/clipboard.h"
#include "platform/engine/text/text.h"

namespace tresk {
namespace {

constexpr char32_t kBullet = U'•';
constexpr float kCaretWidth = 3;
constexpr float kBlinkSeconds = 1.1f;
constexpr float kSelectionAlpha = 0.3f;

// How far something must move for the span [min, max] to lie within the view.
float ShiftInto(float min, float max, float viewMin, float viewMax) {
  // Zero if the span already fits: 190 to 210 in a view of 0 to 200 gives -10. A span too long at
  // both ends is aligned by its start.
  return min < viewMin ? viewMin - min : max > viewMax ? viewMax - max : 0;
}

}  // namespace

void InputField::ActivateInputField() {
  if (IsFocused() || !IsInteractable()) return;
  keyboard_ = KeyboardStatus::Visible;
  textBeforeEditing_ = text_;
  editor_.Press(Key::End, false);
  blinkTime_ = 0;
  KeyboardFocus::Take(this, GetNode());
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  ShowText();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
  // Ends the editing at once instead of leaving it to `LateUpdate`. A field that Enter has just
  // closed keeps its `Done`, as `Close` ignores a field without focus.
  if (keyboard_) EndEditing();
}

void InputField::LateUpdate() {
  if (!keyboard_) return;
  if (!IsInteractable()) DeactivateInputField();
  if (!IsFocused()) return EndEditing();
  blinkTime_ += Clock::UnscaledDeltaTime();
  if (textComponent) ShowCaret();
}

void InputField::OnPointerClick(PointerEvent& event) {
  if (!IsFocused() || !textComponent) return ActivateInputField();
  const std::size_t byte = textComponent->IndexAt(event.PositionIn(textComponent->GetNode()));
  // The label's byte offset becomes a count of code points, which also holds for a password: each
  // bullet takes three bytes, so byte 6 is place 2.
  editor_.MoveCaret(ToCodePoints(textComponent->GetText().substr(0, byte)).size());
  blinkTime_ = 0;
}

void InputField::OnKeystroke(const Keystroke& stroke) {
  blinkTime_ = 0;
  if (!stroke.text.empty()) return Type(stroke.text);
  switch (stroke.key) {
    case Key::Enter:
      return Close(KeyboardStatus::Done);
    case Key::Back:
      return Close(KeyboardStatus::Canceled);
    case Key::Paste:
      return Type(Clipboard::Text());
    case Key::Copy:
    case Key::Cut:
      if (!editor_.HasSelection() || contentType == ContentType::Password) return;
      Clipboard::SetText(ToUtf8(editor_.Selection()));
      if (stroke.key == Key::Cut) editor_.EraseSelection();
      break;
    default:
      editor_.Press(stroke.key, stroke.shift);
  }
  // Caret moves and copying come here too; `Commit` then finds the same text and raises nothing.
  Commit(true);
}

void InputField::Set(const std::string& text, bool notify) {
  if (text == text_) return;
  editor_.SetCharacters(ToCodePoints(characterLimit > 0 ? Truncate(text, characterLimit) : text));
  Commit(notify);
}

void InputField::Type(std::string_view text) {
  // Goes first, so that the replaced characters do not count towards the limit.
  editor_.EraseSelection();
  int length = Utf16Length(ToUtf8(editor_.Characters()));
  for (const char32_t typed : ToCodePoints(text)) {
    // Line breaks and tabs become spaces beforehand, since `Validate` refuses control characters.
    const char32_t character = Validate(typed == U'\n' || typed == U'\t' ? U' ' : typed);
    if (character == 0) continue;
    // Counts UTF-16 units: with a limit of 5 and a length of 4, an emoji makes 6 and ends the
    // loop, dropping the rest of the input as well.
    length += character > 0xFFFF ? 2 : 1;
    if (characterLimit > 0 && length > characterLimit) break;
    editor_.Insert(character);
  }
  Commit(true);
}

char32_t InputField::Validate(char32_t character) const {
  if (IsControl(character)) return 0;
  if (contentType == ContentType::Alphanumeric && !IsLetterOrDigit(character)) return 0;
  const std::u32string& characters = editor_.Characters();
  if (contentType == ContentType::IntegerNumber) {
    const bool beforeSign = editor_.Caret() == 0 && characters.starts_with(U'-');
    const bool isSign = editor_.Caret() == 0 && character == U'-';
    // A minus is taken only at the very start, and nothing may go in front of one: "5" can become
    // "-5", but never "1-5" or "--5".
    if (beforeSign || !(isSign || (character >= U'0' && character <= U'9'))) return 0;
  }
  for (const Validator& validator : validators) {
    if (!validator || character == 0) continue;
    const int place = Utf16Length(ToUtf8(characters.substr(0, editor_.Caret())));
    // Each validator gets what the one before it returned; after a 0 the remaining ones are
    // skipped.
    character = validator(ToUtf8(characters), place, character);
  }
  return character;
}

void InputField::Commit(bool notify) {
  const std::string text = ToUtf8(editor_.Characters());
  // Stores the new text before anyone is told. Listeners get the local copy, which stays the same
  // even if one of them sets the text again.
  if (std::exchange(text_, text) == text) return;
  ShowText();
  if (notify) onValueChanged.Raise(text);
}

void InputField::Close(KeyboardStatus status) {
  if (!IsFocused()) return;
  // Set before the release, so that an `OnFocusLost` arriving from it finds the field unfocused
  // and cannot replace `Done` with `LostFocus`.
  keyboard_ = status;
  KeyboardFocus::Release(this);
}

void InputField::EndEditing() {
  // Needs a status to be present. The copy keeps the reason for ending even if a listener below
  // begins editing again.
  const KeyboardStatus status = *keyboard_;
  if (caret_) caret_->SetEnabled(false);
  if (textComponent) Slide({});
  if (status == KeyboardStatus::Canceled) SetText(textBeforeEditing_);

  // A copy, so that `onSubmit` still gets the entered text when an `onEndEdit` listener clears the
  // field.
  const std::string text = text_;
  onEndEdit.RaiseGuarded(text);
  if (status == KeyboardStatus::Done) onSubmit.RaiseGuarded(text);
  // A listener may have begun editing again.
  if (!IsFocused()) keyboard_.Reset();
}

std::string InputField::Shown(std::size_t characterCount) const {
  std::u32string shown = editor_.Characters().substr(0, characterCount);
  if (contentType == ContentType::Password) std::ranges::fill(shown, kBullet);
  return ToUtf8(shown);
}

void InputField::ShowText() {
  if (placeholder) placeholder.SetActive(text_.empty());
  if (!textComponent) return;
  textComponent->SetRichText(false);
  textComponent->SetWrap(multiLine);
  textComponent->SetText(Shown(std::u32string::npos));
}

// One bar serves as the caret and, grown and faded, as the selection.
void InputField::ShowCaret() {
  const Node label = textComponent->GetNode();
  if (!caret_) {
    caret_ = label.AddChild("Caret").Add<Image>();
    caret_->raycastTarget = false;
  }
  const auto barAt = [this](std::size_t place) {
    // `CaretRect` is given a byte offset into the shown text, so the place is measured by the
    // length of what is shown before it.
    const Rect line = textComponent->CaretRect(Shown(place).size());
    return Rect{line.x, line.y, kCaretWidth, line.height};
  };
  const Rect bar = barAt(editor_.SelectionStart()).Union(barAt(editor_.SelectionEnd()));
  caret_->GetNode().SetSize(bar.Size());
  caret_->GetNode().SetLocalPosition(bar.Center());
  caret_->color = textComponent->color.WithAlpha(editor_.HasSelection() ? kSelectionAlpha : 1);
  // The caret is lit for the first 0.55 of each 1.1 seconds; setting `blinkTime_` to 0 on a key or
  // tap makes it visible at once. A selection does not blink.
  caret_->SetEnabled(editor_.HasSelection() || Repeat(blinkTime_ / kBlinkSeconds, 1) < 0.55f);

  const Rect view = label.LocalRect();
  const Rect caret = barAt(editor_.Caret());
  const int axis = multiLine ? 1 : 0;
  const auto shiftFor = [&](const Rect& rect, float slide) {
    return ShiftInto(rect.Min()[axis] + slide, rect.Max()[axis] + slide, view.Min()[axis],
                     view.Max()[axis]);
  };
  // It slides no further than the end of the text needs, and then as little as the caret does.
  const float furthest = shiftFor(barAt(editor_.Characters().size()), 0);
  Vector2 slide;
  // With a view of 0 to 200 and the text's end at 263, `furthest` is -63. If erasing brings the
  // end to 233, an old slide of -63 is pulled back to -33, leaving no needless gap.
  slide[axis] = std::clamp(slide_[axis], std::min(furthest, 0.f), std::max(furthest, 0.f));
  slide[axis] += shiftFor(caret, slide[axis]);
  Slide(slide);
}

void InputField::Slide(Vector2 slide) {
  const Node label = textComponent->GetNode();
  // Moves the label by the difference alone, which preserves its own position: going from -63 to
  // -40 adds 23, and a slide of zero undoes it all.
  label.SetAnchoredPosition(label.AnchoredPosition() + (slide - std::exchange(slide_, slide)));
}

}  // namespace tresk
