/*
 * Runs the super table's panel, its home button and its rules page. Fill takes the context, lays
 * out the stars and chests with InitStars, waits for the table button, then lets FillUI settle
 * what can be touched. Much of the state is read afresh from the player's record at each step, so
 * a change is shown by running InitStars, FillUI and SetTableStatus again. The controller's cached
 * context supplies the graphics for those later passes. Two generations share the code: the first
 * has one chest at the full count, the second has a chest at each checkpoint.
 */
#include "progression/super_mission/super_mission_panel.h"

#include <algorithm>

#include "app/app_initializer.h"
#include "cloud/i_user_manager.h"
#include "data/prizes/extended_prize.h"
#include "data/tables/club_division_hooks.h"
#include "data/tables/table_config.h"
#include "data/user/user_sources.h"
#include "events/framework/rules_filler.h"
#include "events/framework/unified_special_event.h"
#include "events/prizes/prize_box.h"
#include "food_truck/strips/ingredient_strips.h"
#include "foundation/async/promise_coroutine.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "match/join/feature_table_button.h"
#include "monetization/videos/video_multiplier.h"
#include "navigation/navigator.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "progression/progression_operations.h"
#include "progression/super_mission/super_mission_chest.h"
#include "progression/super_mission/super_mission_controller.h"
#include "progression/super_mission/super_mission_stars.h"
#include "store/prizes/chest/chest_panel.h"
#include "store/prizes/chest/prize_chest.h"
#include "ui/kit/labels.h"
#include "ui/scroll/scroll_rect_extensions.h"
#include "ui/time/app_clock.h"
#include "ui/time/date_range.h"
#include "ui/time/timer_controller.h"

namespace tresk::progression {
namespace {

void LogError(std::string_view message) { ServiceLocator::Log()->Error(std::string(message)); }

void ShowButton(const Handle<Button>& button, bool shown, bool interactable) {
  if (!button) return;
  button->GetNode().SetActive(shown);
  button->SetInteractable(interactable);
}

Handle<SuperMissionController> Controller() { return ServiceLocator::SuperMissionController(); }

/// The window holds the local now: the countdown runs to its end.
bool CountsDown(const data::SuperMission& mission) {
  const auto clock = ui::AppClock();
  // An end at the minimum date counts as no end, and the comparison is strict: at the very instant
  // of the end the run is already over.
  return mission.isEnabled && mission.range.End() > DateTime::MinValue() && clock &&
         clock->UtcNow() < mission.range.End();
}

/// The chests that the record still holds, of either generation.
int ChestCount(const data::SuperMission& mission) {
  return mission.prizes.Count() + mission.prizesV2.Count();
}

/// Lends the panel to the chest panel, which keeps what redeems it.
class SuperMissionChestCaller : public RefCounted, public store::IChestRedeemable {
 public:
  explicit SuperMissionChestCaller(Handle<SuperMissionFiller> panel) : panel_(std::move(panel)) {}

  Promise<List<Ref<data::IExtendedPrize>>> RedeemChest() override {
    // The chest panel can outlive this one, so the handle is tested on each call; with the panel
    // gone the redemption is rejected and Redeemed answers true.
    if (!panel_) {
      return Promise<List<Ref<data::IExtendedPrize>>>::Rejected(
          InvalidOperationError("NO CONTEXT"));
    }
    return panel_->RedeemChest();
  }
  bool Redeemed() const override { return !panel_ || panel_->Redeemed(); }

