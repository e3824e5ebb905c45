/*
 * Drives two panels: the current mission's, and the close-up in which a prize or the chest is
 * opened. The mission panel waits for the controller, loads the progress, and passes it to
 * FillMissionPanel, which also takes the results of a retry, a purchase and a consolation prize
 * and decides which buttons show. The prize panel works on a copy of the map's element: it listens
 * to the copy's events, shows what was paid and, if the prize carried a key, replaces the copy
 * with the chest to open its lock. Outcomes of server calls arrive through Settled as values, so a
 * failure is a branch and not an exception.
 */
#include "progression/adventure/adventure_panels.h"

#include <algorithm>

#include "analytics/analytics_manager.h"
#include "foundation/async/promise_coroutine.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "match/join/feature_table_button.h"
#include "navigation/panels/panel_contract.h"
#include "platform/base/format.h"
#include "platform/engine/graphics/graphic.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "progression/adventure/adventure_controller.h"
#include "progression/adventure/adventure_map.h"
#include "progression/missions/milestones_util.h"
#include "progression/missions/mission_views.h"
#include "store/catalogue/price_labels.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "store/prizes/extended_prize_filler.h"

namespace tresk::progression {
namespace {

/// How much the prize panel grows a prize of the map.
constexpr float kMostGrowth = 1.5F;
/// The height of a prize of the map with its open button, in prize heights.
constexpr float kWithItsButton = 1.5F;

// Serves both the targets and the keys; with the fallback, 3 of 9 reads "3/9".
std::string ScoreFormat() {
  return Localization::TextOr("HalloweenAdventure_ObjectivesArea_Format", "{0}/{1}");
}

std::string MilestonesId() { return MilestonesUtil::Data().milestonesId; }

}  // namespace

// The mission panel.

int BaseAdventureChoosePanel::CurrentMilestone() const {
  // Past the end the index stays on the last milestone: with 9 milestones, 9 becomes 8. While
  // nMilestones is still 0, the result is -1.
  return std::min(currentMilestone, nMilestones - 1);
}

std::string BaseAdventureChoosePanel::AnalyticsEventID() const {
  // Milestones count from 0 here but from 1 in the event's name, so index 2 is reported as 3.
  return Format("milestone_{0}_{1}", MilestonesId(), CurrentMilestone() + 1);
}

// FillMissionPanel shows the mission's part again, but not without a spinner still turning:
// whoever calls this must hide the spinner itself once its work has ended.
void BaseAdventureChoosePanel::SetPanelLoading() {
  Show(spinner, true);
  if (missionPanel) missionPanel->GetNode().SetActive(false);
  Show(chooseTableButton, false);
  Show(retryButtonsContainer, false);
}

Promise<> BaseAdventureChoosePanel::OnEnter() { return Promise<>(Enter()); }

Task<> BaseAdventureChoosePanel::Enter() {
  // Taken before the first wait, to tell after the loading whether the panel still exists.
  const Handle<BaseAdventureChoosePanel> alive = *this;
  Show(overlay, true);
  SetPanelLoading();
  auto& controller = Shared<AdventureController>();
  // The fill below asks the controller for its table and the milestones for their id, so it must
  // not start before the controller is ready.
  co_await ServiceLocator::PromiseTimer()->WaitUntil(
      kNoOwner, [] { return Shared<AdventureController>().IsReady; });
  // Whatever is thrown inside ends up in the result, so the panel can still finish its entry after
  // a failed load. The panel is handed over as a parameter because a coroutine keeps its
  // parameters in its own frame across waits.
  const auto filled = co_await Settled([](Handle<BaseAdventureChoosePanel> self) -> Task<> {
    auto& adventure = Shared<AdventureController>();
    // Built once and kept: a later entry finds tableButton set and does not fill the container a
    // second time.
    if (!self->tableButton && adventure.GetTable()) {
      self->tableButton = co_await adventure.PopulateTable(self->tableContainer);
    }
    const auto progress =
        co_await Shared<AdventureDataCache>().GetMilestoneProgress(MilestonesId());
    const auto& ladder = Shared<MilestonesUtil>().GetMilestones();
    self->currentMilestone = progress.nextMilestone;
    self->nMilestones = ladder ? ladder->milestones.Count() : 0;
    // An index equal to the count means that all milestones are done: 9 of 9 throws here, as do a
    // missing ladder and a milestone without a mission. Both numbers are stored before this, so
    // CurrentMilestone can already clamp.
    if (!ladder || progress.nextMilestone >= self->nMilestones ||
        !ladder->milestones[progress.nextMilestone].mission) {
      throw InvalidOperationError("No mission is left");
    }
    // A copy of the mission, which the retry, the purchase and the consolation prize go on using
    // after this load.
    self->currentMission = *ladder->milestones[progress.nextMilestone].mission;
    if (self->addLifePriceSetter) {
      self->addLifePriceSetter->Refresh(self->currentMission.extraAttemptVGood).Forget();
    }
    const auto mission =
        co_await Shared<AdventureDataCache>().GetMissionProgress(self->currentMission._id);
    self->FillMissionPanel(mission);
  }(*this));
  static_cast<void>(controller);
  // A panel closed while it loaded has nothing left to fill or show.
  if (!alive) co_return;
  if (!filled) ServiceLocator::Log()->LogException(filled.Error());
  Show(spinner, false);
  co_await AnimatedNavPanel::OnEnter();
}

Promise<> BaseAdventureChoosePanel::OnExit() {
  Show(overlay, false);
  return AnimatedNavPanel::OnExit();
}

// Decides the buttons from the attempts. The table and the retry row exclude each other: one
// attempt left, or an extra one, shows the table, otherwise the row. It can run many times in one
// visit, so each button is set both ways.
void BaseAdventureChoosePanel::FillMissionPanel(const MissionUserData& missionData) {
  if (missionPanel) missionPanel->Fill(missionData, currentMission, CurrentMilestone());
  const int available = missionData.GetAvailableAttempts(currentMission);
  const bool canPlay = available >= 1 || missionData.extraAttempt;
  Show(chooseTableButton, canPlay);
  Show(retryButtonsContainer, !canPlay);
  // An early retry, offered beside the table once enough attempts are spent and too few are left.
  // With minAttemptsToRetry 2, 3 attempts made, 1 available and 2 still needed, it shows; with 2
  // available it does not.
  Show(retryButton2, canPlay && missionData.attempts >= currentMission.minAttemptsToRetry &&
                         available < missionData.GetRemainingToCompleteObjective(currentMission));
  if (missionPanel) missionPanel->GetNode().SetActive(true);
  Show(objectiveArea, true);
  const std::string format = ScoreFormat();
  // The index from 0 is also the number of milestones already passed: on the fourth of nine this
  // reads 3/9.
  if (objectivesScore) objectivesScore->SetText(Format(format, CurrentMilestone(), nMilestones));
  if (keysScore && chest) {
    // The chest is set to the milestone first, and the keys are read from it afterwards.
    chest->Init(CurrentMilestone());
    keysScore->SetText(Format(format, chest->keysOwned, AdventureController::kKeys));
  }
  // The redeeming fills the panel again with the server's data, which comes back to this test. It
  // ends when that data no longer lets the prize be redeemed.
  if (missionData.CanRedeemConsolationPrize(currentMission)) {
    RedeemConsolation(missionData).Forget();
  }
}

Task<> BaseAdventureChoosePanel::RedeemConsolation(MissionUserData) {
  const auto answer =
      co_await Settled(AdventureServer().redeemConsolationPrize(currentMission._id));
  // A failed call, like an answer that is not Redeemed, leaves the panel as it was filled.
  if (!answer) co_return;
  co_await ServiceLocator::PromiseTimer()->WaitFor(1);
  if (!answer.Value().Redeemed) co_return;
  FillMissionPanel(answer.Value().Data);
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_PrizeRedeem(MilestonesId() + "_consolation_prize", kAdventureEventType,
                                     answer.Value().userTransaction,
                                     analytics::FeatureCtxType::adventure);
  }
}

