/*
 * Runs a word-guessing game against the server, which holds the true state of the word, and plays
 * each answer on the board. Entry points such as NewGame, GuessChar and ConfirmSolution test the
 * in-progress flags, then start a Run coroutine whose scope guard resets them on every exit.
 * Loading a word, sending a letter and sending a solution share one cancellation source, so a new
 * call of these cancels the one before. A word becomes playable at the end of RunSetup, which sets
 * _wordSetUp; starts, failures and the word's end clear it. A failed letter or solution closes the
 * screen so that it can come back with the server's word.
 */
#include "minigames/word_game/guess_the_word_controller.h"

#include <algorithm>

#include "analytics/analytics_manager.h"
#include "cloud/i_user_manager.h"
#include "data/config/records/minigame_configs.h"
#include "data/config/tresk_config.h"
#include "data/currency/inventory_delta.h"
#include "data/user/tresk_user.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "minigames/hub/minigames_panel.h"
#include "minigames/minigames_operations.h"
#include "minigames/word_game/word_game_views.h"
#include "monetization/not_enough/not_enough_currency_popup.h"
#include "navigation/back_button/back_button_manager.h"
#include "navigation/navigator.h"
#include "platform/base/clock.h"
#include "platform/base/delay.h"
#include "platform/base/scope_guard.h"
#include "platform/base/text.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "platform/net/api_errors.h"
#include "store/catalogue/tresk_korvex_purchasing_service.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "ui/animation/animator_extensions.h"
#include "ui/controls/keyboard_controller.h"
#include "ui/kit/labels.h"

