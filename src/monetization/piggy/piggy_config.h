#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "data/config/config_object.h"
#include "platform/base/time_span.h"
#include "rules/config/piggy_rules.h"

namespace tresk::cloud {
struct PiggyBank;
}

namespace tresk::monetization {

/// The remote configuration of one piggy, as the server reads it too: where its pictures come from,
/// the purchasable that breaks it, and its rules by league segment.
class PiggyConfigData : public data::ConfigObject, public rules::PiggyRules {
 public:
  static constexpr data::ConfigTypeAttribute kConfigType{"piggy"};

  using CurrencyConfig = rules::PiggyCurrencyRules;
  using PiggyConfigDiscount = rules::PiggyDiscount;

  /// One currency's rules in one segment.
  struct CurrencyDataConfig {
    /// The share of the table's cost added each match: 0.05 is 5 %.
    float betMultiplier = 0;
    int maxPerMatch = 0;
    int startingAmount = 0;
    int capacity = 0;
  };

  void Fields(Archive& field) override { PiggyRules::Fields(field); }
  /// Throws FormatError for a configuration without the coins or the tokens.
  void OnAfterDeserialize() override;

  const std::string& Id() const { return id; }
  const std::string& AssetUrl() const { return assetUrl; }
  TimeSpan HintBalloonTimeBeforeEnd() const;

  CurrencyDataConfig GetCoins(const cloud::PiggyBank& pig) const;
  CurrencyDataConfig GetTokens(const cloud::PiggyBank& pig) const;
  std::string GetVirtualGood(const cloud::PiggyBank& pig) const;
  /// The factor of the real price of that short code; 0 when it has none.
  double GetIncrement(const std::string& shortCode) const;
  bool IsFull(const cloud::PiggyBank& pig) const;

 private:
  using Segments = std::map<int, CurrencyDataConfig>;
  static CurrencyDataConfig InSegment(const Segments& segments, int league);

  Segments coins_;
  Segments tokens_;
  std::map<int, std::string> virtualGoods_;
};

/// Every piggy configuration that the start-up has cached.
List<Ref<PiggyConfigData>> SyncPiggyConfigs();

}  // namespace tresk::monetization