 private:
  Handle<SuperMissionFiller> panel_;
};

}  // namespace

SuperMissionState SuperMissionFiller::State() const { return CurrentSuperMissionState(); }

Handle<SuperMissionStarCounter> SuperMissionFiller::ActiveCounter() const {
  return State().IsV2() ? starCounterV2 : starCounterV1;
}

void SuperMissionFiller::OnEnable() {
  // Hands the controller this panel, which gives code outside it a way to reach it.
  if (const auto controller = Controller()) controller->panel = *this;
  StartTableTimer();
  if (const auto users = ServiceLocator::UserManager()) {
    users->OnUserDataChanged.Subscribe(
        this, [this](const data::UserChangedEventArgs&) { OnUserDataChanged(); });
  }
}

void SuperMissionFiller::OnDisable() {
  if (timer) {
    timer->OnSecondChanged.Unsubscribe(this);
    timer->OnEndTimer.Unsubscribe(this);
  }
  if (const auto users = ServiceLocator::UserManager()) users->OnUserDataChanged.Unsubscribe(this);
}

void SuperMissionFiller::OnUserDataChanged() {
  const auto controller = Controller();
  // The count stays at -1 until InitStars has run once, so player data that arrives before the
  // first layout draws nothing.
  if (chestsShown_ < 0 || !controller || !controller->cachedContext) return;
  // Only a drop in the count redraws. Laid out with 4 chests, the panel ignores updates that still
  // hold 4; when one is opened, 3 is below 4, and InitStars then stores 3 as the new mark.
  if (ChestCount(CurrentSuperMission()) >= chestsShown_) return;
  InitStars(*controller->cachedContext->graphics);
  FillUI();
  SetTableStatus();
}

// Runs from OnEnable, again once the table button exists, and again when a new run follows the old
// one. It must therefore stand being repeated.
void SuperMissionFiller::StartTableTimer() {
  const auto mission = CurrentSuperMission();
  if (!timer || !CountsDown(mission)) return;
  timer->SetNowProvider(ui::AppClock());
  timer->Initialize(mission.range.End());
  timer->StartTimer();
  // Each handler is removed before it is added, so repeated starts leave one subscription and not
  // several.
  timer->OnSecondChanged.Unsubscribe(this);
  timer->OnSecondChanged.Subscribe(this, [this](const ui::SecondsChanged&) { OnTableSecond(); });
  timer->OnEndTimer.Unsubscribe(this);
  timer->OnEndTimer.Subscribe(this, &SuperMissionFiller::TableCountdownEnded);
  // Writes the remaining time at once instead of leaving the words blank until the first tick.
  // Before the button is built this does nothing.
  OnTableSecond();
}

void SuperMissionFiller::TableCountdownEnded() {
  // Once for each end, which a countdown drawn at its end may report again.
  const auto mission = CurrentSuperMission();
  if (tableReadAgainAfter_ == mission.range.End()) return;
  tableReadAgainAfter_ = mission.range.End();
  // With no window running there is nothing left to draw, so the player goes home. If the record
  // already holds a later end, the stars, the state and the timer are set up for that run.
  if (!CountsDown(mission)) {
    ServiceLocator::Navigator()->Open(navigation::kHomePanel).Forget();
    return;
  }
  if (const auto controller = Controller(); controller && controller->cachedContext) {
    InitStars(*controller->cachedContext->graphics);
  }
  FillUI();
  StartTableTimer();
}

void SuperMissionFiller::OnTableSecond() {
  if (chooseTableButton && timer) {
    chooseTableButton->SetExpirationText(ToLower(timer->TimerTextDays()));
  }
}

void SuperMissionFiller::Fill(Ref<navigation::IPanelContext> context) {
  // A context of another type fails here just as a missing one does, and both end at the reload
  // overlay. Reload relies on this when it passes null.
  const auto typed = context.As<SuperMissionContext>();
  if (!typed) {
    LogError("NO CONTEXT");
    SetReloadOverlayEnabled(true);
    return;
  }
  FillNow(typed).Forget();
}

Task<> SuperMissionFiller::FillNow(Ref<SuperMissionContext> context) {
  SetReloadOverlayEnabled(false);
  // The stars are laid out before the wait, so they do not depend on the table button being ready.
  InitStars(*context->graphics);
  // Settled turns a failure into a value that can be tested. If the table cannot be built, the
  // error is logged and FillUI is left out, while the stars already drawn stay.
  const auto built = co_await Settled(BuildTable());
  if (!built) {
    ServiceLocator::Log()->LogException(built.Error());
    co_return;
  }
  FillUI();
}

void SuperMissionFiller::ReloadContext() { Reload().Forget(); }

Task<> SuperMissionFiller::Reload() {
  // Swaps the button for the spinner while the request runs, so a second request cannot be started
  // from it.
  Show(reloadButton, false);
  Show(reloadSpinner, true);
  const auto controller = Controller();
  if (!controller) {
    Fill(nullptr);
    co_return;
  }
  // A rejected request and one that outlasts kReloadSeconds both give no answer, so Fill receives
  // null and puts the overlay back for another try.
  const auto answer = co_await Settled(
      controller->GetContext().Timeout(ServiceLocator::PromiseTimer()->WaitFor(kReloadSeconds)));
  Fill(answer ? answer.Value() : nullptr);
}

// The config and the button are kept once found, so a later Fill reuses them and only refreshes
// the badge and the timer. A missing table is thrown, which FillNow logs.
Task<> SuperMissionFiller::BuildTable() {
  if (!tableConfig) tableConfig = SuperTable();
  if (!tableConfig) throw ArgumentError("table not found");
  if (!chooseTableButton) {
    chooseTableButton = co_await match::MakeFeatureTableButton(tableConfig, tableContainer);
  }
  chooseTableButton->EnableAnimators(true);
  // The offer of a video before the match, as the chooser's badge shows it.
  chooseTableButton->ShowVideoMultiplier(
      monetization::VideoMultiplierController::OfferDue() && tableConfig->HasVideoMultiplier() &&
      !data::ChampionshipMultiplierEnabled(tableConfig->id, false));
  StartTableTimer();
}

void SuperMissionFiller::InitStars(const SuperMissionPrefabAsset& graphics) {
  // Records what this layout was drawn from; OnUserDataChanged compares later records with it.
  chestsShown_ = ChestCount(CurrentSuperMission());
  const auto state = State();
  const auto config = SuperMissionConfigData::Current();
  // Comes before the stars, checkpoints and chest availability are read, so that the layout below
  // is not drawn ahead of the reset.
  state.ResetSkipsIfNewCycle();
  const int stars = state.UserStars();
  const int maximum = state.MaxStars();
  ShowGoal(stars, maximum);
  Show(starsV1, !state.IsV2());
  Show(starsV2, state.IsV2());

  bool failed = false;
  const auto counter = ActiveCounter();
  // A missing star row and an exception from its Init take the same path: the error is logged, the
  // error text replaces the row, and the goal and countdown are still shown.
  try {
    if (!counter) throw InvalidOperationError("No star row");
    counter->Init(stars, maximum, graphics);
  } catch (const std::exception&) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    failed = true;
  }

