/*
 * Reads the super table's settings and works out where the player stands from them, the stars and
 * the locally stored skips. One class serves two modes: a single goal at maxStars, or a list of
 * checkpoints with a chest each. In checkpoint mode the chest on offer rests on CurrentCheckpoint,
 * an exact match of the stars, and on IsPassed. Stars and settings are fixed at construction,
 * while skips are read from the preferences at each query, so a skip shows at once in an existing
 * state.
 */
#include "progression/super_mission/super_mission_config.h"

#include "app/services/novrise_tresk_config.h"
#include "data/prizes/extended_prize.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "platform/base/format.h"

namespace tresk::progression {

void SuperMissionV2Config::Fields(Archive& field) {
  field("enabled", enabled);
  field("stars", stars);
}

void SuperMissionConfigData::Fields(Archive& field) {
  field("maxStars", maxStars);
  field("tableId", tableId);
  field("bundleUrl", bundleUrl);
  field("v2", v2);
}

SuperMissionConfigData SuperMissionConfigData::Current() {
  const auto config = ServiceLocator::MainConfig();
  // Without an object here, or when reading it throws, callers get the defaults, with v2 off and
  // no checkpoints.
  if (!config || !config->superMission.elements.IsObject()) return {};
  try {
    return FromJsonValue<SuperMissionConfigData>(config->superMission.elements);
  } catch (const std::exception&) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    return {};
  }
}

SuperMissionState::SuperMissionState(SuperMissionConfigData config, int userStars,
                                     std::string userId, Optional<List<int>> chestsLeft)
    : config_(std::move(config)),
      stars_(userStars),
      userId_(std::move(userId)),
      chestsLeft_(std::move(chestsLeft)) {}

std::string SuperMissionState::SkipKey(std::string_view userId, int checkpoint) {
  // User u7 at checkpoint 2 gives supermissionChestV2Skipped_u7_2. A changed pattern would lose
  // the skips already stored.
  return Format("supermissionChestV2Skipped_{0}_{1}", userId, checkpoint);
}

int SuperMissionState::MaxStars() const {
  if (!IsV2()) return config_.maxStars;
  return config_.v2.stars.IsEmpty() ? 0 : config_.v2.stars.Last();
}

int SuperMissionState::CurrentCheckpoint() const {
  const auto& stars = config_.v2.stars;
  for (int i = 0; i < stars.Count(); ++i)
    if (stars[i] == stars_) return i;
  return -1;
}

bool SuperMissionState::IsSkipped(int checkpoint) const {
  return SelectablePrefs::GetInt(SkipKey(userId_, checkpoint)) == 1;
}

bool SuperMissionState::IsPassed(int checkpoint) const {
  // An unknown chestsLeft_ proves nothing, so then only a skip counts; a known but empty list
  // means that every checkpoint is passed.
  return IsSkipped(checkpoint) || (chestsLeft_ && !chestsLeft_->Contains(checkpoint));
}

int SuperMissionState::FocusedCheckpoint() const {
  const auto& stars = config_.v2.stars;
  // With checkpoints 5, 10 and 20 and 5 stars, this gives 0 while the first chest waits and 1 once
  // it is passed.
  for (int i = 0; i < stars.Count(); ++i)
    if (stars[i] >= stars_ && !IsPassed(i)) return i;
  return 0;
}

bool SuperMissionState::IsFinalPrizeTarget() const {
  const auto& stars = config_.v2.stars;
  if (stars.Count() < 2) return false;
  // The checkpoint before the final one: with 5, 10 and 20, a player with 11 stars aims at the
  // final prize, but one with 10 only once that chest is passed.
  const int last = stars.Count() - 2;
  return stars_ > stars[last] || (stars_ == stars[last] && IsPassed(last));
}

bool SuperMissionState::IsChestAvailable() const {
  if (!IsV2()) return stars_ >= config_.maxStars;
  const int checkpoint = CurrentCheckpoint();
  return checkpoint >= 0 && !IsPassed(checkpoint);
}

bool SuperMissionState::SkipChest() const {
  const int checkpoint = CurrentCheckpoint();
  if (checkpoint < 0 || checkpoint == config_.v2.stars.Count() - 1) return false;
  SelectablePrefs::SetInt(SkipKey(userId_, checkpoint), 1);
  return true;
}

void SuperMissionState::ResetSkipsIfNewCycle() const {
  // Skips are stored by index, so without the reset they would carry over to the same checkpoints
  // of the next cycle.
  if (!IsV2() || stars_ != 0) return;
  for (int i = 0; i < config_.v2.stars.Count(); ++i)
    SelectablePrefs::SetInt(SkipKey(userId_, i), 0);
}

List<Ref<data::IExtendedPrize>> SuperMissionState::ChestContent(
    const data::SuperMission& record) const {
  if (!IsV2()) return record.Prizes();
  const int checkpoint = CurrentCheckpoint();
  for (const auto& chest : record.prizesV2)
    if (chest.chestIdx == checkpoint) return chest.Prizes();
  return {};
}

bool SuperMissionState::IsRedeemed(const data::SuperMission* record) const {
  if (!record) return true;
  if (!IsV2() && !record->prizes.IsEmpty()) return false;
  if (IsV2() && !record->prizesV2.IsEmpty()) {
    // Off a checkpoint there is nothing to open now, so the answer is true even while the record
    // holds chests for later ones.
    const int checkpoint = CurrentCheckpoint();
    return checkpoint < 0 ||
           !record->prizesV2.Find([&](const auto& chest) { return chest.chestIdx == checkpoint; });
  }
  return true;
}

}  // namespace tresk::progression
