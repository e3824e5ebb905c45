/*
 * Draws the fat race panel from the controller's FatRaceData and sends the player's taps back to
 * that controller. Each update reaches FatRaceFiller::Fill, which stores the state; InternalFill
 * then picks a layout by event status and by whether the player has a club, and names it in
 * _currentPanelState for the state handlers. Donations pass through the click batcher, whose
 * deltas and totals go to the controller, and the controller's EatIngredient event makes an
 * ingredient fly to Bob in the header. Subscriptions to the controller and the batcher last only
 * while the component is enabled. Mission countdowns make the race load again when they end.
 */
#include "club_wars/fat_race/fat_race_panel.h"

#include "club_wars/fat_race/fat_race_controller.h"
#include "club_wars/fat_race/fat_race_leaderboards.h"
#include "club_wars/fat_race/fat_race_operations.h"
#include "clubs/emblems/emblem_filler.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "food_truck/food_truck_controller.h"
#include "food_truck/food_truck_operations.h"
#include "food_truck/market/market_records.h"
#include "food_truck/storage/storage_views.h"
#include "food_truck/strips/ingredient_cell.h"
#include "food_truck/trucks/truck_views.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "ftue/hints/hint_balloon.h"
#include "navigation/navigator.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/base/random.h"
#include "platform/base/scope_guard.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/animator_controller.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/particles/particle_system.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/animation/state_handler.h"
#include "ui/controls/button_click_batcher.h"
#include "ui/effects/fade_over_time.h"
#include "ui/kit/labels.h"
#include "ui/time/app_clock.h"
#include "ui/time/timer_controller.h"

