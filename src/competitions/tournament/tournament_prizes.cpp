/*
 * Draws the tournament's strip and popups from the status inside a TournamentContext, and turns
 * taps into calls on the TournamentController. A Fill unpacks the context, shows or hides the
 * prepared nodes and refreshes prices; a tap starts a coroutine that waits for the controller,
 * reports a failure and, in most popups, closes the panel. The pass and redeem popups also
 * subscribe to the controller's data changes while they are enabled, so they can redraw in place.
 * TournamentAuthority stands apart: on entry to the home panel it may open the intro or the free
 * match popup, and remembers per user and event that it has done so.
 */
#include "competitions/tournament/tournament_prizes.h"

#include "competitions/tournament/tournament_controller.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "navigation/suppliers.h"
#include "platform/base/format.h"
#include "platform/base/scope_guard.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "platform/engine/tween/tweens.h"
#include "store/catalogue/price_labels.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/kit/labels.h"
#include "ui/time/app_clock.h"
#include "ui/time/timer_controller.h"

namespace tresk::competitions {
namespace {

constexpr float kSnapSeconds = 0.3f;

// The general failure message. Where the store may already have explained a refusal, callers ask
// StoreHasTold first, so that the player is not told twice.
void ConnectionError() { kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE..."); }

// Looked up anew at each use instead of being kept, and null when the service is absent, so each
// caller has to test it. The pointer carries no ownership.
TournamentController* Controller() {
  const auto controller = ServiceLocator::TournamentController();
  return controller ? &*controller : nullptr;
}

// A context of another type and one without a status both give null, so a caller that gets a
// result may dereference status without a further test.
Ref<TournamentContext> TournamentOf(const Ref<navigation::IPanelContext>& context) {
  const auto tournament = context.As<TournamentContext>();
  return tournament && tournament->status ? tournament : nullptr;
}

/// The elements already under the container, reused in order; those beyond `count` go.
template <class T>
List<Handle<T>> Elements(Node container, const Template& prefab, int count) {
  List<Handle<T>> elements;
  const List<Node> children = container.Children();
  for (int i = 0; i < children.Count(); ++i) {
    if (i >= count) {
      children[i].Destroy();
      continue;
    }
    // A child without the component is left in place but not counted, and a new element makes up
    // for it below. With a count of 3, five suitable children lose the last two, while a single
    // one gains two more; the result has 3 elements either way.
    if (const auto element = children[i].Get<T>()) elements.Add(element);
  }
  while (elements.Count() < count) elements.Add(Instantiate<T>(prefab, container, "Prize"));
  return elements;
}

// Puts the current user's id into the key, so that accounts sharing a device keep separate marks.
std::string OwnKey(std::string_view format) { return Format(format, navigation::CurrentUserId()); }

}  // namespace

// One prize of the strip.

void TournamentIntermediatePrizeFiller::FillPart(IntermediatePrizeUI& part,
                                                 const TournamentPrizes& prizes) {
  // A half without prizes keeps alreadyFilled false, so a later fill that does bring prizes can
  // still draw them.
  if (prizes.IsEmpty()) return;
  if (part.quantity) part.quantity->SetText(ToText(prizes[0]->Quantity()));
  // The quantity above is rewritten at each fill, but the tiles are built only once. An element
  // that is reused for a different prize therefore keeps its first tiles.
  if (part.alreadyFilled || !part.filler) return;
  // Set before the call, because the fill runs on unattended: a second Fill arriving meanwhile
  // must not start another.
  part.alreadyFilled = true;
  part.filler->Fill(prizes, {}, true, {}, true).Forget();
}

void TournamentIntermediatePrizeFiller::Fill(const TournamentIntermediatePrize& intermediatePrize,
                                             const TournamentIntermediatePrize* previousPrize,
                                             bool iapRedeemed, int intermediatePrizeWon,
                                             TournamentController& controller) {
  // Kept for the redeem buttons, whose actions carry no arguments. The victory threshold is what
  // tells the controller which prize is meant.
  controller_ = controller;
  minVictories_ = intermediatePrize.MinVictories();
  const int won = intermediatePrizeWon;
  const int min = intermediatePrize.MinVictories();
  FillPart(prizeFree, intermediatePrize.PrizesFree());
  FillPart(prizeIAP, intermediatePrize.PrizesIAP());

  const bool freeRedeemed = intermediatePrize.RedeemedFree();
  // One of the three shows. At a threshold of 5, 4 wins give the lock and 5 give the button; once
  // redeemed, the check stays whatever the wins.
  Show(prizeFree.locked, !freeRedeemed && won < min);
  Show(prizeFree.unlocked, freeRedeemed);
  Show(prizeFree.redeemButton, !freeRedeemed && won >= min);

  const bool paidRedeemed = intermediatePrize.RedeemedIAP();
  // Without the pass the paid half is locked however many wins there are. With it, the same three
  // states follow as on the free side.
  Show(prizeIAP.locked, !iapRedeemed || (!paidRedeemed && won < min));
  Show(prizeIAP.unlocked, iapRedeemed && paidRedeemed);
  Show(prizeIAP.redeemButton, iapRedeemed && !paidRedeemed && won >= min);

  // Progress is counted from the previous prize, or from 0 for the first. With thresholds 3 and 7
  // and 5 wins, span is 4, missing is 2 and the card reads 2/4. With 2 wins, missing is 5, not
  // below span, so it reads 0/4; with 9 it is negative and reads 4/4.
  const int span = min - (previousPrize ? previousPrize->MinVictories() : 0);
  const int missing = min - won;
  if (slider) slider->SetRange(0, static_cast<float>(span));
  Show(thresholdLocked, missing >= 1);
  Show(thresholdUnlocked, missing < 1);
  int reached = 0;
  if (missing < 1) {
    reached = span;
  } else if (missing < span) {
    reached = span - missing;
  }
  if (thresholdInfo) thresholdInfo->SetText(Format("{0}/{1}", reached, span));
  // Written without notifying, since this is a display update and not a move of the slider by the
  // player.
  if (slider) slider->SetValueWithoutNotify(static_cast<float>(reached));
}

// Button actions return nothing, so the coroutine is started and left to run; Redeem deals with a
// failed result itself.
void TournamentIntermediatePrizeFiller::RedeemFree() { Redeem(false).Forget(); }
void TournamentIntermediatePrizeFiller::RedeemIAP() { Redeem(true).Forget(); }

Task<> TournamentIntermediatePrizeFiller::Redeem(bool paid) {
  // There is no controller until the first Fill, and without one there is nothing to redeem from.
  if (!controller_) co_return;
  const auto redeemed =
      co_await Settled(paid ? controller_->RedeemIntermediatePrizeIAP(minVictories_)
                            : controller_->RedeemIntermediatePrizeFree(minVictories_));
  if (!redeemed) co_return ConnectionError();
  // Only the gain animation starts here. The lock, the check and the button keep their state until
  // the next Fill.
  RedeemPrizeUI(redeemed.Value());
}

void TournamentIntermediatePrizeFiller::RedeemPrizeUI(const TournamentPrizes& prizes) {
  // The food truck's ingredients among the prizes fly as one gain from this element, where a
  // counter of them stands.
  const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
  if (!gains) return;
  List<std::string> ingredients;
  for (const auto& prize : prizes) {
    if (!prize || prize->Type() != "FoodTruckIngredient") continue;
    // The id is read from the prize's JSON form, as the loop sees only the general prize type. A
    // missing id becomes an empty string and still takes a place in the list.
    ingredients.Add(ToJsonValue(*prize)["ingredientId"].StringOr(""));
  }
  // Prizes of other kinds start no animation here, so a redeem without ingredients ends at this
  // point.
  if (ingredients.IsEmpty()) return;
  gains->Enqueue({.currency = data::CurrencyType::FoodTruckIngredient,
                  .newValue = 1,
                  .source = GetNode(),
                  .resourceIds = std::move(ingredients),
                  .forceAnimation = true});
}

// The strip.

bool TournamentIntermediatePrizesFiller::allPrizesCollected(const TournamentStatus& status) {
  // Both sides of each prize must be redeemed: a single paid prize still untaken keeps the strip
  // in its unfinished form.
  return status.IntermediatePrizes().All([](const TournamentIntermediatePrize& prize) {
    return prize.RedeemedFree() && prize.RedeemedIAP();
  });
}

int TournamentIntermediatePrizesFiller::totalIapRedeemable(const TournamentStatus& status) {
  // Counts paid prizes that are reached but not taken, whether or not the pass is owned. With
  // thresholds 3, 5 and 8, 6 wins and nothing redeemed, the result is 2.
  const int won = status.IntermediatePrizesMatchWon();
  return status.IntermediatePrizes().Sum([&](const TournamentIntermediatePrize& prize) {
    return !prize.RedeemedIAP() && won >= prize.MinVictories() ? 1 : 0;
  });
}

void TournamentIntermediatePrizesFiller::Fill(const Ref<navigation::IPanelContext>& context,
                                              TournamentController& controller) {
  controller_ = controller;
  const auto tournament = TournamentOf(context);
  // Without a usable context the strip keeps what it last showed.
  if (!tournament) return;
  // Remembered so that the pass popup can be opened later with the same tournament.
  _currentContext = tournament;
  const auto& status = *tournament->status;
  const bool collected = allPrizesCollected(status);
  Show(prizeCompletedContainer, collected);
  Show(prizeNotCompletedContainer, !collected);
  // The cards, sliders and notification belong to the unfinished form, so none of them is updated
  // once everything has been collected.
  if (collected) return;

  const auto& prizes = status.IntermediatePrizes();
  const int won = status.IntermediatePrizesMatchWon();
  const auto elements =
      Elements<TournamentIntermediatePrizeFiller>(containerPrizes, prefab, prizes.Count());
  bool paidWaiting = false;
  int firstLocked = -1, firstRedeemable = -1;
  for (int i = 0; i < prizes.Count() && i < elements.Count(); ++i) {
    const auto& prize = prizes[i];
    // The previous prize gives the card its starting point. The first card gets null and counts
    // from zero.
    elements[i]->Fill(prize, i > 0 ? &prizes[i - 1] : nullptr,
                      status.IntermediatePrizesIAPPurchased(), won, controller);
    // Does not ask whether the pass is owned: the mark also tells a player without it that paid
    // prizes are within reach.
    if (!prize.RedeemedIAP() && won >= prize.MinVictories()) paidWaiting = true;
    if (firstLocked < 0 && prize.MinVictories() > won) firstLocked = i;
    // Open means redeemable right now, so unlike the notification a paid prize counts only when
    // the pass is owned.
    const bool open = prize.MinVictories() <= won &&
                      (!prize.RedeemedFree() ||
                       (!prize.RedeemedIAP() && status.IntermediatePrizesIAPPurchased()));
    if (firstRedeemable < 0 && open) firstRedeemable = i;
  }
  Show(iapNotification, paidWaiting);
  if (wonSlider) {
    // The last prize's threshold is the end of the bar, which relies on the prizes being in rising
    // order. An empty list gets 1, so that the range does not shrink to nothing.
    wonSlider->SetRange(0,
                        prizes.IsEmpty() ? 1.0f : static_cast<float>(prizes.Last().MinVictories()));
    wonSlider->SetValueWithoutNotify(static_cast<float>(won));
  }
  if (iapAvailable) iapAvailable->SetText(ToText(totalIapRedeemable(status)));
  // Something to redeem takes precedence over the next goal. When neither exists, as when every
  // threshold is reached, the free prizes are taken and the pass is not owned, the strip stays
  // where it is.
  const int target = firstRedeemable >= 0 ? firstRedeemable : firstLocked;
  if (target >= 0 && !prizes.IsEmpty()) {
    // The index becomes a fraction of the scroll range: the third of five prizes gives 2/5 = 0.4.
    // Dividing by the count means the last one stops at 0.8 and not at 1.
    SnapTo(static_cast<float>(target) / static_cast<float>(prizes.Count()));
  }
}

void TournamentIntermediatePrizesFiller::SnapTo(float target) {
  if (!scrollRect) return;
  const float from = scrollRect->HorizontalNormalizedPosition();
  // The callback holds its own handle and tests it at each step, since the scroll rect may be gone
  // before the tween has run its course.
  tween::Value(from, target, kSnapSeconds, {*scrollRect, [scroll = scrollRect](float value) {
                                              if (scroll) scroll->SetNormalizedPosition(0, value);
                                            }});
}

void TournamentIntermediatePrizesFiller::OpenRedeemIapPopup() {
  // The popup draws from the context passed here; without one its Fill would return before drawing
  // any rows.
  ServiceLocator::Navigator()->Open(kTournamentRedeemIapPrizesPopup, _currentContext).Forget();
}

void TournamentIntermediatePrizesFiller::OpenResetPrizePopup() {
  // No context is passed: the reset popup reads only its price, and that comes from the
  // configuration.
  ServiceLocator::Navigator()->Open(kTournamentResetPrizePopup).Forget();
}

// The pass popup.

void TournamentIntermediateIAPPrizeFiller::Fill(const TournamentIntermediatePrize& prize,
                                                bool iapRedeemed, int intermediatePrizeWon) {
  // Three outcomes: a taken prize shows the check; one that is reached with the pass owned shows
  // no mark; any other shows the lock. At a threshold of 5 without the pass, 6 wins give the lock
  // alone and 3 add the not-reached caption.
  const bool reached = intermediatePrizeWon >= prize.MinVictories();
  if (prize.RedeemedIAP()) {
    Show(unlocked, true);
    Show(locked, false);
    Show(backLocked, false);
  } else if (reached && iapRedeemed) {
    Show(unlocked, false);
    Show(locked, false);
    Show(backLocked, false);
  } else {
    Show(unlocked, false);
    Show(locked, true);
    Show(backLocked, !reached);
  }
  // As on the strip's cards, the tiles are built once for each row while the marks above follow
  // every fill.
  if (alreadyFilled || !filler) return;
  alreadyFilled = true;
  filler->Fill(prize.PrizesIAP(), {}, true, {}, true).Forget();
}

void TournamentRedeemIapPrizesPopupFiller::OnEnable() {
  if (const auto controller = Controller()) {
    // Lets the open popup follow a change in the tournament's data. OnDisable takes the
    // subscription off again, so a hidden popup is not redrawn.
    controller->OnContextDataChange.Subscribe(this, &TournamentRedeemIapPrizesPopupFiller::Redraw);
  }
}

void TournamentRedeemIapPrizesPopupFiller::OnDisable() {
  if (const auto controller = Controller()) {
    controller->OnContextDataChange.Unsubscribe(this,
                                                &TournamentRedeemIapPrizesPopupFiller::Redraw);
  }
}

void TournamentRedeemIapPrizesPopupFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto tournament = TournamentOf(context);
  if (!tournament) return;
  const auto& status = *tournament->status;
  const bool owned = status.IntermediatePrizesIAPPurchased();
  Show(redeemButtonLabel, owned);
  if (skuPrice) {
    skuPrice->GetNode().SetActive(!owned);
    const auto config = TournamentController::Config();
    // The price is asked for only while there is something to sell, and only once the
    // configuration is there to name it.
    if (!owned && config) skuPrice->Refresh(config->intermediatePrizeIAP).Forget();
  }
  const auto& prizes = status.IntermediatePrizes();
  const auto elements =
      Elements<TournamentIntermediateIAPPrizeFiller>(containerPrizes, prefab, prizes.Count());
  for (int i = 0; i < prizes.Count() && i < elements.Count(); ++i) {
    elements[i]->Fill(prizes[i], owned, status.IntermediatePrizesMatchWon());
  }
  Show(redeemButton, !owned);
}

void TournamentRedeemIapPrizesPopupFiller::RedeemIap() { Buy().Forget(); }

Task<> TournamentRedeemIapPrizesPopupFiller::Buy() {
  // The taps kept while the popup comes in resume together once it is in: the first acts, and
  // another acts again only once that act has ended.
  if (std::exchange(actUnderWay_, true)) co_return;
  // Must come after the test above. Created earlier, it would also run for a refused tap and clear
  // the flag while the first purchase is still under way. From here on it releases the flag on
  // each way out.
  const ScopeGuard acted([this] { actUnderWay_ = false; });
  // A tap while the popup still comes in acts once it is in, so that its way back is not refused.
  if (!co_await navigation::WaitUntilIn()) co_return;
  // Fetched after the wait, not before, so that no pointer from an earlier moment is carried
  // across it.
  const auto controller = Controller();
  if (!controller) co_return;
  const auto bought = co_await Settled(controller->PurchaseIntermediatePrizeIap());
  if (!bought) {
    // A failed purchase leaves the popup open for another try; only a successful one reaches the
    // close below.
    if (!store::StoreHasTold(bought.Error())) ConnectionError();
    co_return;
  }
  co_await navigation::CloseItsPanel(*this);
}

// The reset popup.

void TournamentResetPrizePopupFiller::Fill(Ref<navigation::IPanelContext>) {
  // The context is ignored: the price of a reset is part of the configuration and does not depend
  // on the current standing.
  const auto config = TournamentController::Config();
  if (skuPrice && config) skuPrice->Refresh(config->intermediatePrizeReset).Forget();
}

void TournamentResetPrizePopupFiller::ResetButtonOnClick() { Reset().Forget(); }

Task<> TournamentResetPrizePopupFiller::Reset() {
  // The taps kept while the popup comes in resume together once it is in: the first acts, and
  // another acts again only once that act has ended.
  if (std::exchange(actUnderWay_, true)) co_return;
  const ScopeGuard acted([this] { actUnderWay_ = false; });
  // A tap while the popup still comes in acts once it is in, so that its way back is not refused.
  if (!co_await navigation::WaitUntilIn()) co_return;
  const auto controller = Controller();
  if (!controller) co_return;
  const auto reset = co_await Settled(controller->ResetIntemerdiatePrizesTournament());
  if (!reset && !store::StoreHasTold(reset.Error())) ConnectionError();
  // Unlike the pass popup, this one closes after a failure as well, once the message has been
  // dealt with.
  co_await navigation::CloseItsPanel(*this);
}

// The lost-last popup.

void TournamentLostLastFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto tournament = TournamentOf(context);
  const auto config = TournamentController::Config();
  // The standing and the limits it is compared with are both needed, so nothing is changed when
  // either is absent.
  if (!tournament || !config) return;
  const int won = tournament->status->Won();
  const bool canContinue = tournament->status->CanContinue();
  // Cleared on every fill, because Act later hands it to ContinueTournament and a value left from
  // an earlier defeat would choose the wrong currency.
  isPaid = false;
  // The order of the tests matters. With minMatchWon 2 and minMatchForIAP 5, and continuing
  // allowed, 6 wins lead to the hard price, 3 to the soft price and 1 to a forced restart.
  if (won >= config->minMatchForIAP && canContinue) {
    isPaid = true;
    Show(continueSoftArea, false);
    Show(skuPriceArea, true);
    if (skuPrice) skuPrice->Refresh(config->hardCostToContinue).Forget();
  } else if (won < config->minMatchWon || won >= config->minMatchForIAP || !canContinue) {
    if (labelTMP) {
      labelTMP->SetText(
          Localization::TextOr("Tournament_LostLast_ForceRestartLabel", "Sei stato eliminato"));
    }
    Show(continueGroup, false);
    Show(restartGroup, true);
    // Leaves before the shared ending, which would show the continue group again.
    return;
  } else {
    Show(skuPriceArea, false);
    Show(continueSoftArea, true);
    if (continueSoft) continueSoft->Refresh(config->softCostToContinue).Forget();
  }
  if (labelTMP) {
    labelTMP->SetText(
        Localization::TextOr("Tournament_LostLast_CanContinueLabel", "Sei stato eliminato"));
  }
  Show(restartGroup, false);
  Show(continueGroup, true);
}