  ShowCountdown();
  Show(errorText, failed);
  Show(scrollContainer, !failed);

  if (failed) {
    if (winCounter) winCounter->GetNode().SetActive(false);
    // After a failure the buttons stay in sight but cannot be pressed.
    for (const auto& button : v2Buttons) ShowButton(button, true, false);
    return;
  }
  if (!state.IsV2()) {
    if (starChest) starChest->Init(stars);
    return;
  }

  // The counter cannot be null here, since a null one threw above and the failure branch returned.
  ShowCheckpoints(*counter, graphics, state, config.v2.stars, stars);
  const bool finalTarget = state.IsFinalPrizeTarget();
  const bool available = state.IsChestAvailable();
  // The two kinds of button exclude each other: the final prize's own button replaces the others
  // when the last chest is the target. Availability decides only whether the one in sight can be
  // pressed.
  for (const auto& button : v2Buttons) ShowButton(button, !finalTarget, available);
  ShowButton(v2FinalPrizeButton, finalTarget, available);
  // Started on every second-generation layout, not just the first; Entrance decides whether to
  // play or to jump to the resting place.
  Entrance().Forget();
}

void SuperMissionFiller::ShowGoal(int stars, int maximum) {
  if (description) {
    description->SetText(
        Format(Localization::TextOr("SuperMission_description",
                                    "VINCI {0} PARTITE AL SUPERTAVOLO PER OTTENERE IL FORZIERE!"),
               maximum));
  }
  if (wonMatches) {
    wonMatches->SetText(
        Format(Localization::TextOr("SuperMission_wonMatches", "VINTE {0}/{1}"), stars, maximum));
  }
}

void SuperMissionFiller::ShowCountdown() {
  const auto mission = CurrentSuperMission();
  const bool countsDown = CountsDown(mission);
  Show(timerContainer, countsDown);
  // The timer is started only for a run that is still open; otherwise its container is hidden and
  // the timer left alone.
  if (countsDown && timerPanel) {
    timerPanel->SetNowProvider(ui::AppClock());
    timerPanel->Initialize(mission.range.End());
    timerPanel->StartTimer();
  }
}