namespace tresk::club_wars {
namespace {

DateTime UtcNow() { return ui::AppClock()->UtcNow(); }

// Does nothing without a timer, so callers need not check theirs. The mission's countdowns pass
// acceptExpired as true because their end may already lie in the past when they are drawn.
void Countdown(const Handle<ui::TimerController>& timer, DateTime to, bool acceptExpired = false) {
  if (!timer) return;
  timer->Initialize(to, {}, acceptExpired);
  timer->StartTimer();
}

void SetBool(const Handle<Animator>& animator, const char* name, bool value) {
  if (animator) animator->SetBool(name, value);
}

}  // namespace

events::ISeasonalityController* FatRaceSkinHandler::Controller() {
  return &Shared<FatRaceController>();
}

// Bob in the header.

void FatRaceBobAnimationController::Start() { Fill(); }

void FatRaceBobAnimationController::OnEnable() {
  // Bound to being enabled: OnDisable cancels it, so no ingredient is launched towards a hidden
  // Bob.
  eat_ = Shared<FatRaceController>().EatIngredient.Subscribe(
      this, &FatRaceBobAnimationController::AnimateIngredients);
}

void FatRaceBobAnimationController::OnDisable() { eat_.Cancel(); }

void FatRaceBobAnimationController::InternalFill() {
  const auto skin = RaceSkin();
  if (!skin) return;
  for (auto& element : graphicElements) {
    // Parts are paired by name. A part that the skin does not name, or names without a sprite,
    // keeps the picture it has.
    const auto match = skin->bobGraphicElements.Find(
        [&](const BobGraphicElementSprite& entry) { return entry.name == element.name; });
    if (match && match->sprite && element.target) element.target->SetSprite(match->sprite);
  }
  if (skin->hat && hat) InstantiatePrefab(skin->hat, hat);
}

void FatRaceBobAnimationController::ActivateRocket(bool status) {
  SetBool(headerBobAnimator, "RocketActive", status);
}

void FatRaceBobAnimationController::EatingControl(bool value) {
  SetBool(headerBobAnimator, "Eat", value);
}

// Closes what EatingControl(true) opened: the gulp plays and "Eat" drops, so Bob stops chewing
// once an ingredient lands unless another donation sets it again.
void FatRaceBobAnimationController::BobResponse() {
  if (!headerBobAnimator) return;
  headerBobAnimator->SetTrigger("Gulp");
  headerBobAnimator->SetBool("Eat", false);
}

// Builds one hidden cell with its own flight clip. Both the clip and the cell are made once and
// reused, so ingredientTargetPosition is read here: a later change of it reaches only cells made
// afterwards.
FatRaceBobAnimationController::FlyingIngredient FatRaceBobAnimationController::MakeCell() {
  FlyingIngredient cell;
  cell.node = InstantiatePrefab(prefab, poolContainer);
  cell.filler = cell.node.Get<food_truck::FoodTruckSingleIngredientFiller>();
  const Node badge = cell.filler ? cell.filler->multiplierContainer : Node();
  // The clip's event may fire after this component is gone, so it holds a handle and checks it
  // instead of capturing a bare this.
  const Handle<FatRaceBobAnimationController> self(this);
  const Node flying = cell.node;
  // Move and shrink take 1 second; the fade waits 0.6 and lasts 0.4, so the picture also vanishes
  // at 1 second. Release comes at 1.5 because the badge below waits 0.5 and shrinks for 1 second,
  // ending just then. Change these times together, or a cell goes back to the pool in mid-flight.
  Clip fly{anim::Move().To(ingredientTargetPosition, 1), anim::Scale(1).To(0.25f, 1),
           anim::Alpha(1).Wait(0.6f).To(0, 0.4f), ClipEvent{1.5f, [self, flying](const Node&) {
                                                              if (self) self->Release(flying);
                                                            }}};
  if (badge) fly.Add(anim::Scale(1).Wait(0.5f).To(0, 1).Of(badge));
  cell.animator = &cell.node.Add<Animator>(
      AnimatorController().State("Still").State("Fly", std::move(fly)).On("Fly"));
  cell.node.SetAnchoredPosition({});
  // Inactive is the pool's mark for a free cell, so a new one must start hidden for Take to find
  // it.
  cell.node.SetActive(false);
  return cell;
}

void FatRaceBobAnimationController::InitializePool() {
  if (!prefab || !poolContainer) return;
  for (int i = 0; i < poolSize; ++i) _pool.Add(MakeCell());
}

// Finds a free cell or grows the pool: with four cells in flight, a fifth is made and stays for
// later use. The cell is not claimed here; the caller must activate it before the next Take, or
// the same one is handed out again. The reference points into _pool, so don't keep it.
FatRaceBobAnimationController::FlyingIngredient& FatRaceBobAnimationController::Take() {
  const int free =
      _pool.FindIndex([](const FlyingIngredient& cell) { return !cell.node.ActiveSelf(); });
  if (free >= 0) return _pool[free];
  _pool.Add(MakeCell());
  return _pool[_pool.Count() - 1];
}

void FatRaceBobAnimationController::AnimateIngredients(int multiplier) {
  // An inactive or disabled Bob is refused here, and so is a missing prefab or container, since
  // Take may need both to make a cell.
  if (!animateIngredients || !IsActiveAndEnabled() || !prefab || !poolContainer) return;
  auto& cell = Take();
  // Activating claims the cell, and comes before the trigger so that the animator is live when
  // "Fly" is set.
  cell.node.SetActive(true);
  if (cell.filler) {
    cell.filler->Fill(Shared<FatRaceController>().CurrentIngredientID(), multiplier);
  }
  cell.node.SetAnchoredPosition(ingredientStartingPosition);
  if (cell.animator) cell.animator->SetTrigger("Fly");
}

// Called by the clip's event at the end of a flight. Position and scale are put back before the
// cell is hidden, so that the next flight doesn't begin small and at the target.
void FatRaceBobAnimationController::Release(Node cell) {
  cell.SetAnchoredPosition({});
  cell.SetLocalScale(1);
  cell.SetActive(false);
  BobResponse();  // the ingredient has reached him
}

// The rocket's flames.

void BobRocketController::Start() { Apply(EmissionMode::Default); }

void BobRocketController::SetRandomEmission() {
  // The range 0 to 4 stands for EmissionMode's values 0 to 3. A new mode needs this bound raised
  // with it.
  Apply(static_cast<EmissionMode>(Random::Shared().Next(0, 4)));
}

// A single puff of burstParticles from flame and smoke. It leaves the current mode and its rates
// as they are.
void BobRocketController::EmitBurts() {
  if (flameParticle) flameParticle->Emit(burstParticles);
  if (flameSmokeParticle) flameSmokeParticle->Emit(burstParticles);
}

// Sets the rates of all three systems for a mode. Flame and smoke share the primary rate and
// flameAddParticle takes the secondary: with the default values, High gives 200 and 150.
void BobRocketController::Apply(EmissionMode mode) {
  currentEmissionMode = mode;
  const auto rates = [&](float primary, float secondary) {
    for (const auto& system : {flameParticle, flameSmokeParticle}) {
      if (!system) continue;
      system->settings.rateOverTime = primary;
      // Cleared for every mode, so leaving Burst ends its repeating bursts, and entering Burst
      // twice doesn't stack them.
      system->settings.bursts.clear();
    }
    if (flameAddParticle) flameAddParticle->settings.rateOverTime = secondary;
  };
  switch (mode) {
    case EmissionMode::Low:
      return rates(lowRate, secondaryLowRate);
    case EmissionMode::Default:
      return rates(defaultRate, secondaryDefaultRate);
    case EmissionMode::High:
      return rates(highRate, secondaryHighRate);
    case EmissionMode::Burst:
      // Must run before the bursts are added, because it clears the list. It also stops the steady
      // flow, so that flame and smoke come in bursts only.
      rates(0, 0);
      for (const auto& system : {flameParticle, flameSmokeParticle}) {
        if (!system) continue;
        // With the default values this is 300 particles every second, 100 times over.
        system->settings.bursts.push_back(
            {.time = 0, .count = burstParticles, .cycles = 100, .interval = burstInterval});
      }
      return;
  }
}

// A club's Bob.

void FatRaceBobTeamFiller::Fill(const data::TeamUserData& club) {
  if (!maglietta || !teamEmblemIcons) return;
  // A club without a logo asks for its shirt colour with an empty name.
  const std::string colour = club.logo ? club.logo->bgColor : std::string();
  maglietta->color = teamEmblemIcons->GetBgColorByName(colour);
}

// The panel.

void FatRaceFiller::OnEnable() {
  auto& controller = Shared<FatRaceController>();
  // Subscribed before FocusPanel below, so an update announced during that call is not missed.
  updates_ = controller.onContextUpdated.Subscribe(this, &FatRaceFiller::Fill);
  if (batcher) {
    // Two paths for one batch: each delta goes to AddResourceLocal as it comes, and the batch's
    // total goes to AddResource when the batch completes.
    batched_ = batcher->onClickBatchedDelta.Subscribe(
        this, [](int quantity) { Shared<FatRaceController>().AddResourceLocal(quantity); });
    completed_ = batcher->onBatchCompleted.Subscribe(
        this, [](int total) { Shared<FatRaceController>().AddResource(total).Forget(); });
  }
  controller.FocusPanel(true).Forget();
}

void FatRaceFiller::OnDisable() {
  updates_.Cancel();
  batched_.Cancel();
  completed_.Cancel();
}

// Takes the controller's update. Anything but FatRaceData is logged and dropped, which leaves the
// last good state on the screen.
void FatRaceFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto state = context.As<FatRaceData>();
  if (!state) {
    ServiceLocator::Log()->Error("No Context");
    return;
  }
  // InternalFill takes no argument and reads the state from here, so this must be set before the
  // base Fill runs.
  _currentContext = state;
  AbstractSkinUIHandler::Fill(true);
}