// Both buttons go through one method and so share its flag: a tap on restart is dropped while a
// continue is still being handled, and the other way round.
void TournamentLostLastFiller::ContinueButtonOnClick() { Act(false).Forget(); }
void TournamentLostLastFiller::RestartButtonOnClick() { Act(true).Forget(); }

Task<> TournamentLostLastFiller::Act(bool restart) {
  // The taps kept while the popup comes in resume together once it is in: the first acts, and
  // another acts again only once that act has ended.
  if (std::exchange(actUnderWay_, true)) co_return;
  const ScopeGuard acted([this] { actUnderWay_ = false; });
  // A tap while the popup still comes in acts once it is in, so that its way back is not refused.
  if (!co_await navigation::WaitUntilIn()) co_return;
  const auto controller = Controller();
  if (!controller) co_return;
  // isPaid is read only here, after the wait, so a Fill that ran in the meantime is taken into
  // account.
  const auto done = co_await Settled(restart ? controller->RestartTournament()
                                             : controller->ContinueTournament(isPaid));
  // A continue that the store has refused and told of leaves the choice open under its popup.
  if (!done && store::StoreHasTold(done.Error())) co_return;
  // Any other failure gets the general message, and the popup then closes just as it does after a
  // success.
  if (!done) ConnectionError();
  co_await navigation::CloseItsPanel(*this);
}

