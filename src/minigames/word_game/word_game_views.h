#pragma once

#include <string>

#include "data/currency/currency.h"
#include "foundation/async/promise.h"
#include "foundation/async/promise_cancellation_token.h"
#include "minigames/word_game/word_game_records.h"
#include "navigation/legacy/animated_nav_panel.h"
#include "navigation/transitions/overlay_manager.h"
#include "platform/base/list.h"
#include "platform/engine/scene/template.h"
#include "support/badges/notification_source.h"

namespace tresk {
class Animator;
class CanvasGroup;
class IOpenAppSignal;
class IPromiseTimer;
class Text;
}  // namespace tresk
namespace tresk::data {
struct KorvexGuessTheWordConfig;
}
namespace tresk::cloud {
class IUserManager;
}
namespace tresk::store {
class CurrencyPanel;
}
namespace tresk::ui {
class CounterAnimator;
}

// The word game's screen, its popups, its hint and its badges.
namespace tresk::minigames {

class GuessTheWordController;
class PhraseController;
struct WordGameOutcome;
struct CallCancellation;

inline constexpr char kWordGamePanel[] = "WordGamePanel";
inline constexpr char kNewPhrasePopup[] = "NewPhrasePopup";
inline constexpr char kAnsweringPopup[] = "WordGameAnsweringPopup";
inline constexpr char kVowelsPopup[] = "WordGameVowelsPopup";
inline constexpr char kConsonantsPopup[] = "WordGameConsonantsPopup";
inline constexpr char kNewWordVideoReward[] = "NewWordVideoReward";

/// The word game's screen, which starts the game as it comes in.
class WordGamePanel : public navigation::AnimatedNavPanel {
 public:
  Handle<GuessTheWordController> controller;

  Promise<> OnEnter() override;
  Promise<> OnExit() override;
};

/// The popup in which the player types the whole solution on the board's hidden tiles.
class AnsweringPopup : public navigation::OverlayPopup {
 public:
  Handle<PhraseController> phraseController;

  void Awake() override;
  Promise<> OnEnter() override;
  Promise<> OnExit() override;
  /// "Confirm" is on exactly when every hidden letter has been typed.
  void PhraseChanged(const std::string& currentPhrase);
  /// What the popup's keys call: they type the answer, and only while it is typed, so that one
  /// tapped as the popup comes or goes guesses no letter.
  void Type(const std::string& letter);
  void TypeBack();
  /// The typed answer ended the word: its letters stay on the tiles, which turn to show it.
  void WordEnded(const WordGameOutcome& outcome);

  /// Shown while "Confirm" is on.
  Node confirm;
  /// The panel's own keyboard and buttons, put out of sight and reach while the popup's keyboard
  /// types, so that a tall screen, where the card does not reach them, shows one keyboard.
  List<Handle<CanvasGroup>> coveredBelow;

 private:
  void ShowCovered(bool shown);

  bool wordEnded_ = false;
};

/// Shows the hint balloon once per installation, after the first few right letters.
class WordGameBaloonController : public Component {
 public:
  static constexpr char kSeen[] = "wordGameBaloonSeen";

  int lettersCount = 3;
  int lettersCorrect = 0;
  Event<> onShowBaloon;
  /// Shown when the balloon is raised, until it is tapped.
  Node balloon;

  void AddLetterCorrect(const std::string& mChar);
  void ResetLettersCount() { lettersCorrect = 0; }
  void Show();
  void Hide() {
    if (balloon) balloon.SetActive(false);
  }
};

/// Keeps the hint balloon where it covers neither a key nor a tile: on the keyboard's top edge of
/// the board's room while the phrase's lines leave it room there with a gap, else above the room,
/// over the jackpot, which takes no tap.
class WordGameBalloonPlacement : public Component {
 public:
  /// The board's room, and the phrase's lines within it.
  Node room;
  Node lines;
  float gap = 0;

  void LateUpdate() override;

 private:
  int placed_ = 0;  // 1 below the phrase, -1 above the room
  float lift_ = 0;  // below the phrase, how far above the room's bottom edge
};

/// Whether the word game wants the player: a free new word, or a word in play.
class WordGameNotificationSource : public support::NotificationSourceMono {
 public:
  bool currentlyPlaying = false;

