/*
 * Runs the word game's screen, popups, hint balloon, badges, jackpot and offers, reading the
 * player's data and the configuration and reacting to the game's events. Entering the screen
 * starts the game controller; the answer popup puts the phrase controller into typing mode for its
 * stay and takes its confirm state from the phrase's text. Both badge sources listen to the same
 * word game event and count a held token or a word in play. The video popup runs loading and
 * showing as one cancellable coroutine, whose outcome is left in flags that its frame update
 * passes on.
 */
#include "minigames/word_game/word_game_views.h"

#include <algorithm>
#include <cmath>

#include "app/app_initializer.h"
#include "cloud/i_user_manager.h"
#include "data/config/records/minigame_configs.h"
#include "data/config/records/store_configs.h"
#include "data/config/tresk_config.h"
#include "data/services/userdata.h"
#include "data/user/tresk_user.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/open_app_signal.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "foundation/time/now_provider.h"
#include "minigames/minigames_operations.h"
#include "minigames/word_game/guess_the_word_controller.h"
#include "minigames/word_game/phrase_board.h"
#include "monetization/ads/ads_manager.h"
#include "monetization/videos/video_outcome.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/services/settings.h"
#include "platform/engine/text/text.h"
#include "store/catalogue/tresk_korvex_purchasing_service.h"
#include "store/currency/currency_panel.h"
#include "ui/animation/animator_extensions.h"
#include "ui/background/background_manager.h"
#include "ui/counters/counter_animator.h"
#include "ui/format/formatter.h"
#include "ui/kit/labels.h"
#include "ui/kit/pictures.h"
#include "ui/kit/piece.h"