void SuperMissionFiller::ShowCheckpoints(SuperMissionStarCounter& counter,
                                         const SuperMissionPrefabAsset& graphics,
                                         const SuperMissionState& state,
                                         const List<int>& checkpoints, int stars) {
  const int focused = state.FocusedCheckpoint();
  if (winCounter) {
    // The index counts from zero and the text from one. With checkpoints at 5, 10, 15 and 20,
    // index 1 in focus and 7 wins, the text names chest 2 and reads 7/10.
    winCounter->SetText(Format(Localization::TextOr("Vegas_WinCounterForNextChest",
                                                    "Partite vinte per il Baule {0}\n{1}/{2}"),
                               focused + 1, stars, checkpoints[focused]));
    winCounter->GetNode().SetActive(true);
  }
  const auto& big = counter.BigStars();
  // Labels from the last layout go first, or each redraw would add another set over the same
  // stars.
  if (checkpointLabels) checkpointLabels.DestroyChildren();
  // Stops at the shorter list, so a checkpoint without a big star gets neither chest nor label.
  for (int i = 0; i < checkpoints.Count() && i < big.Count(); ++i) {
    const auto& star = big[i];
    star->SetBig(true, true);
    // With checkpoints at 5, 10, 15 and 20, 10 wins, index 1 in focus and none passed, the first
    // chest looks skipped, the second focused and the other two normal. If index 1 is passed, it
    // looks skipped as well, because this test comes before the one for focus.
    const bool skipped = stars > checkpoints[i] || state.IsPassed(i);
    const auto look = skipped                                   ? VegasChestState::skipped
                      : stars == checkpoints[i] || i == focused ? VegasChestState::focused
                                                                : VegasChestState::normal;
    const auto chest = star->GetChestReference(graphics.GetPrizeChest(i), look);
    // Ready needs the exact count: at 10 wins the chest at 10 is ready, and an eleventh win makes
    // it look skipped instead.
    if (chest) chest->SetReady(stars == checkpoints[i] && !state.IsPassed(i));
    if (checkpointLabels) {
      const Node label = checkpointLabels.AddChild(Format("Checkpoint_{0}", checkpoints[i]));
      BuildSuperMissionV2Checkpoint(label);
      // Under its star, at the foot of the row.
      label.SetAnchors({0.5F, 0}, {0.5F, 0});
      label.SetPivot({0.5F, 0});
      label.SetSize({64, 28});
      label.Get<SuperMissionV2Checkpoint>()->Init(star->GetNode(), checkpoints[i]);
    }
  }
}

Task<> SuperMissionFiller::Entrance() {
  const auto navigator = ServiceLocator::Navigator();
  if (navigator) {
    // Waits for the panel's own transition to finish, since the positions measured below would
    // otherwise be taken while screens are still moving.
    co_await ServiceLocator::PromiseTimer()->WaitUntil(
        kNoOwner, [] { return !ServiceLocator::Navigator()->IsNavigating(); });
  }
  // Looked up after the wait, not before, because the controller or the scroll view may have gone
  // in the meantime.
  const auto controller = Controller();
  if (!controller || !scroll) co_return;
  const auto counter = ActiveCounter();
  const Node target = counter ? counter->LastActiveStar() : Node();
  // Taken as the entrance starts, in the view's own space.
  const Node view = scroll->Viewport();
  const float targetX = target ? view.WorldToLocal(target.Position().XY()).x : 0;
  const float endX = scrollEndPoint ? view.WorldToLocal(scrollEndPoint.Position().XY()).x : 0;
  // The row ends at its right end, or back where the last lit star stands one star from the left
  // edge, the star before it whole beside it.
  const float width = view.LocalRect().width;
  // In a view 900 wide with the end point at 1400, a last star at 300 is 1100 away, so the row
  // comes back to it. A star at 700 is 700 away, so the row rests at its right end. Without a lit
  // star it never comes back.
  const bool back = target && std::abs(endX - targetX) >= width;
  // A function and not a value, so that the place is worked out when it is needed, after the first
  // scroll has moved the row. The offset is a share of the view: a star 120 wide in a view of 900
  // gives 180 / 900 = 0.2.
  const auto rest = [this, target, back, width] {
    if (!back) return 1.0F;
    return ui::ScrollRectExtensions::GetDestinationNormalizedPosition(
        *scroll, target, 0, 1.5F * target.Size().x / width);
  };
  if (controller->ScrollAnimationSeen()) {
    // The entrance plays once a run; later the row opens at once where it ends, on the last star
    // won, however many were won since.
    scroll->SetNormalizedPosition(0, rest());
    co_return;
  }
  Show(clickHandler, true);
  // Set before the first frame of movement, so a layout made while the row is still moving takes
  // the short branch above and does not start a second entrance.
  controller->SetScrollAnimationSeen(true);

  const float from = scroll->HorizontalNormalizedPosition();
  for (float t = 0; t < 1;) {
    // Advances by real frame time, so the scroll lasts about a second at any frame rate. The cap
    // makes the last step land exactly on the right end: from 0.2, half a second gives 0.6 and a
    // full one gives 1.
    t = std::min(1.0F, t + Clock::DeltaTime());
    scroll->SetNormalizedPosition(0, from + (1 - from) * t);
    co_await NextFrame();
  }
  co_await ServiceLocator::PromiseTimer()->WaitFor(1);
  if (back) {
    // The way back starts from where the row actually stands after the pause, so it does not jump
    // if the row was moved.
    const float end = scroll->HorizontalNormalizedPosition();
    const float goal = rest();
    for (float t = 0; t < 1;) {
      t = std::min(1.0F, t + Clock::DeltaTime());
      scroll->SetNormalizedPosition(0, end + (goal - end) * t);
      co_await NextFrame();
    }
  }
  // Gives touches back once the movement is over, whether or not the row had to return.
  Show(clickHandler, false);
}

