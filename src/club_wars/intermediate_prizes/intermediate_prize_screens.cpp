/*
 * Shows a ladder of prizes that matches won unlock, with a free and a paid track on its rungs, and
 * lets the player redeem them. The drawer's FillLadder hands a context to one widget per rung; the
 * widget draws its locks, buttons and bar, and notes which animations are due since the last match
 * count. Those wait in the widget until the drawer is open, when Snap scrolls to the rung that
 * matters and plays them in turn. A tap on a redeem button goes to the handler in the context, and
 * the prizes it returns fly to their counters. Two functions at the end serve the paid track's
 * popup and the ladder's restart.
 */
#include "club_wars/intermediate_prizes/intermediate_prize_screens.h"

#include <algorithm>

#include "club_wars/medieval_war/medieval_war_records.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "food_truck/strips/ingredient_cell.h"
#include "food_truck/strips/ingredient_prizes.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "platform/engine/text/text.h"
#include "platform/engine/tween/tweens.h"
#include "store/catalogue/price_labels.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/kit/labels.h"
#include "ui/time/app_clock.h"

namespace tresk::club_wars {
namespace {

std::string Fraction(int a, int b) { return Format("{0}/{1}", a, b); }

/// Flies the ingredients and the bombs of a rung's prizes.
void AnimateWon(const PrizeList& prizes, Node source) {
  // Without the animations controller nothing flies; the prizes were granted before this is
  // called.
  const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
  if (!gains) return;
  List<std::string> ingredients;
  int64_t bombs = 0;
  for (const auto& prize : prizes) {
    // A prize of another type gives null from both casts and is passed over here.
    if (const auto* ingredient =
            dynamic_cast<const food_truck::FoodTruckIngredientPrize*>(&*prize)) {
      ingredients.Add(ingredient->IngredientId());
    }
    const auto* good = dynamic_cast<const data::VirtualGoodPrize*>(&*prize);
    // Bombs from several prizes are summed into one flight: prizes of 2 and 3 fly as 5.
    if (good && good->shortCode == "WarBomb") bombs += good->Quantity();
  }
  if (!ingredients.IsEmpty()) {
    gains->Enqueue({.currency = data::CurrencyType::FoodTruckIngredient,
                    .newValue = 1,
                    .source = source,
                    .resourceIds = ingredients,
                    .forceAnimation = true});
  }
  if (bombs <= 0) return;
  const auto user = data::CurrentUser();
  const auto config = CurrentMedievalWarConfig();
  // The balance is read after the redeem has succeeded, and the old value is worked back from it:
  // a balance of 7 with 3 bombs won counts from 4 up to 7.
  const int64_t balance =
      user ? user->GetCurrency(config ? config->virtualGoodCurrency : "warbomb") : 0;
  gains->Enqueue({.currency = data::CurrencyType::Bombs,
                  .oldValue = balance - bombs,
                  .newValue = balance,
                  .source = source,
                  .forceAnimation = true});
}

}  // namespace

// The widget listens to its buttons just while it is enabled.
void IntermediatePrizeFiller::OnEnable() { Listen(true); }
void IntermediatePrizeFiller::OnDisable() { Listen(false); }

// Unsubscribes first in both cases, so calling this with true twice, from OnEnable and again from
// Fill, leaves one subscription and one redeem per tap.
void IntermediatePrizeFiller::Listen(bool listen) {
  for (auto* part : {&prizeFree, &prizeIAP}) {
    // The buttons come from the context's balloons, so they can be missing until the first Fill.
    if (!part->redeemButton) continue;
    part->redeemButton->onClick.Unsubscribe(*this);
  }
  if (!listen) return;
  if (prizeFree.redeemButton)
    prizeFree.redeemButton->onClick.Subscribe(this, &IntermediatePrizeFiller::RedeemFree);
  if (prizeIAP.redeemButton)
    prizeIAP.redeemButton->onClick.Subscribe(this, &IntermediatePrizeFiller::RedeemIAP);
}

// Gives an empty handle before the first Fill, as does the getter below.
Handle<IntermediatePrizeCenterComponent> IntermediatePrizeFiller::GetCenterComponent() const {
  return context_ ? context_->Center : Handle<IntermediatePrizeCenterComponent>();
}

Handle<IntermediatePrizeBalloonComponent> IntermediatePrizeFiller::GetBalloonComponent() const {
  return context_ ? context_->Balloons : Handle<IntermediatePrizeBalloonComponent>();
}

void IntermediatePrizeFiller::Fill(const IntermediatePrizeContext& context) {
  const int won = context.IntermediatePrizeWon;
  const int threshold = context.Prize.minVictories;
  const int last = context.LastMatchCount;
  // A refill drops the unlocks of an earlier Fill that have not played yet; they are judged anew
  // from the counts given now.
  unlockFree_ = unlockIAP_ = false;
  // True when the wins crossed this rung since the last count. With a threshold of 5, going from 3
  // to 6 crosses it, while going from 5 to 6 does not, as it was reached before. A negative last
  // count means none is known, and then nothing is animated.
  const bool newlyReached = last >= 0 && last < threshold && threshold <= won;
  if (newlyReached) {
    unlockFree_ = !context.Prize.redeemedFree;
    // The paid prize unlocks along with the wins just where the track is already bought; a later
    // purchase goes through AnimateIAPUnlockAfterBuy.
    unlockIAP_ = context.IAPRedeemed && !context.Prize.redeemedIAP;
  }
  // Stored before FillBar, which reads the context from this field.
  context_ = context;
  if (context.Balloons) {
    prizeFree.redeemButtonContainer = context.Balloons->freeContainer;
    prizeIAP.redeemButtonContainer = context.Balloons->iapContainer;
    prizeFree.redeemButton = context.Balloons->redeemFree;
    prizeIAP.redeemButton = context.Balloons->redeemIAP;
    // OnEnable may have run before these buttons were known, so an enabled widget subscribes now;
    // a disabled one will do so in OnEnable.
    if (IsActiveAndEnabled()) Listen(true);
  }
  if (context.Center) {
    thresholdLocked = context.Center->thresholdLocked;
    thresholdUnlocked = context.Center->thresholdUnlocked;
  }
  // A widget is filled again after a redeem or a restart: its buttons take taps anew.
  for (auto* part : {&prizeFree, &prizeIAP}) {
    if (part->redeemButton) part->redeemButton->SetInteractable(true);
  }
  const bool reached = won >= threshold;
  // The free track counts as bought, so one set of rules serves both tracks.
  FillPart(prizeFree, context.Prize.prizesFree, reached, context.Prize.redeemedFree, unlockFree_,
           true);
  FillPart(prizeIAP, context.Prize.prizesIAP, reached, context.Prize.redeemedIAP, unlockIAP_,
           context.IAPRedeemed);
  FillBar();
}

void IntermediatePrizeFiller::FillPart(IntermediatePrizeUI& part, const List<Json>& prizes,
                                       bool reached, bool redeemed, bool unlocking,
                                       bool trackBought) {
  if (!prizes.IsEmpty()) {
    // The quantity shows the first prize's value, or 0 where it has none, and is written again on
    // each Fill.
    if (part.quantity) part.quantity->SetText(ToText(prizes.First()["value"].Int64Or(0)));
    // The tiles are filled once in the widget's life; later Fills change just the quantity, the
    // marks and the button.
    if (!part.AlreadyFilled && part.filler) {
      part.filler->Fill(data::ReadPrizes(prizes)).Forget();
      part.AlreadyFilled = true;
    }
  }
  // Exactly one of the lock, the check and the redeem button ends up shown, and the lock is what
  // remains when no case below applies.
  bool locked = true;
  bool unlocked = false;
  bool button = false;
  // Left empty on purpose of the defaults: a track that is not bought stays locked, however many
  // matches are won.
  if (!trackBought) {
  } else if (redeemed) {
    locked = false;
    unlocked = true;
  } else if (reached && !unlocking) {
    // A rung about to play its unlock does not come here: it stays locked, and UnlockAnimation
    // brings the button.
    locked = false;
    button = true;
  }
  tresk::Show(part.locked, locked);
  tresk::Show(part.unlocked, unlocked);
  tresk::Show(part.redeemButtonContainer, button);
}

// The bar covers the stretch from the previous rung to this one, not from zero: with rungs at 5
// and 8 it runs from 0 to 3. Needs context_ to be set.
void IntermediatePrizeFiller::FillBar() {
  const auto& context = *context_;
  const int threshold = context.Prize.minVictories;
  const int previous = context.PreviousPrize ? context.PreviousPrize->minVictories : 0;
  const int won = context.IntermediatePrizeWon;
  const int last = context.LastMatchCount;
  // At least 1, so that two rungs with the same threshold still give the slider a range.
  const int span = std::max(threshold - previous, 1);
  const int remaining = threshold - won;
  animateSlider_ = false;
  if (slider) slider->SetRange(0, static_cast<float>(span));
  // The figure and the slider are set apart because an animated bar starts from the old value
  // while its text already shows the new one.
  const auto set = [&](bool open, int shown, int value) {
    tresk::Show(thresholdLocked, !open);
    tresk::Show(thresholdUnlocked, open);
    if (thresholdInfo) thresholdInfo->SetText(Fraction(shown, span));
    if (slider) slider->SetValue(static_cast<float>(value));
  };
  // With no earlier count, or no wins since, the bar goes straight to its final state.
  if (last < 0 || last >= won) {
    if (remaining <= 0) {
      set(true, span, span);
    } else {
      // With rungs at 5 and 8, 6 wins leave 2 to go and show 1/3. With 4 wins the 4 to go exceed
      // the span of 3, so the bar stays at 0 instead of going below it.
      const int done = remaining >= span ? 0 : span - remaining;
      set(false, done, done);
    }
  } else if (last >= threshold) {
    set(true, span, span);
  } else if (context.PreviousPrize && previous >= won) {
    set(false, 0, 0);
  } else {
    set(false, std::min(span - remaining, span), last - previous);
    // The bar moves in this case alone. With rungs at 5 and 8 and wins going from 6 to 10, the
    // text shows 3/3 at once while the slider stands at 1 until SliderAnimation runs.
    animateSlider_ = true;
  }
}

// Moves the bar from the last count to the present one, capped at this rung: with rungs at 5 and 8
// and wins from 6 to 10 it goes from 1 to 3. The end value is set on completion and on a kill, so
// a bar cut short still ends in the right place.
Tween IntermediatePrizeFiller::SliderAnimation() {
  const auto& context = *context_;
  const int previous = context.PreviousPrize ? context.PreviousPrize->minVictories : 0;
  const float from = static_cast<float>(context.LastMatchCount - previous);
  const float to = static_cast<float>(
      std::min(context.IntermediatePrizeWon, context.Prize.minVictories) - previous);
  // The callbacks hold their own copy of the handle and test it, since the slider may be gone
  // before the tween ends.
  const auto bar = slider;
  if (bar) bar->SetValue(from);
  return tween::Value(from, to, 1.2f,
                      {this,
                       [bar](float value) {
                         if (bar) bar->SetValue(value);
                       }})
      .OnComplete(this,
                  [bar, to] {
                    if (bar) bar->SetValue(to);
                  })
      .OnKill(this, [bar, to] {
        if (bar) bar->SetValue(to);
      });
}

// The callbacks keep a reference to the part, so it must outlive the sequence; the callers pass
// the widget's own prizeFree or prizeIAP.
Sequence IntermediatePrizeFiller::UnlockAnimation(IntermediatePrizeUI& part) {
  // Starts from the locked look whatever was shown before, since after a purchase this runs
  // without a new Fill.
  tresk::Show(part.locked, true);
  tresk::Show(part.unlocked, false);
  tresk::Show(part.redeemButtonContainer, false);
  // The end state is the one FillPart gives a reached prize that is not yet redeemed: no lock, no
  // check, just the button.
  const auto done = [&part] {
    tresk::Show(part.locked, false);
    tresk::Show(part.unlocked, false);
    tresk::Show(part.redeemButtonContainer, true);
  };
  auto sequence = tween::NewSequence();
  if (part.locked) {
    // The lock begins to fade at 0.5 seconds, while its shake still runs, and the smoke covers the
    // change from 0.5 to 1.15 seconds.
    sequence.Insert(0, tween::Shake(part.locked, property::kAnchoredPosition, 1.5f, 1, 10, 90));
    sequence.Insert(0.5f, tween::Fade(part.locked, 0, 0.2f));
  }
  sequence.InsertCallback(0.5f, this, [&part] { tresk::Show(part.smokeParticle, true); });
  if (part.unlocked) sequence.Insert(0.7f, tween::Fade(part.unlocked, 1, 0.5f));
  sequence.InsertCallback(1.15f, this, [&part] { tresk::Show(part.smokeParticle, false); });
  sequence.OnComplete(this, done);
  // A killed sequence must also end with the button shown, or the prize could not be redeemed
  // until the next Fill.
  sequence.OnKill(this, done);
  return sequence;
}

// Hands over the animations that Fill noted and clears their flags, so a second call does not
// replay them. An empty result tells Snap to leave no pause for this rung.
Optional<Sequence> IntermediatePrizeFiller::AnimateUnlockTier() {
  if (!unlockFree_ && !unlockIAP_ && !animateSlider_) return {};
  auto sequence = tween::NewSequence();
  float start = 0;
  if (animateSlider_) {
    animateSlider_ = false;
    sequence.Insert(0, SliderAnimation());
    // The unlocks begin while the bar, which takes 1.2 seconds, is still moving. Both tracks use
    // the same start and open together.
    start = 0.5f;
  }
  if (unlockFree_) {
    unlockFree_ = false;
    sequence.Insert(start, UnlockAnimation(prizeFree));
  }
  if (unlockIAP_) {
    unlockIAP_ = false;
    sequence.Insert(start, UnlockAnimation(prizeIAP));
  }
  return sequence;
}

void IntermediatePrizeFiller::AnimateIAPUnlockAfterBuy() {
  // A rung not yet reached keeps its lock after the purchase.
  if (!context_ || context_->IntermediatePrizeWon < context_->Prize.minVictories) return;
  UnlockAnimation(prizeIAP).Play();
}

void IntermediatePrizeFiller::RedeemFree() { Redeem(false).Forget(); }
void IntermediatePrizeFiller::RedeemIAP() { Redeem(true).Forget(); }

Task<> IntermediatePrizeFiller::Redeem(bool iap) {
  auto& part = iap ? prizeIAP : prizeFree;
  const auto button = part.redeemButton;
  // Disabled before the request goes out, so a second tap cannot send another. After a success it
  // stays so until Fill enables it again.
  if (button) button->SetInteractable(false);
  if (!context_ || !context_->Controller) co_return;
  // The handler knows a rung by its threshold, not by the player's count. The values are copied
  // because a Fill during the wait below may replace the context.
  const int wins = context_->Prize.minVictories;
  const auto handler = context_->Controller;
  // Settled turns a failure into a result that tests false, so a failed request reaches the toast
  // below.
  const auto won = co_await Settled(iap ? handler->RedeemIntermediatePrizeIAP(wins)
                                        : handler->RedeemIntermediatePrizeFree(wins));
  if (won) {
    AnimateWon(won.Value(), GetNode());
    co_return;
  }
  kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE...");
  if (button) button->SetInteractable(true);
}

// A redeemed prize is tested first and shows its check whatever the count says. One not reached
// gets the shade and the lock, even on a bought track; a reached one loses the shade and keeps the
// lock until the track is bought.
void IntermediateIAPPrizeFiller::Fill(const IntermediatePrizeContext& context) {
  const bool reached = context.IntermediatePrizeWon >= context.Prize.minVictories;
  if (context.Prize.redeemedIAP) {
    tresk::Show(unlocked, true);
    tresk::Show(backLocked, false);
    tresk::Show(locked, false);
  } else if (!reached) {
    tresk::Show(unlocked, false);
    tresk::Show(backLocked, true);
    tresk::Show(locked, true);
  } else {
    tresk::Show(unlocked, false);
    tresk::Show(backLocked, false);
    tresk::Show(locked, !context.IAPRedeemed);
  }
  if (!filled_ && filler) {
    filler->Fill(context.Prize.PrizesIAP()).Forget();
    filled_ = true;
  }
}

void IntermediatePrizeDrawer::FillLadder(const Optional<IntermediatePrizes>& ladder,
                                         Handle<IIntermediatePrizeHandler> handler,
                                         int lastWonMatches, std::string restartCode) {
  // Without a ladder both halves of the card are hidden.
  if (!ladder) {
    tresk::Show(prizeCompleted, false);
    tresk::Show(prizeNotCompleted, false);
    return;
  }
  // A finished ladder shows the restart button instead of the rungs, with the price looked up by
  // restartCode.
  if (ladder->AllIntermediatePrizesRedeemed()) {
    if (restartButtonPriceSetter) {
      restartButtonPriceSetter->GetNode().SetActive(true);
      restartButtonPriceSetter->Refresh(restartCode).Forget();
    }
    tresk::Show(prizeCompleted, true);
    tresk::Show(prizeNotCompleted, false);
    return;
  }
  tresk::Show(prizeNotCompleted, true);
  tresk::Show(prizeCompleted, false);
  if (prizesRect) tresk::Show(prizesRect->GetNode(), IsOpened);
  // Widgets are kept between Fills and shown again as they are used: after a ladder of 5 rungs,
  // one of 3 leaves the last two hidden.
  for (const auto& rung : prizeFillers) rung.filler->GetNode().SetActive(false);
  const auto& rungs = ladder->intermediatePrizes;
  const int won = ladder->intermediatePrizesMatchWon;
  const bool bought = ladder->intermediatePrizesIAPPurchased;
  bool notify = false;
  int unreached = -1;
  int redeemable = -1;
  for (int i = 0; i < rungs.Count(); ++i) {
    if (i >= prizeFillers.Count()) {
      prizeFillers.Add({.filler = templates.prizeFillerPrefab(contentMain),
                        .center = templates.centerPrefab(contentCenter),
                        .balloons = templates.balloonsPrefab(contentBalloon)});
    }
    const auto& rung = prizeFillers[i];
    const auto& prize = rungs[i];
    // The first rung has no previous prize, so its bar starts from zero wins.
    rung.filler->Fill(
        {.LastMatchCount = lastWonMatches,
         .Prize = prize,
         .PreviousPrize = i > 0 ? Optional(rungs[i - 1]) : Optional<IntermediatePrize>(),
         .IAPRedeemed = bought,
         .IntermediatePrizeWon = won,
         .Controller = handler,
         .Center = rung.center,
         .Balloons = rung.balloons});
    rung.filler->GetNode().SetActive(true);
    const bool reached = won >= prize.minVictories;
    // Set even when the paid track is not bought, so the badge also points to paid prizes that a
    // purchase would open.
    if (reached && !prize.redeemedIAP) notify = true;
    if (!reached && unreached < 0) unreached = i;
    // Finds the first rung with something to redeem now; a paid prize counts here just when the
    // track is bought.
    if (reached && redeemable < 0 && (!prize.redeemedFree || (bought && !prize.redeemedIAP))) {
      redeemable = i;
    }
  }
  tresk::Show(iapNotification, notify);
  tresk::Show(externalIAPNotification, notify);
  const std::string count = ToText(ladder->TotalIapRedeemable());
  if (iapNotificationText) iapNotificationText->SetText(count);
  if (externalIAPNotificationText) externalIAPNotificationText->SetText(count);
  // A prize to redeem comes before the next rung to reach. If there is neither, the ladder is not
  // scrolled.
  const int target = redeemable >= 0 ? redeemable : unreached;
  // The rung's index becomes a share of the ladder's width: index 5 of 10 rungs gives 5/11, about
  // 0.45.
  if (target >= 0) SnapTo(static_cast<float>(target) / static_cast<float>(rungs.Count() + 1));
  // An open drawer folds once neither track has a prize to redeem. Testing IsOpened matters, as
  // ToggleDrawer would otherwise open a closed one.
  if (IsOpened && ladder->TotalFreeRedeemable() == 0 && ladder->TotalIapRedeemable() == 0) {
    ToggleDrawer();
  }
}

void IntermediatePrizeDrawer::SnapTo(float target) { Snap(std::min(target, 1.0f)).Forget(); }

Task<> IntermediatePrizeDrawer::Snap(float target) {
  // Scrolling and unlocks wait here until the player can see them, and the widths below are
  // measured after the drawer has opened.
  co_await Settled(ServiceLocator::PromiseTimer()->WaitWhile(this, [this] { return !IsOpened; }));
  auto sequence = tween::NewSequence();
  float start = 0;
  if (prizesRect && contentMain) {
    const float viewport = prizesRect->GetNode().LocalRect().width;
    const float content = contentMain.LocalRect().width;
    // Scrolls just when the target lies past the first view: in a 600 wide view of 2000 wide
    // content, 0.25 falls at 500 and stays, while 0.45 falls at 900 and scrolls.
    if (viewport <= target * content) {
      const auto rect = prizesRect;
      const float from = rect->HorizontalNormalizedPosition();
      sequence.Insert(
          0, tween::Value(from, target, 1, {this, [rect](float value) {
                                              if (rect)
                                                rect->SetHorizontalNormalizedPosition(value);
                                            }}));
      // The unlocks wait for the one-second scroll to finish; without a scroll they start at once.
      start = 1.1f;
    }
  }
  for (const auto& rung : prizeFillers) {
    if (const auto pending = rung.filler->AnimateUnlockTier()) {
      sequence.Insert(start, *pending);
      // Rungs unlocked together open half a second apart, in ladder order.
      start += 0.5f;
    }
  }
  sequence.Play();
}

void IntermediatePrizeDrawer::ToggleDrawer() {
  // Opening also releases a Snap that waits on this flag.
  IsOpened = !IsOpened;
  if (prizesRect) tresk::Show(prizesRect->GetNode(), IsOpened);
}

void IntermediatePrizeDrawer::UnlockAllIAP() { UnlockAll().Forget(); }

Task<> IntermediatePrizeDrawer::UnlockAll() {
  // Waits for the navigator to unlock before the rungs start to animate.
  if (const auto navigator = ServiceLocator::Navigator()) co_await navigator->WaitUntilUnlocked();
  for (const auto& rung : prizeFillers) rung.filler->AnimateIAPUnlockAfterBuy();
}

}  // namespace tresk::club_wars

