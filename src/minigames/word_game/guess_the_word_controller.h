#pragma once

#include <cstdint>
#include <string>

#include "foundation/async/promise.h"
#include "foundation/async/promise_cancellation_token.h"
#include "minigames/word_game/phrase_board.h"
#include "minigames/word_game/word_game_records.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Animator;
class IPromiseTimer;
class Text;
}  // namespace tresk
namespace tresk::data {
struct InventoryDelta;
struct TransactionResult;
}  // namespace tresk::data
namespace tresk::ui {
class KeyboardController;
}

namespace tresk::minigames {

class JackpotController;
class WordGamePanel;

/// What a word that has just ended gave: the jackpot of a solved one, and the tokens of the week's
/// goal when that word reached it.
struct WordGameOutcome {
  bool solved = false;
  int64_t coins = 0;
  int64_t tokens = 0;
};

/// The cancellation of one server call of the game.
struct CallCancellation : RefCounted {
  PromiseCancellationToken::Source source;
};

/// Drives the word game's screen: it loads the player's word, sends letters and solutions, and
/// shows each answer on the board, the jackpot and the keyboard. The server decides every rule;
/// a letter is sent only when the player holds one of its kind.
class GuessTheWordController : public Component {
 public:
  static constexpr std::string_view Vowels = PopsicleWaitingAnimationHelper::Vowels;

  Handle<WordGamePanel> mainPanel;
  /// Holds the back key while a letter or a word is on its way, and only while it shows.
  Node screen;
  Handle<Animator> animator;
  float minWaitForLetter = 0.6f;
  float timeout = 30;
  float flipPopsicleOffset = 0.12f;
  Handle<PhraseController> phraseController;
  Handle<JackpotController> jackpotController;
  Handle<ui::KeyboardController> keyboardController;
  Handle<Text> hintText;
  std::string consonantPopup;
  std::string vowelPopup;
  std::string newGamePopup = "NewPhrasePopup";
  Handle<PopsicleWaitingAnimationHelper> popsicleWaitingHelper;

  Event<const std::string&> OnLetterCorrect;
  Event<const std::string&> OnLetterIncorrect;
  Event<const std::string&> OnSolutionCorrect;
  Event<const std::string&> OnSolutionIncorrect;
  Event<> OnNewGame;
  /// As a word ends, before "Win" or "Lose": for the screen that tells its outcome.
  Event<const WordGameOutcome&> OnWordEnded;

  void Inject(Container& container) override;
  void Awake() override;

  Promise<> Initialize(bool force, bool wasPurchased);
  /// Cancels the call in flight, which then fails as one that ran out of time.
  void Cancel();
  void ForceChangeWord();
  void Back();
  void NewGame();
  void PurchaseLetter(const std::string& vgood);
  void OnKeyPressed(const std::string& key);
  void GuessChar(const std::string& ch);
  void ConfirmSolution();

  Promise<> GetNewWord(Optional<WordGameData> wd, bool force, bool wasPurchased,
                       Optional<data::TransactionResult> transactionResult);
  Promise<> Setup(WordGameData wd);
  Promise<> FillGameData(WordGameData wd);
  Promise<> SetCompletedStatus(Optional<WordGameSendSolution_Response> wdSendSolution,
                               Optional<WordGameSendChar_Response> wdSendChar);
  void SetKeyboardKeysEnabled(const List<std::string>& chars, bool isEnabled);
  static bool IsVowel(const std::string& l) { return minigames::IsVowel(l); }

  struct Stats {
    int consonants = 0;
    int vowels = 0;
    int hidden = 0;
    int total = 0;
  };
  Stats CalcStats(const WordGameData& wd) const;
  List<Promise<>> CascadePromises(const List<std::function<Promise<>()>>& sources, float offset);

  bool IsNewWordInProgress() const { return _isNewWordInProgress; }
  bool IsSendLetterInProgress() const { return _isSendLetterInProgress; }
  bool IsSolutionInProgress() const { return _isSolutionInProgress; }

 private:
  Task<> RunInitialize(bool force, bool wasPurchased);
  Task<> RunGetNewWord(Optional<WordGameData> wd, bool force, bool wasPurchased,
                       Optional<data::TransactionResult> transactionResult);
  Task<> RunSetup(WordGameData wd);
  Task<> RunNewGame();
  Task<> RunPurchaseLetter(std::string vgood);
  Task<> RunGuessChar(std::string ch);
  Task<> RunConfirmSolution();
  Task<> RunSetCompletedStatus(WordGameData state, data::InventoryDelta delta);
  Task<> ShowWrongAttempt(WordGameData state);
  void FillBoardExtras(const WordGameData& wd);
  void HandleFailure(const ErrorPtr& error);
  /// The call's promise, failed as "timeout" when `timeout` passes or the call is cancelled.
  template <class T>
  Promise<T> Bounded(Promise<T> call, const Ref<CallCancellation>& source);
  /// Cancels the source in the slot, and puts a new one there.
  Ref<CallCancellation> NewSource();
  void Clear(const Ref<CallCancellation>& source);
  void SetBackKeyEnabled(bool enabled);
  void SetBool(const char* name, bool value);
  void SetTrigger(const char* name);
  void OpenNewPhrase();
  /// After a letter or a solution failed: leaves the screen, as its board may be behind the
  /// server's.
  Task<> LeaveBehindTheServer();
  /// A key or an answer plays only while the board shows the server's word in play: once it has
  /// been set up, and while no other word is being asked for or set up.
  bool KeysLive() const { return _startsUnderWay == 0 && _wordSetUp; }

  Handle<IPromiseTimer> _pt;
  bool _isNewWordInProgress = false;
  bool _isSendLetterInProgress = false;
  bool _isSolutionInProgress = false;
  bool _isPurchaseInProgress = false;
  /// Loads and new words on their way, each with its setup: a key tapped meanwhile would play
  /// for a word that the board does not show, or play a letter played already.
  int _startsUnderWay = 0;
  bool _wordSetUp = false;
  /// Each call keeps its own source: ending one leaves a later call's in the slot.
  Ref<CallCancellation> _cancellation;
  bool _navigateToStore = false;
};

}  // namespace tresk::minigames