// The light version of Fill: it stores the new state but redraws only the rocket and its
// countdown. Leaderboards, buttons and layout wait for the next Fill.
void FatRaceFiller::Refresh(Ref<navigation::IPanelContext> context) {
  const auto state = context.As<FatRaceData>();
  if (!state) return;
  _currentContext = state;
  RefreshRocketState(*state);
}

void FatRaceFiller::InternalFill() {
  // A fill can be asked for before the first state has come; there is nothing to draw then.
  if (!_currentContext) return;
  const auto& state = *_currentContext;
  // The panel is redrawn at every update, and each redraw would otherwise lay one more background
  // over the last.
  if (!_fillBackgroundOnce) {
    _fillBackgroundOnce = true;
    if (const auto skin = RaceSkin(); skin && skin->background && background) {
      InstantiatePrefab(skin->background, background);
    }
  }
  ServiceLocator::Log()->Verbose(Format("PRIZE PREVIEWS {0}", state.PrizePreviews.Count()));
  // Shown again at each draw because FillWithoutClub hides it; a player who has since joined a
  // club gets it back. It must come before the branch below.
  if (marketButton) marketButton->GetNode().SetActive(true);
  const auto& controller = Shared<FatRaceController>();
  // A missing CurrentEvent counts as NoEvent. The fill methods rely on this: under every other
  // status they use CurrentEvent without checking it.
  const auto status = controller.CurrentEvent ? controller.CurrentEvent->GetEventStatus(UtcNow())
                                              : events::EventStatus::NoEvent;
  const auto user = data::CurrentUser();
  if (user && user->HasTeam()) {
    for (const auto& bob : bobFillers) {
      if (bob) bob->Fill(user->Team());
    }
    FillWithClub(state, status);
  } else {
    FillWithoutClub(status);
  }
  // With no event the player is already being sent home and _currentPanelState was not set by this
  // draw, so the layout stays as it was.
  if (status != events::EventStatus::NoEvent) {
    if (headerStateHandler) headerStateHandler->SetState(_currentPanelState);
    if (bodyStateHandler) bodyStateHandler->SetState(_currentPanelState);
  }
  PlaceTruck(state);
}

