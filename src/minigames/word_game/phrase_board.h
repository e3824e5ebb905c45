#pragma once

#include <functional>
#include <string>

#include "foundation/async/promise.h"
#include "platform/base/enum_names.h"
#include "platform/base/event.h"
#include "platform/engine/math/color.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/template.h"
#include "ui/controls/keyboard_controller.h"

namespace tresk {
class Animator;
class Button;
class Image;
class LayoutElement;
class Text;
}  // namespace tresk
namespace tresk::app {
class SoundsPlayer;
}

// The word game's board: a phrase as rows of tiles, and the typing of a whole solution on them.
namespace tresk::minigames {

/// One tile of the board: a letter that is hidden, shown, or typed right or wrong.
class Popsicle : public Component {
 public:
  enum class State { NONE, NEUTRAL, CORRECT, INCORRECT };

  Handle<Text> content;
  Handle<LayoutElement> layoutElement;
  Handle<Image> face;
  /// Optional: the bools "AnimateTransition" and "Selected", and a trigger per state.
  Handle<Animator> animator;
  /// Shows while the typing cursor is on the tile.
  Node cursor;
  Handle<Button> button;
  Handle<app::SoundsPlayer> soundPlayer;
  /// The faces of the states, by sprite name.
  std::string neutralFace;
  std::string correctFace;
  std::string incorrectFace;
  float flipSeconds = 0.24f;

  bool Selected() const { return selected_; }
  void SetSelected(bool selected);
  State CurrentState() const { return currentState_; }
  /// "?" for a hidden letter; the case is kept.
  char32_t Letter() const { return letter_; }

  /// Settles once the state shows; animated, the tile flips, and changes its letter half-way.
  Promise<> SetState(State state, bool animate);
  /// Shows it in upper case at once.
  void SetLetter(const std::string& letter);
  Promise<> SetLetterAndState(const std::string& letter, State state, bool animate);
  void SetLetterWhileFlipping();
  void PlaySound(const std::string& clipName);

 private:
  Task<> Flip(State state);
  void ShowState(State state);
  void ShowLetter();

  bool selected_ = false;
  State currentState_ = State::NONE;
  char32_t letter_ = U'?';
  int flips_ = 0;
};

TRESK_ENUM_NAMES(Popsicle::State, NONE, NEUTRAL, CORRECT, INCORRECT);

/// Breaks a phrase into rows that fit the board, and shrinks every tile by one factor so that the
/// widest row fits.
class PhraseLayout : public Component {
 public:
  int maxLettersPerLine = 12;
  int maxLines = 4;
  Node lineContainer;
  Node shelfContainer;
  Template linePrefab;
  Template wordPrefab;
  Template shelfPrefab;
  /// Builds one tile, with its `Popsicle`.
  Template popsiclePrefab;
  /// The tiles' widths at rest and at the least, and the room between the tiles of a word and
  /// between two words.
  float tileWidth = 54;
  float minTileWidth = 30;
  float letterSpacing = 4;
  float wordSpacing = 22;

  List<Node> currentLines;
  List<Node> currentShelves;
  List<Handle<Popsicle>> currentLetters;

  /// One entry per place of the phrase, and an empty one at each gap between words. A phrase that
  /// cannot be laid out whole is refused with a logged error, and shows nothing.
  List<Handle<Popsicle>> CreateLayout(const std::string& phrase);
  void RebuildLayout();

  void OnRectChanged() override;

 private:
  List<List<int>> rows_;
};

/// The board of the phrase being played, and the typing of a solution over its hidden tiles.
class PhraseController : public Component {
 public:
  Handle<PhraseLayout> layout;
  Event<const std::string&> onPhraseChanged;
  Handle<app::SoundsPlayer> soundPlayer;

  Promise<> Fill(const std::string& phrase, Popsicle::State defaultState);
  Promise<> SetState(int index, Popsicle::State state, bool animate);
  Popsicle::State GetState(int index) const;
  void SetSelected(int index, bool selected);
  void SetLetter(int index, const std::string& letter);
  Promise<> SetLetterAndState(int index, const std::string& letter, Popsicle::State state,
                              bool animate);

  void SetTypingModeEnabled(bool enabled);
  void TypeChar(const std::string& ch);
  void SetCursor(int index);
  void TypeBack();
  void ResetTypedChars();

  /// The phrase as the board shows it, one character a place.
  const std::u32string& CurrentPhrase() const { return currentPhrase_; }
  std::string CurrentPhraseText() const;
  bool IsTyping() const { return isTyping_; }
  int CursorIndex() const { return cursorIndex_; }
  int Count() const { return static_cast<int>(currentPhrase_.size()); }

 private:
  Handle<Popsicle> TileAt(int index) const;
  int NextHidden(int from) const;
  void RaiseChanged();

  List<Handle<Popsicle>> letters_;
  int cursorIndex_ = -1;
  std::u32string currentPhrase_;
  bool isTyping_ = false;
};

/// The one tile that shows the letter being sent: a vowel's or a consonant's.
class PopsicleWaitingAnimationHelper : public Component {
 public:
  static constexpr std::string_view Vowels = "aeiou";

  Node consonant;
  Node vowel;

  void SetLetter(const std::string& letter);
};

/// The colour of a key's letter, which greys with its key.
class SetPopsicleTextColor : public Component, public ui::IKeyLabel {
 public:
  Handle<Text> mText;
  Color textEnabled = Color::White();
  Color textDisabled = Color::Black();

  void SetColor(bool enabled);
  void ShowEnabled(bool enabled) override { SetColor(enabled); }
};

/// True for the five letters of "aeiou".
bool IsVowel(const std::string& letter);

}  // namespace tresk::minigames