void BaseAdventureChoosePanel::RetryMission() { Retry().Forget(); }

Task<> BaseAdventureChoosePanel::Retry() {
  SetPanelLoading();
  const auto retried = co_await Settled(AdventureServer().retryMission(currentMission._id));
  if (retried) {
    if (addLifePriceSetter) addLifePriceSetter->Refresh().Forget();
    FillMissionPanel(retried.Value());
    if (const auto analytics = ServiceLocator::Analytics()) {
      analytics->SendEvent_SpecialeventLeave(MilestonesId(), kAdventureEventType);
    }
  } else {
    ServiceLocator::Log()->LogException(retried.Error());
  }
  // Dropped after a failure too, so that the next reading of the progress does not rest on what
  // was cached before the attempt.
  Shared<AdventureDataCache>().InvalidateCache();
  Show(spinner, false);
}

void BaseAdventureChoosePanel::BuyExtraAttempt() { Buy().Forget(); }

Task<> BaseAdventureChoosePanel::Buy() {
  auto& purchaser = Shared<store::ProductOrVirtualGoodPurchaserSO>();
  const std::string code = currentMission.extraAttemptVGood;
  // Looked up before the panel goes into loading: when there is no such item, the panel stays as
  // it was.
  const auto item = co_await Settled(purchaser.GetStoreItem(code));
  if (!item || !item.Value()) co_return;
  SetPanelLoading();
  try {
    // A price that the player cannot pay opens "NotEnoughPopup" and buys nothing.
    co_await purchaser.PurchaseAsync(code, false);
    if (addLifePriceSetter) addLifePriceSetter->Refresh().Forget();
    // Must come before the progress is read, or the cache could answer with the state from before
    // the purchase and the new attempt would not show.
    Shared<AdventureDataCache>().InvalidateCache();
    const auto mission =
        co_await Shared<AdventureDataCache>().GetMissionProgress(currentMission._id);
    FillMissionPanel(mission);
    if (const auto analytics = ServiceLocator::Analytics()) {
      analytics->SendEvent_SpecialeventContinue(MilestonesId(), currentMilestone,
                                                kAdventureEventType, "", {});
    }
  } catch (const std::exception&) {
    // "Not enough!" or a declined payment has been told by the store: a warning, not an error.
    store::LogPurchaseFailure(ErrorPtr::Current());
  }
  Show(spinner, false);
}