// Expects a user with a club, as InternalFill has checked, and uses both without testing them
// again. Each status but NoEvent fills its own widgets and ends by naming its layout.
void FatRaceFiller::FillWithClub(const FatRaceData& state, events::EventStatus status) {
  const auto& controller = Shared<FatRaceController>();
  const auto user = data::CurrentUser();
  switch (status) {
    case events::EventStatus::NoEvent:
      ReturnHomeAfterEventEnd();
      return;
    case events::EventStatus::NotStarted:
      if (startRacePlayerLeaderboard) startRacePlayerLeaderboard->Fill(state.PlayersLeaderboard);
      Countdown(startRaceTimer, controller.CurrentEvent->ActiveWindow().Start());
      if (startGameEmblem) startGameEmblem->Fill(user->Team());
      _currentPanelState = "startRace";
      return;
    case events::EventStatus::Active: {
      if (ingredient) ingredient->Fill(state.ResourceId, ToText(state.ResourceQuantity));
      if (balloon) {
        auto single = MakeRef<food_truck::SingleIngredientContext>();
        // Without the truck's configuration the balloon gets a context with no config; when only
        // this ingredient is unknown, it gets a config holding just the id.
        if (const auto config = controller.FoodTruckConfig()) {
          single->config = config->GetIngredientConfig(state.ResourceId)
                               .ValueOr(food_truck::IngredientConfig{.id = state.ResourceId});
        }
        balloon->Fill(single);
      }
      if (raceInProgressTeamLeaderboard)
        raceInProgressTeamLeaderboard->FIll(state.TeamsLeaderboard);
      if (raceInProgressPlayerLeaderboard) {
        raceInProgressPlayerLeaderboard->Fill(state.PlayersLeaderboard);
      }
      Countdown(endActiveEventTimer, controller.CurrentEvent->ActiveWindow().End());
      // An excluded player still sees the race, but can't donate and is shown the notice.
      const bool excluded = state.IsExcluded(user->UserId);
      if (donateButton) donateButton->SetInteractable(!excluded);
      Show(notPartecipating, excluded);
      if (progressLeaderboardEmblem) progressLeaderboardEmblem->Fill(user->Team());
      _currentPanelState = "race";
      FillMission(state);
      RefreshRocketState(state);
      return;
    }
    case events::EventStatus::Ended: {
      const bool won = state.TeamHasPrize();
      Show(noPrizeLabel, !won);
      Show(ingredientContainer, won);
      const auto own = state.PlayersLeaderboard.Find(
          [&](const clubs::TreskLeaderboardPrizeEntryWithExclusion& row) {
            return row.userId == user->UserId;
          });
      // Four conditions: there are prizes, they are not yet redeemed, the player has a row in the
      // leaderboard, and the score reaches the threshold. With a threshold of 50, a score of 50
      // passes and 49 does not. The row is tested before its score is read, since a member may
      // have none.
      const bool canRedeem = !state.Prizes.IsEmpty() && !state.Redeemed && own &&
                             own->score >= state.playerRedeemThresold;
      if (redeemButton) redeemButton->GetNode().SetActive(canRedeem);
      if (endGameBobAnimator) {
        endGameBobAnimator->SetBool("Win", won);
        endGameBobAnimator->SetTrigger("EndGame");
      }
      if (raceInProgressTeamLeaderboard)
        raceInProgressTeamLeaderboard->FIll(state.TeamsLeaderboard);
      if (raceInProgressPlayerLeaderboard) {
        raceInProgressPlayerLeaderboard->Fill(state.PlayersLeaderboard);
      }
      // The notice may still be showing from a draw made while the race was active.
      Show(notPartecipating, false);
      if (endEventTimer) {
        // The flag is never reset, so however often the ended race is drawn, this timer sends the
        // player home once rather than once per draw.
        if (!endListened_) {
          endListened_ = true;
          endEventTimer->OnEndTimer.Subscribe(this, &FatRaceFiller::ReturnHomeAfterEventEnd);
        }
        // Runs to the end of the visible window, not the active one, which is already over: the
        // results stay up until then.
        Countdown(endEventTimer, controller.CurrentEvent->VisibleWindow().End());
      }
      if (progressLeaderboardEmblem) progressLeaderboardEmblem->Fill(user->Team());
      _currentPanelState = "endRace";
      return;
    }
  }
}

