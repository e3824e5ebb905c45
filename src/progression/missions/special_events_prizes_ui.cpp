/*
 * Runs the sheet's slide, its two prize lists, its price and its purchase. Opening starts the
 * slide and then the fills, which go on by themselves and may end after it. `initialized` and
 * `filledLadder_` decide whether the lists are still good: they are filled once per ladder, and
 * cleared first when the ladder's id changes or a purchase succeeds. The price and the offer's
 * buttons are renewed at every fill. Purchasing needs the product's data already in the store,
 * which the price's fill fetches.
 */
#include "progression/missions/special_events_prizes_ui.h"

#include "foundation/logging/simple_logger.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "platform/base/clock.h"
#include "platform/base/delay.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "progression/missions/milestones_util.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "store/entry/out_of_store_iap_manager.h"
#include "store/prizes/extended_prize_filler.h"

namespace tresk::progression {
namespace {

constexpr char kVisible[] = "Visible";

/// Lays the prizes out one to a holder, and shows only the holders that got one.
Task<> LayOut(Handle<store::ExtendedPrizeFiller> filler, List<Node> holders, PrizeList prizes) {
  // The parameters are taken by value because the coroutine outlives the call that started it.
  if (!filler) co_return;
  // Counted before the move below empties the list. With 3 prizes and 5 holders, the last two are
  // hidden.
  const int count = prizes.Count();
  co_await filler->Fill(std::move(prizes), holders, {}, true, {}, true);
  for (int i = 0; i < holders.Count(); ++i) {
    if (holders[i]) holders[i].SetActive(i < count);
  }
}

// Lets held currency animations run. Closing, disabling and destroying all call it, so the hold
// does not outlast the sheet, whichever way it goes.
void ReleaseGains() {
  if (const auto gains = ServiceLocator::CurrencyGainedAnimationsController()) gains->wait = false;
}

}  // namespace

void SpecialEventsPrizesUI::OnDisable() { ReleaseGains(); }

void SpecialEventsPrizesUI::OnDestroy() { ReleaseGains(); }

Promise<> SpecialEventsPrizesUI::Open() {
  const auto slide = Promise<>(Slide(true));
  Fill();
  // The promise covers the slide alone; callers cannot take its end as a sign that prizes or price
  // are in place.
  return slide;
}

Promise<> SpecialEventsPrizesUI::Close() {
  ReleaseGains();
  return Promise<>(Slide(false));
}

Task<> SpecialEventsPrizesUI::Slide(bool visible) {
  if (!animator) co_return;
  animator->SetBool(kVisible, visible);
  // Gives the animator time to leave its resting state, which `IsFinished` might otherwise report
  // as the end of the slide.
  co_await Delay(0.1);
  while (animator && !animator->IsFinished()) co_await NextFrame();
}

void SpecialEventsPrizesUI::SetButtonLabel() {
  if (getHereLabel) getHereLabel->SetText(Localization::Text("Event_GetNow"));
}

void SpecialEventsPrizesUI::Fill() {
  SetButtonLabel();
  // A sheet that lives on past its ladder's turn lists the prizes of the ladder served now.
  if (initialized && filledLadder_ != Shared<MilestonesUtil>().MilestonesId()) ClearPrizes();
  if (!initialized) {
    // Set before the load starts, so that a second opening during it does not fill the lists
    // twice.
    initialized = true;
    filledLadder_ = Shared<MilestonesUtil>().MilestonesId();
    FillPrizes().Forget();
  }
  ShowOffer();
  FillPrice().Forget();
}

void SpecialEventsPrizesUI::ShowOffer() {
  // Without a loaded ladder `AllComplete` is false and the buttons show; `FillPrizes` calls this
  // again once the ladder is known.
  const bool offered = !Shared<MilestonesUtil>().AllComplete();
  if (openButton) openButton.SetActive(offered);
  if (completeButton) completeButton.SetActive(offered);
}

Task<> SpecialEventsPrizesUI::FillPrice() {
  const auto store = ServiceLocator::OutOfStoreIAPManager();
  if (!store) co_return;
  // The store starts on its first use, which may be this one.
  if (!store->GetProductData(purchaseProductId)) {
    // `Settled` turns a failed start into a value to test, and the price then keeps its present
    // text.
    const auto started = co_await Settled(store->Refresh());
    if (!started) co_return;
  }
  const auto product = store->GetProductData(purchaseProductId);
  if (product && price) {
    price->SetText(Format(Localization::TextOr("Events_CompleteFor", "Completa per {0}"),
                          product->localizedPriceString));
  }
}

Task<> SpecialEventsPrizesUI::FillPrizes() {
  auto& util = Shared<MilestonesUtil>();
  try {
    const Milestones ladder = co_await util.LoadMilestones();
    // Named again after the load, which may have ended on another ladder than the one `Fill`
    // noted.
    filledLadder_ = util.MilestonesId();
    // The next milestone's index is also the number of those passed: an index of 2 takes
    // milestones 0 and 1.
    const auto collected =
        MilestonesUtil::AggregatePrizes(ladder.milestones.Take(util.NextMilestone()));
    co_await LayOut(summaryFiller, summaryElements, collected);
    if (noneCollected) noneCollected.SetActive(collected.Count() == 0);
    co_await LayOut(totalFiller, totalElements, ladder.totalPrizes);
    ShowOffer();
  } catch (...) {
    // The task is started with `Forget`, so a failed load is logged here, where it would otherwise
    // reach no caller.
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
  }
}

void SpecialEventsPrizesUI::ClearPrizes() {
  // Makes the next `Fill` load and lay out again. The holders themselves stay and only lose their
  // children, as the new prizes go into the same nodes.
  initialized = false;
  if (noneCollected) noneCollected.SetActive(false);
  for (const List<Node>* holders : {&summaryElements, &totalElements}) {
    for (const Node& holder : *holders) {
      if (holder) holder.DestroyChildren();
    }
  }
}

Task<> SpecialEventsPrizesUI::Purchase() {
  const auto store = ServiceLocator::OutOfStoreIAPManager();
  if (!store || !store->GetProductData(purchaseProductId)) co_return;
  // The Complete, its spinner in its price's place, stays in reach: a second tap would buy it
  // again. The cover takes the taps and shows a spinner only where the sheet has none.
  const LoadingCover cover(0,
                           spinner ? LoadingCover::Shows::Nothing : LoadingCover::Shows::Spinner);
  // Swaps price and spinner, one shown at a time. Without a spinner the price stays and the cover
  // shows its own.
  const auto waiting = [this](bool shown) {
    if (!spinner) return;
    spinner.SetActive(shown);
    if (price) price->GetNode().SetActive(!shown);
  };
  waiting(true);
  // Settled, so that a failure still gets to `waiting(false)` below. An outcome that arrives
  // without success changes nothing and is not logged.
  const auto outcome = co_await Settled(store->PurchaseProduct(purchaseProductId));
  if (outcome && outcome.Value().transactionResult.success) {
    // Listeners hear of the completed milestone before the lists are cleared and filled again.
    MilestonesFilled.Raise(Shared<MilestonesUtil>().CompletedMilestone());
    ClearPrizes();
    Fill();
  } else if (!outcome) {
    ServiceLocator::Log()->LogException(outcome.Error());
  }
  waiting(false);
}

}  // namespace tresk::progression