// The prize panel.

void BaseAdventurePrizePanel::Hide() {
  // The blank state on which each view of the panel is built. The visible closeButton is left out,
  // so it keeps its state when ShowPrizes comes through here.
  for (const Node& slot : summaryElements) slot.SetActive(false);
  for (const Node& node : {completeToOpenText, touchToOpenText, touchToContinueText, unlockButton,
                           hiddenUnlockButton, chestKey, youWon, hiddenCloseButton}) {
    Show(node, false);
  }
  if (keysText) keysText->GetNode().SetActive(false);
}

Handle<BaseAdventurePrizeElement> BaseAdventurePrizePanel::Copy(
    const BaseAdventurePrizeElement& original) {
  // One copy lives at a time; Unlock relies on this to put the chest in the prize's place.
  if (adventurePrize) adventurePrize->GetNode().Destroy();
  const Node copy = Clone(original.GetNode(), prizeContainer);
  // As large as the container lets it be with room for its open button below it, drawn as on
  // the map; a small prize grows at most by half again, so that the button stays a button's size.
  const Vector2 size = original.GetNode().Size();
  copy.SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
  copy.SetAnchoredPosition({0, 0});
  copy.SetSize(size);
  // Guards the divisions. In a container of 300 by 380, a prize of 96 by 96 could grow 2.64 times
  // by height and is held to 1.5; a chest of 200 by 200 gets 380 / 300, about 1.27.
  if (size.x > 0 && size.y > 0) {
    copy.SetLocalScale(std::min({kMostGrowth, prizeContainer.Size().x / size.x,
                                 prizeContainer.Size().y / (size.y * kWithItsButton)}));
  }
  adventurePrize = copy.Get<BaseAdventurePrizeElement>();
  return adventurePrize;
}

Promise<> BaseAdventurePrizePanel::OnEnter() {
  parameters = navigationParameters.As<AdventurePrizePanelParameters>();
  if (!parameters) {
    return Promise<>::Rejected(navigation::MissingParametersError("navigationParameters"));
  }
  Hide();
  // The prize goes before the chest: a prize with a key brings both, and its chest is kept for
  // Unlock.
  if (parameters->prize) {
    const auto copy = Copy(*parameters->prize);
    copy->Values = parameters->prize->Values;
    copy->SetReady();
    if (parameters->openable) {
      Show(touchToOpenText, true);
      copy->SetOpenable();
      // The player opens the copy and not the map's element, so its events are the ones to listen
      // to.
      copy->redeemed.Subscribe(this, &BaseAdventurePrizePanel::RedeemedPrize);
      copy->failed.Subscribe(this, &BaseAdventurePrizePanel::RedeemFailed);
      // No way out while the prize waits to be opened. It returns with RedeemedPrize when there is
      // no key, at the end of Unlock, or with RedeemFailed.
      Show(closeButton, false);
      Show(hiddenCloseButton, false);
      prizeValues = parameters->prize->Values;
    } else {
      Show(completeToOpenText, true);
      Show(closeButton, true);
    }
  } else if (parameters->chest) {
    const auto copy = Copy(*parameters->chest);
    copy->Values = parameters->chest->Values;
    if (parameters->openable) {
      Show(touchToContinueText, true);
      copy->SetReady();
      prizeValues = parameters->chest->Values;
      copy->redeemed.Subscribe(this, &BaseAdventurePrizePanel::RedeemedChest);
      copy->failed.Subscribe(this, &BaseAdventurePrizePanel::RedeemFailed);
      copy->SetOpenable();
      Show(closeButton, false);
      Show(hiddenCloseButton, false);
    } else {
      const auto chest = copy.As<AdventureChestElement>();
      ShowKeys(chest ? chest->LocksHidden() : 0, chest ? chest->locks.Count() : 0);
      Show(closeButton, true);
    }
  }
  return AnimatedNavPanel::OnEnter();
}