// The redeem popup.

void TournamentRedeemFiller::OnEnable() {
  if (const auto controller = Controller()) {
    // The redeem button changes nothing on screen by itself, so the popup depends on this
    // subscription to follow what the redeem has changed.
    controller->OnContextDataChange.Subscribe(this, &TournamentRedeemFiller::Redraw);
  }
}

void TournamentRedeemFiller::OnDisable() {
  if (const auto controller = Controller()) {
    controller->OnContextDataChange.Unsubscribe(this, &TournamentRedeemFiller::Redraw);
  }
}

void TournamentRedeemFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto tournament = TournamentOf(context);
  if (!tournament) {
    ServiceLocator::Log()->Error("NO CONTEXT");
    return;
  }
  // An empty icon name keeps the trophy picture that the popup was built with.
  if (trophy && !tournament->cupIcon.empty()) trophy->SetSprite(tournament->cupIcon);
  const auto& status = *tournament->status;
  // Tested first, so a prize still to be collected comes before the offer to restart if both
  // should hold.
  if (status.ReadyToRedeem()) {
    if (labelTMP) {
      labelTMP->SetText(
          Localization::TextOr("Tournament_RedeemPopup_RedeemLabel", "Ritira premio"));
    }
    Show(redeemArea, true);
    Show(restartArea, false);
  } else if (status.ReadyToRestart()) {
    if (labelTMP) {
      labelTMP->SetText(Localization::TextOr("Tournament_RedeemPopup_RestartLabel", "Ricomincia"));
    }
    Show(redeemArea, false);
    Show(restartArea, true);
  } else {
    // In any other state the label and both areas stay as they were.
    ServiceLocator::Log()->Error("Unrecognized state for Redeem filler");
  }
}

