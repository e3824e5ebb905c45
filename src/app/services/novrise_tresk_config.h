#pragma once

#include "foundation/services/located.h"
#include "foundation/values/base_config.h"
#include "platform/base/json.h"
#include "platform/engine/scene/component.h"

namespace tresk::app {

/// The sections of the local configuration, as they are stored.
struct LocalConfigSections {
  using Section = BaseConfig<Json>;

  void Fields(Archive& field);

  Section milestones;
  Section firstIap;
  Section superMission;
  Section zarovAzar;
  Section safe;
  Section dailyBonus;
};

/// The configuration of features that the game carries itself, in app/local_config.json. A section
/// that a run has saved with a higher version wins over the shipped one until the game is updated.
/// Each feature reads its own section's `elements`.
class Novrise_TreskConfig : public Component, public LocalConfigSections {
 public:
  void Awake() override { Load(); }
  void Load();
  /// Keeps the sections as they are now for the next start.
  void Save();
  /// The next start builds the configuration again from what ships.
  static void ForceReset();
};

}  // namespace tresk::app

TRESK_LOCATED(MainConfig, app::Novrise_TreskConfig)