void FatRaceFiller::FillWithoutClub(events::EventStatus status) {
  const auto& controller = Shared<FatRaceController>();
  // Shown first because an earlier draw may have hidden it; only the Ended case hides it again.
  Show(timerGraphics, true);
  switch (status) {
    case events::EventStatus::NoEvent:
      ReturnHomeAfterEventEnd();
      return;
    case events::EventStatus::NotStarted:
      if (noTeamTimerLabel) {
        noTeamTimerLabel->SetText(Localization::TextOr("FatRace_Timer_Starting", "Inizia tra:"));
      }
      Countdown(noTeamTimer, controller.CurrentEvent->ActiveWindow().Start());
      break;
    case events::EventStatus::Active:
      if (noTeamTimerLabel) {
        noTeamTimerLabel->SetText(Localization::TextOr("FatRace_Timer_InProgress", "Termina tra:"));
      }
      Countdown(noTeamTimer, controller.CurrentEvent->ActiveWindow().End());
      break;
    case events::EventStatus::Ended:
      Show(timerGraphics, false);
      if (noTeamTimer) {
        // Clearing drops every listener of this timer, not just this panel's, and so keeps
        // repeated draws from adding up. Here the timer runs without its graphics, only to send
        // the player home.
        noTeamTimer->OnEndTimer.Clear();
        noTeamTimer->OnEndTimer.Subscribe(this, &FatRaceFiller::ReturnHomeAfterEventEnd);
      }
      Countdown(noTeamTimer, controller.CurrentEvent->VisibleWindow().End());
      break;
    default:
      // An unforeseen status still gets the layout for players without a club, only with no
      // countdown started.
      ServiceLocator::Log()->Error("Status error");
      break;
  }
  if (marketButton) marketButton->GetNode().SetActive(false);
  if (noTeamEmblem) noTeamEmblem->FillEmpty();
  WalkLater().Forget();
  _currentPanelState = "noTeam";
}

// Sets Bob moving one second after the draw, when the panel has already switched to "noTeam".
// Every such draw starts another of these, which is harmless to the result: the flags are simply
// set to true again.
Task<> FatRaceFiller::WalkLater() {
  co_await Delay(1.0);
  SetBool(noTeamBobAnimator, "Run", true);
  SetBool(noTeamBobAnimator, "Walk", true);
}

void FatRaceFiller::FillMission(const FatRaceData& state) {
  // The first match wins: a mission that can be played, then one that is yet to start, then the
  // next in line, else nothing. A rocket counts as active even when the mission's time is over:
  // with a multiplier of 3, MissionActive() false and the mission not completed, the active view
  // stays.
  if (!state.BoostMissionCompleted() &&
      (state.MissionActive() || state.boostMissionMultiplierActive >= 2)) {
    Show(missionContainer, true);
    Show(missionActiveContainer, true);
    if (missionButton) missionButton->SetInteractable(true);
    Show(missionInactiveContainer, false);
  } else if (state.CurrentMissionInTheFuture()) {
    Show(missionContainer, true);
    ShowInactiveMission(state.boostMission.missionStartTime);
  } else if (state.HasNextMission()) {
    Show(missionContainer, true);
    ShowInactiveMission(state.NextMissionStartTime());
  } else {
    Show(missionContainer, false);
  }
}