namespace tresk::club_wars {

void FillPaidTrackPopup(const IntermediatePrizes& ladder,
                        List<Handle<IntermediateIAPPrizeFiller>>& rows,
                        const std::function<Handle<IntermediateIAPPrizeFiller>(Node)>& prefab,
                        Node content, Handle<IIntermediatePrizeHandler> handler, Node redeemButton,
                        Handle<store::SingleItemPriceSetter> skuPrice,
                        const std::function<std::string()>& sku) {
  // The rows belong to the caller and are reused between openings; those beyond the ladder's
  // length stay hidden.
  for (const auto& rung : rows) rung->GetNode().SetActive(false);
  for (int i = 0; i < ladder.intermediatePrizes.Count(); ++i) {
    if (i >= rows.Count()) rows.Add(prefab(content));
    // The last count and the previous prize are left out, as this row's Fill does not read them.
    rows[i]->Fill({.Prize = ladder.intermediatePrizes[i],
                   .IAPRedeemed = ladder.intermediatePrizesIAPPurchased,
                   .IntermediatePrizeWon = ladder.intermediatePrizesMatchWon,
                   .Controller = handler});
    rows[i]->GetNode().SetActive(true);
  }
  const bool bought = ladder.intermediatePrizesIAPPurchased;
  skuPrice->GetNode().SetActive(!bought);
  redeemButton.SetActive(!bought);
  // The sku is asked for just when there is something to sell.
  if (!bought) skuPrice->Refresh(sku()).Forget();
}

Task<> RestartLadderUnlessClosing(Handle<IIntermediatePrizeHandler> war, Optional<DateTime> closes,
                                  std::string awarenessPopup) {
  // The closing moment itself counts as closed, and the awareness popup then opens in place of the
  // reset. Without a closing time the restart goes ahead.
  if (closes && ui::AppClock()->UtcNow() >= *closes) {
    co_await ServiceLocator::Navigator()->Open(awarenessPopup);
    co_return;
  }
  const auto reset = co_await Settled(war->ResetIntermediatePrizes());
  // The toast is kept for errors that the store has not already told the player about, so one
  // failure does not bring two messages.
  if (!reset && !store::StoreHasTold(reset.Error())) {
    kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE...");
  }
}

}  // namespace tresk::club_wars
