/*
 * Answers which league boosters the player holds and translates between booster kinds and short
 * codes. Currency and purchase codes come from the league configuration, while a booster counts as
 * held when the inventory has a positive balance of its currency. Prizes go another way:
 * BoosterOfPrize compares with fixed codes and needs no configuration.
 */
#include "competitions/leagues/league_boosters.h"

#include "data/config/records/league_config.h"
#include "data/config/tresk_config.h"
#include "data/services/inventory.h"
#include "foundation/services/services.h"
#include "platform/base/errors.h"
#include "platform/engine/application/shared_asset.h"
#include "store/purchasing/purchase_limiter.h"

namespace tresk::competitions {
namespace {

Ref<data::KorvexLeagueConfig> Config() { return data::RemoteConfig()->SyncLeagueConfig(); }

// A missing inventory service or an unnamed currency gives 0, which the callers read as not having
// the booster.
int64_t Balance(const std::string& currency) {
  const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>();
  return inventory && !currency.empty() ? inventory->GetCurrency(currency) : 0;
}

}  // namespace

// This getter and the three after it return an empty string while there is no configuration, so
// callers need no null check of their own.
std::string LeagueBoosterShortCodes::GuaranteeCurrency() const {
  const auto config = Config();
  return config ? config->guaranteeCurrency : std::string();
}

std::string LeagueBoosterShortCodes::PromotionCurrency() const {
  const auto config = Config();
  return config ? config->promotionCurrency : std::string();
}

std::string LeagueBoosterShortCodes::GuaranteePurchasing() const {
  const auto config = Config();
  return config ? config->guaranteePurchasing : std::string();
}

std::string LeagueBoosterShortCodes::PromotionPurchasing() const {
  const auto config = Config();
  return config ? config->promotionPurchasing : std::string();
}

// The user argument is not read; the balance comes from the registered inventory.
bool LeagueBoosterShortCodes::UserHasBooster(const data::TreskUser*, LeagueBooster booster) const {
  switch (booster) {
    case LeagueBooster::Promotion:
      return Balance(PromotionCurrency()) > 0;
    case LeagueBooster::Guarantee:
      return Balance(GuaranteeCurrency()) > 0;
    case LeagueBooster::None:
      break;
  }
  return false;
}

bool LeagueBoosterShortCodes::UserHasAnyBooster(const data::TreskUser* user) const {
  return UserHasBooster(user, LeagueBooster::Promotion) ||
         UserHasBooster(user, LeagueBooster::Guarantee);
}

// When both balances are positive, say 1 and 1, the result is Promotion, so the guarantee shows
// only once no promotion is left.
LeagueBooster LeagueBoosterShortCodes::GetUserBooster(const data::TreskUser* user) const {
  if (UserHasBooster(user, LeagueBooster::Promotion)) return LeagueBooster::Promotion;
  if (UserHasBooster(user, LeagueBooster::Guarantee)) return LeagueBooster::Guarantee;
  return LeagueBooster::None;
}

// Works on the configured purchase codes, so the answer for one string can change with the
// configuration. Use BoosterOfPrize for the code of a prize.
LeagueBooster LeagueBoosterShortCodes::Parse(const std::string& shortCode) const {
  if (shortCode == GuaranteePurchasing()) return LeagueBooster::Guarantee;
  if (shortCode == PromotionPurchasing()) return LeagueBooster::Promotion;
  return LeagueBooster::None;
}

std::string LeagueBoosterShortCodes::ToShortCode(LeagueBooster booster) const {
  switch (booster) {
    case LeagueBooster::Promotion:
      return PromotionPurchasing();
    case LeagueBooster::Guarantee:
      return GuaranteePurchasing();
    case LeagueBooster::None:
      break;
  }
  // Only None, or a value outside the enum, gets here, since both real boosters return from the
  // switch.
  throw ArgumentError("leagueBooster");
}

LeagueBooster BoosterOfPrize(const std::string& shortCode) {
  if (shortCode == "league_booster_guarantee") return LeagueBooster::Guarantee;
  if (shortCode == "league_booster_promotion") return LeagueBooster::Promotion;
  return LeagueBooster::None;
}

namespace {

// Holds the kind rather than the code, and asks for the code at each call. A provider made before
// the configuration arrives therefore gives the right code afterwards. One made for None is
// created without complaint and throws when its code is requested.
class BoosterShortCode : public store::ShortCodeProvider {
 public:
  explicit BoosterShortCode(LeagueBooster booster) : booster_(booster) {}
  std::string ShortCode() const override {
    return Shared<LeagueBoosterShortCodes>().ToShortCode(booster_);
  }

 private:
  LeagueBooster booster_;
};

}  // namespace

Ref<store::ShortCodeProvider> BoosterShortCodeProvider(LeagueBooster booster) {
  return MakeRef<BoosterShortCode>(booster);
}

}  // namespace tresk::competitions
