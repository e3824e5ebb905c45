/*
 * Maps the climb's configuration and server replies to fields by name, and answers lookups on
 * them. Each Fields method hands its members to an Archive under fixed keys, and those keys are
 * what ties a record to its data. The lookups cope with gaps: an absent user counts as league 0,
 * an index out of range moves to the nearest entry, and an empty list gives an empty result.
 */
#include "events/aycw/aycw_records.h"

#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "platform/base/files.h"

namespace tresk::events {
namespace {

// The empty case leaves first, as std::clamp needs a lower bound no greater than the upper one. Of
// three entries, index 7 gives entry 2 and index -1 gives entry 0.
Optional<AYCWCheckpoint> Clamped(const List<AYCWCheckpoint>& list, int i) {
  if (list.IsEmpty()) return {};
  return list[std::clamp(i, 0, list.Count() - 1)];
}

}  // namespace

void AYCWTable::Fields(Archive& field) {
  field("league", league);
  field("tableId", tableId);
}

void AYCWCostToContinue::Fields(Archive& field) {
  field("checkpoint", checkpoint);
  field("purchasing", purchasing);
}

void AYCWConfig::Fields(Archive& field) {
  field("assetUrl", assetUrl);
  field("length", length);
  field("tableIds", tableIds);
  field("costToContinue", costToContinue);
  field("continueCurrency", continueCurrency);
}

std::string AYCWConfig::TableId() const {
  const auto user = data::CurrentUser();
  return TableId(user ? user->League().CurrentLeague() : 0);
}

std::string AYCWConfig::TableId(int league) const {
  std::string anyLeague;
  // An exact match returns at once, while a -1 row is only remembered, so it can't hide a match
  // further down. With neither, the result is empty.
  for (const auto& row : tableIds) {
    if (row.league == league) return row.tableId;
    if (row.league == -1) anyLeague = row.tableId;
  }
  return anyLeague;
}

std::string AYCWConfig::GetContinuePurchasing(int currentStep) const {
  if (costToContinue.IsEmpty()) return {};
  // Scans from the end, so the rows must ascend by checkpoint: with rows at 0, 3 and 6, step 4
  // passes over 6 and takes 3.
  for (int i = costToContinue.Count() - 1; i >= 0; --i) {
    if (costToContinue[i].checkpoint <= currentStep) return costToContinue[i].purchasing;
  }
  return costToContinue.Last().purchasing;
}

std::string AYCWConfig::AssetBundleName() const {
  // With no slash, npos + 1 wraps to 0 and the whole address is kept. The name ends at its first
  // dot: "x/climb.v2.bundle" gives "climb".
  std::string name = assetUrl.substr(assetUrl.find_last_of('/') + 1);
  return name.substr(0, name.find('.'));
}

Ref<AYCWConfig> CurrentAYCWConfig() {
  const auto config = data::RemoteConfig();
  return config ? config->Sync<AYCWConfig>() : nullptr;
}

void AYCWCheckpoint::Fields(Archive& field) {
  field("position", position);
  field("prizes", prizes);
}

void AYCWUserData::Fields(Archive& field) {
  field("currentStep", currentStep);
  field("lastStepLost", lastStepLost);
  field("redeemed", redeemed);
  field("league", league);
  field("showJackpotPrizes", showJackpotPrizes);
  field("showJackpotBox", showJackpotBox);
}

void AYCWStatus::Fields(Archive& field) {
  field("checkpoints", checkpoints);
  field("checkpointsAggregated", checkpointsAggregated);
  field("jackpotBoxPrizes", jackpotBoxPrizes);
  field("playerData", playerData);
  field("tableId", tableId);
}

Optional<AYCWCheckpoint> AYCWStatus::LastCheckpoint() const {
  return checkpoints.IsEmpty() ? Optional<AYCWCheckpoint>() : checkpoints.Last();
}

Optional<AYCWCheckpoint> AYCWStatus::GetCheckpoint(int i) const { return Clamped(checkpoints, i); }

Optional<AYCWCheckpoint> AYCWStatus::GetCheckpointAggregated(int i) const {
  return Clamped(checkpointsAggregated, i);
}

void AYCW_StatusResponse::Fields(Archive& field) { field("status", status); }

void AYCW_ContinueResponse::Fields(Archive& field) {
  KorvexDeltaServerResponse::Fields(field);
  field("status", status);
}

void AYCW_NewGameResponse::Fields(Archive& field) { field("status", status); }

void AYCWRedeemResponse::Fields(Archive& field) {
  field("status", status);
  field("prizes", prizes);
}

void AYCW_NewGame::Fields(Archive& field) { field("force", force); }

void AYCW_GetStatusResponse::Fields(Archive& field) { field("aycw", aycw); }

}  // namespace tresk::events