void FatRaceFiller::ShowInactiveMission(DateTime when) {
  Show(missionActiveContainer, false);
  Show(missionInactiveContainer, true);
  // The timer is given local time, while FollowTheMission brings the same moment back to UTC for
  // its comparison.
  Countdown(missionInactiveTimer, when.ToLocalTime(), true);
  FollowTheMission(missionInactiveTimer, when);
  if (missionButton) missionButton->SetInteractable(false);
}

void FatRaceFiller::FollowTheMission(const Handle<ui::TimerController>& timer, DateTime end) {
  if (!timer) return;
  // Kept in UTC so that MissionCountdownEnded compares ends in one form, whichever form the caller
  // had.
  missionCountingTo_ = end.ToUniversalTime();
  // Unsubscribing first leaves one subscription per timer, however many times the panel is drawn.
  timer->OnEndTimer.Unsubscribe(this);
  timer->OnEndTimer.Subscribe(this, &FatRaceFiller::MissionCountdownEnded);
}

void FatRaceFiller::MissionCountdownEnded() {
  // An end already past when drawn, with nothing after it, ends again at every drawing.
  if (missionReadAgainAfter_ == missionCountingTo_) return;
  // Noted before the reload, whose redraw may end the same countdown again. If 12:00 passes, the
  // race is read once; a redraw still at 12:00 stops at the check above, while one that brings
  // 15:00 will be let through when that time comes.
  missionReadAgainAfter_ = missionCountingTo_;
  Shared<FatRaceController>().ForceReloadContext().Forget();
}

void FatRaceFiller::RefreshRocketState(const FatRaceData& state) {
  // A multiplier of 1 means no rocket: the title names the mission and the timer runs to the
  // mission's end. From 2 up the rocket flies and the timer follows RocketTimer instead.
  const bool rocket = state.boostMissionMultiplierActive > 1;
  if (inProgressBobAnimator) inProgressBobAnimator->ActivateRocket(rocket);
  if (missionTitleLabel) {
    missionTitleLabel->SetText(rocket ? Localization::TextOr(rocketActiveKey, "Razzo attivo")
                                      : Localization::TextOr(rocketInactiveKey, "Missione razzo"));
  }
  const DateTime missionEnd = state.boostMissionMultiplierActive < 2
                                  ? state.boostMission.missionEndTime
                                  : state.RocketTimer();
  Countdown(missionTimer, missionEnd, true);
  FollowTheMission(missionTimer, missionEnd);
}

void FatRaceFiller::PlaceTruck(const FatRaceData& state) {
  // foodTruckContainer is only tested here, yet without it no truck is placed.
  if (!foodTruckParent || !foodTruckContainer || !state.backgroundTruck) return;
  // The truck is made once and kept for later draws; only its state is set again each time.
  if (!_foodTruckBackground) {
    _foodTruckBackground = InstantiatePrefab(state.backgroundTruck, foodTruckParent);
    _foodTruckBackground.SetAnchoredPosition({});
    _foodTruckBackground.SetLocalScale(0.3f);
  }
  if (const auto truck = _foodTruckBackground.Get<food_truck::FoodTruckAnimationController>()) {
    truck->SetState(static_cast<int>(food_truck::TruckStatus::ReadyToOpen), true);
  }
}

// Feeds Bob from the stock in the last state received. With none left, Bob stops eating, and only
// a tap made with market true goes on to look for more; OnDonatePressed passes false and simply
// ends there.
void FatRaceFiller::DoDonate(int quantity, bool market) {
  if (!_currentContext) return;
  if (_currentContext->ResourceQuantity > 0) {
    // Never gives more than is left: a press for 10 with 4 in stock sends 4. The comparison is
    // made in 64 bits, and the result fits an int because it can't exceed quantity.
    const int clicks =
        static_cast<int>(std::min<int64_t>(quantity, _currentContext->ResourceQuantity));
    if (batcher) batcher->BatchClick(clicks);
    if (raceInProgressTeamLeaderboard) raceInProgressTeamLeaderboard->StepMyBob();
    if (inProgressBobAnimator) inProgressBobAnimator->EatingControl(true);
    return;
  }
  if (inProgressBobAnimator) inProgressBobAnimator->EatingControl(false);
  if (market) LeadToTheIngredient(_currentContext->ResourceId).Forget();
}