void SuperMissionFiller::FillUI() {
  if (chooseTableButton && chooseTableButton->Object()) SetTableStatus();
  if (ingredients && tableConfig && !events::IsFeatureLocked("foodTruck")) {
    ingredients->SetTable(tableConfig->id);
    ingredients->OnSnap(0);
  }
  const auto state = State();
  // The second generation is done here: InitStars has already set its chests and buttons. What
  // follows is for the single chest of the first.
  if (state.IsV2()) return;
  // At 20 wins of 20 the star row and the invitation to play give way to a ready chest and its
  // open button; at 19 it is the other way round.
  const bool reached = state.UserStars() >= state.MaxStars();
  if (const auto counter = ActiveCounter()) counter->GetNode().SetActive(!reached);
  if (prizeChest) {
    if (reached) {
      prizeChest->SetReady(true);
    } else {
      prizeChest->Close();
    }
  }
  if (openChestButton) openChestButton->GetNode().SetActive(reached);
  Show(touchToPlay, !reached);
  // On the first generation this has the last word within FillUI, replacing the value that
  // SetTableStatus may have set above.
  Show(tableBlocker, reached);
}

void SuperMissionFiller::SetTableStatus() {
  if (!chooseTableButton) return;
  // One reading drives the button, the blocker and the tint, so the three cannot disagree.
  const bool blocked = State().IsTableBlocked();
  chooseTableButton->SetInteractable(!blocked);
  Show(tableBlocker, blocked);
  chooseTableButton->SetTint(blocked ? blockedColor : availableColor);
}

void SuperMissionFiller::SkipChest() {
  const auto controller = Controller();
  if (!controller || !controller->cachedContext) return LogError("NO CONTEXT");
  const auto state = State();
  // A negative index means that there is no current checkpoint, so there is nothing to skip. The
  // layout is redone only if the state accepts the skip.
  if (state.CurrentCheckpoint() < 0) return;
  if (!state.SkipChest()) return;
  InitStars(*controller->cachedContext->graphics);
  FillUI();
  SetTableStatus();
}

void SuperMissionFiller::OpenConfirmPopup() {
  const auto controller = Controller();
  if (!controller || !controller->cachedContext) return LogError("NO CONTEXT");
  const int checkpoint = State().CurrentCheckpoint();
  if (checkpoint < 0) return;
  // Nothing is skipped yet: the popup gets the chest to show, and the change is made by SkipChest
  // when it is called.
  ServiceLocator::Navigator()
      ->Open(kSuperMissionV2ConfirmPopup,
             MakeRef<events::PrizeChestContext>(
                 controller->cachedContext->graphics->GetPrizeChest(checkpoint), true))
      .Forget();
}

