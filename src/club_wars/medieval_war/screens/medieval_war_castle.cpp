/*
 * Draws one castle of the war and plays what changes on it. A context made from the round's data
 * goes through `Fill`, which stores it and then sets health, club, dragon and repair in turn; the
 * popups, the scheduler and the later animations read that stored context. Whether the dragon
 * enters, leaves or just stands there is decided by comparing the round's dragon with the status
 * and stay the controller remembers. Ring positions are kept in preferences between fills, so that
 * a ring can move from where the player last saw it. Movements of the health bar and the fireball
 * are asked for separately, after a fill.
 */
#include <algorithm>
#include <cmath>

#include "club_wars/medieval_war/screens/medieval_war_castle.h"

#include "club_wars/medieval_war/screens/medieval_war_taps.h"
#include "clubs/emblems/emblem_filler.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/layout.h"
#include "platform/engine/tween/tweens.h"
#include "ui/animation/animator_proxy.h"
#include "ui/time/app_clock.h"
#include "ui/time/scheduler.h"
#include "ui/time/timer_controller.h"
#include "ui/time/timer_views.h"

namespace tresk::club_wars {
namespace {

using enum MedievalWarDragonStatus;

MedievalWarController& Controller() { return Shared<MedievalWarController>(); }

// The statuses in which a dragon still listed on a castle no longer attacks it; `ShouldDragonExit`
// takes them as a departure.
bool Resting(MedievalWarDragonStatus status) {
  return status == idle || status == cooldown || status == ended;
}

// With no navigator registered the answer is yes, or `WhenUnlocked` would wait for ever.
bool NavigatorFree() {
  const auto navigator = ServiceLocator::Navigator();
  return !navigator || !navigator->IsNavigating();
}

void Open(const std::string& panel) { OpenFromTap(panel); }

}  // namespace

// Stays are told apart by comparing this text with the one the controller remembers, so both must
// be written in the same format.
std::string DragonStayText(const MedievalWarDragonStatusData& stay) {
  return stay.OnClubStartTime().ToString("O");
}

// The context.

bool MedievalWarCastleContext::DragonHere() const {
  return dragonData && dragonData->IsDragonOnTeam(teamId);
}

// Stricter than `DragonHere`: a dragon assigned to this team but resting does not count, and its
// timer, line and popup stay away.
bool MedievalWarCastleContext::HasDragon() const {
  return DragonHere() && dragonData->status == attack;
}

// A changed status is news at once. With the same status, the current stay's start is compared
// with the remembered one, so a refill during one stay does not play the entrance again.
bool MedievalWarCastleContext::ShouldAnimateDragon() const {
  if (!dragonData) return false;
  const auto& controller = Controller();
  if (controller.LastDragonStatus() != dragonData->status) return true;
  const std::string last = controller.DragonLastHistory();
  // No stay is remembered yet: it is news only while the dragon has no past stays either, that is,
  // on its first one.
  if (last.empty()) return dragonData->history.IsEmpty();
  return DragonStayText(dragonData->current) != last;
}

// Example: the dragon attacked club A and now attacks club B. The last status is attack, the
// history ends with A and the current stay is B's, so on B this is true; on A `DragonHere` fails
// and it is false, while `ShouldDragonExit` takes over there.
bool MedievalWarCastleContext::ShouldDragonEnter() const {
  if (!dragonData || !DragonHere()) return false;
  const auto last = Controller().LastDragonStatus();
  const bool noHistory = dragonData->history.IsEmpty();
  // After a rest an attack is an arrival. An empty history also passes without one, so
  // `ShowDragon` asks `HasDragon` as well.
  if (last == idle || last == cooldown) return dragonData->status == attack || noHistory;
  if (last == attack && dragonData->status == attack && !noHistory) {
    return dragonData->history.Last().clubId != dragonData->current.clubId;
  }
  return noHistory;
}

// A dragon can leave only if it was last seen attacking. Either it rests while still on this
// castle, or it attacks another one, its latest past stay was here, and the present stay is not
// the one already remembered.
bool MedievalWarCastleContext::ShouldDragonExit() const {
  if (!dragonData) return false;
  const auto& controller = Controller();
  if (controller.LastDragonStatus() != attack) return false;
  if (DragonHere() && Resting(dragonData->status)) return true;
  return dragonData->status == attack && !dragonData->history.IsEmpty() &&
         dragonData->history.Last().clubId == teamId && !DragonHere() &&
         DragonStayText(dragonData->current) != controller.DragonLastHistory();
}

// `shouldCheckForAnimation` stays false here, so the bar shows the current health at once; a
// caller that wants it to move must set the flag before `Fill`.
MedievalWarCastleContext CastleContextOf(const MedievalWarTeamData& team, bool own,
                                         const MedievalWarContext& context) {
  MedievalWarCastleContext castle{.teamId = team.clubId,
                                  .isOwnCastle = own,
                                  .teamLogo = team.clubLogo,
                                  .teamName = team.clubName,
                                  .rank = team.rank,
                                  .currentLife = team.castleHP,
                                  .status = team.CastleStatus(),
                                  .startRepair = team.repairStartTime,
                                  .endRepair = team.repairEndTime};
  // Every castle gets the round's one dragon, wherever it stands; `DragonHere` then matches it
  // against the castle's own `teamId`. Without a status there is no dragon data, and the dragon
  // questions all answer no.
  if (context.status) castle.dragonData = context.status->round.dragon;
  castle.dragonGraphics = context.GetCurrentDragonGraphic();
  return castle;
}

// The dragon.

Promise<> DragonPrefabBridge::EnterDragon(bool animated) {
  if (animator) {
    animator->SetBool("animateEnter", animated);
    animator->SetBool("active", true);
  }
  // The promise follows a fixed time, not the animator: 2 seconds when animated, even with no
  // animator set, and none otherwise.
  if (!animated) return Promise<>::Fulfilled();
  return ServiceLocator::PromiseTimer()->WaitFor(2);
}

Promise<> DragonPrefabBridge::ExitDragon(bool animated) {
  if (animator) {
    animator->SetBool("animateExit", animated);
    animator->SetBool("active", false);
    animator->SetTrigger("exit");
  }
  if (!animated) return Promise<>::Fulfilled();
  return ServiceLocator::PromiseTimer()->WaitFor(1.5f);
}

// A blow shows on a visible dragon only: unless the animator's "active" flag is up, as
// `EnterDragon` leaves it, nothing plays and the promise is already fulfilled.
Promise<> DragonPrefabBridge::AnimateDamagedDragon() {
  if (!animator || !animator->animator || !animator->animator->GetBool("active")) {
    return Promise<>::Fulfilled();
  }
  animator->SetTrigger("damaged");
  return ServiceLocator::PromiseTimer()->WaitFor(1.5f);
}

void DragonPrefabController::Fill(const Optional<DragonGraphics>& graphics, bool) {
  // The castle is drawn again at each news of the war: a dragon placed already stays, and that is
  // no fault to tell, since every dragon is the same figure.
  if (_bridge) return;
  // Missing graphics are only logged; the default figure is placed all the same.
  if (!graphics) LogWarning("Trying to Fill a DragonPrefabController with null dragon graphics");
  // The dragon's figures are drawn here: the bundle's names choose none of their own.
  _bridge = Instantiate(defaultPrefab, GetNode()).Get<DragonPrefabBridge>();
}

// Entries, exits and blows all come through here, so they work before any fill. A figure made here
// counts as placed, and a later `Fill` leaves it alone.
Handle<DragonPrefabBridge> DragonPrefabController::Bridge() {
  if (!_bridge) {
    _bridge = Instantiate(defaultPrefab, GetNode()).Get<DragonPrefabBridge>();
    LogError(
        "Instantiated defaultPrefab and not graphics.dragonPrefab_ because Bridge was called "
        "before Fill (or graphics parameter is null)");
  }
  return _bridge;
}

// The skin.

events::ISeasonalityController* MedievalWarCastleSkinUIHandler::Controller() {
  return &Shared<MedievalWarController>();
}

// A skin of another type changes nothing, and an empty sprite name leaves that picture as it was,
// so a season may replace just some of them. The pairs point into `skin`, which must live until
// the loop ends.
void MedievalWarCastleSkinUIHandler::InternalFill() {
  const auto skin = Skin.As<MedievalWarCastleSkinUI>();
  if (!skin) return;
  for (const auto& [image, sprite] : {std::pair{castleGround, &skin->castleGround},
                                      {towerLeft, &skin->towerLeft},
                                      {towerRight, &skin->towerRight},
                                      {castleBase, &skin->castleBase},
                                      {castleBaseDestroyed, &skin->castleBaseDestroyed},
                                      {castleHoleLeft, &skin->castleHoleLeft},
                                      {castleHoleRight, &skin->castleHoleRight},
                                      {topHole, &skin->topHole},
                                      {towerRightDestroyed, &skin->towerRightDestroyed},
                                      {towerRightHole, &skin->towerRightHole}}) {
    if (image && !sprite->empty()) image->SetSprite(*sprite);
  }
}

// The castle.

void MedievalWarCastleFiller::CastleGraphics::SetState(float duration) const {
  // Touches the groups in this stage's two lists and no others: a group that another stage shows
  // must stand in `toDisable` here, or it stays visible. The callbacks set the exact alpha at the
  // end, and a duration of 0 serves to jump to the stage.
  for (const auto& group : toEnable) {
    if (!group) continue;
    tween::Fade(group, 1, duration).OnComplete(group, [group] { group->alpha = 1; });
  }
  for (const auto& group : toDisable) {
    if (!group) continue;
    tween::Fade(group, 0, duration).OnComplete(group, [group] { group->alpha = 0; });
  }
}

// User and team together, so that two castles under repair do not cancel each other's refresh.
std::string MedievalWarCastleFiller::SchedulerKey() const {
  return Format(SCHEDULER_KEY, data::CurrentUserId(),
                currentContext ? currentContext->teamId : std::string());
}

// The share of the tribute last shown, 0 when none is stored. The key holds the user but no team,
// so the castles share one value, as the round has one dragon.
float MedievalWarCastleFiller::LastFeedImageValue() const {
  return SelectablePrefs::GetFloat(Format(MEDIEVALWAR_CASTLE_FEED_SLIDER, data::CurrentUserId()),
                                   0);
}
void MedievalWarCastleFiller::SetLastFeedImageValue(float value) const {
  SelectablePrefs::SetFloat(Format(MEDIEVALWAR_CASTLE_FEED_SLIDER, data::CurrentUserId()), value);
}
// Here 0 is a real share, that of a beaten dragon, so -1 stands for nothing stored.
float MedievalWarCastleFiller::LastAttackImageValue() const {
  return SelectablePrefs::GetFloat(Format(MEDIEVALWAR_CASTLE_ATTACK_SLIDER, data::CurrentUserId()),
                                   -1);
}
void MedievalWarCastleFiller::SetLastAttackImageValue(float value) const {
  SelectablePrefs::SetFloat(Format(MEDIEVALWAR_CASTLE_ATTACK_SLIDER, data::CurrentUserId()), value);
}

// Reads the end and the key from `currentContext`, which must be set first; without it or a
// scheduler, nothing is scheduled.
void MedievalWarCastleFiller::ScheduleRepairEnd(bool askIfOver) const {
  const auto scheduler = ServiceLocator::Scheduler();
  if (!scheduler || !currentContext) return;
  // Dropping the earlier entry first keeps one refresh per key, however often the castle is
  // filled.
  scheduler->Unschedule(SchedulerKey());
  scheduler->At(currentContext->endRepair.ToUniversalTime(),
                {this, [] { Controller().RefreshAfterSchedulerEnd(); }}, SchedulerKey(), askIfOver);
}

// A popup or panel over the hill disables it, which drops the refresh: coming back, a castle
// still under repair asks for it again at the repair's end, and at once when that end went by
// under the popup, or it would wait at 00:00 until the hill is refilled.
void MedievalWarCastleFiller::OnEnable() {
  if (currentContext && currentContext->status == MedievalWarCastleStatus::repairing) {
    ScheduleRepairEnd(true);
  }
}

void MedievalWarCastleFiller::OnDisable() {
  if (!currentContext) return;
  if (const auto scheduler = ServiceLocator::Scheduler()) scheduler->Unschedule(SchedulerKey());
}

// The last stage whose threshold is not above the health wins, so thresholds must rise with the
// index. With 0, 3000 and 6000, a health of 4000 gives stage 1. A health below them all, or an
// empty list, gives 0, so callers check that `castles` is not empty before indexing.
int MedievalWarCastleFiller::StageFor(int health) const {
  int stage = 0;
  for (int i = 0; i < castles.Count(); ++i) {
    if (castles[i].threshold <= health) stage = i;
  }
  return stage;
}

// Also the step function of the bar's tween, hence the float. The text drops the fraction and
// never goes below zero: 1234.7 of 10000 reads as 1234. Without a configuration the maximum is
// 10000, as for the slider's range.
void MedievalWarCastleFiller::ShowHealth(float health) {
  if (healthSlider) healthSlider->SetValue(health);
  if (healthText) {
    const auto config = CurrentMedievalWarConfig();
    healthText->SetText(Format(Culture::Current(), "{0:n0}/{1:n0}",
                               static_cast<int>(std::max(health, 0.0f)),
                               config ? config->gameplay_maxHp : 10000));
  }
}

void MedievalWarCastleFiller::Fill(MedievalWarCastleContext ctx) {
  // Comes before anything is drawn: ending a move runs its `finish`, which writes that move's
  // health and stage.
  healthMove_.Kill();
  // Set before the steps below, since `ShowRepair` schedules through `currentContext` and not
  // through its argument.
  currentContext = ctx;
  ShowHealthAndStage(ctx);
  ShowClub(ctx);
  // A refill clears a shot or blast still on show.
  for (const auto& node : {fireballContainer, fireball, explosion}) {
    if (node) node.SetActive(false);
  }
  ShowDragon(ctx);
  const auto [previous, next] = ShowDragonStay(ctx);
  ShowRepair(ctx);
  // An inactive castle starts no routine; its figures are already set by the steps above.
  if (GetNode().ActiveInHierarchy()) StartRoutine(WhenUnlocked(previous, next));
}

void MedievalWarCastleFiller::ShowHealthAndStage(const MedievalWarCastleContext& ctx) {
  const auto config = CurrentMedievalWarConfig();
  if (config) {
    const auto& thresholds = config->CastlesLifeThreshold();
    // Goes as far as the shorter list: stages beyond the configured thresholds keep the ones they
    // have. This must precede `StageFor` below.
    for (int i = 0; i < std::min(castles.Count(), thresholds.Count()); ++i) {
      castles[i].threshold = thresholds[i];
    }
  }
  // A castle that moves from the health last seen shows that one first.
  const int shown =
      ctx.shouldCheckForAnimation ? Controller().GetLastTeamHealth(ctx.teamId) : ctx.currentLife;
  const Color roofColor = Shared<clubs::EmblemElements>().GetBgColorByName(ctx.teamLogo.bgColor);
  if (roof) roof->color = roofColor;
  if (roofHole) roofHole->color = roofColor;
  // The stage follows the health shown, not the current one: a castle going from 7000 to 4000
  // first appears as it stood at 7000, and `AnimateSlider` brings the new stage.
  if (!castles.IsEmpty()) castles[StageFor(shown)].SetState(0);
  for (const auto& node : enabledIfOwnCastle) node.SetActive(ctx.isOwnCastle);
  if (healthSlider) {
    healthSlider->SetRange(0, static_cast<float>(config ? config->gameplay_maxHp : 10000));
    ShowHealth(static_cast<float>(shown));
    // Raised by hand once range and value are both in place, so listeners get the figure at every
    // fill, changed or not.
    healthSlider->onValueChanged.Raise(healthSlider->Value());
  }
}

void MedievalWarCastleFiller::ShowClub(const MedievalWarCastleContext& ctx) {
  for (const auto& filler : emblem) {
    if (filler) filler->Fill(Optional<data::EmblemData>(ctx.teamLogo));
  }
  if (teamName) teamName->SetText(Text::Literal(ctx.teamName));
  if (rankEmblem) rankEmblem.SetActive(ctx.rank == 1);
}

// `HasDragon` decides whether the figure ends up shown or hidden; the enter and exit questions
// only decide whether the change may be animated. The last two branches set the same end state
// without animation, so a refill always leaves the figure right. Nothing here waits for the
// promises.
void MedievalWarCastleFiller::ShowDragon(const MedievalWarCastleContext& ctx) {
  if (!dragonController) return;
  dragonController->Fill(ctx.dragonGraphics, ctx.isOwnCastle);
  if (ctx.HasDragon() && ctx.ShouldDragonEnter()) {
    dragonController->EnterDragon(ctx.ShouldAnimateDragon()).Forget();
  } else if (!ctx.HasDragon() && ctx.ShouldDragonExit()) {
    dragonController->ExitDragon(ctx.ShouldAnimateDragon()).Forget();
  } else if (!ctx.HasDragon()) {
    dragonController->ExitDragon(false).Forget();
  } else {
    dragonController->EnterDragon(false).Forget();
  }
}

MedievalWarCastleFiller::RingMove MedievalWarCastleFiller::ShowDragonStay(
    const MedievalWarCastleContext& ctx) {
  if (dragonTimerButton) {
    dragonTimerButton->SetBool(openBool, ctx.HasDragon());
    dragonTimerButton->GetNode().SetActive(ctx.HasDragon());
  }
  if (dragonTimer) dragonTimer->GetNode().SetActive(ctx.HasDragon());
  // Without a dragon both ends of the move are 0, which gives `WhenUnlocked` nothing to animate.
  const RingMove move = ctx.HasDragon() ? StartDragonStay(*ctx.dragonData) : RingMove{};
  if (dragonLine) dragonLine.SetActive(ctx.HasDragon());
  return move;
}

MedievalWarCastleFiller::RingMove MedievalWarCastleFiller::StartDragonStay(
    const MedievalWarDragonData& dragon) {
  const auto& stay = dragon.current;
  if (dragonTimerFillImage)
    dragonTimerFillImage->Init(stay.OnClubStartTime(), stay.OnClubEndTime());
  if (dragonTimer) {
    dragonTimer->Initialize(stay.OnClubEndTime(), {}, true);
    dragonTimer->StartTimer();
  }
  const auto choice = stay.clubChoice;
  if (attackDragonFillImage) {
    attackDragonFillImage->GetNode().SetActive(choice == MedievalWarDragonChoice::attack);
  }
  if (feedDragonFillImage) {
    feedDragonFillImage->GetNode().SetActive(choice == MedievalWarDragonChoice::feed);
  }
  // Both ends are shares of a whole. The attack ring shows the health left and shrinks: 200 of 500
  // gives `next` 0.4, and from a remembered 0.7 it starts at 0.7. The tribute ring grows: 30 of
  // 120 gives 0.25, and from 0.1 it starts at 0.1. A total of zero gives 0 instead of a division
  // by zero.
  RingMove move;
  if (choice == MedievalWarDragonChoice::attack) {
    move.next = dragon.config.hp > 0
                    ? static_cast<float>(stay.dragonHp) / static_cast<float>(dragon.config.hp)
                    : 0;
    move.previous = LastAttackImageValue();
    if (move.previous < 0) move.previous = static_cast<float>(dragon.config.hp);
    // Stored now, not when the ring has moved, so a refill with the same figures finds both ends
    // equal and does not repeat the move.
    SetLastAttackImageValue(move.next);
    if (attackDragonFillImage) {
      attackDragonFillImage->SetFillAmount(std::max(move.previous, move.next));
    }
  } else if (choice == MedievalWarDragonChoice::feed) {
    const int64_t needed = dragon.config.TotalIngredientNeeded();
    move.next = needed > 0 ? static_cast<float>(dragon.TotalIngredientDonated()) /
                                 static_cast<float>(needed)
                           : 0;
    move.previous = LastFeedImageValue();
    SetLastFeedImageValue(move.next);
    // The smaller end, so a ring whose share fell shows the lower value at once; only growth is
    // animated.
    if (feedDragonFillImage) feedDragonFillImage->SetFillAmount(std::min(move.previous, move.next));
  }
  return move;
}

// A running repair shows on any castle, with its timer and progress, while the call to start one
// shows on the player's own castle alone.
void MedievalWarCastleFiller::ShowRepair(const MedievalWarCastleContext& ctx) {
  const bool repairing = ctx.status == MedievalWarCastleStatus::repairing;
  const bool toRepair = ctx.isOwnCastle && ctx.status == MedievalWarCastleStatus::toRepair;
  // A line with something on it: a rival's castle to mend shows nothing of it.
  if (repairContainer) repairContainer.SetActive(repairing || toRepair);
  if (repairBalloon) repairBalloon.SetActive(toRepair);
  if (repairInProgressButton) repairInProgressButton.SetActive(repairing);
  if (repairing) {
    ScheduleRepairEnd();
    if (repairTimer) repairTimer->Initialize(ctx.endRepair.ToUniversalTime(), {}, true);
    if (repairProgress) {
      repairProgress->Init(ctx.startRepair.ToUniversalTime(), ctx.endRepair.ToUniversalTime());
    }
    if (repairTimer) repairTimer->StartTimer();
  }
  if (repairTimer) repairTimer->GetNode().SetActive(repairing);
}

// Reads each line's own flag, not its parents', so it answers for a castle in a hidden panel too;
// the flags are those of the last `Fill`.
bool MedievalWarCastleFiller::StatusOnTwoLines() const {
  return dragonLine && dragonLine.ActiveSelf() && repairContainer && repairContainer.ActiveSelf();
}

// One height serves all cells, so the tallest castle decides; missing and hidden castles are
// skipped. From 320, a castle with two status lines asks for 388, and if another card prefers
// 395.2 the result is 396.
float CastleCellHeight(float oneLine, const List<Handle<MedievalWarCastleFiller>>& castles) {
  float height = oneLine;
  for (const auto& castle : castles) {
    if (!castle || !castle->GetNode().ActiveSelf()) continue;
    if (castle->StatusOnTwoLines()) height = std::max(height, oneLine + kCastleStatusLine);
    // A club's name on two lines, as "Asso Pigliatutto", with a line of what is under way is
    // taller still: a shorter cell squeezed the name over the card's rim and the castle's roof.
    Layout::RebuildNow(castle->GetNode());
    height = std::max(height, std::ceil(Layout::PreferredSize(castle->GetNode(), 1)));
  }
  return height;
}

// Started at the end of a fill, it holds the moving parts back until the navigation is over, so
// that the player sees them. The rings already stand at their starting values by then.
Routine MedievalWarCastleFiller::WhenUnlocked(float previous, float next) {
  co_await WaitUntil(NavigatorFree);
  // Read after the wait, not before, since the context may have changed meanwhile.
  if (!currentContext) co_return;
  const auto& ctx = *currentContext;
  if (repairInProgressAnimator && repairInProgressAnimator->GetNode().ActiveInHierarchy()) {
    repairInProgressAnimator->SetBool(openBool, ctx.status == MedievalWarCastleStatus::repairing);
  }
  if (!ctx.HasDragon() || !dragonTimerButton) co_return;
  const auto choice = ctx.dragonData->current.clubChoice;
  // An attack ring moves only downwards and a tribute ring only upwards; in the other direction
  // the fill has already placed it at its end value.
  if (choice == MedievalWarDragonChoice::attack && next < previous && attackDragonFillImage) {
    tween::Fill(attackDragonFillImage, next, 1);
  } else if (choice == MedievalWarDragonChoice::feed && next > previous && feedDragonFillImage) {
    tween::Fill(feedDragonFillImage, next, 1);
  }
}

// Needs a fill whose context asked for animation; otherwise the bar already shows the current
// health. The bar, the stage and the hurt or healed sign share one sequence, so ending it settles
// all three.
void MedievalWarCastleFiller::AnimateSlider(float duration, bool animateState) {
  if (!currentContext || !currentContext->shouldCheckForAnimation || !healthSlider) return;
  healthMove_.Kill();
  const int life = currentContext->currentLife;
  // Compared in whole points, as the text shows them: nothing moves when the health is the same.
  if (life == static_cast<int>(healthSlider->Value())) return;
  auto sequence = tween::NewSequence();
  healthMove_ = sequence;
  sequence.Append(tween::Value(healthSlider->Value(), static_cast<float>(life), duration,
                               {this, &MedievalWarCastleFiller::ShowHealth}));
  const int stage = StageFor(life);
  if (animateState) {
    // Taken before the bar starts to move, as it needs the old value: a rise shows the healed
    // sign, a fall the hurt one.
    const bool healed = healthSlider->Value() < static_cast<float>(life);
    if (castleHealed) castleHealed.SetActive(healed);
    if (castleHurt) castleHurt.SetActive(!healed);
  }
  if (!castles.IsEmpty()) {
    // The stage changes in the middle third of the move: with a duration of 3 the fades start at 1
    // second and end at 2.
    sequence.InsertCallback(
        duration / 3, {this, [this, stage, duration] { castles[stage].SetState(duration / 3); }});
  }
  // Keeps the hurt or healed sign up for 4 seconds after the bar has stopped, since `finish` is
  // what hides it.
  if (animateState) sequence.AppendInterval(4);
  // Runs at the end and on a kill alike, so a move cut short still lands on its exact health and
  // stage with both signs hidden. Life and stage are captured by value, which ties them to this
  // move even if the context changes.
  const auto finish = [this, life, stage] {
    ShowHealth(static_cast<float>(life));
    if (castleHurt) castleHurt.SetActive(false);
    if (castleHealed) castleHealed.SetActive(false);
    if (!castles.IsEmpty()) castles[stage].SetState(0);
  };
  sequence.OnComplete(this, finish);
  sequence.OnKill(this, finish);
}

// To be called before each shot: a flight leaves the container at its target, and
// `AnimateFireball` starts from wherever it stands. The ball itself stays hidden until the flight.
void MedievalWarCastleFiller::PrepareFireball() {
  if (!fireballContainer) return;
  if (startingPoint) {
    fireballContainer.SetPosition(startingPoint.Position());
    fireballContainer.SetLocalScale(startingPoint.LocalScale());
  }
  fireballContainer.SetActive(true);
  if (fireball) fireball.SetActive(false);
  if (explosion) explosion.SetActive(false);
}

// The promise is fulfilled just before the ball arrives, not when the sequence ends, so the hit
// can follow without a pause. With no container or target it is fulfilled at once.
Promise<> MedievalWarCastleFiller::AnimateFireball(Node target) {
  if (!fireballContainer || !target) return Promise<>::Fulfilled();
  const Vector3 to = target.Position();
  const Vector3 from = fireballContainer.Position();
  const float distance = Vector2(to.x - from.x, to.y - from.y).Magnitude();
  // Time follows distance in the plane, leaving depth out: 1800 units at 900 per second take 2
  // seconds, so the promise is fulfilled at 1.8 and the ball hidden at 2.2. A velocity of zero or
  // less gives a flight of 0.
  const float flight = velocity > 0 ? distance / velocity : 0;
  if (fireball) fireball.SetActive(true);
  const PromiseResolutionSource<> landed;
  // One jump, 50 high at its middle.
  const Vector3 top{(from.x + to.x) / 2, std::max(from.y, to.y) + 50, to.z};
  auto sequence = tween::NewSequence();
  sequence.Append(
      tween::Follow(fireballContainer, Path({from, top, to}), flight).SetEase(Ease::Linear));
  // Flights shorter than 0.2 seconds would give a negative time, so it stops at 0.
  sequence.InsertCallback(std::max(flight - 0.2f, 0.0f), {this, [landed] { landed.Fulfill(); }});
  const auto hide = [this] {
    if (fireball) fireball.SetActive(false);
  };
  sequence.InsertCallback(flight + 0.2f, {this, hide});
  sequence.AppendInterval(2.5f);
  sequence.OnComplete(this, hide);
  sequence.OnKill(this, hide);
  return landed.Promise();
}

// Shows this castle's own explosion for 2.5 seconds. The same cleanup runs on completion and on a
// kill, so neither the blast nor the ball stays on screen.
void MedievalWarCastleFiller::OnFireballCollision() {
  if (explosion) explosion.SetActive(true);
  const auto hide = [this] {
    if (fireball) fireball.SetActive(false);
    if (explosion) explosion.SetActive(false);
  };
  auto sequence = tween::NewSequence();
  sequence.AppendInterval(2.5f);
  sequence.OnComplete(this, hide);
  sequence.OnKill(this, hide);
}

// On a rival's castle the tap does nothing, even though its running repair is shown.
void MedievalWarCastleFiller::OpenRepairInProgressPopup() {
  if (currentContext && currentContext->isOwnCastle) Open("RepairInProgressPopup");
}

void MedievalWarCastleFiller::OpenRepairPopup() {
  if (currentContext && currentContext->isOwnCastle) Open("RepairPopup");
}

// Open to any castle the dragon attacks, a rival's included. The popup follows the club's choice
// for this stay: until it has made one, the popup offers the choice, and afterwards it leads to
// the feeding or the attack.
void MedievalWarCastleFiller::OpenDragonPopup() {
  if (!currentContext || !currentContext->HasDragon()) return;
  switch (currentContext->dragonData->current.clubChoice) {
    case MedievalWarDragonChoice::none:
      Open("MedievalWarDragonChoicePopup");
      break;
    case MedievalWarDragonChoice::feed:
      Open("MedievalWarDragonFeedPopup");
      break;
    case MedievalWarDragonChoice::attack:
      Open("MedievalWarDragonAttackPopup");
      break;
  }
}

}  // namespace tresk::club_wars
