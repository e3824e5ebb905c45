/*
 * Drives the adventure's map from two counters in milestoneData: lastRedeemed, the prizes taken,
 * and nextMilestone, the milestones reached. Their sum is the avatar's stop on the path, so a
 * milestone adds two stops, one for reaching it and one for taking its prize. Enter reads the
 * data, then PlaceStartingPoint and Move take their stretch from the same function, so the avatar
 * waits where its walk begins. Move follows one of four courses: ladder reset, prize just taken,
 * prize waiting, nothing waiting. prizeJustRedeemed carries a redeem over to the next Move, and
 * SelectablePrefs hold the counts last seen.
 */
#include "progression/adventure/adventure_main_panel.h"

#include "data/user/user_sources.h"
#include "foundation/async/promise_coroutine.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "match/popups/unlock_table_popup.h"
#include "navigation/legacy/page.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/text/text.h"
#include "progression/adventure/adventure_controller.h"
#include "progression/adventure/adventure_map.h"
#include "progression/adventure/adventure_panels.h"
#include "progression/missions/milestones_util.h"
#include "ui/kit/labels.h"
#include "ui/time/app_clock.h"
#include "ui/time/date_labels.h"
#include "ui/time/date_range.h"
#include "ui/time/timer_controller.h"

namespace tresk::progression {
namespace {

void Debug(const std::string& line) { ServiceLocator::Log()->Debug(line); }

Handle<navigation::Navigator> Navigator() { return ServiceLocator::Navigator(); }

/// A table that the last match opened is told over the map as the player comes back to it: the
/// adventure's screens wait for that popup to be closed rather than cover it.
Promise<> WhenNoTableIsTold() {
  // The popup is looked up afresh each time the predicate runs, so nothing here keeps hold of a
  // popup that may be destroyed meanwhile.
  return ServiceLocator::PromiseTimer()->WaitUntil(
      kNoOwner, [] { return !Scenes::FindComponent<match::UnlockTablePopup>(); });
}

// The Ref is taken by value because the coroutine outlives the call that starts it: a reference
// would dangle once OpenPrizePanel returns during the wait.
Task<> OpenPrizePanelWhenFree(Ref<AdventurePrizePanelParameters> parameters) {
  co_await WhenNoTableIsTold();
  co_await Navigator()->Open(
      kAdventurePrizePanelProxy,
      MakeRef<navigation::NavigationParametersWrapper>(std::move(parameters)));
}

void OpenPrizePanel(Ref<AdventurePrizePanelParameters> parameters) {
  Promise<>(OpenPrizePanelWhenFree(std::move(parameters))).Forget();
}

}  // namespace

std::string BaseAdventureMainPanel::LastSeenAttempts(const std::string& playerId,
                                                     const std::string& missionId) {
  // Player and mission are both in the key, so two accounts on one device, or two missions of one
  // ladder, keep separate counts.
  return Format("AdventureCurrentAttempts_{0}_{1}", playerId, missionId);
}

std::string BaseAdventureMainPanel::LastSeenObjectives(const std::string& playerId,
                                                       const std::string& missionId) {
  return Format("AdventureCurrentObjectives_{0}_{1}", playerId, missionId);
}

void BaseAdventureMainPanel::SetLocalCurrentIndex() const {
  // CurrentIndex throws without data, and this also runs from PrizeRedeemed and OnCacheUpdated,
  // which are subscribed in Awake, before an entry has read anything.
  if (!milestoneData) return;
  SelectablePrefs::SetInt("LOCAL_CURRENT_INDEX_KEY" + data::CurrentUserId(), CurrentIndex());
}

int BaseAdventureMainPanel::GetLocalCurrentIndex() {
  return SelectablePrefs::GetInt("LOCAL_CURRENT_INDEX_KEY" + data::CurrentUserId(), 0);
}

// With both counters at 1 the sum is 2, the stop where milestone 1 (counted from 0) is still to be
// played. Reaching it makes nextMilestone 2 and the sum 3, the stop of its prize; taking that
// prize gives 4. Callers test milestoneData first, since a call without it throws.
int BaseAdventureMainPanel::CurrentIndex() const {
  if (!milestoneData) {
    ServiceLocator::Log()->Error("milestone data is null");
    throw InvalidOperationError("milestone data is null");
  }
  Debug(Format("CurrentIndex milestone.lastRedeemed: {0} milestoneData.nextMilestone: {1}",
               milestoneData->lastRedeemed, milestoneData->nextMilestone));
  return milestoneData->nextMilestone + milestoneData->lastRedeemed;
}

bool BaseAdventureMainPanel::NeedToRedeemPrize() const {
  ServiceLocator::Log()->Verbose("NeedToRedeemProze called");
  // True also proves that milestoneData holds a value. Equal counters mean that every prize
  // reached has been taken.
  return milestoneData && milestoneData->lastRedeemed < milestoneData->nextMilestone;
}

void BaseAdventureMainPanel::Awake() {
  AnimatedNavPanel::Awake();
  Shared<AdventureController>().prizeRedeemed.Subscribe(this,
                                                        &BaseAdventureMainPanel::PrizeRedeemed);
  if (chest) chest->redeemed.Subscribe(this, &BaseAdventureMainPanel::ChestRedeemed);
  Shared<AdventureDataCache>().OnCacheUpdated.Subscribe(this,
                                                        &BaseAdventureMainPanel::OnCacheUpdated);
  InitMap(false);
}

// Inactive elements are included, so an element's number follows from its place in the container
// and not from what happens to be hidden. Move passes true when the ladder restarts, to bring
// prizes already shown as opened back to their first look.
void BaseAdventureMainPanel::InitMap(bool resetAnimators) {
  checkpoints =
      checkpointsContainer
          ? checkpointsContainer.GetAllInChildren<AdventureCheckpointElement>(Inactive::Include)
          : List<Handle<AdventureCheckpointElement>>();
  for (int i = 0; i < checkpoints.Count(); ++i) checkpoints[i]->Set(i);
  prizes = prizesContainer
               ? prizesContainer.GetAllInChildren<AdventurePrizeElement>(Inactive::Include)
               : List<Handle<AdventurePrizeElement>>();
  for (int i = 0; i < prizes.Count(); ++i) {
    Debug(Format("Set Prize number {0}", i));
    prizes[i]->Set(i);
    if (resetAnimators) prizes[i]->ResetAnimator();
  }
  // The chest is numbered straight after the prizes: with four prizes, numbered 0 to 3, it gets 4.
  if (chest) chest->Set(prizes.Count());
  ShowTheSeasonsEnd();
}

void BaseAdventureMainPanel::ShowTheSeasonsEnd() {
  // The window is read anew on each call, so calling this again once the season has turned moves
  // both the calendar and the countdown to the new end.
  const DateTime end = MilestonesUtil::Data().active.End().ToUniversalTime();
  // The calendar names the last day played: a season that closes at midnight, not the day after.
  const DateTime last = ui::LastDayOf(end);
  Show(oldCalendarContainer, false);
  if (month) ShowTranslated(*month, ui::MonthName(last));
  if (day) day->SetText(ToText(last.Day()));
  if (endTimer) {
    endTimer->GetNode().SetActive(true);
    endTimer->SetNowProvider(ui::AppClock());
    // A map built after its end (home's button was shown before it) ends at the next frame, and
    // goes home as it would have at the end.
    endTimer->Initialize(end, {}, true);
    endTimer->StartTimer();
  }
}

Promise<> BaseAdventureMainPanel::OnEnter() { return Promise<>(Enter()); }

Task<> BaseAdventureMainPanel::Enter() {
  Debug("ON ENTER");
  if (backButton) backButton->SetInteractable(false);
  {
    // The map comes in once its ladder and the player's place on it are read: a slow answer is
    // waited for under the loading screen, as a screen slow to come in is, and not over the bare
    // backdrop that the screen left behind.
    const LoadingCover cover(ServiceLocator::Navigator()->loadingScreenTimeout);
    try {
      co_await GetMilestones();
      co_await GetMilestoneProgressData();
    } catch (...) {
      // The open fails and the map goes as it came; a player who waited is told why.
      kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE...");
      throw;
    }
  }
  // The ladder must have been read by now: InitMap numbers the prizes, but their contents come
  // from here.
  SetPrizeValues();
  Show(placeSpinner, true);
  co_await AnimatedNavPanel::OnEnter();
  // Done while the spinner is still up, so the avatar already stands at the start of its walk when
  // the spinner goes.
  PlaceStartingPoint();
  co_await ServiceLocator::PromiseTimer()->WaitFor(0.3F);
  Show(placeSpinner, false);
  // Not awaited: the entry completes while the avatar is still walking. Move can wait on a popup
  // or on a walk that was overtaken, which never ends, and awaiting it here would hold the entry
  // open as long.
  MoveUser().Forget();
  ServiceLocator::PromiseTimer()
      ->WaitFor(1)
      .Then(this,
            [this] {
              if (backButton) backButton->SetInteractable(true);
            })
      .Forget();
}

Promise<> BaseAdventureMainPanel::GetMilestones() {
  return Shared<AdventureController>().GetMilestones().Then(
      this, [this](const Milestones& loaded) { milestones = loaded; });
}

Promise<> BaseAdventureMainPanel::GetMilestoneProgressData() {
  return Shared<AdventureController>().GetMilestoneProgressData().Then(
      this, [this](const MilestoneUserData& data) { milestoneData = data; });
}

// Prize i shows milestone i, and the chest shows the ladder's last one. With five milestones and
// four prizes, prizes 0 to 3 take milestones 0 to 3 and the chest takes 4. The loop stops at the
// shorter of the two lists, and an empty ladder leaves the values as they were.
void BaseAdventureMainPanel::SetPrizeValues() {
  const int n = Count();
  for (int i = 0; i < n && i < prizes.Count(); ++i) {
    prizes[i]->Values = milestones->milestones[i].Prizes();
  }
  if (chest && n > 0) chest->Values = milestones->milestones[n - 1].Prizes();
}

std::pair<int, int> BaseAdventureMainPanel::Stretch(bool afterRedeem) const {
  const int index = CurrentIndex();
  // Normally the walk is the last step, index - 1 to index. If two milestones were reached with no
  // prize taken between, it must end at the older prize: lastRedeemed 1 and nextMilestone 3 give
  // index 4, but prize 1 waits at stop 3, so the stretch is 2 to 3. After a redeem that leaves
  // only the chest, the walk likewise ends one stop short of the index: of five milestones, 4
  // taken and 5 reached give index 9 and the stretch 7 to 8.
  const bool twoBehind = milestoneData->nextMilestone - milestoneData->lastRedeemed > 1 ||
                         (afterRedeem && ChestReached());
  return twoBehind ? std::pair{index - 2, index - 1} : std::pair{index - 1, index};
}

void BaseAdventureMainPanel::PlaceStartingPoint() {
  if (!milestoneData || !pathManager) return;
  const int index = CurrentIndex();
  Debug(Format("CurrentIndex {0} prizeJustRedeemed {1} NeedToRedeemPrize {2} reset {3}", index,
               prizeJustRedeemed, NeedToRedeemPrize(), milestoneData->reset));
  // After a reset the counters are back at 0 and there is no stretch to walk; Move redraws the map
  // and places the avatar through FillUI.
  if (prizeJustRedeemed && milestoneData->reset && index == 0) {
    Debug(Format("RESET DO NOT set start to {0}", index));
    return;
  }
  // With no prize just taken and none waiting there is no walk either, and FillUI puts the avatar
  // straight on its stop.
  if (!(prizeJustRedeemed && index != 0) && !NeedToRedeemPrize()) return;
  const int start = Stretch(prizeJustRedeemed && index != 0).first;
  Debug(Format("PlaceTo {0}", start));
  pathManager->PlaceTo(start);
}

Promise<> BaseAdventureMainPanel::MoveUser() { return Promise<>(Move()); }

Task<> BaseAdventureMainPanel::Move() {
  if (!milestoneData || !pathManager) co_return;
  const int index = CurrentIndex();
  const int n = Count();
  Debug(Format("LocalIndex {0} CurrentIndex {1}", GetLocalCurrentIndex(), index));
  Debug(Format("LastRedeem {0}, NextMilestone {1}", milestoneData->lastRedeemed,
               milestoneData->nextMilestone));
  // prizeJustRedeemed is left set in this course: Restart clears it, hides resetBlocker again and
  // opens the chooser.
  if (prizeJustRedeemed && milestoneData->reset && index == 0) {
    Show(resetBlocker, true);
    InitMap(true);
    FillUI();
    SetLocalCurrentIndex();
    co_return;
  }
  if (prizeJustRedeemed && index != 0) {
    // Cleared before the first wait, so that a later entry does not replay this walk.
    prizeJustRedeemed = false;
    const auto [start, end] = Stretch(true);
    Debug(Format("Start {0}, End {1}", start, end));
    pathManager->PlaceTo(start);
    SetLocalCurrentIndex();
    // If another move or PlaceTo overtakes the walk, this await never returns, so neither the
    // redraw nor the follow-up happens for a walk that was cut short. An invalid stretch throws
    // here instead.
    co_await pathManager->MoveToElement(start, end);
    FillUI();
    co_await FollowUp();
    co_return;
  }
  if (NeedToRedeemPrize()) {
    Debug("Need To Redeem Prize");
    const auto [start, end] = Stretch(false);
    pathManager->PlaceTo(start);
    Debug(Format("Start {0}, End {1}", start, end));
    const int last = milestoneData->lastRedeemed;
    // The map is drawn for lastRedeemed, not nextMilestone, because the prize has been reached but
    // not taken. With 1 taken and 2 reached, prize 1 must show as the current one; drawn for 2 it
    // would already look opened.
    InitCheckPoint(last);
    InitPrizes(last);
    if (chest) chest->Init(last);
    // One milestone left to redeem means the last one, whose prize is the chest: with five
    // milestones, lastRedeemed is 4.
    if (n == last + 1) {
      Debug("Is last: open the chest");
      // The walk runs alongside the one-second delay, so the chest's panel opens on time whatever
      // the length of the walk, and even if the stretch is refused.
      pathManager->MoveToElement(start, end).Forget();
      co_await OpenChestPanelLater();
      co_return;
    }
    co_await pathManager->MoveToElement(start, end);
    NavigateToPrizePanel();
    co_return;
  }
  FillUI();
  Debug(Format("lastRedeemed != milestones.Length = {0} is open {1}",
               milestoneData->lastRedeemed != n, Navigator()->IsOpen(kAdventureMainPanelProxy)));
  // lastRedeemed equals the ladder's length once the chest too has been taken, and then there is
  // no mission to offer.
  if (milestoneData->lastRedeemed != n) ShowMission().Forget();
  SetLocalCurrentIndex();
}

// Reads milestoneData unchecked: Stretch and FollowUp call it only on paths where the data has
// already been tested.
bool BaseAdventureMainPanel::ChestReached() const {
  return Count() == milestoneData->lastRedeemed + 1 && NeedToRedeemPrize();
}

Task<> BaseAdventureMainPanel::FollowUp() {
  const int n = Count();
  Debug(Format("milestoneData.lastRedeemed {0} {1}", milestoneData->lastRedeemed, n - 1));
  // The last prize but one taken leaves the last mission to play: the chest waits for it.
  if (ChestReached()) {
    OpenChestPanel();
    co_return;
  }
  co_await ShowMission();
}

Task<> BaseAdventureMainPanel::ShowMission() {
  const int next = CurrentMilestone();
  // nextMilestone equals the count once the last milestone has been reached, so the index is
  // tested before it is used.
  if (!milestones || next >= Count() || !milestones->milestones[next].mission) co_return;
  // A copy, since another entry may replace milestones while the progress is being read.
  const Mission mission = *milestones->milestones[next].mission;
  const auto progress =
      co_await Settled(Shared<AdventureDataCache>().GetMissionProgress(mission._id));
  // Without an answer the remembered counts stay as they are, so the change can still be announced
  // on a later visit, and the chooser is not opened.
  if (!progress) co_return;
  CheckAttempts(progress.Value().attempts, mission.attempts, mission._id);
  // Both checks write to the same icon and labels. When both counts have changed, the objectives,
  // checked last, are what the banner shows.
  CheckObjectives(progress.Value().objective, mission.objective.threshold, mission._id);
  Debug(Format("SHOW ANIMATIONS for mission {0} attempts {1} objective {2}", mission._id,
               progress.Value().attempts, progress.Value().objective));
  co_await AutoOpenChoosePanel(0.1F);
}

Task<> BaseAdventureMainPanel::AutoOpenChoosePanel(float delay) {
  if (!autoOpenChooseTable) co_return;
  co_await ServiceLocator::PromiseTimer()->WaitFor(delay);
  co_await WhenNoTableIsTold();
  // Tested after both waits, not before: the player may have left the map in the meantime, and the
  // chooser must not open over another screen.
  if (Navigator()->IsOpen(kAdventureMainPanelProxy)) {
    Navigator()->Open(kAdventureChoosePanel).Forget();
  }
}

Task<> BaseAdventureMainPanel::OpenChestPanelLater() {
  co_await ServiceLocator::PromiseTimer()->WaitFor(1);
  OpenChestPanel();
}

void BaseAdventureMainPanel::OpenChestPanel() {
  auto parameters = MakeRef<AdventurePrizePanelParameters>();
  parameters->openable = true;
  if (chest) parameters->chest = *chest;
  OpenPrizePanel(parameters);
}

void BaseAdventureMainPanel::NavigateToPrizePanel() {
  const int last = milestoneData->lastRedeemed;
  const auto keys = AdventureController::keyIndex();
  // keyNumber is the position of this milestone in keyIndex, not the milestone itself: if the list
  // held 2 in second place, prize 2 would pass 1.
  const int key = keys.IndexOf(last);
  // The chest's milestone lies past the end of prizes and has no element here, so such an index
  // opens nothing.
  if (last < 0 || last >= prizes.Count()) return;
  prizes[last]->SetReady();
  auto parameters = MakeRef<AdventurePrizePanelParameters>();
  parameters->prize = *prizes[last];
  parameters->openable = true;
  parameters->keyNumber = key;
  if (chest) parameters->chest = *chest;
  OpenPrizePanel(parameters);
}

void BaseAdventureMainPanel::FillUI() {
  AnimatedNavPanel::FillUI();
  const int next = CurrentMilestone();
  Debug(Format("FillUI with currentMilestone {0}", next));
  // PlaceTo cancels a walk under way, so FillUI belongs after the walk, as Move has it. The data
  // is tested because CurrentIndex throws without it, while the elements can still be drawn, for
  // milestone 0.
  if (pathManager && milestoneData) pathManager->PlaceTo(CurrentIndex());
  InitCheckPoint(next);
  InitPrizes(next);
  if (chest) chest->Init(next);
  Show(userBalloon, true);
}

void BaseAdventureMainPanel::InitCheckPoint(int currentMilestone) {
  Debug(Format("INIT CHECKPOINTS {0}", currentMilestone));
  for (const auto& checkpoint : checkpoints) checkpoint->Init(currentMilestone);
}

void BaseAdventureMainPanel::InitPrizes(int currentMilestone) {
  Debug(Format("INIT PRIZES {0}", currentMilestone));
  for (const auto& prize : prizes) prize->Init(currentMilestone);
}

// Announces a change in the attempts once. With max 3, going from a remembered 3 to 2 shows the
// banner and stores 2. A count back at max, or the first sight of a new mission with all 3, is
// stored without a banner. An unknown mission counts as 0.
void BaseAdventureMainPanel::CheckAttempts(int attempts, int max, const std::string& missionId) {
  const std::string key = LastSeenAttempts(data::CurrentUserId(), missionId);
  if (attempts == SelectablePrefs::GetInt(key, 0)) return;
  if (attempts < max) {
    Debug("SHOULD SHOW -1 attempts");
    if (iconAnimator) {
      iconAnimator->SetSprite(attemptsIcon);
      Show(attemptsLabel, true);
      Show(objectivesLabel, false);
      ShowBanner();
    }
  }
  SelectablePrefs::SetInt(key, attempts);
}

// Works as CheckAttempts does, but a count that has fallen back to 0 is the one stored without a
// banner.
void BaseAdventureMainPanel::CheckObjectives(int objectives, int max,
                                             const std::string& missionId) {
  const std::string key = LastSeenObjectives(data::CurrentUserId(), missionId);
  if (objectives == SelectablePrefs::GetInt(key, 0)) return;
  if (objectives > 0) {
    Debug(Format("SHOULD SHOW +1 OBJECTIVES with max {0}", max));
    if (iconAnimator) {
      iconAnimator->SetSprite(objectiveIcon);
      Show(attemptsLabel, false);
      Show(objectivesLabel, true);
      if (sliderObjectives) {
        sliderObjectives->SetMaxValue(static_cast<float>(max));
        // The slider starts one short and OnAttemptsAndObjectivesShow adds the last step: for 2 of
        // 3 it is set to 1 and then moved to 2, while the text reads 2/3 from the start.
        sliderObjectives->SetValue(static_cast<float>(objectives - 1));
      }
      if (sliderText) sliderText->SetText(Format("{0}/{1}", objectives, max));
      ShowBanner();
    }
  }
  SelectablePrefs::SetInt(key, objectives);
}

// The labels must be set before this call, because OnAttemptsAndObjectivesShow reads which of them
// is active to decide whether the slider moves.
void BaseAdventureMainPanel::ShowBanner() {
  if (!attemptsAndObjectivesAnimator) return;
  const Node banner = attemptsAndObjectivesAnimator->GetNode();
  banner.SetActive(true);
  attemptsAndObjectivesAnimator->SetTrigger("Show");
  OnAttemptsAndObjectivesShow();
  ServiceLocator::PromiseTimer()
      ->WaitFor(kBannerSeconds)
      .Then(this, [banner] { banner.SetActive(false); })
      .Forget();
}

void BaseAdventureMainPanel::OnAttemptsAndObjectivesShow() {
  if (sliderObjectives && objectivesLabel && objectivesLabel.ActiveSelf()) {
    sliderObjectives->SetValue(sliderObjectives->Value() + 1);
  }
}

// milestoneData is not changed here: it keeps the progress read at the last entry until the map is
// entered again. The flag tells the next Move that a prize was taken in between.
void BaseAdventureMainPanel::PrizeRedeemed() {
  prizeJustRedeemed = true;
  SetLocalCurrentIndex();
  Shared<AdventureController>().ResetCache();
}

void BaseAdventureMainPanel::ChestRedeemed() { Debug("Chest Redeem in MainPanel"); }

void BaseAdventureMainPanel::OnCacheUpdated() { SetLocalCurrentIndex(); }

void BaseAdventureMainPanel::Restart() {
  prizeJustRedeemed = false;
  Show(resetBlocker, false);
  AutoOpenChoosePanel(0.5F).Forget();
}

void BaseAdventureMainPanel::OnTimerEnd() { GoHome().Forget(); }

// A map built after its end ends while it is still being opened: home follows that opening.
Task<> BaseAdventureMainPanel::GoHome() {
  const auto navigator = Navigator();
  // IsEnabled is asked only after this wait, so the answer holds for the moment when the navigator
  // can act on it.
  co_await navigator->WaitUntilUnlocked();
  // A map kept from a season that has turned since reads the new season's ladder on the way in:
  // the map goes on, to that season's end.
  if (Shared<AdventureController>().IsEnabled()) {
    ShowTheSeasonsEnd();
    co_return;
  }
  co_await navigator->Open(navigation::kHomePanel);
}

void BaseAdventureMainPanel::MoveToNext() {
  if (pathManager) pathManager->MoveToNext().Forget();
}

void BaseAdventureMainPanel::TestFreeMove() {
  if (pathManager) pathManager->MoveToElement(testStart, testEnd).Forget();
}

void BaseAdventureMainPanel::TestBackHome() {
  // The argument is a speed, in units of path length per second.
  if (pathManager) pathManager->MoveBackHome(800).Forget();
}

void BaseAdventureMainPanel::TestPlaceTo() {
  if (pathManager) pathManager->PlaceTo(testStart);
}

}  // namespace tresk::progression