void SuperMissionFiller::OpenChestPanel() {
  const int checkpoint = State().CurrentCheckpoint();
  const auto controller = Controller();
  if (!controller || !controller->cachedContext) return LogError("NO CONTEXT");
  if (checkpoint < 0) return;
  const auto& graphics = *controller->cachedContext->graphics;
  // The chest panel shows the checkpoint's own prefab, and gets the caller object through which it
  // comes back to RedeemChest here.
  Template chest = graphics.GetPrizeChest(checkpoint);
  ServiceLocator::Navigator()
      ->Open(store::kChestRedeemPanel,
             MakeRef<store::ChestPanelContext>(std::move(chest),
                                               MakeRef<SuperMissionChestCaller>(*this)))
      .Forget();
}

void SuperMissionFiller::OpenChestPanelV1() {
  ServiceLocator::Navigator()->Open(kSuperMissionChestPanel).Forget();
}

Promise<List<Ref<data::IExtendedPrize>>> SuperMissionFiller::RedeemChest() {
  // The panel is passed as a parameter, not captured. The lambda is a temporary that is gone once
  // this expression ends, while parameters are kept in the coroutine's frame across the wait.
  return Promise<List<Ref<data::IExtendedPrize>>>(
      [](Handle<SuperMissionFiller> self) -> Task<List<Ref<data::IExtendedPrize>>> {
        const auto controller = Controller();
        if (!controller || !controller->cachedContext) throw InvalidOperationError("NO CONTEXT");
        // State, checkpoint and content are read before the request, so they describe the chest
        // that was asked for even if the record changes while the answer is on its way.
        const auto state = CurrentSuperMissionState();
        const int checkpoint = state.CurrentCheckpoint();
        const auto mission = CurrentSuperMission();
        const auto content = state.ChestContent(mission);
        // The second generation needs an entry for this very checkpoint in the record, and without
        // one no request is sent. The first generation skips this test.
        if (state.IsV2() && !mission.prizesV2.Find(
                                [&](const auto& chest) { return chest.chestIdx == checkpoint; })) {
          throw InvalidOperationError("Prize list is empty");
        }
        try {
          const auto answer = co_await RedeemSuperMission();
          if (!answer.Redeemed) throw InvalidOperationError("Prize cannot be redeemed");
          std::string chestType = "vegas_chest";
          if (state.IsV2()) {
            // The prefab is instantiated only to read its analytics type and is destroyed straight
            // after.
            const auto chest = Instantiate<store::PrizeChest>(
                controller->cachedContext->graphics->GetPrizeChest(checkpoint), Node(), "Probe");
            chestType = chest->analyticsChestType;
            chest->GetNode().Destroy();
          } else if (self && self->prizeChest) {
            // The panel may have closed during the wait, so its handle is tested again; without it
            // the default type is reported.
            chestType = self->prizeChest->analyticsChestType;
          }
          SendSuperMissionRedeem(chestType, answer);
          co_return content;
        } catch (const std::exception&) {
          ServiceLocator::Log()->LogException(ErrorPtr::Current());
          // Logged here and thrown on, so the promise is rejected and the chest panel learns that
          // no prizes came.
          throw;
        }
      }(*this));
}

bool SuperMissionFiller::Redeemed() const {
  const auto user = data::CurrentUser();
  // With no player there is nothing left to open, so the answer is yes.
  if (!user) return true;
  const auto mission = CurrentSuperMission();
  return State().IsRedeemed(&mission);
}

bool SuperMissionFiller::IsChestSkipped(int idx) const { return State().IsSkipped(idx); }

void SuperMissionFiller::SetChestSkipped(int idx, bool skipped) const {
  // Writes the mark for this player and index only; the panel is not redrawn from here.
  SelectablePrefs::SetInt(SuperMissionState::SkipKey(data::CurrentUserId(), idx), skipped ? 1 : 0);
}

void SuperMissionFiller::SetReloadOverlayEnabled(bool enabled) {
  // Only the overlay follows the argument. The button and spinner are switched on each time, which
  // brings back the button that Reload hid.
  Show(reloadButton, true);
  Show(reloadSpinner, true);
  Show(reloadOverlay, enabled);
}

// Home's button.