void TournamentRedeemFiller::RedeemButtonClick() {
  // Neither waits nor closes: the popup stays open, as the restart area is its next stage.
  if (const auto controller = Controller()) controller->RedeemPrize();
}

void TournamentRedeemFiller::RestartButtonOnClick() { Restart().Forget(); }

Task<> TournamentRedeemFiller::Restart() {
  // The taps kept while the popup comes in resume together once it is in: the first acts, and
  // another acts again only once that act has ended.
  if (std::exchange(actUnderWay_, true)) co_return;
  const ScopeGuard acted([this] { actUnderWay_ = false; });
  // A tap while the popup still comes in acts once it is in, so that its way back is not refused.
  if (!co_await navigation::WaitUntilIn()) co_return;
  const auto controller = Controller();
  if (!controller) co_return;
  // The popup is on its way out: the fresh run that the restart brings is not its to draw.
  controller->OnContextDataChange.Unsubscribe(this, &TournamentRedeemFiller::Redraw);
  if (!co_await Settled(controller->RestartTournament())) ConnectionError();
  // Closes after a failure too, since by now the popup no longer follows the tournament's data.
  co_await navigation::CloseItsPanel(*this);
}

// The about-to-end popup.

void TournamentAboutToEndPopupFiller::Fill(Ref<navigation::IPanelContext>) {
  // Kept as a pattern with its placeholder, because WriteLabel puts the remaining time into it
  // again at each tick.
  labelText = Localization::TextOr(
      "Tournament_AboutToEnd_Label",
      "Il torneo terminerà tra {0}. Una volta terminato non sarà più giocabile.");
  const auto controller = Controller();
  if (!timerEnd || !controller || !controller->CurrentEvent) return;
  // The end of the event is converted to universal time before the countdown gets it, so the
  // device's time zone does not shift it.
  timerEnd->Initialize(controller->CurrentEvent->ActiveWindow().End().ToUniversalTime(), {}, true);
  timerEnd->StartTimer();
  // Fill may run more than once on the same popup; removing the old handler first keeps a single
  // one writing the label.
  timerEnd->OnSecondChanged.Unsubscribe(this);
  timerEnd->OnSecondChanged.Subscribe(this, [this](const auto&) { WriteLabel(); });
  // Written at once, so that the label is not blank until the first tick.
  WriteLabel();
}

