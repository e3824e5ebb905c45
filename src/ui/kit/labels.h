#pragma once

#include <string>

#include "platform/engine/text/text.h"
#include "ui/kit/piece.h"
#include "ui/kit/theme.h"

namespace tresk::kit {

/// What a label says at first. A string is a translation key; `Literal` gives text as it stands.
struct Words {
  Words() = default;
  Words(const char* key) : text(key) {}
  Words(std::string key) : text(std::move(key)) {}
  Words(std::string_view key) : text(key) {}

  explicit operator bool() const { return !text.empty(); }

  std::string text;
  bool isKey = true;
};
Words Literal(std::string text);

/// A label with a key follows the language, until something else writes to it.
void SetWords(Text& label, const Words& words);
/// A short message over every screen, in the current language: `kit::ShowToast("JoinRoomError")`.
void ShowToast(const Words& words);
/// The same with the text of `key`, or with `fallback` in a language that lacks it.
void ShowToast(std::string_view key, std::string_view fallback);
/// The foot of a screen that a toast covers: what the player may tap while one shows (Accept, a
/// price and its button) keeps above it.
inline constexpr float kToastRoom = 150;

enum class Align { Center, Left, Right };

struct LabelOptions {
  Tone tone = Tone::Normal;
  /// A label that is not centred takes the whole width of its column.
  Align align = Align::Center;
  /// Shrinks, then ends in an ellipsis, instead of wrapping. Always so for a `Display`, a `Title`
  /// and a `Number`.
  bool oneLine = false;
};

using Label = PieceOf<Text>;

// From the largest to the smallest. Leave out the words when a component fills the label.

/// Huge and golden: a victory, a level, a jackpot.
Label Display(Node parent, std::string name, const Words& words = {}, LabelOptions options = {});
Label Title(Node parent, std::string name, const Words& words = {}, LabelOptions options = {});
Label Heading(Node parent, std::string name, const Words& words = {}, LabelOptions options = {});
/// An amount, a score or a name.
Label Number(Node parent, std::string name, const Words& words = {}, LabelOptions options = {});
Label Body(Node parent, std::string name, const Words& words = {}, LabelOptions options = {});
Label Caption(Node parent, std::string name, const Words& words = {}, LabelOptions options = {});

/// A one-line label that shows nothing rather than a cut word: the title of a bar that its buttons
/// crowd on a narrow screen, where the page below already says where the player is.
void HideWhenCut(Text& label);

}  // namespace tresk::kit
