#pragma once

#include <string>

#include "platform/engine/application/shared_asset.h"

#include "platform/base/ref.h"

namespace tresk::data {
class TreskUser;
}
namespace tresk::store {
class ShortCodeProvider;
}

// The boosters that change how the player's round ends, bought by short code and held as a
// balance of a currency that the league configuration names.
namespace tresk::competitions {

enum class LeagueBooster { None = 0, Guarantee = 1, Promotion = 2 };

/// Reads the configuration and the inventory anew at every call, so it holds nothing.
class LeagueBoosterShortCodes : public SharedAsset {
 public:
  std::string GuaranteeCurrency() const;
  std::string PromotionCurrency() const;
  std::string GuaranteePurchasing() const;
  std::string PromotionPurchasing() const;

  /// The signed-in player's balance, whoever is passed.
  bool UserHasBooster(const data::TreskUser* user, LeagueBooster booster) const;
  bool UserHasAnyBooster(const data::TreskUser* user) const;
  /// The promotion before the guarantee.
  LeagueBooster GetUserBooster(const data::TreskUser* user) const;
  LeagueBooster Parse(const std::string& shortCode) const;
  /// Throws `ArgumentError` for `None`.
  std::string ToShortCode(LeagueBooster booster) const;
};

/// The short code of one booster for a price or a purchase limit, as the configuration names it
/// at the time it is asked.
Ref<store::ShortCodeProvider> BoosterShortCodeProvider(LeagueBooster booster);

/// The kind of a booster prize, from its short code, whatever the configuration calls the
/// purchases.
LeagueBooster BoosterOfPrize(const std::string& shortCode);

}  // namespace tresk::competitions