void TournamentAboutToEndPopupFiller::WriteLabel() {
  if (labelTextComponent && timerEnd) {
    labelTextComponent->SetText(Format(Culture::Current(), labelText, timerEnd->TimerText()));
  }
}

void TournamentAboutToEndPopupFiller::ContinueButtonOnClick() {
  // A countdown that has stopped means the tournament is over, and no match is approved. Without a
  // timer the end cannot be seen here, so the approval goes ahead.
  const bool over = timerEnd && !timerEnd->IsExecuting;
  if (const auto controller = Controller(); controller && !over) {
    controller->ApproveStartMatchmaking();
  }
  // Goes back in either case; the approval, if there is one, has been given before that.
  ServiceLocator::Navigator()->Back().Forget();
}

void TournamentAboutToEndPopupFiller::TournamentEnded() { Close().Forget(); }

Task<> TournamentAboutToEndPopupFiller::Close() {
  // Its match can no longer be played: the popup goes, once what the end opens has opened, and the
  // screen beneath has stopped play.
  co_await ServiceLocator::Navigator()->WaitUntilUnlocked();
  co_await navigation::CloseItsPanel(*this);
}

// The tutorial.

void TournamentTutorialFiller::FIll(const Ref<navigation::IPanelContext>& context) {
  // Read without TournamentOf, since the cup's icon is all that is needed and the status may be
  // absent.
  const auto tournament = context.As<TournamentContext>();
  if (tournament && cupImage && !tournament->cupIcon.empty()) {
    cupImage->SetSprite(tournament->cupIcon);
  }
}