void SuperMissionButton::OnEnable() {
  // A new week's run comes with the player's data, which the next start of the app brings.
  if (const auto initializer = ServiceLocator::AppInitializer()) {
    initializer->OpenAppDone.Subscribe(this, &SuperMissionButton::ShowButton);
  }
  // Also drawn at once, since the start of the app may have finished before this node was enabled.
  ShowButton();
}

void SuperMissionButton::OnDisable() {
  if (const auto initializer = ServiceLocator::AppInitializer()) {
    initializer->OpenAppDone.Unsubscribe(this);
  }
}

void SuperMissionButton::ShowButton() { Show().Forget(); }

Task<> SuperMissionButton::Show() {
  try {
    const auto mission = CurrentSuperMission();
    const bool wanted =
        IsSuperMissionRunning(mission) && !SuperMissionConfigData::Current().tableId.empty();
    // Hides the content when the run is off, yet keeps the button object, so a later call can show
    // it again without looking for it.
    if (content) content.SetActive(superButtonObj && wanted);
    if (!wanted || superButtonObj) co_return;
    if (!tableConfig) tableConfig = SuperTable();
    if (!tableConfig) co_return;
    if (buttonPlaceholder && buttonPlaceholder.ChildCount() > 0) {
      superButtonObj = buttonPlaceholder.Child(0);
    }
    // The content appears only if the placeholder held a child to use as the button; an empty one
    // leaves it hidden.
    if (content) content.SetActive(static_cast<bool>(superButtonObj));
  } catch (const std::exception&) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
  }
}

// The rules.

Promise<> SuperMissionInfoPanel::OnEnter() {
  // Written before the base class brings the panel in, so the text is already there when it
  // appears.
  FillRules();
  return AnimatedNavPanel::OnEnter();
}

void SuperMissionInfoPanel::FillRules() {
  // Without a container the flag stays unset, so a later entry can still write the rules.
  if (rulesInited || !ruleContainer) return;
  rulesInited = true;
  const auto config = SuperMissionConfigData::Current();
  const auto mission = CurrentSuperMission();
  const auto add = [this](const std::string& text) {
    const Node node = ruleContainer.AddChild("Rule");
    events::BuildRulePrefab(node);
    node.Get<events::RulePrefab>()->text->SetText(text);
  };
  if (config.v2.enabled) {
    const auto& stars = config.v2.stars;
    // A checkpoint that the config lacks is written as 0: with only 5 and 10 set, the third number
    // reads 0.
    const auto at = [&](int i) { return i < stars.Count() ? stars[i] : 0; };
    add(Format(Localization::TextOr(
                   "VegasV2_Rule1",
                   "Puoi ottenere un forziere vincendo {0}, {1}, {2} o 20 partite al tavolo Vegas; "
                   "più partite vinci, più ricco sarà il forziere!"),
               at(0), at(1), at(2)));
    add(Localization::TextOr("VegasV2_Rule2",
                             "Raggiunto il numero di vittorie per aprire un forziere, puoi aprirlo "
                             "subito o giocare per il successivo e ottenere un premio più ricco!"));
  } else {
    add(Format(Localization::TextOr("SuperMission_Rule1",
                                    "Ogni {0} partite vinte al tavolo super ottieni un forziere "
                                    "gratis."),
               config.maxStars));
  }
  add(Localization::TextOr("SuperMission_Rule2",
                           "Fra i premi vinti puoi trovare dei Ticket Extra da grattare, la "
                           "Doppietta e una Tombola Mega!"));
  add(Localization::TextOr(
      "SuperMission_Rule3",
      "Il Tavolo è limitato ai giocatori di lega argento, oro , diamante o uranio"));
  add(Localization::TextOr("SuperMission_Rule4", "Le partite su invito non sono considerate."));
  add(Localization::TextOr("SuperMission_Rule5", "La partita è tresk classica a 2 giocatori."));
  // Both dates are turned to local time, and the end goes through LastDayOf first because the text
  // names a day and not an instant.
  add(Format(
      Localization::TextOr("SuperMission_Rule6", "L'evento è attivo dal {0:dd/MM} al {1:dd/MM}."),
      mission.range.Start().ToLocalTime(), ui::LastDayOf(mission.range.End()).ToLocalTime()));
}

}  // namespace tresk::progression