// Takes the id by value because it is used after an await, when the state it came from may have
// been replaced.
Task<> FatRaceFiller::LeadToTheIngredient(std::string resourceId) {
  // The market's answer takes time, and further taps meanwhile would open the panel or show the
  // message again. The guard below lowers the flag on every way out.
  if (leading_) co_return;
  leading_ = true;
  const ScopeGuard done([this] { leading_ = false; });
  // The market's offers change through the day: it is worth a visit only while it sells the race's
  // ingredient. Otherwise the player hears where the ingredient is won.
  const auto config = Shared<FatRaceController>().FoodTruckConfig();
  const auto ingredient =
      config ? config->GetIngredientConfig(resourceId) : Optional<food_truck::IngredientConfig>();
  // Settled lets a failed request come back as an empty result instead of ending the task; it then
  // counts as not sold.
  const auto market = co_await Settled(food_truck::FoodTruckGetMarket());
  // A slot counts only if it is active, not yet bought and holds this very ingredient.
  const bool sold = market && market.Value().market.slots.Any([&](const auto& slot) {
    return !slot.Purchased() && slot.status == food_truck::MarketSlotData::Status::Active &&
           slot.Ingredient().id == resourceId;
  });
  // An unknown ingredient also leads to the market, since the message below needs its name and the
  // place where it is won.
  if (sold || !ingredient) {
    co_await ServiceLocator::Navigator()->Open("FoodMarketPanel");
    co_return;
  }
  const std::string where = ingredient->TableNameKey();
  // The place's key doubles as its fallback text, so a missing translation shows the key itself.
  kit::ShowToast(kit::Literal(Format(
      Localization::TextOr("FatRace_NotInMarket", "{0}: oggi il mercato non ne ha. Lo vinci {1}"),
      ingredient->Name(), Localization::TextOr(where, where))));
}

void FatRaceFiller::MissionButtonOnClick() {
  if (!_currentContext) return;
  const auto& state = *_currentContext;
  // Without a rocket the popup opens with the mission, the ingredients at hand and whether the
  // player is excluded. With one there is no mission to offer, so a balloon tells the multiplier
  // instead: at 3 it reads X3.
  if (state.boostMissionMultiplierActive < 2) {
    auto context = MakeRef<FatRaceMissionContext>();
    context->ingredientsGraphics = state.ingredientsGraphics;
    context->boostMission = state.boostMission;
    context->Ingredients = Shared<FatRaceController>().IngredientsAtHand();
    context->isExcluded = state.IsExcluded(data::CurrentUserId());
    ServiceLocator::Navigator()->Open(kFatRaceMissionPopup, context).Forget();
  } else {
    if (missionInProgressText) {
      missionInProgressText->SetText(
          Format(Localization::TextOr("FatRace_MissionBalloon_InProgress",
                                      "Razzo Attivo!\nOgni donazione vale X{0}!"),
                 state.boostMissionMultiplierActive));
    }
    if (missionInProgressBalloon) missionInProgressBalloon->FadeIn();
  }
  // Closed on both paths, since the player has now found the button that the hint belongs to.
  if (missionHintBalloon) missionHintBalloon->Close();
}

void FatRaceFiller::NoTeamPlayerLeaderboardClick() {
  kit::ShowToast("FatRace_JoinTeamToast", "Unisciti a una squadra per accedere alla schermata");
}

void FatRaceFiller::RedeemTest() {
  // Asks the server directly and only logs the answer: neither the panel nor its state changes.
  // RedeemClicked goes through the controller instead.
  FatRaceRewardRedeem()
      .Then(this,
            [](const FatRaceRedeemResponse& answer) {
              ServiceLocator::Log()->Debug(Format("Fat Race redeemed: {0}", answer.Redeemed));
            })
      .Forget();
}

void FatRaceFiller::RedeemClicked() { Shared<FatRaceController>().RedeemPrize(); }

void FatRaceFiller::OpenPrizes() {
  // The popup receives the same state object that the panel was last given, not a separate
  // request's result.
  ServiceLocator::Navigator()->Open(kFatRacePrizePopup, _currentContext).Forget();
}

// Reached from a draw that finds no event and from the timers that run to the end of the visible
// window.
void FatRaceFiller::ReturnHomeAfterEventEnd() {
  ServiceLocator::Navigator()->Open("New Home").Forget();
}

}  // namespace tresk::club_wars
