/*
 * Loads a division's chest art from the shared division graphics and shows it, as a whole chest
 * node or as a sprite on an existing image. Both components hold one cancellation source, whose
 * token the running load checks after its only wait. The division is recorded as current only once
 * its art is in place, so a failed or dropped load can be asked for again.
 */
#include "competitions/divisions/division_team_chest.h"

#include "competitions/divisions/division_data.h"
#include "competitions/divisions/team_division_controller.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/logger.h"
#include "foundation/services/service_locator.h"
#include "platform/engine/graphics/image.h"
#include "store/prizes/chest/prize_chest.h"
#include "store/prizes/prize_tiles.h"

namespace tresk::competitions {

Promise<Handle<store::PrizeChest>> DivisionTeamChestInstantiator::GetChest(std::string division) {
  cancel.Cancel();
  if (division == currentDivision && currentChest) {
    return Promise<Handle<store::PrizeChest>>::Fulfilled(currentChest);
  }
  // The old chest goes before the new one loads, so two never stand side by side; with both fields
  // cleared, a failed load cannot match the check above.
  if (currentChest) currentChest->GetNode().Destroy();
  currentChest = {};
  currentDivision.clear();
  cancel = CancellationTokenSource();
  return Promise<Handle<store::PrizeChest>>(Place(std::move(division), cancel.Token()));
}

Task<Handle<store::PrizeChest>> DivisionTeamChestInstantiator::Place(std::string division,
                                                                     CancellationToken token) {
  const auto loaded = co_await Settled(Shared<TeamDivisionController>().GetDivisionGraphics());
  // Checked before the node is added: a superseded request would otherwise place its chest beside
  // the newer one's.
  token.ThrowIfCancellationRequested();
  if (!loaded) {
    ServiceLocator::Log()->LogException(loaded.Error());
    loaded.Error().Throw();
  }
  const auto entry = (*loaded.Value())[division];
  if (!entry || entry->teamChest.empty()) throw ArgumentError("division");
  const Node node = (container ? container : GetNode()).AddChild("Chest_" + division);
  store::BuildPrizeChest(node);
  currentChest = node.Get<store::PrizeChest>();
  if (currentChest->closed) currentChest->closed->SetSprite(entry->teamChest);
  currentDivision = division;
  co_return currentChest;
}

void DivisionTeamChestPreview::OnEnable() {
  if (!autofill) return;
  const auto user = data::CurrentUser();
  if (user && user->HasTeam()) Fill(user->Team().Division());
}

void DivisionTeamChestPreview::Fill(const std::string& division) {
  if (division == currentDivision) return;
  cancel.Cancel();
  cancel = CancellationTokenSource();
  Load(division, cancel.Token()).Forget();
}

// Started with Forget, so no caller would see an exception: a dropped load just ends, a failed one
// is logged, and the old picture stays. The division is copied because the caller's string may be
// gone on resuming.
Task<> DivisionTeamChestPreview::Load(std::string division, CancellationToken token) {
  const auto loaded = co_await Settled(Shared<TeamDivisionController>().GetDivisionGraphics());
  if (token.IsCancellationRequested()) co_return;
  if (!loaded) {
    ServiceLocator::Log()->LogException(loaded.Error());
    co_return;
  }
  const auto entry = (*loaded.Value())[division];
  if (!entry || entry->teamChestPreview.empty() || !image) co_return;
  image->SetSprite(entry->teamChestPreview);
  currentDivision = division;
}

}  // namespace tresk::competitions
