/*
 * Builds a phrase as rows of letter tiles, turns tiles over as letters become known, and lets the
 * player type into the hidden ones. Fill comes first: the layout makes the tiles, and their list
 * and the phrase's code points are then read with one shared index, spaces included. Later calls
 * name a tile by that index, and a new letter goes to both the text and the tile before
 * onPhraseChanged is raised. Typing mode adds a cursor that moves over tiles still open to the
 * player.
 */
#include "minigames/word_game/phrase_board.h"

#include <algorithm>

#include "app/audio/app_sounds.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/base/delay.h"
#include "platform/base/text.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/text/text.h"
#include "platform/engine/tween/tweens.h"
#include "ui/kit/pictures.h"

namespace tresk::minigames {
namespace {

constexpr char32_t kHiddenLetter = U'?';

// The hidden letter counts as punctuation too, so it is excluded here: "!" is a mark, "?" is a
// letter still to be found.
bool IsMark(char32_t character) { return IsPunctuation(character) && character != kHiddenLetter; }

}  // namespace

// Compares the first byte in the case it is given; empty text is not a vowel.
bool IsVowel(const std::string& letter) {
  return !letter.empty() &&
         PopsicleWaitingAnimationHelper::Vowels.find(letter[0]) != std::string_view::npos;
}

// Popsicle

void Popsicle::SetSelected(bool selected) {
  selected_ = selected;
  if (animator && animator->HasParameter("Selected")) animator->SetBool("Selected", selected);
  if (cursor) cursor.SetActive(selected);
  GetNode().SetLocalScale(selected ? 1.1f : 1.0f);
}

// An animated change finishes when the turn does; an instant one returns a fulfilled promise. A
// tile that is inactive in the hierarchy takes the instant path even when animation is asked for.
Promise<> Popsicle::SetState(State state, bool animate) {
  if (animator) {
    // Set before the trigger, so that the transition it starts already sees the flag.
    if (animator->HasParameter("AnimateTransition"))
      animator->SetBool("AnimateTransition", animate);
    const std::string trigger = ToLower(EnumName(state));
    if (animator->HasParameter(trigger)) animator->SetTrigger(trigger);
  }
  if (!animate || !GetNode().ActiveInHierarchy()) {
    ++flips_;  // a flip under way gives way
    ShowState(state);
    ShowLetter();
    currentState_ = state;
    return Promise<>::Fulfilled();
  }
  return Promise<>(Flip(state));
}

// Each turn takes a number from flips_. A later turn or an instant change raises the counter, so
// an older turn that wakes from its delay finds a different number and stops without overwriting
// the newer state. currentState_ keeps the old state until the second half has ended.
Task<> Popsicle::Flip(State state) {
  const int flip = ++flips_;
  const Node node = GetNode();
  const float half = flipSeconds / 2;
  tween::Kill(node);
  tween::Scale(node, Vector2{0, 1}, half);
  co_await Delay(half);
  // The board may have gone with its screen while the card turned.
  if (!node || flip != flips_) co_return;
  // The tile has been scaled to zero width by now, so the letter and the face change while neither
  // can be seen.
  SetLetterWhileFlipping();
  ShowState(state);
  PlaySound(state == State::INCORRECT ? "ui/sounds/error" : "ui/sounds/tap");
  tween::Scale(node, Vector2{1, 1}, half);
  co_await Delay(half);
  if (node && flip == flips_) currentState_ = state;
}

// NONE shares the neutral face. A face without a sprite name leaves the present picture in place.
void Popsicle::ShowState(State state) {
  if (!face) return;
  const std::string& sprite = state == State::INCORRECT ? incorrectFace
                              : state == State::CORRECT ? correctFace
                                                        : neutralFace;
  if (!sprite.empty()) face->SetSprite(kit::SpriteNamed(sprite));
}

void Popsicle::SetLetter(const std::string& letter) {
  const std::u32string points = ToCodePoints(letter);
  letter_ = points.empty() ? kHiddenLetter : points[0];
  ShowLetter();
}

// With animation the letter is stored at once but drawn by the state change, halfway through the
// turn; drawing it here would reveal it too early.
Promise<> Popsicle::SetLetterAndState(const std::string& letter, State state, bool animate) {
  const std::u32string points = ToCodePoints(letter);
  letter_ = points.empty() ? kHiddenLetter : points[0];
  if (!animate) ShowLetter();
  return SetState(state, animate);
}

void Popsicle::SetLetterWhileFlipping() { ShowLetter(); }

void Popsicle::ShowLetter() {
  if (!content) return;
  // A hidden letter is a blank tile.
  content->SetText(letter_ == kHiddenLetter ? std::string() : ToUpper(ToUtf8(letter_)));
}

void Popsicle::PlaySound(const std::string& clipName) {
  if (soundPlayer) soundPlayer->PlaySound(clipName);
}

// PhraseLayout

List<Handle<Popsicle>> PhraseLayout::CreateLayout(const std::string& phrase) {
  for (const Node& line : currentLines) line.Destroy();
  for (const Node& shelf : currentShelves) shelf.Destroy();
  currentLines.Clear();
  currentShelves.Clear();
  rows_.Clear();
  List<Handle<Popsicle>> letters;
  const std::u32string text = ToCodePoints(phrase);
  // The words, as ranges of places, and the rows that they fill greedily.
  List<List<std::pair<int, int>>> rows;
  int used = 0;
  bool fits = !text.empty();
  // Words are placed greedily, one space apart. With maxLettersPerLine at 10, "GOOD OLD DAYS"
  // takes 4, then 4 + 1 + 3 = 8; adding DAYS would make 13, so it opens a second row. The bound
  // includes text.size() so that a trailing space yields an empty word, which is refused like a
  // double space.
  for (size_t start = 0; start <= text.size() && fits;) {
    size_t end = text.find(U' ', start);
    if (end == std::u32string::npos) end = text.size();
    const int length = static_cast<int>(end - start);
    if (length > maxLettersPerLine || length == 0) fits = false;
    if (rows.IsEmpty() || used + 1 + length > maxLettersPerLine) {
      rows.Add({});
      used = length;
    } else {
      used += 1 + length;
    }
    rows[rows.Count() - 1].Add({static_cast<int>(start), length});
    start = end + 1;
  }
  if (rows.Count() > maxLines) fits = false;
  if (!fits) {
    // The server serves no such phrase: a board cannot show it whole, nor could it be typed.
    if (!text.empty()) {
      ServiceLocator::Log()->Error("[PhraseLayout] The phrase \"{0}\" does not fit the board",
                                   phrase);
    }
    currentLetters = letters;
    return letters;
  }
  for (const auto& row : rows) {
    const Node line = Instantiate(linePrefab, lineContainer, "Line");
    currentLines.Add(line);
    rows_.Add({});
    for (const auto& [start, length] : row) {
      // Keeps list places equal to phrase places, also across a row break: "A BC" gives A, an
      // empty handle, B, C.
      if (!letters.IsEmpty()) letters.Add({});  // the gap before this word
      const Node word = Instantiate(wordPrefab, line, "Word");
      for (int i = 0; i < length; ++i) {
        const Node tile = Instantiate(popsiclePrefab, word, "Popsicle");
        const auto popsicle = tile.Get<Popsicle>();
        popsicle->SetLetter(ToUtf8(text.substr(start + i, 1)));
        letters.Add(popsicle);
        rows_[rows_.Count() - 1].Add(length);
      }
    }
    if (shelfPrefab) currentShelves.Add(Instantiate(shelfPrefab, shelfContainer, "Shelf"));
  }
  currentLetters = letters;
  RebuildLayout();
  return letters;
}

// Finds one width for all tiles, set by the tightest row. If a row needs 600 at full width and 400
// at the least, and 500 is available, the factor is 0.5, and widths of 60 and 40 give tiles of 50.
// At factor 0 tiles stay at the minimum, even if the row is still too wide.
void PhraseLayout::RebuildLayout() {
  const float available = GetNode().Size().x;
  float factor = 1;
  for (const auto& row : rows_) {
    // Each entry is the length of the word that a tile belongs to: the row's words and gaps.
    int tiles = static_cast<int>(row.Count());
    int words = 0;
    // Steps from word to word: entries 4,4,4,4,3,3,3 are visited at 0 and 4, giving two words in
    // seven tiles.
    for (int i = 0; i < tiles; i += row[i]) ++words;
    const float gaps = letterSpacing * (tiles - words) + wordSpacing * (words - 1);
    const float natural = tileWidth * tiles + gaps;
    const float least = minTileWidth * tiles + gaps;
    // Also keeps the division below from having a zero divisor.
    if (natural <= least) continue;
    factor = std::min(factor, std::clamp((available - least) / (natural - least), 0.0f, 1.0f));
  }
  const float width = minTileWidth + (tileWidth - minTileWidth) * factor;
  for (const auto& letter : currentLetters) {
    if (!letter) continue;
    if (letter->layoutElement) letter->layoutElement->SetWidth({width, width, 0});
    letter->GetNode().SetWidth(width);
  }
}

void PhraseLayout::OnRectChanged() {
  if (!currentLetters.IsEmpty()) RebuildLayout();
}

// PhraseController

Promise<> PhraseController::Fill(const std::string& phrase, Popsicle::State defaultState) {
  // Must precede the new layout, because it removes the click handlers and the selection from the
  // tiles of the old one.
  if (isTyping_) SetTypingModeEnabled(false);
  letters_ = layout->CreateLayout(phrase);
  currentPhrase_ = ToCodePoints(phrase);
  RaiseChanged();
  List<Promise<>> transitions;
  for (int i = 0; i < Count() && i < letters_.Count(); ++i) {
    const char32_t character = currentPhrase_[i];
    if (character == U' ' || !letters_[i]) continue;
    letters_[i]->soundPlayer = soundPlayer;
    Popsicle::State state = defaultState;
    // NONE asks for a state by character: hidden letters become neutral, and everything else,
    // marks included, counts as correct and so is closed to typing.
    if (state == Popsicle::State::NONE) {
      state = character == kHiddenLetter ? Popsicle::State::NEUTRAL : Popsicle::State::CORRECT;
    }
    transitions.Add(letters_[i]->SetState(state, false));
  }
  return Promise<>::All(transitions);
}

Handle<Popsicle> PhraseController::TileAt(int index) const {
  if (index < 0 || index >= letters_.Count()) return {};
  return letters_[index];
}

Promise<> PhraseController::SetState(int index, Popsicle::State state, bool animate) {
  const auto tile = TileAt(index);
  if (!tile) return Promise<>::Fulfilled();
  return tile->SetState(state, animate);
}

// Gives NONE for a gap, a mark or a place off the board; a hidden letter reports its tile's state.
Popsicle::State PhraseController::GetState(int index) const {
  const auto tile = TileAt(index);
  if (!tile || index >= Count() || IsMark(currentPhrase_[index])) return Popsicle::State::NONE;
  return tile->CurrentState();
}

void PhraseController::SetSelected(int index, bool selected) {
  if (const auto tile = TileAt(index)) tile->SetSelected(selected);
}

void PhraseController::SetLetter(int index, const std::string& letter) {
  const auto tile = TileAt(index);
  if (!tile || index >= Count()) return;
  const std::u32string points = ToCodePoints(letter);
  currentPhrase_[index] = points.empty() ? kHiddenLetter : points[0];
  tile->SetLetter(letter);
  RaiseChanged();
}

// The phrase text changes at once, but listeners hear of it after the tile's transition has ended.
Promise<> PhraseController::SetLetterAndState(int index, const std::string& letter,
                                              Popsicle::State state, bool animate) {
  const auto tile = TileAt(index);
  if (!tile || index >= Count()) return Promise<>::Fulfilled();
  const std::u32string points = ToCodePoints(letter);
  currentPhrase_[index] = points.empty() ? kHiddenLetter : points[0];
  return tile->SetLetterAndState(letter, state, animate).Then(this, [this] { RaiseChanged(); });
}

int PhraseController::NextHidden(int from) const {
  for (int i = std::max(from, 0); i < Count(); ++i) {
    if (currentPhrase_[i] == kHiddenLetter && TileAt(i)) return i;
  }
  return -1;
}

void PhraseController::SetTypingModeEnabled(bool enabled) {
  if (enabled == isTyping_) return;
  isTyping_ = enabled;
  for (int i = 0; i < letters_.Count(); ++i) {
    const auto tile = letters_[i];
    if (!tile || !tile->button) continue;
    tile->button->SetInteractable(enabled);
    // Removing first leaves one handler per tile.
    tile->button->onClick.Unsubscribe(this);
    if (enabled) tile->button->onClick.Subscribe(this, [this, i] { SetCursor(i); });
  }
  if (enabled) {
    cursorIndex_ = NextHidden(0);
    SetSelected(cursorIndex_, true);
  } else {
    SetSelected(cursorIndex_, false);
    cursorIndex_ = -1;
  }
}

// The cursor moves to the next hidden place, without wrapping round, before SetLetter notifies
// listeners. From "C?T?" with the cursor at 1, A gives "CAT?" and cursor 3; S then gives "CATS"
// and cursor -1, after which keys are ignored until the cursor is placed again.
void PhraseController::TypeChar(const std::string& ch) {
  if (!isTyping_ || cursorIndex_ < 0) return;
  const int typed = cursorIndex_;
  SetSelected(typed, false);
  cursorIndex_ = NextHidden(typed + 1);
  SetLetter(typed, ch);
  SetSelected(cursorIndex_, true);
}

void PhraseController::SetCursor(int index) {
  if (!isTyping_) return;
  const auto tile = TileAt(index);
  if (!tile || tile->CurrentState() != Popsicle::State::NEUTRAL || tile->Selected()) return;
  // Needed where Fill was given a neutral default, which makes marks neutral as well. A letter
  // already typed may be chosen and replaced.
  if (tile->Letter() != kHiddenLetter && IsPunctuation(tile->Letter())) return;
  SetSelected(cursorIndex_, false);
  cursorIndex_ = index;
  SetSelected(cursorIndex_, true);
}

// Clears the tile under the cursor, then moves back to the nearest typed letter and leaves that
// one standing until the next call. With "CATS" complete and A and S typed, the first call selects
// S, the second clears it and selects A.
void PhraseController::TypeBack() {
  if (!isTyping_) return;
  if (cursorIndex_ >= 0) SetLetter(cursorIndex_, "?");
  for (int i = (cursorIndex_ >= 0 ? cursorIndex_ : Count()) - 1; i >= 0; --i) {
    const auto tile = TileAt(i);
    if (!tile || tile->CurrentState() != Popsicle::State::NEUTRAL) continue;
    if (IsPunctuation(tile->Letter())) continue;  // a "?" too
    SetSelected(cursorIndex_, false);
    cursorIndex_ = i;
    SetSelected(cursorIndex_, true);
    return;
  }
}

// Solved letters are not neutral and stay. Listeners are notified once for each letter cleared.
void PhraseController::ResetTypedChars() {
  for (int i = 0; i < letters_.Count(); ++i) {
    const auto tile = letters_[i];
    if (!tile || tile->CurrentState() != Popsicle::State::NEUTRAL) continue;
    if (!IsPunctuation(tile->Letter())) SetLetter(i, "?");
  }
}

std::string PhraseController::CurrentPhraseText() const { return ToUtf8(currentPhrase_); }

void PhraseController::RaiseChanged() { onPhraseChanged.Raise(CurrentPhraseText()); }

// The small views

void PopsicleWaitingAnimationHelper::SetLetter(const std::string& letter) {
  // Lowercased first because IsVowel does not fold case.
  const bool isVowel = IsVowel(ToLower(letter));
  vowel.SetActive(isVowel);
  consonant.SetActive(!isVowel);
  const Node shown = isVowel ? vowel : consonant;
  if (const auto label = shown.GetInChildren<Text>(Inactive::Include)) {
    label->SetText(ToUpper(letter));
  }
}

void SetPopsicleTextColor::SetColor(bool enabled) {
  if (!mText) return;
  ServiceLocator::Log()->Verbose("Setting color for letter {0} enabled? {1}", mText->GetText(),
                                 enabled);
  mText->color = enabled ? textEnabled : textDisabled;
}

}  // namespace tresk::minigames
