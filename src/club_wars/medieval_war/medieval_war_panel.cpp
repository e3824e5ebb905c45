/*
 * Runs the war's hill panel, the screen shown while the war cannot be fought, the banner that
 * tells of happy hours and the dragon, and the home button's war status. Contexts arrive through
 * the controller's events and are written to the screen by the Fill methods; on the hill, focus or
 * a scheduled refresh then calls EvaluateOverlays, which opens one overlay or plays the castle and
 * dragon animations. The handler of a closed overlay carries on with the animations that were held
 * back for it. What the player has already seen (war, match, club, healths, dragon status and
 * stay) is kept in the shared controller, so the code reads an old value before it stores the new
 * one. Waits for the navigator run as coroutines, and several of them look again at the open panel
 * before they act.
 */
#include "club_wars/medieval_war/medieval_war_panel.h"

#include "analytics/analytics_manager.h"
#include "club_wars/gems/gems_screens.h"
#include "club_wars/intermediate_prizes/intermediate_prize_screens.h"
#include "club_wars/medieval_war/medieval_war_end.h"
#include "club_wars/medieval_war/medieval_war_ftue.h"
#include "club_wars/medieval_war/medieval_war_ladder.h"
#include "club_wars/medieval_war/medieval_war_store.h"
#include "club_wars/medieval_war/screens/medieval_war_castle.h"
#include "club_wars/medieval_war/screens/medieval_war_dragon.h"
#include "club_wars/medieval_war/screens/medieval_war_match_start.h"
#include "club_wars/medieval_war/screens/medieval_war_overlays.h"
#include "club_wars/medieval_war/screens/medieval_war_repair_popup.h"
#include "club_wars/medieval_war/screens/medieval_war_skin.h"
#include "data/services/inventory.h"
#include "foundation/async/promise_timer.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/services.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/layout/grid_layout_group.h"
#include "platform/engine/tween/tweens.h"
#include "ui/animation/animator_proxy.h"
#include "ui/animation/state_handler.h"
#include "ui/kit/labels.h"
#include "ui/time/app_clock.h"
#include "ui/time/scheduler.h"
#include "ui/time/timer_controller.h"

#include "club_wars/medieval_war/screens/medieval_war_taps.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"

