/*
 * Keeps a caret and an anchor in a string of code points; the span between them is the selection,
 * empty when they meet. `Press` turns keys into caret moves and erasures, stepping over a joined
 * symbol as a whole.
 */
#include "platform/engine/controls/text_editor.h"

namespace tresk {
namespace {

constexpr char32_t kJoiner = 0x200D;

// Accents, variation selectors and skin tones, which belong to the character before them.
bool IsModifier(char32_t c) {
  return (c >= 0x300 && c <= 0x36F) || (c >= 0xFE00 && c <= 0xFE0F) ||
         (c >= 0x1F3FB && c <= 0x1F3FF) || c == kJoiner;
}

}  // namespace

void TextEditor::SetCharacters(std::u32string characters) {
  characters_ = std::move(characters);
  MoveCaret(characters_.size());
}

std::u32string TextEditor::Selection() const {
  return characters_.substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

void TextEditor::MoveCaret(std::size_t place, bool select) {
  // Also catches `Next`, which gives one place too many at the end of the text.
  caret_ = std::min(place, characters_.size());
  if (!select) anchor_ = caret_;
}

void TextEditor::EraseSelection() {
  characters_.erase(SelectionStart(), SelectionEnd() - SelectionStart());
  MoveCaret(SelectionStart());
}

void TextEditor::Insert(char32_t character) {
  characters_.insert(caret_, 1, character);
  MoveCaret(caret_ + 1);
}

void TextEditor::Press(Key key, bool shift) {
  const bool collapses = HasSelection() && !shift;
  switch (key) {
    case Key::Left:
      // With places 2 to 5 selected, Left goes to 2 and not to one before the caret.
      return MoveCaret(collapses ? SelectionStart() : Previous(), shift);
    case Key::Right:
      return MoveCaret(collapses ? SelectionEnd() : Next(), shift);
    case Key::Home:
      return MoveCaret(0, shift);
    case Key::End:
      return MoveCaret(characters_.size(), shift);
    case Key::SelectAll:
      MoveCaret(0);
      return MoveCaret(characters_.size(), true);
    case Key::Backspace:
    case Key::Delete:
      // Selects the neighbouring symbol first; at the edge of the text the selection stays empty
      // and nothing is erased.
      if (!HasSelection()) MoveCaret(key == Key::Delete ? Next() : Previous(), true);
      return EraseSelection();
    default:
      return;
  }
}

std::size_t TextEditor::Previous() const {
  std::size_t place = caret_ > 0 ? caret_ - 1 : 0;
  while (IsInsideSymbol(place)) --place;
  return place;
}

std::size_t TextEditor::Next() const {
  std::size_t place = caret_ + 1;
  while (IsInsideSymbol(place)) ++place;
  return place;
}

bool TextEditor::IsInsideSymbol(std::size_t place) const {
  if (place == 0 || place >= characters_.size()) return false;
  // For two emoji with a joiner between them, places 1 and 2 are inside. Backspace from 3 thus
  // goes back to 0 and erases all three code points.
  return IsModifier(characters_[place]) || characters_[place - 1] == kJoiner;
}

}  // namespace tresk