namespace tresk::minigames {
namespace {

// The currency key behind the badges and the new phrase popup, both of which read it through
// TokenBalance.
constexpr std::string_view kToken = "guessTheWord.newWordToken";
// Stands in when the configuration is missing or holds zero or less, so that a load gets some time
// in any case.
constexpr float kDefaultAdNotFoundTimeout = 10;
// Used when there is no rewarded videos configuration; a configured value is passed on as it is.
constexpr float kDefaultRewardTimeout = 60;

// With no user manager or no current user the balance reads as 0, the same as a player without
// tokens.
int64_t TokenBalance() {
  const auto users = ServiceLocator::UserManager();
  const auto user = users ? users->CurrentUser() : nullptr;
  return user ? user->GetCurrency(kToken) : 0;
}

// OnExit calls this before the base class's exit, so an Error let through here would keep the
// panel from leaving.
void ShowSharedBackground(bool shown) {
  try {
    ui::BackgroundManager::SetActiveBackground(shown);
  } catch (const Error&) {
    // Without the shared backdrop there is nothing to hide.
  }
}

// Null while there is no remote configuration; callers check for it and fall back or do nothing.
Ref<data::KorvexGuessTheWordConfig> WordConfig() {
  const auto config = data::RemoteConfig();
  return config ? config->SyncGuessTheWordConfig() : nullptr;
}

/// The server pays a word for a video once a video's delay after the last one, and keeps the
/// time in the player's data: a video before then would be watched for nothing.
bool VideoWordDue() {
  const auto userdata = Services::GetIfRegistered<data::IKorvexUserdata>();
  // Without the player's data service the offer is shown rather than held back, as it is below
  // when the stored time does not parse.
  if (!userdata) return true;
  // A stored time without a zone is read as UTC, because it is compared with a UTC clock.
  const auto due = DateTime::TryParse(userdata->GetDataValue("guessTheWord.nextVideoWord"),
                                      DateStyle::AssumeUniversal);
  // The bound is inclusive: with 12:00 stored, 11:59 is too early and 12:00 is due.
  return !due || TrustedUtcNow() >= *due;
}

}  // namespace

// The screen and the answer popup

Promise<> WordGamePanel::OnEnter() {
  // The backdrop is hidden and the game started once the base transition has ended. Initialize is
  // not waited for, so the screen counts as entered while the game may still be loading.
  return AnimatedNavPanel::OnEnter().Then(this, [this] {
    ShowSharedBackground(false);
    if (controller) controller->Initialize(false, false).Forget();
  });
}

Promise<> WordGamePanel::OnExit() {
  // Brought back before the exit starts, so that it already stands behind the panel as it goes.
  ShowSharedBackground(true);
  return AnimatedNavPanel::OnExit();
}

void AnsweringPopup::Awake() {
  AnimatedNavPanel::Awake();
  if (phraseController) {
    // Subscribed once for the popup's life, so the confirm state follows changes of the phrase
    // without OnEnter subscribing again.
    phraseController->onPhraseChanged.Subscribe(this, &AnsweringPopup::PhraseChanged);
  }
}

// Alpha alone would leave invisible keys that still take taps, so the group's interaction and
// raycasts are switched together with it.
void AnsweringPopup::ShowCovered(bool shown) {
  for (const auto& group : coveredBelow) {
    if (!group) continue;
    group->alpha = shown ? 1.0F : 0.0F;
    group->interactable = shown;
    group->blocksRaycasts = shown;
  }
}

Promise<> AnsweringPopup::OnEnter() {
  // Cleared on each visit: a true left from an earlier word would make OnExit keep letters that
  // were typed but never ended a word.
  wordEnded_ = false;
  ShowCovered(false);
  return OverlayPopup::OnEnter().Then(this, [this] {
    if (!phraseController) return;
    // Typing starts after the transition, and until then Type drops its keys. PhraseChanged is
    // then called directly, so that the confirm state is right before any letter has changed the
    // phrase.
    phraseController->SetTypingModeEnabled(true);
    PhraseChanged(phraseController->CurrentPhraseText());
  });
}

Promise<> AnsweringPopup::OnExit() {
  if (phraseController) {
    // The letters go back first, then typing mode ends, and both happen before the exit
    // transition, so keys tapped while the popup leaves find IsTyping false.
    if (!wordEnded_) phraseController->ResetTypedChars();
    phraseController->SetTypingModeEnabled(false);
  }
  ShowCovered(true);
  return OverlayPopup::OnExit();
}

void AnsweringPopup::PhraseChanged(const std::string& currentPhrase) {
  // A '?' marks a letter still to be typed: "C?SA" keeps the confirm button off and "CASA" turns
  // it on.
  const bool complete = currentPhrase.find('?') == std::string::npos;
  if (animator && animator->HasParameter("Confirm")) animator->SetBool("Confirm", complete);
  if (confirm) confirm.SetActive(complete);
}

void AnsweringPopup::Type(const std::string& letter) {
  if (phraseController && phraseController->IsTyping()) phraseController->TypeChar(letter);
}

void AnsweringPopup::TypeBack() {
  if (phraseController) phraseController->TypeBack();
}

// Has to arrive before the popup leaves, since OnExit reads the flag to decide whether the typed
// letters are reset.
void AnsweringPopup::WordEnded(const WordGameOutcome&) { wordEnded_ = true; }

// The hint balloon

void WordGameBaloonController::AddLetterCorrect(const std::string&) {
  // Counts right letters since the last ResetLettersCount; whether the count is enough is left to
  // Show.
  ++lettersCorrect;
  Show();
}

// With lettersCount at 3, the first two right letters return here and the third raises the
// balloon. The stored flag then ends later calls at the first test, in later runs of the app as
// well.
void WordGameBaloonController::Show() {
  if (SelectablePrefs::GetInt(kSeen, 0) != 0 || lettersCorrect < lettersCount) return;
  onShowBaloon.Raise();
  if (balloon) balloon.SetActive(true);
  SelectablePrefs::SetInt(kSeen, 1);
}

// Measured each frame, since the phrase's lines and the room can change size, but the balloon is
// moved only when its place or height really differs.
void WordGameBalloonPlacement::LateUpdate() {
  if (!room || !lines) return;
  const Node balloon = GetNode();
  const Rect area = room.WorldRect();
  const Rect phrase = lines.WorldRect();
  const Rect own = balloon.WorldRect();
  // The room under the phrase's last shelf, beyond the balloon's own height, in local units: the
  // balloon stands there while it keeps a gap from the shelf, and as far from the keyboard as it
  // does from the shelf where the room is short of two gaps, as on a tablet's two-line phrase.
  const float scale = own.height / std::max(balloon.LocalRect().height, 1.0f);
  // Turns world units into the balloon's local ones. A balloon 100 high locally and 50 in the
  // world has scale 0.5, so 90 free world units beyond its height make 180. The lower bounds on
  // height and scale keep a balloon not yet laid out from causing a division by zero.
  const float spare = (phrase.y - area.y - own.height) / std::max(scale, 1e-3f);
  const int place = spare >= gap ? 1 : -1;
  // With a gap of 20, a spare of 50 lifts the balloon by 20, a spare of 30 by 15 so that both
  // sides are equal, and a spare of 10 sends it above the room.
  const float lift = place > 0 ? std::min(gap, spare / 2) : gap;
  // placed_ starts at 0, which is neither place, so the first measured frame positions the
  // balloon. Shifts under half a unit are ignored, or rounding could move it again and again.
  if (place == placed_ && std::abs(lift - lift_) < 0.5f) return;
  placed_ = place;
  lift_ = lift;
  if (place > 0) {
    kit::place::At(balloon, anchor::kBottom, {0, lift});
  } else {
    kit::place::At(balloon, anchor::kTopLeft, {0, gap});
    // With its pivot at the bottom left the balloon extends upwards from the anchor, so its own
    // height does not bring it back down over the board.
    balloon.SetPivot(anchor::kBottomLeft);
  }
}

// The badges

namespace {

// The badge is 1 or 0 and never a sum: five tokens and a word in play still give 1.
int CountFor(bool currentlyPlaying) {
  if (TokenBalance() >= 1) return 1;
  return currentlyPlaying ? 1 : 0;
}

}  // namespace

void WordGameNotificationSource::Inject(Container& container) { container.Fill(gsi_); }

// Listens only while enabled and unsubscribes in OnDisable; in between, currentlyPlaying keeps its
// last value.
void WordGameNotificationSource::OnEnable() {
  OnWordGameChanged().Subscribe(this, &WordGameNotificationSource::WordGameChanged);
  if (gsi_) gsi_->OpenAppDoneEvent().Subscribe(this, &WordGameNotificationSource::Reload);
}

void WordGameNotificationSource::OnDisable() {
  OnWordGameChanged().Unsubscribe(this);
  if (gsi_) gsi_->OpenAppDoneEvent().Unsubscribe(this);
}

int WordGameNotificationSource::GetNotificationCount() { return CountFor(currentlyPlaying); }

void WordGameNotificationSource::WordGameChanged(const WordGameEventArgs& args) {
  // Set before the event is raised, because GetNotificationCount reads it.
  currentlyPlaying = !args.Value.complete;
  onNotificationUpdated.Raise(GetNotificationCount());
}

// Asks for the game's data and treats the answer like a change event. If the request fails, no
// event is raised and the badge stays as it was.
void WordGameNotificationSource::Reload() {
  GetWordGameData()
      .Then(this,
            [this](const WordGameData& state) {
              // A missing word is no word in play.
              WordGameChanged({state.current.empty() ? WordGameData{.complete = true} : state});
            })
      .Forget();
}

void WordGameNotificationSourceSO::Enable() { Init(ServiceLocator::UserManager()); }

// May be called more than once: the user manager is replaced each time, but the subscriptions are
// made on the first call alone, or one change would be handled twice.
void WordGameNotificationSourceSO::Init(Handle<cloud::IUserManager> m_um) {
  um = std::move(m_um);
  if (initialized_) return;
  initialized_ = true;
  OnWordGameChanged().Subscribe(this, &WordGameNotificationSourceSO::WordGameChanged);
  if (const auto initializer = ServiceLocator::AppInitializer()) {
    initializer->OpenAppDoneEvent().Subscribe(this, &WordGameNotificationSourceSO::Reload);
  }
}

int WordGameNotificationSourceSO::GetNotificationCount() { return CountFor(currentlyPlaying); }

void WordGameNotificationSourceSO::WordGameChanged(const WordGameEventArgs& args) {
  currentlyPlaying = !args.Value.complete;
  onNotificationUpdated.Raise(GetNotificationCount());
}

// Prefers the game's own cached data, which takes the same way as a change event.
void WordGameNotificationSourceSO::Reload() {
  if (const auto cached = GetCachedWordGameData()) {
    WordGameChanged({*cached});
    return;
  }
  const auto users = ServiceLocator::UserManager();
  const auto user = users ? users->CurrentUser() : nullptr;
  const int count = user ? user->GetNotificationCount("WordGame") : 0;
  // The quick notification stands in for the game's state here: a count above 0 is kept as a word
  // in play, so a later GetNotificationCount answers 1. Without a user the count is 0.
  currentlyPlaying = count > 0;
  onNotificationUpdated.Raise(count);
}

// The jackpot

void JackpotController::Inject(Container& container) { container.Fill(_pt); }

void JackpotController::Fill(const data::Currency& jackpot, int attempts) {
  const auto config = WordConfig();
  if (!config) return;
  // Stored before SetAttempts runs, which takes the number of marks to build from it.
  _config = config;
  // When the configured number changes, say from 5 to 6, the list and the nodes are dropped
  // together, so that the list holds no destroyed node and SetAttempts builds six. The first Fill
  // also clears whatever the container held beforehand.
  if (_attemptImages.Count() != config->attempts) {
    _attemptImages.Clear();
    if (attemptsContainer) attemptsContainer.DestroyChildren();
  }
  if (currencyPanel) currencyPanel->SetCurrency(jackpot);
  if (counterAnimator) counterAnimator->SetValue(static_cast<int>(jackpot.value));
  SetAttempts(attempts);
}

// Paints marks from the left: with 5 marks and 3 attempts, marks 0 to 2 show the "on" picture and
// 3 and 4 the "off" one.
void JackpotController::SetAttempts(int attempts) {
  const auto paint = [&](const Node& mark, int i) {
    if (const auto image = mark.GetInChildren<Image>(Inactive::Include)) {
      image->SetSprite(kit::SpriteNamed(i < attempts ? attemptOnPrefab : attemptOffPrefab));
    }
  };
  // Existing marks are only repainted; building below happens when Fill has emptied the list or on
  // first use.
  if (!_attemptImages.IsEmpty()) {
    for (int i = 0; i < _attemptImages.Count(); ++i) paint(_attemptImages[i], i);
    return;
  }
  // Before a successful Fill there is no configuration, so no marks are made.
  if (!_config || !attemptsContainer || !attemptPrefab) return;
  for (int i = 0; i < _config->attempts; ++i) {
    const Node mark = Instantiate(attemptPrefab, attemptsContainer, Format("Attempt{0}", i + 1));
    paint(mark, i);
    _attemptImages.Add(mark);
  }
}

// The marks change at once while the amount counts up; the promise ends with the counter, or
// immediately if there is none.
Promise<> JackpotController::AnimateJackpot(int newJackpot, int attempts) {
  SetAttempts(attempts);
  if (!counterAnimator) return Promise<>::Fulfilled();
  return counterAnimator->AnimateUpdateValue(newJackpot);
}

Promise<> JackpotController::ScaleBig(bool value) {
  // An animator without this parameter gives a finished promise, so a caller chained on it goes
  // on.
  if (!animator || !animator->HasParameter("Big")) return Promise<>::Fulfilled();
  animator->SetBool("Big", value);
  // Waits a fixed time and then for the animation, both on the injected timer, so Inject must have
  // run before this is called.
  return _pt->WaitFor(0.3f).Then(
      this, [this] { return ui::AnimatorExtensions::WaitAnimation(animator, *_pt); });
}

// The new phrase

Promise<> NewPhrasePopup::OnEnter() {
  // The balance is read once and applied before the transition, so the popup comes in with the
  // right offer; a token gained while it is open shows at the next entry.
  const int64_t tokens = TokenBalance();
  for (const Node& node : enabledIfToken) node.SetActive(tokens > 0);
  for (const Node& node : disabledifToken) node.SetActive(tokens < 1);
  const bool video = VideoWordDue();
  if (videoOffer) videoOffer.SetActive(video);
  // The wording belongs to the paid offer, so it is chosen only without a token, and exactly one
  // of the two nodes is then shown.
  if (tokens < 1 && videoWords && tokenWords) {
    videoWords.SetActive(video);
    tokenWords.SetActive(!video);
  }
  return AnimatedNavPanel::OnEnter();
}

// The new word by video

std::string NewWordVideoReward::AD_UNIT_ID() {
  const auto config = WordConfig();
  // The first configured unit wins; with no configuration or an empty list the settings decide.
  if (config && !config->adUnitsAndroid.IsEmpty()) return config->adUnitsAndroid[0];
  return Settings::Get("ads.newWordAdUnit", "tresk-new-word");
}

Promise<> NewWordVideoReward::OnEnter() {
  // Set before the transition, so that a load ending meanwhile finds the player present.
  isHere = true;
  return OverlayPopup::OnEnter();
}

Promise<> NewWordVideoReward::OnExit() {
  // A running load is not cancelled here: Steps reads this flag when the load ends and gives up,
  // and Watch then does not navigate back.
  isHere = false;
  if (redeemSpinner) redeemSpinner.SetActive(false);
  if (spinnerCloseButton) spinnerCloseButton.SetActive(false);
  return OverlayPopup::OnExit();
}

void NewWordVideoReward::Update() { monetization::TellVideoOutcome(videoFailed, videoCanceled); }

// Ends the waits that Watch has bound to this source; with no run in progress there is nothing to
// cancel.
void NewWordVideoReward::Cancel() {
  if (cancellation_) cancellation_->source.Cancel();
}

void NewWordVideoReward::WatchVideo() {
  if (redeemSpinner) redeemSpinner.SetActive(true);
  if (spinnerCloseButton) spinnerCloseButton.SetActive(true);
  // Cleared before the new run, so that the last run's outcome is not told for this one.
  videoFailed = false;
  videoCanceled = false;
  // An unfinished run is cancelled before it is replaced. Each run keeps a reference to its own
  // source, which lets Watch tell later whether it is still the current one.
  if (cancellation_) cancellation_->source.Cancel();
  cancellation_ = MakeRef<CallCancellation>();
  Watch(cancellation_).Forget();
}

Task<> NewWordVideoReward::Watch(Ref<CallCancellation> cancellation) {
  const auto token = cancellation->source.Token();
  const auto config = WordConfig();
  const float limit = config && config->adNotFoundTimeout > 0 ? config->adNotFoundTimeout
                                                              : kDefaultAdNotFoundTimeout;
  const auto timer = ServiceLocator::PromiseTimer();
  // Both waits start now, and end together: at the limit, or when the player gives up.
  const auto bound = [&] { return Promise<>::Any({timer->WaitFor(limit), token.Canceled()}); };
  const auto load = bound();
  const auto whole = bound();
  // Settled turns a failure into a value, so the spinner, the source and the navigation below are
  // dealt with however the run ends.
  const auto outcome = co_await Settled(Promise<bool>(Steps(token, load)).Timeout(whole));
  if (!outcome) {
    const auto error = outcome.Error();
    if (error && error.As<CancelledError>()) {
      // Cancellations are expected and not logged. A timeout with the player still on the popup
      // also cancels the main controller, which a tap on cancel does not do here.
      if (isHere && error.Is<CancelledByTimeoutError>() && mainController) {
        mainController->Cancel();
      }
      videoFailed = true;
    } else {
      if (error) ServiceLocator::Log()->LogException(error);
      videoFailed = true;
    }
  }
  if (redeemSpinner) redeemSpinner.SetActive(false);
  if (spinnerCloseButton) spinnerCloseButton.SetActive(false);
  // Clears its own source only: if WatchVideo has started a newer run meanwhile, the member holds
  // that run's source, which Cancel still needs.
  if (cancellation_ == cancellation) cancellation_ = nullptr;
  if (isHere) BackFromHere();
}

// Both arguments are taken by value, so they live in the coroutine across its suspensions.
Task<bool> NewWordVideoReward::Steps(PromiseCancellationToken token, Promise<> load) {
  const auto ads = ServiceLocator::AdsManager();
  // Thrown inside the coroutine, this reaches Watch as a failed outcome, where it is logged.
  if (!ads) throw InvalidOperationError("There are no ads");
  co_await ads->LoadRewardedVideo(AD_UNIT_ID()).Timeout(load);
  // A load that succeeds just as the player cancels must not go on to show its video.
  token.ThrowIfCancellationRequested();
  // The player may have left during the wait above, and a video must not open over another screen.
  if (!isHere) {
    videoCanceled = true;
    throw CancelledError("Exited while loading vid");
  }
  const auto videos = data::RemoteConfig()->SyncRewardedVideosConfig();
  bool rewarded = false;
  if (isHere) {
    rewarded = co_await ads->ShowRewardedVideo(
        AD_UNIT_ID(), "GuessTheWord",
        videos ? videos->waitForRewardTimeout : kDefaultRewardTimeout);
  } else {
    videoCanceled = true;
  }
  if (!rewarded) videoCanceled = true;
  // The game starts again either way, but only a video watched to its end asks for its word: one
  // left early finds the word as it was, and the new phrase's offer again.
  if (mainController) mainController->Initialize(rewarded, false).Forget();
  co_return rewarded;
}

// The letter packs and balances

void LetterPackOffer::Fill() { Load().Forget(); }

Task<> LetterPackOffer::Load() {
  const auto config = WordConfig();
  const auto purchasing = store::Purchasing();
  if (!config || !purchasing) co_return;
  // Refers into the configuration, which the local reference keeps alive across the wait below.
  const auto& ids = config->purchasing;
  // newWord takes precedence over vowels; with neither set, the consonant packs are offered.
  const List<std::string> offered =
      newWord  ? List<std::string>{ids.newWord}
      : vowels ? List<std::string>{ids.vowelPack1, ids.vowelPack2, ids.vowelPack3}
               : List<std::string>{ids.consonantPack1, ids.consonantPack2};
  // Pairs rows with offers up to the shorter list: with three rows and two consonant packs, the
  // third row keeps the purchasable it had.
  for (int i = 0; i < rows.Count() && i < offered.Count(); ++i) rows[i].purchasable = offered[i];
  // The catalogue is asked for only if some row is not in the cache; a row still unknown
  // afterwards is skipped and keeps its texts.
  if (rows.Any(
          [&](const Row& row) { return !purchasing->GetPurchasableCached(row.purchasable); })) {
    co_await purchasing->GetActivePurchasables({}, false, "24h");
  }
  for (const auto& row : rows) {
    const auto purchasable = purchasing->GetPurchasableCached(row.purchasable);
    if (!purchasable) continue;
    // The first reward and the first cost are what a row shows, a reward of 5 as "x5"; an empty
    // list leaves the text alone.
    if (row.amount && !purchasable->rewards.IsEmpty()) {
      row.amount->SetText(
          Format("x{0}", ui::CoreMotraFormatter::FormatNumber(purchasable->rewards[0].amount)));
    }
    if (row.price && !purchasable->costs.IsEmpty()) {
      row.price->SetText(ui::CoreMotraFormatter::FormatNumber(purchasable->costs[0].amount));
    }
  }
}

void LetterBalance::OnEnable() {
  if (const auto users = ServiceLocator::UserManager()) {
    users->OnUserChanged.Subscribe(this, [this](const data::UserChangedEventArgs&) { Show(); });
  }
  // Shown at once after subscribing, since the event tells of changes and not of the balance
  // already held.
  Show();
}

void LetterBalance::OnDisable() {
  if (const auto users = ServiceLocator::UserManager()) users->OnUserChanged.Unsubscribe(this);
}

void LetterBalance::Show() {
  const auto users = ServiceLocator::UserManager();
  const auto user = users ? users->CurrentUser() : nullptr;
  if (value)
    value->SetText(ui::CoreMotraFormatter::FormatNumber(user ? user->GetCurrency(currency) : 0));
}

// The outcome of a word

void WordGameOutcomeView::Show(const WordGameOutcome& outcome) {
  if (title) {
    title->SetText(outcome.solved ? Localization::TextOr("GuessTheWord_Won", "Indovinato!")
                                  : Localization::TextOr("GuessTheWord_Lost", "Tentativi finiti"));
  }
  const auto gain = [](int64_t amount) {
    return "+" + ui::CoreMotraFormatter::FormatNumber(amount);
  };
  if (coins) coins->SetText(gain(outcome.coins));
  // A gain of zero hides its row, though its text is still set: 500 coins and no tokens show the
  // coins' row alone.
  if (coinsRow) coinsRow.SetActive(outcome.coins > 0);
  if (tokens) tokens->SetText(gain(outcome.tokens));
  if (tokensRow) tokensRow.SetActive(outcome.tokens > 0);
}

}  // namespace tresk::minigames