void BaseAdventurePrizePanel::ShowKeys(int found, int locks) {
  if (!keysText) return;
  keysText->SetText(
      Format(Localization::TextOr("Adventure_KeysFound", "CHIAVI TROVATE {0}/{1}"), found, locks));
  keysText->GetNode().SetActive(true);
}

void BaseAdventurePrizePanel::ShowPrizes() {
  Hide();
  if (prizeFiller) prizeFiller->Fill(prizeValues, summaryElements, {}, true).Forget();
  for (int i = 0; i < summaryElements.Count(); ++i) {
    // With two prizes and four slots, the first two show and the others are hidden.
    summaryElements[i].SetActive(i < prizeValues.Count());
  }
}

void BaseAdventurePrizePanel::RedeemedPrize() {
  ShowPrizes();
  // Heard once: another raise would fill the slots and tell the controller again.
  if (adventurePrize) adventurePrize->redeemed.Unsubscribe(this);
  Shared<AdventureController>().InvokeRedeemed();
  if (!parameters || parameters->keyNumber < 0) {
    Show(youWon, true);
    Show(closeButton, true);
    Show(hiddenCloseButton, true);
    return;
  }
  // The prize, opened, no longer takes a tap of its own: like the rest of the panel, it goes on.
  if (adventurePrize) {
    if (const auto graphic = adventurePrize->GetNode().Get<Graphic>())
      graphic->raycastTarget = false;
  }
  // ShowPrizes has just hidden hiddenCloseButton and it stays so here, which lets a tap anywhere
  // unlock instead of close.
  Show(touchToContinueText, true);
  Show(unlockButton, true);
  Show(hiddenUnlockButton, true);
  Show(chestKey, true);
}

void BaseAdventurePrizePanel::RedeemedChest() {
  ShowPrizes();
  if (adventurePrize) adventurePrize->redeemed.Unsubscribe(this);
  Shared<AdventureController>().InvokeRedeemed();
  Show(closeButton, true);
  Show(hiddenCloseButton, true);
  Show(youWon, true);
}

void BaseAdventurePrizePanel::RedeemFailed() {
  // The element offers its open button again; the player may also leave.
  Show(closeButton, true);
  Show(hiddenCloseButton, true);
}

void BaseAdventurePrizePanel::UnlockChest() { Unlock().Forget(); }

Task<> BaseAdventurePrizePanel::Unlock() {
  // Hide is not used here because it would also take away chestKey, which stays in view while the
  // lock opens. The unlock buttons go before the wait, so that a second tap cannot start another
  // unlocking.
  for (const Node& slot : summaryElements) slot.SetActive(false);
  for (const Node& node : {completeToOpenText, touchToOpenText, touchToContinueText, unlockButton,
                           hiddenUnlockButton}) {
    Show(node, false);
  }
  if (!parameters || !parameters->chest) co_return;
  const int key = parameters->keyNumber;
  const auto copy = Copy(*parameters->chest).As<AdventureChestElement>();
  const int locks = copy ? copy->locks.Count() : AdventureController::kKeys;
  // Keys count from 0, so the number is also how many were found before this one. Key 1 of 3 shows
  // 1/3 now and 2/3 once the lock has opened.
  ShowKeys(key, locks);
  if (copy) co_await copy->Unlock(key);
  ShowKeys(key + 1, locks);
  Show(closeButton, true);
  Show(hiddenCloseButton, true);
}

Promise<> BaseAdventurePrizePanel::OnExit() {
  if (adventurePrize) adventurePrize->GetNode().Destroy();
  // Cleared with the copy's end, so that Copy finds nothing to destroy on the next entry.
  adventurePrize = nullptr;
  return AnimatedNavPanel::OnExit();
}

}  // namespace tresk::progression
