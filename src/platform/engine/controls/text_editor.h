#pragma once

#include <algorithm>
#include <string>

#include "platform/engine/input/input.h"

namespace tresk {

/// A text with a caret and a selection, and what the editing keys do to them. Places are counted in
/// code points.
class TextEditor {
 public:
  const std::u32string& Characters() const { return characters_; }
  /// Puts the caret at the end.
  void SetCharacters(std::u32string characters);

  std::size_t Caret() const { return caret_; }
  std::size_t SelectionStart() const { return std::min(caret_, anchor_); }
  std::size_t SelectionEnd() const { return std::max(caret_, anchor_); }
  bool HasSelection() const { return caret_ != anchor_; }
  std::u32string Selection() const;

  void MoveCaret(std::size_t place, bool select = false);
  void EraseSelection();
  /// At the caret, which then stands after it.
  void Insert(char32_t character);
  /// Moves, selects or erases; other keys do nothing.
  void Press(Key key, bool shift);

 private:
  std::size_t Previous() const;
  std::size_t Next() const;
  bool IsInsideSymbol(std::size_t place) const;

  std::u32string characters_;
  std::size_t caret_ = 0;
  std::size_t anchor_ = 0;
};

}  // namespace tresk
