/*
 * Decides which step of the war's tour is due and fills the tour's popup with the castles of the
 * current round. A step is offered only to a member who takes part in the war, and only while it
 * is unseen and the war's status fits it. The popup draws from the context it is given, or asks
 * the controller for one when the status is missing. Its repair button closes the step's part
 * first and opens the repair popup after a wait.
 */
#include "club_wars/medieval_war/medieval_war_ftue.h"

#include "club_wars/medieval_war/medieval_war_store.h"
#include "club_wars/medieval_war/screens/medieval_war_castle.h"
#include "club_wars/medieval_war/screens/medieval_war_repair_popup.h"
#include "club_wars/medieval_war/screens/medieval_war_taps.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/engine/layout/grid_layout_group.h"
#include "platform/engine/text/text.h"

namespace tresk::club_wars {
namespace {

using enum MEDIEVALWAR_STEP;

// Without a status or an own team the castle counts as idle, which makes neither the defense nor
// the repair steps due.
MedievalWarCastleStatus OwnCastleStatus(const MedievalWarContext& ctx) {
  const auto own = ctx.status ? ctx.status->round.OwnTeam() : Optional<MedievalWarTeamData>();
  return own ? own->CastleStatus() : MedievalWarCastleStatus::idle;
}

}  // namespace

// The numbers fall by ten from 110 to 10 in the order listed. A new step needs an entry here and a
// case in CheckStep, which otherwise answers false for it.
MedievalWarFtueController::MedievalWarFtueController() {
  ftueElements = {{MEDIEVALWAR_STEP_BOMB_00, 110},
                  {MEDIEVALWAR_STEP_BOMB_01, 100},
                  {MEDIEVALWAR_STEP_ATTACK, 90},
                  {MEDIEVALWAR_STEP_ATTACK_SUCCESS_00, 80},
                  {MEDIEVALWAR_STEP_ATTACK_SUCCESS_01, 70},
                  {MEDIEVALWAR_STEP_DEFENSE_00, 60},
                  {MEDIEVALWAR_STEP_DEFENSE_01, 50},
                  {MEDIEVALWAR_STEP_REPAIR_00, 40},
                  {MEDIEVALWAR_STEP_REPAIR_01, 30},
                  {MEDIEVALWAR_STEP_INTERMEDIATE_00, 20},
                  {MEDIEVALWAR_STEP_DRAGON_00, 10}};
}

// False also when the flow is disabled, so false alone does not mean that steps remain.
bool MedievalWarFtueController::FlowCompleted() { return FlowEnabled() && IsFtueCompleted(); }

// Answers NONE before looking at any step when the player is not among the team's members, is
// excluded, or is not in the team.
MEDIEVALWAR_STEP MedievalWarFtueController::GetStep(const Ref<MedievalWarContext>& ctx) {
  if (!ctx || !ctx->status || !ctx->status->team) return NONE;
  const std::string id = data::CurrentUserId();
  const auto member = ctx->status->team->members.Find(
      [&](const MedievalWarOwnTeamMembersData& m) { return m.userId == id; });
  if (!member || member->excluded || !member->inTeam) return NONE;
  return FirstDueStep(ctx);
}

// Being unseen is required of every step, and the war's state is tested after that. Steps numbered
// 00 and 01 of one subject share a condition: a castle that is toRepair allows both defense steps,
// and once it is repairing, both repair steps instead.
bool MedievalWarFtueController::CheckStep(MEDIEVALWAR_STEP stepId,
                                          const Ref<MedievalWarContext>& ctx) {
  if (!Unseen(stepId) || !ctx || !ctx->status) return false;
  const auto& status = *ctx->status;
  switch (stepId) {
    case NONE:
      return false;
    case MEDIEVALWAR_STEP_BOMB_00:
    case MEDIEVALWAR_STEP_BOMB_01:
    case MEDIEVALWAR_STEP_ATTACK:
    case MEDIEVALWAR_STEP_INTERMEDIATE_00:
      return true;
    case MEDIEVALWAR_STEP_ATTACK_SUCCESS_00:
    case MEDIEVALWAR_STEP_ATTACK_SUCCESS_01:
      // With no player in the status the answer is false, whatever the last match was.
      return status.player && status.player->lastMatchOutcome == 1;
    case MEDIEVALWAR_STEP_DEFENSE_00:
    case MEDIEVALWAR_STEP_DEFENSE_01:
      return OwnCastleStatus(*ctx) == MedievalWarCastleStatus::toRepair;
    case MEDIEVALWAR_STEP_REPAIR_00:
    case MEDIEVALWAR_STEP_REPAIR_01:
      return OwnCastleStatus(*ctx) == MedievalWarCastleStatus::repairing;
    case MEDIEVALWAR_STEP_DRAGON_00:
      return status.round.dragon.DragonOnMe();
  }
  return false;
}

MedievalWarFtuePopupFiller::Controller_t& MedievalWarFtuePopupFiller::Controller() {
  return MedWarController().ftueController();
}

Promise<> MedievalWarFtuePopupFiller::FillInternal(Ref<MedievalWarContext> ctx) {
  return Promise<>(FillCastles(std::move(ctx)));
}

// The context is taken by value so that the coroutine holds its own reference across the wait.
Task<> MedievalWarFtuePopupFiller::FillCastles(Ref<MedievalWarContext> ctx) {
  if (!ctx || !ctx->status) {
    // The status can be absent after InvalidateOnlyStatus until the next GetContext, so it is
    // asked for here. If it is still absent, the error fails the promise that FillInternal
    // returned.
    ctx = (co_await MedWarController().GetContext()).As<MedievalWarContext>();
    if (!ctx || !ctx->status) throw InvalidOperationError("[MedWarFTUEPopupFiller] No Context");
    currentContext = ctx;
  }
  if (bombText) bombText->SetText(BombCounter());
  const auto& round = ctx->status->round;
  if (const auto own = round.OwnTeam(); own && ownCastle) {
    ownCastle->Fill(CastleContextOf(*own, true, *ctx));
  }
  const auto others = round.OtherTeams();
  for (int i = 0; i < otherCastles.Count(); ++i) {
    const auto& view = otherCastles[i];
    if (!view) continue;
    // With three views and two other clubs, indexes 0 and 1 are filled and index 2 is hidden.
    // Clubs beyond the number of views are not drawn.
    view->GetNode().SetActive(i < others.Count());
    if (i >= others.Count()) continue;
    auto castle = CastleContextOf(others[i], false, *ctx);
    // The other castles are drawn without dragon data, even when the context had some for them;
    // the own castle keeps its data.
    castle.dragonData.Reset();
    view->Fill(std::move(castle));
  }
  if (castleGrid) {
    List<Handle<MedievalWarCastleFiller>> castles{ownCastle};
    castles.AddRange(otherCastles);
    // The grid gives all cells one size, so the height is worked out over the own and the other
    // castles together, once they have been filled.
    castleGrid->SetCellSize({kTourCastleCell.x, CastleCellHeight(kTourCastleCell.y, castles)});
  }
}

// The callback captures nothing of this popup, so it can still run after the popup is gone.
void MedievalWarFtuePopupFiller::OnRepairStepButtonClick() {
  OnClickStep();
  // The step shows only while the castle is being mended, and the stones' popup closes itself on
  // such a castle as soon as its bar is drawn: the button leads to what its step speaks of, the
  // time the repair still takes. The popup may have gone by then: the wait is not its own.
  ServiceLocator::PromiseTimer()->WaitFor(1).Then(
      kNoOwner, [] { OpenFromTap(kMedievalWarRepairInProgressPopup); });
}

}  // namespace tresk::club_wars
