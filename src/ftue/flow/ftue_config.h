#pragma once

#include <string>

#include "data/config/config_object.h"
#include "foundation/values/base_config.h"
#include "platform/base/enum_names.h"
#include "platform/base/list.h"

namespace tresk::data {
class TreskUser;
}

namespace tresk::ftue {

/// The join versions, both included, whose players get a first-run mode.
struct FTUEModeVersion {
  void Fields(Archive& field);

  std::string minJoinVersion;
  std::string maxJoinVersion;
  std::string ftueMode;
};

/// Whether the linear first-run flow runs, and which generation of first-run screens a player
/// gets. Read as "default" through `SyncFtueFlowConfig`.
struct FTUEConfig : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"ftueConfig"};
  void Fields(Archive& field) override;

  enum class FTUEModeEnum { ftue_legacy = 0, ftue_2020 = 1, ftue_2023 = 2 };

  /// The first range that holds the player's join version decides, else `ftueMode`; a name that
  /// is no mode is the legacy one.
  FTUEModeEnum FTUEMode(const data::TreskUser& user) const;

  bool enabled = false;
  std::string joinVersion;
  int freeChestTokenLimit = 0;
  std::string abTestVariant;
  std::string ftueTableMaterial;
  std::string ftueMode;
  bool seasonPassFTUE = false;
  std::string seasonPassFTUENewVersion;
  List<FTUEModeVersion> ftueModeJoinVersions;
};

TRESK_ENUM_NAMES(FTUEConfig::FTUEModeEnum, ftue_legacy, ftue_2020, ftue_2023);

/// The same record in the form of a configuration asset, under a version.
using FTUESerializationConfig = BaseConfig<FTUEConfig>;

/// The mode of the signed-in player; the legacy one without a configuration.
FTUEConfig::FTUEModeEnum CurrentFTUEMode();

}  // namespace tresk::ftue