namespace tresk::club_wars {
namespace {

using enum MedievalWarDragonStatus;

MedievalWarController& Controller() { return Shared<MedievalWarController>(); }

// Without a navigator this answers true, so a wait on it alone ends at once instead of holding its
// routine.
bool NavigatorFree() {
  const auto navigator = ServiceLocator::Navigator();
  return !navigator || !navigator->IsNavigating();
}

// A stay that went from attack to one of these three statuses has finished its attack; Dragons
// uses this to choose the exit flight and the overlay about the dragon.
bool Resting(MedievalWarDragonStatus status) {
  return status == idle || status == cooldown || status == ended;
}

Node PositionOf(const Handle<MedievalWarCastleFiller>& castle) {
  return castle ? castle->GetNode() : Node();
}

}  // namespace

// This subscription is made here and not in OnEnable, and OnDisable leaves it in place, so a gain
// of gems can be noted while the hill is disabled too.
void MedievalWarPanelFiller::Awake() {
  if (const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>()) {
    inventory->InventoryUpdated.Subscribe(this, &MedievalWarPanelFiller::OnInventoryUpdated);
  }
}

// What is subscribed here is dropped in OnDisable; a new subscription needs its pair there, or
// enabling the panel again would add a second handler.
void MedievalWarPanelFiller::OnEnable() {
  auto& controller = Controller();
  controller.OnContextUpdated.Subscribe(this, &MedievalWarPanelFiller::Updated);
  controller.OnNewMessageReceived.Subscribe(this, &MedievalWarPanelFiller::NewMessageReceived);
  controller.OnSchedulerEnded.Subscribe(this, &MedievalWarPanelFiller::OnSchedulerEndHandler);
  if (matchOutcomeOverlay) {
    matchOutcomeOverlay->OnMatchOutcomeClosed.Subscribe(
        this, &MedievalWarPanelFiller::OnMatchOutcomeOverlay);
  }
  if (dragonMatchOutcomeOverlay) {
    dragonMatchOutcomeOverlay->OnMatchOutcomeClosed.Subscribe(
        this, &MedievalWarPanelFiller::OnDragonMatchOutcomeOverlay);
  }
  if (warBombPurchasedOverlay) {
    warBombPurchasedOverlay->OnBombPurchasedClosed.Subscribe(
        this, &MedievalWarPanelFiller::OnBombPurchasedOverlay);
  }
  // Closing this overlay just lowers the flag. Dragons is waiting on it, and hides the overlay and
  // flies the dragon itself.
  if (dragonSituationalOverlay) {
    dragonSituationalOverlay->OnDragonSituationalEverlayClosed.Subscribe(
        this, [this] { _isDragonOverlayOpen = false; });
  }
  // The war changed elsewhere (a mate's attack, a repair, the dragon), as a push told: the fill
  // showed the healths last seen, and the bars move to the new ones, as on coming back.
  controller.OnChangedElsewhere.Subscribe(this, [this] {
    for (const auto& castle : _activeCastles) castle->AnimateSlider(1, true);
  });
}

void MedievalWarPanelFiller::OnDisable() {
  auto& controller = Controller();
  controller.OnContextUpdated.Unsubscribe(*this);
  controller.OnNewMessageReceived.Unsubscribe(*this);
  controller.OnSchedulerEnded.Unsubscribe(*this);
  controller.OnChangedElsewhere.Unsubscribe(*this);
  for (const auto& overlay : {matchOutcomeOverlay, dragonMatchOutcomeOverlay}) {
    if (overlay) overlay->OnMatchOutcomeClosed.Unsubscribe(*this);
  }
  if (warBombPurchasedOverlay) warBombPurchasedOverlay->OnBombPurchasedClosed.Unsubscribe(*this);
  if (dragonSituationalOverlay) {
    dragonSituationalOverlay->OnDragonSituationalEverlayClosed.Unsubscribe(*this);
  }
  // The read planned by the last fill is cancelled, so it does not refresh for a hill that has
  // been left. The next fill with a status plans it anew.
  if (const auto scheduler = ServiceLocator::Scheduler()) scheduler->Unschedule(SchedulerKey());
}

// A context of another type, or none, is ignored, and the hill keeps what it shows.
void MedievalWarPanelFiller::Updated(const Ref<navigation::IPanelContext>& context) {
  if (const auto war = context.As<MedievalWarContext>()) Fill(war);
}

// Planning and cancelling must build the same key, so it depends on nothing but the current user's
// id.
std::string MedievalWarPanelFiller::SchedulerKey() const {
  return "MedievalWarDragonForceReloadContextScheduler_" + data::CurrentUserId();
}

void MedievalWarPanelFiller::WriteBombs() {
  if (bombText) bombText->SetText(BombCounter());
}

// The clock is not read here: gems count for the whole event when both their use time and their
// mine time pass the range check against its active window. Whether gems can be mined at this
// moment is asked apart, in EvaluateOverlays. A missing context, status or event gives false.
bool MedievalWarPanelFiller::GemsActive() const {
  const auto& event = Controller().CurrentEvent;
  if (!_currentContext || !_currentContext->status || !event) return false;
  const auto active = event->ActiveWindow();
  return _currentContext->status->GemsUseTime().InRangeInclusive(active) &&
         _currentContext->status->GemsMineTime().InRangeInclusive(active);
}

// Being listed in the club's war team is not enough: the member must also be in the team and not
// excluded. A user who is not found takes no part.
bool MedievalWarPanelFiller::Participating() const {
  if (!_currentContext || !_currentContext->status || !_currentContext->status->team) return false;
  const std::string id = data::CurrentUserId();
  const auto member = _currentContext->status->team->members.Find(
      [&](const MedievalWarOwnTeamMembersData& m) { return m.userId == id; });
  return member && !member->excluded && member->inTeam;
}

// Writes the whole hill from one context. The developer buttons are set even without a context; a
// context without a status is kept as the current one but writes nothing more, which is why the
// methods that use _currentContext check its status again.
void MedievalWarPanelFiller::Fill(Ref<MedievalWarContext> context) {
  if (developerShots) {
    const auto user = data::CurrentUser();
    developerShots.SetActive(user && user->IsDeveloper());
  }
  if (!context) return;
  _currentContext = context;
  if (!context->status) return;
  auto& controller = Controller();
  // A war that the server has settled, or no longer shows at all, gives way to its end, as at the
  // end of the countdown, also while a clock set back has its window open again.
  if ((controller.EventIsEndedEarly() || controller.EventIsGone()) &&
      controller.cachedContext == context) {
    // Just for the context that the controller holds in its cache: an older one handed in here
    // does not close the hill. The fill goes on below, as the routine first waits for the
    // navigator.
    StartRoutine(EndOfEvent());
  }
  const auto& status = *context->status;
  const auto& round = status.round;
  const std::string eventId = controller.CurrentEvent ? controller.CurrentEvent->eventId : "";
  CountDownToTheEnd();
  WriteBombs();
  ReadAgainAsTheWarMoves(status);
  ShadowTheHill(round.dragon.status == attack);
  // This has to come before TakeOverTheFirstLook, which overwrites the war and match last seen
  // that the castles are compared with. On the first look at a war the ids differ and no castle is
  // marked for animation; the other way round, they would all pass as already seen.
  FillCastles(*context, eventId);
  // The healths shown now.
  controller.SetLastHealth(
      round.teams.Select([](const MedievalWarTeamData& t) { return t.clubId; }),
      round.teams.Select([](const MedievalWarTeamData& t) { return t.castleHP; }));
  ShowWhoTakesPart();
  // True once for each change of war: TakeOverTheFirstLook stores the id, so the next fill of the
  // same war skips it.
  if (eventId != controller.LastWar()) TakeOverTheFirstLook(status, eventId);
  MarkTheNews();
  if (intermediatePrizes) {
    const bool ladder = !status.intermediatePrizes.intermediatePrizes.IsEmpty();
    intermediatePrizes->GetNode().SetActive(ladder);
    if (ladder) intermediatePrizes->Fill(context);
  }
  if (lateralScroll) lateralScroll->Fill(context);
  FillGems(context);
  // A skin is applied once: not before the season's has been chosen.
  if (skin && controller.GetCurrentSkin()) skin->Fill();
  // Undo any shake: a killed shake puts the hill back where the scroll's layout had it (the layout
  // places it, so a position of its own would push castles out of sight).
  if (rootToAnimate && tween::IsTweening(rootToAnimate)) tween::Kill(rootToAnimate);
}

// Every fill starts the countdown again, as the event's window may have changed, but its end is
// subscribed once. Without the flag, three fills would start EndOfEvent three times when the
// countdown ends.
void MedievalWarPanelFiller::CountDownToTheEnd() {
  const auto& event = Controller().CurrentEvent;
  if (!timerController || !event) return;
  timerController->Initialize(event->ActiveWindow().End().ToUniversalTime(), {}, true);
  timerController->StartTimer();
  if (!timerRegistered_) {
    timerRegistered_ = true;
    timerController->OnEndTimer.Subscribe(this, [this] { StartRoutine(EndOfEvent()); });
  }
}

void MedievalWarPanelFiller::ReadAgainAsTheWarMoves(const MedievalWarStatus& status) {
  const auto scheduler = ServiceLocator::Scheduler();
  if (!scheduler) return;
  // Plans from the fill before are dropped first, as they rest on a status that may no longer
  // hold.
  scheduler->Unschedule(SchedulerKey());
  // The war is read again as the dragon's stay at a club ends, and as it comes back, where the
  // banner's countdown ends: the server's dragon walks on with no word to the game. So it is as a
  // happy hour begins and ends, for the banner that tells of it.
  const auto& dragon = status.round.dragon;
  const Action<> refresh{this, [] { Controller().RefreshAfterSchedulerEnd(); }};
  const DateTime now = ui::AppClock()->UtcNow();
  if (dragon.status == attack) {
    scheduler->At(dragon.current.OnClubEndTime(), refresh, SchedulerKey());
  } else if ((dragon.status == idle || dragon.status == cooldown) && dragon.NextArrival() > now) {
    // An arrival already past plans nothing; the war is then read again by the other events.
    scheduler->At(dragon.NextArrival(), refresh, SchedulerKey());
  }
  if (const auto& boost = status.boostTime) {
    const DateTime start = boost->start.ToUniversalTime();
    // One plan serves both ends of the happy hour. With one from 18:00 to 19:00, a fill at 17:30
    // plans 18:00; the refresh at 18:00 fills again, finds the start no longer ahead and plans
    // 19:00.
    scheduler->At(start > now ? start : boost->end.ToUniversalTime(), refresh, SchedulerKey());
  }
}

// The shadow fades out while the dragon attacks and comes back when it does not. A fade starts
// from fully shown or fully hidden alone, so a fill that comes halfway through does not lay a
// second tween over the first.
void MedievalWarPanelFiller::ShadowTheHill(bool dragonAttacking) {
  if (!dragonShadow) return;
  if (dragonShadow->alpha >= 1 && dragonAttacking) {
    tween::Fade(dragonShadow, 0, 1).SetEase(Ease::Linear);
  } else if (dragonShadow->alpha <= 0 && !dragonAttacking) {
    tween::Fade(dragonShadow, 1, 1).SetEase(Ease::Linear);
  }
}

// Gives each war team a castle and marks which castles may move from the healths last seen.
// _activeCastles is built anew here, own castle first, and the sliders, the dragon search and the
// cell height all work from that list.
void MedievalWarPanelFiller::FillCastles(const MedievalWarContext& context,
                                         const std::string& eventId) {
  auto& controller = Controller();
  const auto& status = *context.status;
  const auto& round = status.round;
  // Whether the castles move from the healths last seen: the last match's target from before its
  // shot, the others from where they were.
  const std::string club = CurrentClubId();
  const auto& player = status.player;
  const std::string lastMatch = player ? player->lastMatchId : "";
  const bool sameClub = club == controller.LastTeam();
  const bool sameWar = eventId == controller.LastWar();
  const bool matchSeen = sameWar && lastMatch == controller.LastMatchIdSeen();
  // Outcome 2 is a loss, as in StageMatchOutcome. An unseen hit is a match of this same war that
  // was not lost and that the player has not been shown yet.
  const bool unseenHit = sameWar && lastMatch != controller.LastMatchIdSeen() && player &&
                         player->lastMatchOutcome != 2;
  _activeCastles.Clear();
  if (const auto own = round.OwnTeam(); own && ownCastle) {
    auto castle = CastleContextOf(*own, true, context);
    // The own castle is held still while a match is waiting to be shown, and also after a change
    // of club.
    castle.shouldCheckForAnimation = sameClub && matchSeen;
    ownCastle->Fill(std::move(castle));
    _activeCastles.Add(ownCastle);
  }
  const auto others = round.OtherTeams();
  for (int i = 0; i < otherCastles.Count(); ++i) {
    const auto& slot = otherCastles[i];
    if (!slot) continue;
    // Slots and teams are matched by index, and spare slots are hidden: with five slots and three
    // other teams, slots 3 and 4 are switched off and stay out of _activeCastles.
    slot->GetNode().SetActive(i < others.Count());
    if (i >= others.Count()) continue;
    auto castle = CastleContextOf(others[i], false, context);
    // After an unseen hit on club B, just B's castle is marked. With the last match already seen,
    // every castle is marked. After an unseen loss, or when the club is not the one last seen,
    // none is.
    castle.shouldCheckForAnimation =
        sameClub && unseenHit ? others[i].clubId == player->lastAttackTo : sameClub && matchSeen;
    slot->Fill(std::move(castle));
    _activeCastles.Add(slot);
  }
  // A castle whose status takes two lines takes a taller cell, and the hill shows whole all the
  // same, smaller where its room is short, in the shape that shows it largest.
  if (castleGrid) {
    // The height depends on the statuses just filled, so this follows the loop over the slots.
    castleGrid->SetCellSize({kCastleCell.x, CastleCellHeight(kCastleCell.y, _activeCastles)});
  }
}

// Both lists are written both ways, so a player who enters or leaves the war team between two
// fills sees the right set.
void MedievalWarPanelFiller::ShowWhoTakesPart() {
  const bool participating = Participating();
  for (const auto& node : toEnableIfParticipating) node.SetActive(participating);
  for (const auto& node : toDisableIfParticipating) node.SetActive(!participating);
}

// Takes the state in which a war is first met as already seen. The last match id then equals the
// one stored, so no outcome overlay opens for it, and the dragon's status and stay show no change,
// so no flight is played for moves made before the player came.
void MedievalWarPanelFiller::TakeOverTheFirstLook(const MedievalWarStatus& status,
                                                  const std::string& eventId) {
  auto& controller = Controller();
  const auto& dragon = status.round.dragon;
  controller.SetLastMatchIdSeen(status.player ? status.player->lastMatchId : "");
  controller.SetLastWar(eventId);
  controller.SetLastDragonStatus(dragon.status);
  controller.SetDragonLastHistory(DragonStayText(dragon.current));
  OpenFtue();
}

// The marks are set both ways from the message ids, so a fill can also put out a mark that
// NewMessageReceived has lit.
void MedievalWarPanelFiller::MarkTheNews() {
  auto& controller = Controller();
  if (logNotificationIcon) {
    logNotificationIcon->SetBool(ButtonKey,
                                 controller.HasNewLogMessages(controller.logLastMessageId()));
  }
  if (chatNotificationIcon) {
    chatNotificationIcon->SetBool(ButtonKey,
                                  controller.HasNewMessages(controller.chatLastMessageId()));
  }
}

// Exactly one of the two prize nodes is meant to show, by whether the war has gems. The subtitle
// is written in either case, as its text sits on the node without gems.
void MedievalWarPanelFiller::FillGems(const Ref<MedievalWarContext>& context) {
  const bool gems = GemsActive();
  if (prizeGems) prizeGems.SetActive(gems);
  if (prizeNoGems) prizeNoGems.SetActive(!gems);
  if (medievalWarGemsFiller) {
    medievalWarGemsFiller->GetNode().SetActive(gems);
    if (gems) medievalWarGemsFiller->Fill(context);
  }
  if (gems) TryOpenFirstTimeRules();
  if (const auto subtitle = prizeNoGems.Get<Text>()) {
    const auto config = CurrentMedievalWarConfig();
    // The n0 format writes the thousands separator of the player's culture and no decimals, so
    // 1500 reads as 1.500 in Italian. Without a config the text says 0.
    subtitle->SetText(Format(Culture::Current(),
                             Localization::TextOr("MedievalWar_Panel_Subtitle",
                                                  "Ogni vittoria toglie {0:n0} punti al castello"),
                             config ? config->gameplay_pointsForAttack : 0));
  }
}

// Started by a fill that finds the war settled or gone, and by the end of the countdown. It waits
// for a running navigation to finish, so that its own does not cut into it.
Routine MedievalWarPanelFiller::EndOfEvent() {
  co_await WaitUntil(NavigatorFree);
  Controller().InvalidateOnlyStatus();
  // The ended hill takes no place in the history: Back from the war's end leads where the hill
  // was opened from, not to a hill that would give way to the end again.
  navigation::NavigationArgs args;
  args.dontTrackHistory = true;
  ServiceLocator::Navigator()->Open(kMedievalWarVisibilityPanel, args).Forget();
}

// Gaining focus counts as entering whatever the argument says, which is what lets the ladder rise
// by itself.
void MedievalWarPanelFiller::OnFocus(bool) { EvaluateOverlays(true); }

// Decides what the player is told next, in this order: the dragon's introduction, an overlay
// already open, the last match, a bomb purchase, and then the castle bars, the dragon and the
// ladder or tour. A step that shows something returns, and the rest waits for its close handler or
// for the next call.
void MedievalWarPanelFiller::EvaluateOverlays(bool entering) {
  if (!_currentContext) return;
  auto& controller = Controller();
  const std::string previousTeam = controller.LastTeam();
  const std::string club = CurrentClubId();
  // The club last seen is read before it is overwritten. It is stored here and not in Fill,
  // because FillCastles needs the old one, and it is stored before the early returns, so each
  // visit counts.
  controller.SetLastTeam(club);
  const bool sameClub = previousTeam == club;
  const auto& status = _currentContext->status;
  if (status) {
    const auto& dragon = status->round.dragon;
    const DateTime now = ui::AppClock()->UtcNow();
    // An idle dragon whose start, end and cooldown all lie in the past has finished, and there is
    // no point in introducing it.
    const bool over = dragon.status == idle && dragon.start.ToUniversalTime() < now &&
                      dragon.end.ToUniversalTime() < now &&
                      dragon.cooldownEndTime.ToUniversalTime() < now;
    const bool hasDragon = !dragon.config.dragonId.empty() || !dragon.current.clubId.empty();
    if (hasDragon && !controller.DragonInfoPopupSeen() && !over) {
      // The return below skips the later slider call, so the bars have to move here.
      for (const auto& castle : _activeCastles) castle->AnimateSlider(1, true);
      StartRoutine(OpenWhenFree(kMedievalWarDragonAttackInfoScroll, false));
      return;
    }
  }
  for (const Node& overlay :
       {matchOutcomeOverlay ? matchOutcomeOverlay->GetNode() : Node(),
        dragonMatchOutcomeOverlay ? dragonMatchOutcomeOverlay->GetNode() : Node(),
        warBombPurchasedOverlay ? warBombPurchasedOverlay->GetNode() : Node(),
        dragonSituationalOverlay ? dragonSituationalOverlay->GetNode() : Node()}) {
    // The overlay on screen has its own close handler, which goes on from there; opening another
    // would stack two.
    if (overlay && overlay.ActiveSelf()) return;
  }
  // Zero means that the purchase has been told, so the count can be written plainly. For a
  // purchase still to be told, OnBombPurchasedOverlay writes it along with the punch.
  if (controller.lastBombPurchased && *controller.lastBombPurchased <= 0) WriteBombs();
  if (!status) return;
  const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>();
  const int64_t gems = inventory ? inventory->GetCurrency("gems") : 0;
  // The first look has no earlier count and just stores one. After that, going from 4 to 6 marks
  // gems as obtained. A fall is stored too, so after going from 6 to 2, a later 3 counts as a
  // gain.
  if (controller.gemsSeenOnTheHill && gems > *controller.gemsSeenOnTheHill) {
    controller.GemObtained = true;
  }
  controller.gemsSeenOnTheHill = gems;
  // After a change of club, the last match and the purchase are not shown on this call. The new
  // club is stored by now, so the next call can show them.
  if (sameClub) {
    const auto& player = status->player;
    // An id of two characters or fewer is taken as no match.
    const bool unseenMatch = player && player->lastMatchId.size() > 2 &&
                             player->lastMatchId != controller.LastMatchIdSeen();
    if (unseenMatch) {
      const bool dragonMatch = player->lastAttackTo == kDragonTarget;
      const auto& overlay = dragonMatch ? dragonMatchOutcomeOverlay : matchOutcomeOverlay;
      if (overlay) {
        overlay->GetNode().SetActive(true);
        // The last argument tells the overlay that the player already has as many gems as the
        // limit allows.
        overlay->Fill(player->lastMatchOutcome, player->lastMatchId, GemsActive(),
                      status->GemsMineTime().IsActive(ui::AppClock()->UtcNow()),
                      gems >= player->gemsLimit);
        // Told once, as the overlay marks the match seen.
        if (const auto analytics = ServiceLocator::Analytics()) {
          analytics->SendEvent_MedievalwarAttack(status->round.roundId, player->lastAttackTo,
                                                 player->lastMatchDamage);
        }
        // Returning here also keeps the bars still: the target's bar falls later, when the
        // fireball of StageMatchOutcome lands.
        return;
      }
    }
    if (controller.lastBombPurchased && *controller.lastBombPurchased > 0 &&
        warBombPurchasedOverlay) {
      warBombPurchasedOverlay->GetNode().SetActive(true);
      warBombPurchasedOverlay->Fill(*controller.lastBombPurchased);
      // Cleared after the overlay has read the number, so that the next evaluation does not tell
      // the same purchase twice.
      controller.lastBombPurchased = 0;
      return;
    }
  }
  for (const auto& castle : _activeCastles) castle->AnimateSlider(1, true);
  PlayDragonAnimations().Then(this, [this, entering] {
    // A hill left while its dragons flew opens nothing: its next entrance looks again.
    if (!IsActiveAndEnabled()) return;
    auto& tour = Controller().ftueController();
    // The ladder rises by itself on coming to the hill over a prize to take, and else leaves the
    // castles in sight.
    const auto waiting = [this] {
      if (!_currentContext || !_currentContext->status) return false;
      const auto& ladder = _currentContext->status->intermediatePrizes;
      return ladder.TotalFreeRedeemable() > 0 || ladder.TotalIapRedeemable() > 0;
    };
    // A refresh does not raise the ladder, as the player may be busy with the castles; the tour,
    // while unfinished, goes before it. The drawer's state is checked because ToggleDrawer would
    // close one that is open.
    if (entering && tour.FlowCompleted() && intermediatePrizes && intermediatePrizes->drawer &&
        !intermediatePrizes->drawer->IsOpened && waiting()) {
      intermediatePrizes->drawer->ToggleDrawer();
    } else if (!tour.FlowCompleted()) {
      OpenFtue();
    }
  });
}

void MedievalWarPanelFiller::OnMatchOutcomeOverlay() { StageMatchOutcome().Forget(); }

// Plays what the outcome overlay announced: the shot, a pause of two seconds, the dragon's moves,
// and then the tour if it is unfinished, or the ladder after a match that was not lost. The
// overlay is hidden first, as it would cover the shot.
Task<> MedievalWarPanelFiller::StageMatchOutcome() {
  if (matchOutcomeOverlay) matchOutcomeOverlay->GetNode().SetActive(false);
  if (!_currentContext || !_currentContext->status || !_currentContext->status->player) co_return;
  const auto& player = *_currentContext->status->player;
  // The outcome is copied before the first co_await. A fill during the animation may replace
  // _currentContext, and the player reference points into it.
  const bool lost = player.lastMatchOutcome == 2;
  Handle<MedievalWarCastleFiller> target = lostAnimationCastleTarget;
  if (!lost) {
    for (const auto& slot : otherCastles) {
      if (slot && slot->currentContext && slot->currentContext->teamId == player.lastAttackTo &&
          slot->GetNode().ActiveSelf()) {
        target = slot;
        break;
      }
    }
  }
  co_await Shot(target, !lost);
  co_await ServiceLocator::PromiseTimer()->WaitFor(2);
  co_await PlayDragonAnimations();
  if (!Controller().ftueController().FlowCompleted()) {
    OpenFtue();
  } else if (!lost && intermediatePrizes && intermediatePrizes->drawer) {
    intermediatePrizes->drawer->ToggleDrawer();
  }
}

// The handle is taken by value, so the coroutine keeps its own copy over the flight. The collision
// plays for a miss too; the falling bar and the shake belong to a hit alone.
Task<> MedievalWarPanelFiller::Shot(Handle<MedievalWarCastleFiller> target, bool hit) {
  if (!ownCastle || !target) co_return;
  ownCastle->PrepareFireball();
  target->PrepareFireball();
  co_await ownCastle->AnimateFireball(PositionOf(target));
  target->OnFireballCollision();
  if (!hit) co_return;
  target->AnimateSlider(1, false);
  if (rootToAnimate) {
    // The position is noted before the shake and put back both when it completes and when it is
    // killed, as Fill kills a shake that is still running.
    const auto at = rootToAnimate.AnchoredPosition();
    tween::Shake(rootToAnimate, property::kAnchoredPosition, 25, 0.5f, 10, 90)
        .OnComplete(this, [this, at] { rootToAnimate.SetAnchoredPosition(at); })
        .OnKill(this, [this, at] { rootToAnimate.SetAnchoredPosition(at); });
  }
}

// Plays a hit on the first visible castle of another club. It goes straight to Shot, so neither
// the match seen nor the drawer is touched.
void MedievalWarPanelFiller::TESTAnimationSuccess() {
  for (const auto& castle : otherCastles) {
    if (castle && castle->GetNode().ActiveSelf()) return Shot(castle, true).Forget();
  }
}

void MedievalWarPanelFiller::TESTAnimationFailure() {
  Shot(lostAnimationCastleTarget, false).Forget();
}

void MedievalWarPanelFiller::OnDragonMatchOutcomeOverlay() { StageDragonOutcome().Forget(); }

// The fight takes place at the own castle, so its dragon shows the damage. A lost fight ends after
// the overlay closes, with no damage, no flight and no tour.
Task<> MedievalWarPanelFiller::StageDragonOutcome() {
  if (dragonMatchOutcomeOverlay) dragonMatchOutcomeOverlay->GetNode().SetActive(false);
  if (!_currentContext || !_currentContext->status || !_currentContext->status->player) co_return;
  if (_currentContext->status->player->lastMatchOutcome == 2) co_return;
  if (ownCastle && ownCastle->dragonController) {
    co_await ownCastle->dragonController->AnimateDamagedDragon();
  }
  co_await PlayDragonAnimations();
  if (!Controller().ftueController().FlowCompleted()) OpenFtue();
}

// EvaluateOverlays returned as it opened this overlay and did not reach the dragon's animations,
// so they are played from here.
void MedievalWarPanelFiller::OnBombPurchasedOverlay() {
  WriteBombs();
  if (bombText) tween::Punch(bombText, property::kScale, 0.5f, 0.4f, 0, 1);
  OpenFtue();
  if (warBombPurchasedOverlay) warBombPurchasedOverlay->GetNode().SetActive(false);
  PlayDragonAnimations().Forget();
}

// Wrapped as a promise, the same animation can be awaited, followed with Then or left to run, as
// its three kinds of callers do.
Promise<> MedievalWarPanelFiller::PlayDragonAnimations() { return Promise<>(Dragons()); }

// Compares the dragon as last seen with the dragon now, tells the club if the dragon has left it,
// and flies it out of or into the castles. The new state is stored before anything plays, so a
// second call does not repeat the same move.
Task<> MedievalWarPanelFiller::Dragons() {
  if (!_currentContext || !_currentContext->status) co_return;
  const auto& dragon = _currentContext->status->round.dragon;
  Handle<MedievalWarCastleFiller> exitCastle;
  Handle<MedievalWarCastleFiller> entryCastle;
  for (const auto& castle : _activeCastles) {
    if (!castle->currentContext) continue;
    // The first castle in the list that asks for an exit or an entry gets it; both can be the case
    // when the dragon goes from one club to another.
    if (!exitCastle && castle->currentContext->ShouldDragonExit()) exitCastle = castle;
    if (!entryCastle && castle->currentContext->ShouldDragonEnter()) entryCastle = castle;
  }
  auto& controller = Controller();
  // These must be read before the setters below. Afterwards the old and new stay would be equal,
  // and no move would be noticed.
  const auto previousStatus = controller.LastDragonStatus();
  const std::string previousStay = controller.DragonLastHistory();
  controller.SetLastDragonStatus(dragon.status);
  const std::string stay = DragonStayText(dragon.current);
  controller.SetDragonLastHistory(stay);
  const bool newStay = stay != previousStay;
  // The overlay is about the stay last seen, not the present one, and it is due as long as it has
  // not been shown for that stay.
  const bool due = controller.DragonLastHistoryOverlayShown() != previousStay;
  const std::string club = CurrentClubId();
  // First case: the dragon is still recorded at this club and in the same stay, but has gone from
  // attack to rest since the last look.
  bool show = due && !newStay && dragon.current.clubId == club && previousStatus == attack &&
              Resting(dragon.status);
  if (!show && due) {
    // Second case: the dragon has moved on, so the stay last seen is looked up in the history.
    // With stays at A, our club and B, and the second one last seen, the overlay shows. With our
    // club, B and our club again, and the first one last seen, it does not, as a later stay here
    // has replaced it.
    const int seen = dragon.history.FindIndex(
        [&](const MedievalWarDragonStatusData& h) { return DragonStayText(h) == previousStay; });
    if (seen >= 0 && dragon.history[seen].clubId == club) {
      show = true;
      for (int i = seen + 1; i < dragon.history.Count(); ++i) {
        if (dragon.history[i].clubId == club) show = false;
      }
    }
  }
  if (show && dragonSituationalOverlay) {
    // Recorded under the earlier stay, the same value that the due test compares with, so the
    // overlay is told once for a stay.
    controller.SetDragonLastHistoryOverlayShown(previousStay);
    dragonSituationalOverlay->GetNode().SetActive(true);
    dragonSituationalOverlay->Fill(dragon);
    _isDragonOverlayOpen = true;
  }
  // The flight waits until the player closes the overlay. If none is open, the condition holds
  // from the start.
  co_await ServiceLocator::PromiseTimer()->WaitUntil(this,
                                                     [this] { return !_isDragonOverlayOpen; });
  if (dragonSituationalOverlay) dragonSituationalOverlay->GetNode().SetActive(false);
  // With no castle to enter this gives a promise already fulfilled, so the branches below can
  // await it without a check of their own.
  const auto enter = [&]() -> Promise<> {
    return entryCastle && entryCastle->dragonController
               ? entryCastle->dragonController->EnterDragon(true)
               : Promise<>::Fulfilled();
  };
  if (newStay && dragon.history.IsEmpty() && dragon.status == attack) {
    // The first flight of the war: the dragon attacks and there is no earlier stay, so there is no
    // castle to leave.
    co_await enter();
  } else if (!newStay || previousStatus != dragon.status) {
    if ((previousStatus == idle || previousStatus == cooldown) && dragon.status == attack) {
      // It was resting when last seen and attacks now, so it just arrives; the exit belongs to an
      // earlier look.
      co_await enter();
    } else if (previousStatus == attack && Resting(dragon.status) && exitCastle &&
               exitCastle->dragonController) {
      co_await exitCastle->dragonController->ExitDragon(true);
    }
  } else if (newStay && dragon.status == attack && !dragon.history.IsEmpty() &&
             dragon.history.Last().clubId != dragon.current.clubId && exitCastle &&
             exitCastle->dragonController) {
    // It was attacking at both looks but at another club. Last seen at A and now at B, with A last
    // in the history, it leaves A before it enters B; awaiting the two in turn keeps them from
    // overlapping.
    co_await exitCastle->dragonController->ExitDragon(true);
    co_await enter();
  }
}

// Does nothing when the tour cannot open or has no step for this context, so callers may ask after
// any animation.
void MedievalWarPanelFiller::OpenFtue() {
  auto& tour = Controller().ftueController();
  if (!tour.CanOpenFTUE(_currentContext) ||
      tour.GetStep(_currentContext) == MEDIEVALWAR_STEP::NONE) {
    return;
  }
  StartRoutine(OpenWhenFree(kMedievalWarFtuePopup, true));
}

// The panel name is a copy, as the routine can outlive the caller's string. The context, though,
// is read after the wait, so the popup gets the one that is current when it opens.
Routine MedievalWarPanelFiller::OpenWhenFree(std::string panel, bool onlyFromPanel) {
  co_await WaitUntil(NavigatorFree);
  const auto navigator = ServiceLocator::Navigator();
  // The player may have left the hill during the wait, and a tour step would then open over
  // another screen.
  if (onlyFromPanel && navigator->CurrentPanel != kMedievalWarPanel) co_return;
  navigator->Open(panel, _currentContext).Forget();
}

// Opens the gem rules once for each event. The tour goes first: while it has a step to show, the
// rules wait for a later fill.
void MedievalWarPanelFiller::TryOpenFirstTimeRules() {
  auto& tour = Controller().ftueController();
  if (tour.CanOpenFTUE(_currentContext) &&
      tour.GetStep(_currentContext) != MEDIEVALWAR_STEP::NONE) {
    return;
  }
  const auto& event = Controller().CurrentEvent;
  if (!event) return;
  const DateTime last = ParseStringToDate(SelectablePrefs::GetString(GemRulesLastOpenDateTimeKey));
  // With a window that starts on Monday at 08:00, rules last opened on the Friday before open
  // again, while rules opened on Monday at 09:00 stay closed until the next event.
  if (last.ToUniversalTime() >= event->ActiveWindow().Start().ToUniversalTime()) return;
  // Each fill with gems comes through here, so a routine still waiting is stopped first; otherwise
  // several would wait and open the rules one after the other.
  rulesOpening_.Stop();
  rulesOpening_ = StartRoutine(OpenRulesWhenFree());
}

Routine MedievalWarPanelFiller::OpenRulesWhenFree() {
  const auto navigator = ServiceLocator::Navigator();
  co_await WaitUntil(
      [navigator] { return NavigatorFree() && navigator->CurrentPanel == kMedievalWarPanel; });
  // The date is written after the wait, right before opening. A routine stopped earlier leaves no
  // trace, and the rules are tried again on the next fill.
  SelectablePrefs::SetString(GemRulesLastOpenDateTimeKey, ui::AppClock()->UtcNow().ToString("O"));
  navigator->Open(kPopupGemsRules, _currentContext).Forget();
}

void MedievalWarPanelFiller::OnInventoryUpdated(const data::InventoryUpdate& update) {
  const auto* now = update.currencies.Find("gems");
  // A player's first gem finds no gems in the inventory before it.
  const auto* before = update.oldCurrencies.Find("gems");
  // Just a rise counts: from 3 to 5 it is set, from 5 to 2 it is not, and an update that carries
  // no gems is passed over.
  if (now && *now > (before ? *before : 0)) Controller().GemObtained = true;
}

void MedievalWarPanelFiller::NewMessageReceived() {
  if (chatNotificationIcon) chatNotificationIcon->SetBool(ButtonKey, true);
}

// The refreshed war is filled before the overlays are judged, since they read the context and
// castles that Fill leaves behind. It passes false because the player was already on the hill.
void MedievalWarPanelFiller::OnSchedulerEndHandler(const Ref<navigation::IPanelContext>& context) {
  Fill(context.As<MedievalWarContext>());
  EvaluateOverlays(false);
}

void MedievalWarPanelFiller::OpenStore() { OpenFromTap(kMedievalWarStorePanel); }

void MedievalWarPanelFiller::OpenInfo() { Controller().OpenInfo(); }

void MedievalWarPanelFiller::OpenChat() { OpenFromTap(kMedievalWarChatPanel); }

void MedievalWarPanelFiller::OpenLog() { OpenFromTap(kMedievalWarLogPanel); }

void MedievalWarPanelFiller::Attack() {
  OpenFromTap(kMedievalWarMatchStartOverlay, _currentContext);
}

// The war out of reach.

void MedievalWarVisibilityPanelFiller::OnEnable() {
  auto& controller = Controller();
  controller.OnContextUpdated.Subscribe(this, &MedievalWarVisibilityPanelFiller::Updated);
  // The screen follows the war of the moment: a new week's war that starts while it is open (the
  // end of the last one, or why that one is over) is read and shown, its hill if it can be fought.
  controller.OnEventChanged.Subscribe(this, [this] {
    // A reload may have to wait for the navigator. The flag keeps a second change of event during
    // that wait from starting another one.
    if (!followingTheNewWar_) FollowTheNewWar().Forget();
  });
}

void MedievalWarVisibilityPanelFiller::OnDisable() {
  Controller().OnContextUpdated.Unsubscribe(*this);
  Controller().OnEventChanged.Unsubscribe(*this);
}

// Unlike the hill, this passes a missing context on, and Fill then shows the state without one.
void MedievalWarVisibilityPanelFiller::Updated(const Ref<navigation::IPanelContext>& context) {
  Fill(context.As<MedievalWarContext>());
}

// Sorts the player into one of three states: kept out of the war or waiting for it, at its end, or
// no context. The first is tested before the second, so a war that is gone, which meets both, is
// explained as over and does not show the end panel.
void MedievalWarVisibilityPanelFiller::Fill(Ref<MedievalWarContext> context) {
  using enum MedievalWarState;
  // This stays as it is for a war that can be fought as well, and the check near the end of the
  // method uses that to open the hill.
  currentState = NoContext;
  auto& controller = Controller();
  const auto config = Config();
  const auto& event = controller.CurrentEvent;
  if (context) {
    const auto user = data::CurrentUser();
    const bool hasClub = user && user->HasTeam();
    // Being allowed includes having a club, so the nodes below need not test both.
    const bool allowed =
        hasClub && config && config->divisionAllowed.Contains(user->Team().Division());
    const DateTime now = ui::AppClock()->UtcNow();
    const int notifications = user ? user->GetNotificationCount("MedievalWar", now) : 0;
    const bool available = context->status && context->status->warAvailable;
    // A war that the server has settled is over, also while a clock set back has its window open;
    // so is one that the server no longer shows, and nothing is left of it to explain.
    // So is a war whose showing has passed on this device's clock (a game left open for weeks):
    // the server's war of now is another, which the next start brings.
    const bool gone = controller.EventIsGone() ||
                      (event && event->GetEventStatus(now) == events::EventStatus::NoEvent);
    const bool ended = controller.EventIsEnded() || controller.EventIsEndedEarly() || gone;
    const bool begin = (context->status && !context->status->warAvailable) ||
                       controller.EventIsStarting() || notifications < 1 || !allowed || !hasClub ||
                       gone;
    if (begin) {
      currentState = EventBegin;
      // A club of one member at least is said in the singular.
      const int minTeamSize = config ? config->minTeamSize : 0;
      const std::string reason =
          minTeamSize == 1
              ? Localization::TextOr("MedievalWar_Matchmaking_LabelD_Singular",
                                     "L'evento è riservato ai club di\n<color=#006837>Divisione A "
                                     "con almeno un membro")
              : Format(Localization::TextOr("MedievalWar_Matchmaking_LabelD",
                                            "L'evento è riservato alle squadre di\n<color=#006837>"
                                            "Divisione A con almeno {0} membri"),
                       minTeamSize);
      for (const auto& label : {labelDNoTeam, labelDNoDivision, labelDNoTeamSize}) {
        if (label) label->SetText(reason);
      }
      // The end is remembered along with starting the timer, because BeginTimerEnded compares it
      // with the end it last reloaded for.
      const auto countTo = [&](DateTime when) {
        if (!beginTimer) return;
        beginTimerEnd_ = when.ToUniversalTime();
        beginTimer->Initialize(beginTimerEnd_, {}, true);
        beginTimer->StartTimer();
      };
      // Before the start the timer counts to the start. For a war that is over it is hidden, and
      // for one that is running without this player it counts to the end.
      if (controller.EventIsStarting()) {
        timerObject.SetActive(true);
        timerStartLabel.SetActive(true);
        timerEndLabel.SetActive(false);
        if (event) countTo(event->ActiveWindow().Start());
      } else if (ended) {
        timerObject.SetActive(false);
        timerStartLabel.SetActive(false);
        timerEndLabel.SetActive(false);
      } else {
        timerObject.SetActive(true);
        timerStartLabel.SetActive(false);
        timerEndLabel.SetActive(true);
        if (event) countTo(event->ActiveWindow().End());
      }
      // These conditions exclude each other. For a war that is gone just the last node shows;
      // otherwise exactly one of the four does: no club, wrong division, war available, or allowed
      // but with no war available. A new reason must keep that split.
      noTeam.SetActive(!gone && !hasClub);
      noDivision.SetActive(!gone && hasClub && !allowed);
      regular.SetActive(!gone && allowed && available);
      noTeamSize.SetActive(!gone && allowed && !available);
      if (over) over.SetActive(gone);
    } else if (ended) {
      currentState = EventEnd;
      for (const auto& timer : {endTimer, showingTimer}) {
        if (!timer || !event) continue;
        // These count to the end of the visible window, not of the active one: the fighting is
        // over, and what runs out is the time in which the result can be seen.
        timer->Initialize(event->VisibleWindow().End().ToUniversalTime(), {}, true);
        timer->StartTimer();
      }
      if (eventEndPanel) eventEndPanel->Fill(context);
      if (showingTimer) {
        // Read after the end panel has been filled. When that panel's own timer is on, this one is
        // hidden, so the same countdown does not stand there twice.
        const bool panelCounts = eventEndPanel && eventEndPanel->timer.ActiveSelf();
        showingTimer->GetNode().SetActive(!panelCounts);
      }
      if (intermediatePrizes) intermediatePrizes->Fill(context);
    }
  }
  // Indexed by the value of MedievalWarState, so the names must stay in the enum's order, and a
  // new state needs its name at the same place.
  static constexpr const char* kStateNames[] = {"NoContext", "EventBegin", "EventEnd"};
  if (stateHandler) stateHandler->SetState(kStateNames[static_cast<int>(currentState)]);
  // Nothing keeps the player out of a war that can be fought now: the hill opens.
  if (currentState == NoContext && context && controller.EventIsActive() && context->status &&
      context->status->warAvailable) {
    ReloadWhenFree().Forget();
  }
  if (skin && controller.GetCurrentSkin()) skin->Fill();
}

void MedievalWarVisibilityPanelFiller::EndTimerEnded() { StartRoutine(EndOfShowing()); }

// The war's showing is over: home, which no longer shows it either. A clock that went on past
// the next war's start brings that war in the same moment: its hill takes the screen instead.
Routine MedievalWarVisibilityPanelFiller::EndOfShowing() {
  // The delay leaves time for OnEventChanged to raise followingTheNewWar_, which is tested next.
  // Without it, the way home could win over the new war's hill.
  co_await Delay(1);
  const auto navigator = ServiceLocator::Navigator();
  if (followingTheNewWar_ || !navigator || !navigator->IsOpen(kMedievalWarVisibilityPanel)) {
    co_return;
  }
  navigator->Open(navigation::kHomePanel).Forget();
}

void MedievalWarVisibilityPanelFiller::BeginTimerEnded() {
  // Once for each end: filled again from a server whose war has not moved on yet, the screen
  // counts to the same end, already past, and ends at once; it stays as the server has it.
  if (reloadedAt_ && *reloadedAt_ == beginTimerEnd_) return;
  // Stored before the reload starts, since the fill it brings may end the timer again. For an end
  // at 20:00 the first call reloads, and a second call for the same 20:00 returns above; a
  // different end reloads again.
  reloadedAt_ = beginTimerEnd_;
  ReloadWhenFree().Forget();
}

// The siege starts (the hill opens) or its play ends (the screen says why, without a countdown).
Task<> MedievalWarVisibilityPanelFiller::ReloadWhenFree() {
  const auto navigator = ServiceLocator::Navigator();
  if (!navigator) co_return;
  co_await navigator->WaitUntilUnlocked();
  // The panel is checked after the wait, so a player who has moved to another screen meanwhile is
  // not pulled away from it.
  if (navigator->IsOpen(kMedievalWarVisibilityPanel)) Controller().ForceReloadAndNavigate();
}

Task<> MedievalWarVisibilityPanelFiller::FollowTheNewWar() {
  // Raised for the whole wait: it holds back both a second follow and the way home in
  // EndOfShowing.
  followingTheNewWar_ = true;
  co_await ReloadWhenFree();
  followingTheNewWar_ = false;
}

void MedievalWarVisibilityPanelFiller::OnFocus(bool) {
  // Depends on the state set by the last Fill, so the paper opens on focus just for a war that is
  // explained, not for its end.
  if (currentState == MedievalWarState::EventBegin && beginPaperAnimator) {
    beginPaperAnimator->SetBool(animatorOpenBool, true);
  }
}

// The banner.

bool MedievalWarLateralScrollFiller::Evaluate(const Ref<MedievalWarContext>& ctx) const {
  if (!ctx || !ctx->status) return false;
  const auto& status = *ctx->status;
  const bool boost = status.boostTime && status.boostTime->IsBoostTime();
  const auto& dragon = status.round.dragon;
  const bool hasDragon = !dragon.config.dragonId.empty() || !dragon.current.clubId.empty();
  return boost || (hasDragon && dragon.IsAboutDragonTime());
}

void MedievalWarLateralScrollFiller::Fill(Ref<MedievalWarContext> context) {
  // Below this, a happy hour, the dragon or both are to be told, and the last else relies on it to
  // mean the happy hour alone. The two conditions there repeat those of Evaluate and must change
  // with them.
  if (!Evaluate(context)) {
    if (animator) animator->SetBool("open", false);
    return;
  }
  const auto& status = *context->status;
  const bool boost = status.boostTime && status.boostTime->IsBoostTime();
  const auto& dragon = status.round.dragon;
  const bool hasDragon = !dragon.config.dragonId.empty() || !dragon.current.clubId.empty();
  const bool aboutDragon = hasDragon && dragon.IsAboutDragonTime();
  if (boost) {
    const int multiplier = status.boostTime->boostMultiplier;
    boostMultiplier->SetText(Format("x{0}", multiplier));
    const auto config = Config();
    // The damage shown is the points of a normal attack times the multiplier: 100 points and a
    // multiplier of 3 give 300, next to x3. The bomb cost comes from the table's row for happy
    // hours.
    boostDescription->SetText(
        Format(Localization::TextOr(
                   "MedievalWar_HappyHour_Description",
                   "Ogni attacco costa {0} bombe ma fa <color=#15954C>{1} danni!</color>"),
               status.GetTableCost(MedievalWarTableType::BOOSTTIME).warBombCost,
               (config ? config->gameplay_pointsForAttack : 0) * multiplier));
    boostTimer->Initialize(status.boostTime->end.ToUniversalTime(), {}, true);
    boostTimer->StartTimer();
  }
  if (aboutDragon && dragonLabel) {
    // A dragon beaten rests for the rest of its stay and then goes on to the next club: to the club
    // that has just beaten it, "the dragon is coming" would read as if it came back.
    kit::SetWords(*dragonLabel, dragon.status == MedievalWarDragonStatus::cooldown
                                    ? "MedievalWar_Banner_DragonMovesOn"
                                    : "MedievalWar_Banner_DragonSoon");
  }
  if (aboutDragon) {
    // Counts to the later of the two times. With a start at 10:00 and a cooldown that ends at
    // 12:00, it runs to 12:00.
    dragonTimer->Initialize(
        std::max(dragon.start.ToUniversalTime(), dragon.cooldownEndTime.ToUniversalTime()), {},
        true);
    dragonTimer->StartTimer();
  }
  if (aboutDragon && boost) {
    // ShowOnly may have switched one section off, so both are switched on before they begin to
    // alternate.
    boostSection->GetNode().SetActive(true);
    dragonSection->GetNode().SetActive(true);
    AnimateScroll();
  } else if (aboutDragon) {
    ShowOnly(dragonSection, boostSection);
  } else {
    ShowOnly(boostSection, dragonSection);
  }
  if (animator) animator->SetBool("open", true);
}

void MedievalWarLateralScrollFiller::ShowOnly(const Handle<CanvasGroup>& shown,
                                              const Handle<CanvasGroup>& hidden) {
  // The endless alternation has to stop first, or it would go on writing the same alphas as the
  // fades below.
  if (alternation_) alternation_.Pause();
  alternation_ = {};
  const Node shownNode = shown->GetNode();
  // Whatever its state before, the section starts from active and transparent, ready for the fade
  // to 1.
  if (!(shownNode.ActiveSelf() && shown->alpha <= 0)) {
    shownNode.SetActive(true);
    shown->alpha = 0;
  }
  // If the other section is visible, the two cross-fade over one second. If it is not, the time is
  // 0 and the section is there at once, with no fade out of nothing.
  const float seconds = hidden->GetNode().ActiveSelf() && hidden->alpha > 0 ? 1 : 0;
  tween::Fade(hidden, 0, seconds);
  // The hidden section is switched off when the fade is complete; doing it now would cut its fade
  // short.
  tween::Fade(shown, 1, seconds).OnComplete(hidden, [hidden] {
    hidden->GetNode().SetActive(false);
  });
}

void MedievalWarLateralScrollFiller::InitialScrollSetup() {
  boostSection->alpha = 1;
  dragonSection->alpha = 0;
}

// Shows the happy hour, then the dragon, and so on without end. Each Join runs along with the
// Append before it, which makes the cross-fade. With an interval of 5 and a transition of 1, a
// round takes 5 + 1 + 5 + 1 = 12 seconds.
void MedievalWarLateralScrollFiller::AnimateScroll() {
  // A fill may come while the last sequence still runs; it is killed so that two do not write the
  // same alphas.
  if (alternation_) alternation_.Kill();
  auto sequence = tween::NewSequence();
  sequence.AppendCallback(this, [this] { InitialScrollSetup(); });
  sequence.AppendInterval(animationInterval);
  sequence.Append(tween::Fade(boostSection, 0, transitionDuration));
  sequence.Join(tween::Fade(dragonSection, 1, transitionDuration));
  sequence.AppendInterval(animationInterval);
  sequence.Append(tween::Fade(boostSection, 1, transitionDuration));
  sequence.Join(tween::Fade(dragonSection, 0, transitionDuration));
  sequence.SetLoops(-1);
  alternation_ = sequence;
}

// Both events lead to the same update: the status is worked out again whether the war was read by
// a request or by the scheduler.
void MedievalWarHomeButton::OnEnable() {
  Controller().OnContextUpdated.Subscribe(
      this, [this](const Ref<navigation::IPanelContext>&) { UpdateStatus(); });
  Controller().OnSchedulerEnded.Subscribe(
      this, [this](const Ref<navigation::IPanelContext>&) { UpdateStatus(); });
}

void MedievalWarHomeButton::OnDisable() {
  Controller().OnContextUpdated.Unsubscribe(*this);
  Controller().OnSchedulerEnded.Unsubscribe(*this);
}

void MedievalWarHomeButton::Fill(Ref<events::UnifiedSpecialEvent> specialEvent) {
  const auto& context = Controller().cachedContext;
  // A war that the server has settled, or no longer shows, is over.
  const auto onServer =
      context && context->status ? context->status->WarStatus() : events::EventStatus::Active;
  // Without a context or status the war counts as active here, so a status that has not been read
  // does not end it. The flag is raised just when the status read says that the war has ended or
  // is not there.
  FillFollowingServer(std::move(specialEvent), onServer == events::EventStatus::Ended ||
                                                   onServer == events::EventStatus::NoEvent);
}

}  // namespace tresk::club_wars
