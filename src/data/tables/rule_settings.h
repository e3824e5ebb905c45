#pragma once

#include "foundation/preferences/persistent_property.h"

namespace tresk::data {

/// The rules that the player has chosen for matches against bots; `Singleton<RuleSettings>()`.
struct RuleSettings {
  BetterPersistentBool Rebello{"SettingRebello"};
  BetterPersistentBool Napola{"SettingNapola"};
  BetterPersistentBool Asso{"SettingAsso"};
  /// 0 plays to 11 points, and 1 to 21.
  BetterPersistentInt MatchLength{"SettingMatchLength"};
};

}  // namespace tresk::data
