/*
 * Turns the remote first-run configuration into the mode a player gets. The record is read through
 * `Fields`; `CurrentFTUEMode` then fetches it and has `FTUEMode` match the player's join version
 * against its ranges.
 */
#include "ftue/flow/ftue_config.h"

#include "cloud/i_user_manager.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"

namespace tresk::ftue {
namespace {

FTUEConfig::FTUEModeEnum ModeNamed(const std::string& name) {
  return TryParseEnum<FTUEConfig::FTUEModeEnum>(name).ValueOr(
      FTUEConfig::FTUEModeEnum::ftue_legacy);
}

}  // namespace

// The quoted names are the record's side of the mapping and have to match the configuration data,
// even if a member is renamed.
void FTUEModeVersion::Fields(Archive& field) {
  field("minJoinVersion", minJoinVersion);
  field("maxJoinVersion", maxJoinVersion);
  field("ftueMode", ftueMode);
}

void FTUEConfig::Fields(Archive& field) {
  field("enabled", enabled);
  field("joinVersion", joinVersion);
  field("freeChestTokenLimit", freeChestTokenLimit);
  field("abTestVariant", abTestVariant);
  field("ftueTableMaterial", ftueTableMaterial);
  field("ftueMode", ftueMode);
  field("seasonPassFTUE", seasonPassFTUE);
  field("seasonPassFTUENewVersion", seasonPassFTUENewVersion);
  field("ftueModeJoinVersions", ftueModeJoinVersions);
}

FTUEConfig::FTUEModeEnum FTUEConfig::FTUEMode(const data::TreskUser& user) const {
  // Order matters where ranges overlap: with 1.0 to 2.0 listed before 2.0 to 3.0, a player who
  // joined at 2.0 gets the first.
  for (const auto& range : ftueModeJoinVersions) {
    if (user.CompareJoinVersion(range.minJoinVersion) >= 0 &&
        user.CompareJoinVersion(range.maxJoinVersion) <= 0) {
      // A matching range ends the search even if its name is no mode: the result is then legacy,
      // not the general `ftueMode`.
      return ModeNamed(range.ftueMode);
    }
  }
  return ModeNamed(ftueMode);
}

FTUEConfig::FTUEModeEnum CurrentFTUEMode() {
  const auto config = data::RemoteConfig()->SyncFtueFlowConfig();
  const auto users = ServiceLocator::UserManager();
  if (!config || !users) return FTUEConfig::FTUEModeEnum::ftue_legacy;
  return config->FTUEMode(*users->CurrentUser());
}

}  // namespace tresk::ftue
