#pragma once

#include <string>

#include "data/config/config_object.h"
#include "foundation/async/promise.h"
#include "rules/config/gems_rules.h"

// The medieval war's gems: mined by successful attacks in one window, spent in another while the
// own castle is being fortified.
namespace tresk::club_wars {

/// The gems' configuration: "gems" named "default".
struct GemsConfig : data::ConfigObject, rules::GemsRules {
  static constexpr data::ConfigTypeAttribute kConfigType{"gems"};
  void Fields(Archive& field) override { GemsRules::Fields(field); }

  int GemsBaseLimit() const { return gemsBaseLimit; }
  int GemsStartingAmount() const { return gemsStartingAmount; }
  int GemsHealingPower() const { return gemsHealingPower; }
  int GemsAttackingPower() const { return gemsAttackingPower; }
  bool IsWalletExpansionPrizeVisible() const { return isWalletExpansionPrizeVisible; }
};

/// The cached configuration, or none.
Ref<GemsConfig> CurrentGemsConfig();

/// A currency's bounds, the configuration of type "currency" named after it.
struct CurrencyConfig : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"currency"};
  void Fields(Archive& field) override;

  int maxValue = 0;
  int initialValue = 0;
};

/// "currency.partial.gems": its `maxValue` is the successful attacks that make one gem.
Ref<CurrencyConfig> GemsPartialConfig();

inline constexpr char kGemsCurrency[] = "gems";
inline constexpr char kPartialGemsCurrency[] = "partial.gems";

/// Whether a match spends a gem. The player's switch is a preference, on by default.
class GemsUsage {
 public:
  static constexpr char kPrefsKey[] = "GemsTimePrefsKey";

  static bool UseGems();
  static void SetGemsActive(bool active);
  /// At a war table, in the use window, while the own castle is fortified, with a gem to spend.
  /// Fails when the war's context cannot be had.
  static Promise<bool> IsUsingGems(std::string tableId);
};

}  // namespace tresk::club_wars