// The authority.

void TournamentAuthority::OnEnable() {
  Authority::OnEnable();
  if (const auto navigator = ServiceLocator::Navigator()) {
    // The registration is kept in panel_ so that OnDisable can cancel it; the callback uses this
    // object and must not outlive its enabled time.
    panel_ = navigator->AddPanelTransitionEvent(kTournamentPanel,
                                                navigation::TransitionType::END_TRANSITION_TO,
                                                {this, [this] { HandleTransitionEventHandler(); }});
  }
}

void TournamentAuthority::OnDisable() {
  // Cancelled before the base class is disabled, the reverse of the order in OnEnable.
  panel_.Cancel();
  Authority::OnDisable();
}

void TournamentAuthority::HandleTransitionEventHandler() {
  const auto controller = Controller();
  if (controller && controller->CurrentEvent) {
    // Reaching the tournament panel by any route counts as having seen the intro: this is the same
    // mark that Execute checks, so the popup does not open for this event afterwards.
    SelectablePrefs::SetString(OwnKey(TOURNAMENT_AUTHORITY_KEY), controller->EventId());
  }
}

navigation::AuthorityDirective TournamentAuthority::Execute(
    const navigation::EnterHomePanelEntryPoint&, navigation::AuthorityRunner&) {
  using navigation::AuthorityDirective;
  const auto controller = Controller();
  if (!controller || !controller->CurrentEvent) return AuthorityDirective::Continue;
  const std::string eventId = controller->EventId();
  const DateTime now = ui::AppClock()->UtcNow();
  // All four must hold for either popup: the two unlocks, visibility for this user, and an event
  // active at this moment.
  const bool gates = events::UnifiedSpecialEvent::SpecialEventsUnlocked() &&
                     events::UnifiedSpecialEvent::SpecialEventsHomeButtonUnlocked() &&
                     controller->IsVisibleForUser() &&
                     controller->CurrentEvent->IsActive(now, true);
  const auto navigator = ServiceLocator::Navigator();
  // The mark holds an event's id and not a plain yes, so a new event differs from it and brings
  // the intro back.
  if (gates && SelectablePrefs::GetString(OwnKey(TOURNAMENT_AUTHORITY_KEY), "") != eventId) {
    // Saved before the popup opens, so the intro is offered once for each event whatever becomes
    // of the opening.
    SelectablePrefs::SetString(OwnKey(TOURNAMENT_AUTHORITY_KEY), eventId);
    navigator->Open(kTournamentIntroPopup).Forget();
    return AuthorityDirective::Break;
  }
  const auto user = data::CurrentUser();
  // Without a user the count is 0, which rules out the free match popup below.
  const int count = user ? user->GetNotificationCount("Tournament", now) : 0;
  const std::string freeKey = OwnKey(TOURNAMENT_FREE_MATCH_AUTHORITY_KEY);
  // Reached only when the intro is not due, so one entry never opens both. With a notification
  // waiting, the first entry can bring the intro, the second the free match popup, and the third
  // neither.
  if (!gates || SelectablePrefs::GetString(freeKey, "") == eventId || count <= 0) {
    return AuthorityDirective::Continue;
  }
  // A separate key from the intro's, so that each popup has its own single showing per event.
  SelectablePrefs::SetString(freeKey, eventId);
  navigator->Open(kTournamentFreeMatchPopup).Forget();
  return AuthorityDirective::Break;
}

}  // namespace tresk::competitions