namespace tresk::minigames {
namespace {

constexpr std::string_view kToken = "guessTheWord.newWordToken";
constexpr std::string_view kVowel = "guessTheWord.vowel";
constexpr std::string_view kConsonant = "guessTheWord.consonant";
constexpr char kLog[] = "[GuessTheWordController] ";

// With no user service or no current user the balance reads as 0, so callers take the same path as
// for a player who has run out.
int64_t Balance(std::string_view currency) {
  const auto users = ServiceLocator::UserManager();
  const auto user = users ? users->CurrentUser() : nullptr;
  return user ? user->GetCurrency(currency) : 0;
}

// Null until there is a remote config, so both callers test it: without one, a word can't be
// changed and a new one can't be bought.
Ref<data::KorvexGuessTheWordConfig> Config() {
  const auto config = data::RemoteConfig();
  return config ? config->SyncGuessTheWordConfig() : nullptr;
}

// A record whose current text is empty counts as no word, just like an absent record.
bool HasWord(const Optional<WordGameData>& wd) { return wd && !wd->current.empty(); }

/// The server's refusal of what the game asked in its present state (409).
bool Refused(const ErrorPtr& error) {
  const auto* refused = error ? error.As<net::ApiResponseException>() : nullptr;
  return refused && refused->StatusCode() == 409;
}

double Now() { return Clock::RealTime(); }

}  // namespace

void GuessTheWordController::Inject(Container& container) { container.Fill(_pt); }

void GuessTheWordController::Awake() {
  if (keyboardController)
    keyboardController->keyPressed.Subscribe(this, &GuessTheWordController::OnKeyPressed);
}

void GuessTheWordController::SetBool(const char* name, bool value) {
  if (animator && animator->HasParameter(name)) animator->SetBool(name, value);
}

void GuessTheWordController::SetTrigger(const char* name) {
  if (animator && animator->HasParameter(name)) animator->SetTrigger(name);
}

void GuessTheWordController::SetBackKeyEnabled(bool enabled) {
  const auto back = ServiceLocator::BackButtonManager();
  if (!back) return;
  enabled ? back->ReleaseKey(screen) : back->HoldKey(screen);
}

// Cancels the call still on its way before handing out a fresh source. The caller keeps the
// returned reference, since Clear compares it with the stored one to tell whether a later call has
// taken over.
Ref<CallCancellation> GuessTheWordController::NewSource() {
  if (_cancellation) _cancellation->source.Cancel();
  _cancellation = MakeRef<CallCancellation>();
  return _cancellation;
}

void GuessTheWordController::Clear(const Ref<CallCancellation>& source) {
  // A later call's source stays, for its own time-out test.
  if (_cancellation == source) _cancellation = nullptr;
}

void GuessTheWordController::Cancel() {
  if (_cancellation) _cancellation->source.Cancel();
}

template <class T>
Promise<T> GuessTheWordController::Bounded(Promise<T> call, const Ref<CallCancellation>& source) {
  const auto token = source->source.Token();
  // The call is given up when the timer runs out or the token is cancelled, whichever comes first.
  // The token is tested again once a value arrives, so an answer that lands after a cancellation
  // becomes an error and doesn't reach the board.
  return call.Timeout(Promise<>::Any({_pt->WaitFor(timeout), token.Canceled()}))
      .Then(this, [token](T value) {
        token.ThrowIfCancellationRequested();
        return value;
      });
}

// Sorts failures in two: a missing error, a cancellation, a time-out or a 409 shows the connection
// toast and logs a warning, while anything else is logged as an exception with no toast. Closing
// the screen is left to the caller.
void GuessTheWordController::HandleFailure(const ErrorPtr& error) {
  const std::string message = error ? error->what() : std::string();
  // A letter refused as played already was sent before by a call whose answer was lost: the board
  // here is behind the server's, and the screen, which closes, comes back with the server's.
  if (!error || error.As<CancelledError>() || ContainsIgnoreCase(message, "timeout") ||
      Refused(error)) {
    kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE...");
    ServiceLocator::Log()->Warning("{0}{1}", kLog, message);
  } else {
    ServiceLocator::Log()->LogException(error);
  }
}

// The start

Promise<> GuessTheWordController::Initialize(bool force, bool wasPurchased) {
  return Promise<>(RunInitialize(force, wasPurchased));
}

Task<> GuessTheWordController::RunInitialize(bool force, bool wasPurchased) {
  SetBool("Spinner", true);
  const auto source = NewSource();
  _wordSetUp = false;
  // A count and not a flag, because starts nest: a forced start raises it to 1 here, RunGetNewWord
  // to 2 and RunSetup to 3, and the guards bring it back to 0. With a flag, the innermost one to
  // finish would clear it for the outer ones.
  ++_startsUnderWay;
  const ScopeGuard finally([this, source] {
    SetBool("Spinner", false);
    Clear(source);
    --_startsUnderWay;
  });
  // Settled hands the failure over as a value, so it is dealt with here and isn't thrown out of
  // the coroutine.
  const auto loaded = co_await Settled(Bounded(GetWordGameData(), source));
  if (!loaded) {
    HandleFailure(loaded.Error());
    ServiceLocator::Navigator()->BackFrom(kWordGamePanel).Forget();
    co_return;
  }
  Optional<WordGameData> state;
  // The state is kept only if it has a word, which is why the tests of state->complete below come
  // after a test of word.
  if (HasWord(loaded.Value())) state = loaded.Value();
  const bool hasToken = Balance(kToken) > 0;
  const bool word = HasWord(state);
  // A new word is asked for when forced, when the last word is finished and a token is there, or
  // when there is no word and a token is there. An unfinished word with a token in hand stays in
  // play, and the token is left alone.
  if (force || (word && state->complete && hasToken) || (!word && hasToken)) {
    ServiceLocator::Log()->Verbose("[GuessTheWordController] GetNewWord {0}", _navigateToStore);
    const auto fetched = co_await Settled(
        GetNewWord(state, force, wasPurchased, Optional<data::TransactionResult>()));
    // Nothing is left to draw: RunGetNewWord has already set up the board. If another fetch was
    // under way, GetNewWord succeeds at once and that fetch does the drawing.
    if (fetched) co_return;
    if (!Refused(fetched.Error())) {
      HandleFailure(fetched.Error());
      ServiceLocator::Navigator()->BackFrom(kWordGamePanel).Forget();
      co_return;
    }
    // The server keeps the word as it stands (a video pays a word only once a video's delay, a
    // word is changed only so often): it is shown as it stands, with what the player may do next.
    ServiceLocator::Log()->Warning("{0}{1}", kLog, fetched.Error()->what());
  }
  // No word shows the title and the new-word popup, an unfinished word is set up for play, and a
  // finished one is shown under the popup. The first and last skip Setup, so _wordSetUp stays
  // false behind the popup.
  if (!word) {
    co_await phraseController->Fill(
        ToUpper(Localization::TextOr("GuessTheWord_Title", "INDOVINA LA PAROLA")),
        Popsicle::State::NEUTRAL);
    OpenNewPhrase();
  } else if (!state->complete) {
    ServiceLocator::Log()->Verbose("[GuessTheWordController] Setup {0}", _navigateToStore);
    co_await Setup(*state);
  } else {
    co_await FillGameData(*state);
    OpenNewPhrase();
  }
}

Task<> GuessTheWordController::LeaveBehindTheServer() {
  // The server may have played what failed here, or may yet, as a call given up on its time may
  // still be on its way: the board is behind the server's word, and no key plays until the screen
  // comes back with that word, which it asks the server for.
  _wordSetUp = false;
  ForgetWordGameData();
  co_await ServiceLocator::Navigator()->BackFrom(kAnsweringPopup);  // a solution's goes with it
  co_await ServiceLocator::Navigator()->BackFrom(kWordGamePanel);
  // Another popup over the game, as a letters' offer, keeps it open: it asks for the word in place.
  if (ServiceLocator::Navigator()->IsOpen(kWordGamePanel)) co_await Initialize(false, false);
}

void GuessTheWordController::OpenNewPhrase() {
  ServiceLocator::Navigator()
      ->Open(newGamePopup, navigation::NavigationArgs{.chainNavigation = true})
      .Forget();
}

// Force skips the test of the token and of the word's state. If the server refuses with a 409,
// RunInitialize puts the present word back on the board.
void GuessTheWordController::ForceChangeWord() { Initialize(true, false).Forget(); }

void GuessTheWordController::Back() {
  // A back key as another screen opens over the game is refused, as the navigator would refuse it.
  if (ServiceLocator::Navigator()->IsNavigating()) return;
  // The hub is where the game is left for, and its own Back leads on from there: the game stays out
  // of the history, or a game entered with no hub below it would be the hub's Back, for ever.
  ServiceLocator::Navigator()
      ->Open(kMetagamesPanel, navigation::NavigationArgs{.dontTrackHistory = true})
      .Forget();
}

Promise<> GuessTheWordController::GetNewWord(Optional<WordGameData> wd, bool force,
                                             bool wasPurchased,
                                             Optional<data::TransactionResult> transactionResult) {
  // A call made while another fetch is running completes at once as a success, without asking the
  // server. Its caller can't tell the two apart, and must not take success to mean a second word.
  if (_isNewWordInProgress) return Promise<>::Fulfilled();
  return Promise<>(RunGetNewWord(std::move(wd), force, wasPurchased, std::move(transactionResult)));
}

// Lets a failed request throw to the caller; RunInitialize and RunNewGame both wrap it in Settled.
// The guard frees the back key and the flag in that case too.
Task<> GuessTheWordController::RunGetNewWord(Optional<WordGameData> wd, bool force,
                                             bool wasPurchased,
                                             Optional<data::TransactionResult> transactionResult) {
  _isNewWordInProgress = true;
  SetBackKeyEnabled(false);
  _wordSetUp = false;
  ++_startsUnderWay;
  const ScopeGuard finally([this] {
    _isNewWordInProgress = false;
    SetBackKeyEnabled(true);
    --_startsUnderWay;
  });
  const auto answer = co_await minigames::GetNewWord(force);
  const WordGameData& next = answer.status;
  if (const auto analytics = ServiceLocator::Analytics()) {
    // This has to come before Setup: CalcStats reads the letters and states on the board as well
    // as the old record, and Setup fills the board with the next word.
    if (force && wd) {
      const Stats stats = CalcStats(*wd);
      analytics->SendEvent_PuzzlegameChangeword(next.word.id, wd->word.id, stats.consonants,
                                                stats.vowels, stats.hidden, stats.total);
    }
    // Stays empty unless a purchase paid for the word, so a start paid by a token carries no
    // transaction.
    Optional<data::UserTransactionKorvex> transaction;
    if (transactionResult) transaction = data::UserTransactionKorvex(*transactionResult);
    analytics->SendEvent_PuzzlegameStartgame(next.word.id, {}, transaction);
  }
  (void)wasPurchased;
  // Awaited, so the back key stays held and further fetches are turned away until the board shows
  // the word.
  co_await Setup(next);
}

Promise<> GuessTheWordController::Setup(WordGameData wd) {
  return Promise<>(RunSetup(std::move(wd)));
}

Task<> GuessTheWordController::RunSetup(WordGameData wd) {
  // The keyboard shows as "Playing" begins: its played letters are off from its first frame, and
  // no key plays before the board shows the word.
  _wordSetUp = false;
  ++_startsUnderWay;
  const ScopeGuard setUp([this] { --_startsUnderWay; });
  if (keyboardController) {
    // The reset comes first, so that the letters switched off next are those of this word and not
    // a mix with the last one's.
    keyboardController->ResetPopsicles();
    SetKeyboardKeysEnabled(wd.selected, false);
  }
  SetBool("Playing", true);
  // The phrase is filled only after the animation, and the extras after the phrase.
  if (animator) co_await ui::AnimatorExtensions::WaitAnimation(animator, *_pt);
  co_await phraseController->Fill(wd.current, Popsicle::State::NONE);
  FillBoardExtras(wd);
  const auto config = Config();
  // With a resetCount of 3, a word changed 0, 1 or 2 times can still be changed, and at 3 the
  // option goes. Without a config it is off.
  SetBool("CanChange", config && wd.resetted < config->resetCount);
  // Last on purpose: if any step above throws, the word stays unplayable.
  _wordSetUp = true;
}

void GuessTheWordController::FillBoardExtras(const WordGameData& wd) {
  if (jackpotController) jackpotController->Fill(wd.Prize(), wd.availableAttempts);
  if (hintText) hintText->SetText(wd.word.definition);
}

// Shows a word without making it playable: neither the keyboard, the "Playing" state nor
// _wordSetUp is touched.
Promise<> GuessTheWordController::FillGameData(WordGameData wd) {
  return phraseController->Fill(wd.current, Popsicle::State::NONE).Then(this, [this, wd] {
    FillBoardExtras(wd);
  });
}

// New words and letter packs

void GuessTheWordController::NewGame() {
  // A second tap while the first is paying or asking would pay twice.
  if (_isPurchaseInProgress || _isNewWordInProgress) return;
  RunNewGame().Forget();
}

// Spends a token if the player has one, otherwise buys a word and then fetches it. The popup
// closes before the fetch in both cases, so a failed fetch is told by a toast.
Task<> GuessTheWordController::RunNewGame() {
  _isPurchaseInProgress = true;
  const ScopeGuard idle([this] { _isPurchaseInProgress = false; });
  const auto closePopup = [this] {
    ServiceLocator::Navigator()->BackFrom(newGamePopup).Forget();
    OnNewGame.Raise();
  };
  const auto reportFailure = [](const Outcome<>& outcome) {
    // The purchase's token is the player's: the next try spends it.
    if (!outcome) {
      ServiceLocator::Log()->Warning("{0}The new word failed: {1}", kLog,
                                     outcome.Error() ? outcome.Error()->what() : "");
      kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE...");
    }
  };
  // Nothing here takes the token off the balance, and no purchase is made.
  if (Balance(kToken) > 0) {
    closePopup();
    reportFailure(co_await Settled(GetNewWord({}, false, false, {})));
    co_return;
  }
  const auto config = Config();
  if (!config) co_return;
  const auto purchasing = store::Purchasing();
  // The catalogue is awaited first because the lookup below reads from the cache.
  co_await purchasing->GetActivePurchasables({}, false, "24h");
  const auto purchasable = purchasing->GetPurchasableCached(config->purchasing.newWord);
  if (!purchasable) co_return;
  // Has no owner and copies the popup's name, so it can still run if this controller is gone by
  // the time the player comes back from the not-enough popup.
  const auto reopen = Action<>(
      kNoOwner, [popup = newGamePopup] { ServiceLocator::Navigator()->Open(popup).Forget(); });
  for (const auto& cost : purchasable->costs) {
    // Checked before buying, cost by cost: a price of 50 stops a balance of 49 and lets 50
    // through. The first cost that falls short ends the attempt.
    if (Balance(cost.id) < cost.amount) {
      co_await monetization::OpenNotEnoughPopup(data::CurrencyType::Tokens, reopen);
      co_return;
    }
  }
  const auto bought = co_await purchasing->PurchasingService::Purchase(*purchasable, "", 1);
  // A purchase that comes back unsuccessful leads to the same popup as a short balance. The
  // new-word popup is closed only further down, after a success.
  if (!bought.transactionResult.success) {
    co_await monetization::OpenNotEnoughPopup(data::CurrencyType::Tokens, reopen);
    co_return;
  }
  closePopup();
  reportFailure(co_await Settled(GetNewWord({}, false, true, bought.transactionResult)));
}

void GuessTheWordController::PurchaseLetter(const std::string& vgood) {
  // The flag is shared with NewGame, so a letter pack and a new word can't be bought at the same
  // time.
  if (_isPurchaseInProgress) return;
  RunPurchaseLetter(vgood).Forget();
}

Task<> GuessTheWordController::RunPurchaseLetter(std::string vgood) {
  _isPurchaseInProgress = true;
  const ScopeGuard idle([this] { _isPurchaseInProgress = false; });
  const auto purchasing = store::Purchasing();
  co_await purchasing->GetActivePurchasables({}, false, "24h");
  const auto purchasable = purchasing->GetPurchasableCached(vgood);
  if (!purchasable) co_return;
  for (const auto& cost : purchasable->costs) {
    if (Balance(cost.id) < cost.amount) {
      co_await monetization::OpenNotEnoughPopup(data::CurrencyType::Tokens,
                                                Action<>(kNoOwner, [popup = newGamePopup] {
                                                  ServiceLocator::Navigator()->Open(popup).Forget();
                                                }));
      co_return;
    }
  }
  const auto bought = co_await purchasing->PurchasingService::Purchase(*purchasable, "", 1);
  if (!bought.transactionResult.success) {
    co_await monetization::OpenNotEnoughPopup(data::CurrencyType::Tokens, {});
    co_return;
  }
  // The offer closes, if it still stands: one closed as the purchase went closes nothing else.
  for (const auto& offer : {vowelPopup, consonantPopup}) {
    ServiceLocator::Navigator()->BackFrom(offer).Forget();
  }
  if (const auto analytics = ServiceLocator::Analytics()) {
    // Only the prefix is rewritten: an id of "guessTheWord_vowelPack" followed by 3 is sent as
    // "vowelsPack_3", and an id without that prefix goes as it is.
    analytics->SendEvent_VirtualgoodGet(Replace(vgood, "guessTheWord_vowelPack", "vowelsPack_"),
                                        "WordGame", 1, {},
                                        data::UserTransactionKorvex(bought.transactionResult));
  }
}

// Letters and solutions

void GuessTheWordController::OnKeyPressed(const std::string& key) {
  // While a solution is being typed, a key only fills a cell and is not sent; the text goes to the
  // server through ConfirmSolution. Otherwise the key is a letter guess.
  if (phraseController && phraseController->IsTyping()) {
    phraseController->TypeChar(key);
  } else {
    GuessChar(key);
  }
}

void GuessTheWordController::GuessChar(const std::string& ch) {
  if (!KeysLive()) return;
  const bool vowel = IsVowel(ch);
  // Vowels and consonants have separate balances, and an empty one opens its own offer. This comes
  // before the test for calls under way, so the offer can open while an earlier letter is still
  // waiting.
  if (Balance(vowel ? kVowel : kConsonant) < 1) {
    ServiceLocator::Navigator()->Open(vowel ? vowelPopup : consonantPopup).Forget();
    return;
  }
  // One call at a time: a letter would cancel the answer on its way, which the server may play.
  if (_isSendLetterInProgress || _isSolutionInProgress) return;
  RunGuessChar(ch).Forget();
}

Task<> GuessTheWordController::RunGuessChar(std::string ch) {
  _isSendLetterInProgress = true;
  const double start = Now();
  SetTrigger("GuessChar");
  SetBool("Waiting", true);
  if (popsicleWaitingHelper) popsicleWaitingHelper->SetLetter(ch);
  // Currency animations are held back so that a gain doesn't show before the letter's result does.
  store::HoldCurrencyAnimations(true);
  const auto source = NewSource();
  SetBackKeyEnabled(false);
  // Runs after the flips and, for a finished word, after the whole ending, so no other letter is
  // accepted until the board has settled.
  const ScopeGuard finally([this, source] {
    SetBool("Waiting", false);
    store::HoldCurrencyAnimations(false);
    Clear(source);
    _isSendLetterInProgress = false;
    SetBackKeyEnabled(true);
  });
  const auto answer = co_await Settled(Bounded(WordGameSendLetter(ch), source));
  if (!answer) {
    HandleFailure(answer.Error());
    LeaveBehindTheServer().Forget();
    co_return;
  }
  const double waited = Now() - start;
  // Keeps a quick answer from cutting the waiting animation short: with a minimum of 1 and an
  // answer after 0.3, it waits another 0.7. A slower answer adds nothing.
  if (waited < minWaitForLetter) co_await Delay(minWaitForLetter - waited);
  const WordGameData& state = answer.Value().status;
  // Turned off before the result's trigger; the guard's own reset serves the early exits.
  SetBool("Waiting", false);
  // The server decides: the positions it lists are where the letter was found, and an empty list
  // means a wrong letter.
  const bool correct = !state.lastFoundedChars.IsEmpty();
  Promise<> shown;
  if (correct) {
    SetTrigger("Correct");
    List<std::function<Promise<>()>> flips;
    // Split into code points because the positions count characters, not bytes: an "È" is two
    // bytes in UTF-8 but a single cell.
    const std::u32string display = ToCodePoints(state.display);
    for (const int i : state.lastFoundedChars) {
      // The cell takes the character of the server's display text; a position outside that text
      // falls back to the letter that was tapped.
      const std::string letter =
          i >= 0 && i < static_cast<int>(display.size()) ? ToUtf8(display[i]) : ch;
      flips.Add([this, i, letter] {
        return phraseController->SetLetterAndState(i, letter, Popsicle::State::CORRECT, true);
      });
    }
    shown = Promise<>::All(CascadePromises(flips, flipPopsicleOffset));
  } else {
    SetTrigger("Incorrect");
    shown = jackpotController
                ? jackpotController->AnimateJackpot(static_cast<int>(state.currentPrize.value),
                                                    state.availableAttempts)
                : Promise<>::Fulfilled();
  }
  const auto raise = [this, correct, ch] {
    (correct ? OnLetterCorrect : OnLetterIncorrect).Raise(ch);
  };
  if (animator) {
    // The event waits for the animator to be back in "Playing", but this coroutine doesn't wait
    // for the event. Without an animator it is raised at once.
    ui::AnimatorExtensions::WaitAnimation(animator, *this, "Playing").Then(this, raise).Forget();
  } else {
    raise();
  }
  SetKeyboardKeysEnabled(state.selected, false);
  co_await shown;
  // A letter can end the word too, won or lost; the ending is the same one that a solution uses.
  if (state.complete) co_await SetCompletedStatus({}, answer.Value());
}

void GuessTheWordController::ConfirmSolution() {
  // A second tap would send again and cancel the first; so would an answer sent as a letter is on
  // its way, which the server may play all the same.
  if (_isSolutionInProgress || _isSendLetterInProgress || !KeysLive()) return;
  RunConfirmSolution().Forget();
}

Task<> GuessTheWordController::RunConfirmSolution() {
  _isSolutionInProgress = true;
  SetBool("Waiting", true);
  const double start = Now();
  store::HoldCurrencyAnimations(true);
  const auto source = NewSource();
  const ScopeGuard finally([this, source] {
    SetBool("Waiting", false);
    store::HoldCurrencyAnimations(false);
    Clear(source);
    _isSolutionInProgress = false;
  });
  const auto answer = co_await Settled(
      Bounded(WordGameSendSolution(phraseController->CurrentPhraseText()), source));
  if (!answer) {
    HandleFailure(answer.Error());
    LeaveBehindTheServer().Forget();
    co_return;
  }
  const double waited = Now() - start;
  if (waited < minWaitForLetter) co_await Delay(minWaitForLetter - waited);
  SetBool("Waiting", false);
  const WordGameData& state = answer.Value().status;
  if (!state.complete) {
    // A wrong answer with attempts left keeps the word in play: its wrong letters show, then
    // clear for the next try.
    co_await ShowWrongAttempt(state);
    co_return;
  }
  co_await SetCompletedStatus(answer.Value(), {});
}

Task<> GuessTheWordController::ShowWrongAttempt(WordGameData state) {
  if (jackpotController) {
    jackpotController
        ->AnimateJackpot(static_cast<int>(state.currentPrize.value), state.availableAttempts)
        .Forget();
  }
  OnSolutionIncorrect.Raise(phraseController->CurrentPhraseText());
  SetTrigger("Incorrect");
  const std::u32string current = ToCodePoints(state.current);
  List<int> typed;
  for (int i = 0; i < phraseController->Count() && i < static_cast<int>(current.size()); ++i) {
    if (current[i] == U'?' && phraseController->GetState(i) == Popsicle::State::NEUTRAL) {
      typed.Add(i);
    }
  }
  List<std::function<Promise<>()>> wrong;
  for (const int i : typed) {
    wrong.Add(
        [this, i] { return phraseController->SetState(i, Popsicle::State::INCORRECT, true); });
  }
  co_await Promise<>::All(CascadePromises(wrong, flipPopsicleOffset));
  // Leaves the wrong letters in view for a moment before they are cleared.
  co_await Delay(0.8);
  List<std::function<Promise<>()>> cleared;
  for (const int i : typed) {
    cleared.Add([this, i] {
      return phraseController->SetLetterAndState(i, "?", Popsicle::State::NEUTRAL, true);
    });
  }
  co_await Promise<>::All(CascadePromises(cleared, flipPopsicleOffset / 2));
  // Typing mode is left and entered again once the cells are back to "?", so that it starts over
  // on the cleared board.
  if (phraseController->IsTyping()) {
    phraseController->SetTypingModeEnabled(false);
    phraseController->SetTypingModeEnabled(true);
  }
}

Promise<> GuessTheWordController::SetCompletedStatus(
    Optional<WordGameSendSolution_Response> wdSendSolution,
    Optional<WordGameSendChar_Response> wdSendChar) {
  // Expects one of the two answers; if both are given the solution's counts, and with neither
  // there is nothing to show.
  if (wdSendSolution) {
    return Promise<>(
        RunSetCompletedStatus(wdSendSolution->status, wdSendSolution->userTransaction));
  }
  if (wdSendChar)
    return Promise<>(RunSetCompletedStatus(wdSendChar->status, wdSendChar->userTransaction));
  return Promise<>::Fulfilled();
}

Task<> GuessTheWordController::RunSetCompletedStatus(WordGameData state,
                                                     data::InventoryDelta delta) {
  _wordSetUp = false;  // the word is over
  // Releases the animations even if a step below throws; on the normal path they are released
  // earlier, once the popup is open.
  const ScopeGuard release([] { store::HoldCurrencyAnimations(false); });
  SetBool("Playing", false);
  if (jackpotController) {
    jackpotController
        ->AnimateJackpot(static_cast<int>(state.currentPrize.value), state.availableAttempts)
        .Forget();
  }
  // Taken before the flips below, because hidden letters are counted by their NEUTRAL state, which
  // the flips replace.
  const Stats stats = CalcStats(state);
  const auto analytics = ServiceLocator::Analytics();
  const data::UserTransactionKorvex gained(delta);
  // A lost word reports 0 coins whatever the delta says, but still reports its tokens. Negative
  // amounts are raised to 0.
  OnWordEnded.Raise(
      WordGameOutcome{.solved = state.solved,
                      .coins = state.solved ? std::max<int64_t>(0, gained.Coins()) : 0,
                      .tokens = std::max<int64_t>(0, gained.Tokens())});
  if (state.solved) {
    OnSolutionCorrect.Raise(state.current);
    SetTrigger("Win");
  } else {
    OnSolutionIncorrect.Raise(phraseController->CurrentPhraseText());
    SetTrigger("Lose");
  }
  if (analytics) {
    analytics->SendEvent_PuzzlegameEndgame(
        state.word.id,
        state.solved ? analytics::PuzzlegameEndgame_Outcome::succeeded
                     : analytics::PuzzlegameEndgame_Outcome::failed,
        state.word.difficulty, stats.consonants, stats.vowels, stats.hidden, stats.total, delta);
  }
  const std::u32string current = ToCodePoints(state.current);
  const std::u32string display = ToCodePoints(state.display);
  const auto at = [](const std::u32string& text, int i) {
    // Past the end of a text this gives a null character, so a cell beyond a shorter text matches
    // no letter instead of reading out of bounds.
    return i < static_cast<int>(text.size()) ? text[i] : U'\0';
  };
  List<std::function<Promise<>()>> flips;
  List<int> wrong;
  for (int i = 0; i < phraseController->Count(); ++i) {
    const char32_t shown = phraseController->CurrentPhrase()[i];
    if (shown == U' ') continue;
    // A cell is right if it matches either text. With display "CASA" and "CANA" on the board,
    // cells 0, 1 and 3 turn CORRECT and cell 2 goes to the wrong ones. A "?" that is also "?" in
    // the current text counts as a match and goes straight to its display letter.
    if (shown == at(current, i) || shown == at(display, i)) {
      const std::string letter = ToUtf8(at(display, i));
      flips.Add([this, i, letter] {
        return phraseController->SetLetterAndState(i, letter, Popsicle::State::CORRECT, true);
      });
    } else {
      wrong.Add(i);
      flips.Add(
          [this, i] { return phraseController->SetState(i, Popsicle::State::INCORRECT, true); });
    }
  }
  store::HoldCurrencyAnimations(true);
  co_await Promise<>::All(CascadePromises(flips, flipPopsicleOffset));
  if (animator) co_await ui::AnimatorExtensions::WaitAnimation(animator, *this, "Idle");
  // On a loss, the cells just marked wrong flip a second time to the true letters, so the player
  // sees the mistake and then the answer.
  if (!state.solved && !wrong.IsEmpty()) {
    List<std::function<Promise<>()>> corrections;
    for (const int i : wrong) {
      const std::string letter = ToUtf8(at(display, i));
      corrections.Add([this, i, letter] {
        return phraseController->SetLetterAndState(i, letter, Popsicle::State::CORRECT, true);
      });
    }
    co_await Promise<>::All(CascadePromises(corrections, flipPopsicleOffset));
  }
  if (state.solved && jackpotController) co_await jackpotController->ScaleBig(true);
  co_await ServiceLocator::Navigator()->Open(newGamePopup);
  // Released here and not left to the guard, since the prize's two seconds at full size would hold
  // the gains back longer.
  store::HoldCurrencyAnimations(false);
  if (state.solved && jackpotController) {
    co_await Delay(2.0);
    co_await jackpotController->ScaleBig(false);
  }
}

void GuessTheWordController::SetKeyboardKeysEnabled(const List<std::string>& chars,
                                                    bool isEnabled) {
  if (!keyboardController) return;
  for (const auto& letter : chars) {
    // The try sits inside the loop, so a letter with no key on this keyboard is logged and the
    // rest are still switched.
    try {
      keyboardController->SetActivePopsicle(letter, isEnabled);
    } catch (const KeyNotFoundError&) {
      ServiceLocator::Log()->Warning("{0}No key for the letter {1}", kLog, letter);
    }
  }
}

// Mixes two sources: played letters come from the record, while hidden and total come from the
// board, so the result depends on when it is called.
GuessTheWordController::Stats GuessTheWordController::CalcStats(const WordGameData& wd) const {
  Stats stats;
  for (const auto& letter : wd.selected) {
    if (!IsVowel(letter.substr(0, 1))) ++stats.consonants;
  }
  // Whatever isn't a consonant counts as a vowel: A, R and S played give 2 consonants and 1 vowel.
  stats.vowels = static_cast<int>(wd.selected.Count()) - stats.consonants;
  const auto& phrase = phraseController->CurrentPhrase();
  for (int i = 0; i < static_cast<int>(phrase.size()); ++i) {
    const char32_t c = phrase[i];
    if (c != U' ' && (c == U'?' || !IsPunctuation(c))) ++stats.total;
    // Counted by state and not by character, so a letter typed but not yet judged still counts as
    // hidden while its cell is NEUTRAL.
    if (phraseController->GetState(i) == Popsicle::State::NEUTRAL) ++stats.hidden;
  }
  return stats;
}

List<Promise<>> GuessTheWordController::CascadePromises(
    const List<std::function<Promise<>()>>& sources, float offset) {
  List<Promise<>> started;
  for (int k = 0; k < sources.Count(); ++k) {
    // Copied, and captured by value below, so a delayed start doesn't depend on the caller's list
    // still being there.
    const auto source = sources[k];
    started.Add(k == 0 ? source()
                       : _pt->WaitFor(k * offset).Then(this, [source] { return source(); }));
  }
  return started;
}

}  // namespace tresk::minigames