  void Inject(Container& container) override;
  void OnEnable() override;
  void OnDisable() override;
  int GetNotificationCount() override;
  void WordGameChanged(const WordGameEventArgs& args);
  void Reload();

 private:
  Handle<IOpenAppSignal> gsi_;
};

/// The same for the whole run, which asks the server nothing: before the game's first answer it
/// reads the quick notification "WordGame".
class WordGameNotificationSourceSO : public support::NotificationSourceSO {
 public:
  bool currentlyPlaying = false;

  void Init(Handle<cloud::IUserManager> m_um);
  void Enable() override;

  Handle<cloud::IUserManager> um;
  int GetNotificationCount() override;
  void WordGameChanged(const WordGameEventArgs& args);
  void Reload();

 private:
  bool initialized_ = false;
};

/// The jackpot beside the board: its amount, and a mark for each attempt, lit while it is left.
class JackpotController : public Component {
 public:
  Handle<ui::CounterAnimator> counterAnimator;
  Handle<store::CurrencyPanel> currencyPanel;
  Node attemptsContainer;
  /// Builds one mark, whose image then shows one of the two pictures: an attempt left, or used.
  Template attemptPrefab;
  std::string attemptOnPrefab;
  std::string attemptOffPrefab;
  Handle<Animator> animator;

  void Inject(Container& container) override;
  void Fill(const data::Currency& jackpot, int attempts);
  void SetAttempts(int attempts);
  Promise<> AnimateJackpot(int newJackpot, int attempts);
  Promise<> ScaleBig(bool value);

  Ref<data::KorvexGuessTheWordConfig> _config;
  List<Node> _attemptImages;

 private:
  Handle<IPromiseTimer> _pt;
};

/// "NewPhrasePopup": a new phrase, free with a token, else bought or paid with a video.
class NewPhrasePopup : public navigation::AnimatedNavPanel {
 public:
  List<Node> enabledIfToken;
  List<Node> disabledifToken;
  /// Shown only while the server would pay a word for a video.
  Node videoOffer;
  /// The words over the paid offer: with the video while it is offered, else the tokens alone.
  Node videoWords;
  Node tokenWords;

  Promise<> OnEnter() override;
};

/// "NewWordVideoReward": a rewarded video for a new word, then the game starts again.
class NewWordVideoReward : public navigation::OverlayPopup {
 public:
  Node redeemSpinner;
  Node spinnerCloseButton;
  Handle<GuessTheWordController> mainController;

  Promise<> OnEnter() override;
  Promise<> OnExit() override;
  void Update() override;
  void WatchVideo();
  void Cancel();
  static std::string AD_UNIT_ID();

  bool isHere = false;
  bool videoFailed = false;
  bool videoCanceled = false;

 private:
  Task<> Watch(Ref<CallCancellation> cancellation);
  Task<bool> Steps(PromiseCancellationToken token, Promise<> load);

  /// The result of the video being shown.
  PromiseResolutionSource<bool> promiseRS;

  Ref<CallCancellation> cancellation_;
};

/// An offer of what the word game sells: each row's amount and price, from the purchasable of the
/// configuration that it stands for (the vowel packs, the consonant packs, or the new word).
class LetterPackOffer : public Component {
 public:
  struct Row {
    std::string purchasable;
    Handle<Text> amount;
    Handle<Text> price;
  };
  List<Row> rows;
  bool vowels = false;
  bool newWord = false;

  void OnEnable() override { Fill(); }
  void Fill();

 private:
  Task<> Load();
};

/// Tells what a word that has just ended gave, where the keyboard stood: the screen's animator
/// shows it as the word is won or lost, until the new phrase's popup comes over it.
class WordGameOutcomeView : public Component {
 public:
  Handle<Text> title;
  /// The jackpot won, and its row.
  Handle<Text> coins;
  Node coinsRow;
  /// The tokens of the week's goal, and their row.
  Handle<Text> tokens;
  Node tokensRow;

  void Show(const WordGameOutcome& outcome);
};

/// A balance of one of the game's letters, which follows the player's changes.
class LetterBalance : public Component {
 public:
  Handle<Text> value;
  std::string currency;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show();
};

}  // namespace tresk::minigames
