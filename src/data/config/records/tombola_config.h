#pragma once

#include <string>
#include <string_view>

#include "data/config/config_object.h"
#include "data/currency/currency.h"
#include "foundation/values/segmented_data.h"
#include "platform/base/time_span.h"

// The prizes and the pace of the tombola.
namespace tresk::data {

using SegmentedInt = SegmentedData<int>;

/// By how much prizes in one currency grow with the league.
struct CurrencyTypeMultiplier {
  void Fields(Archive& field);

  /// The name of a kind of currency.
  std::string type;
  List<SegmentedInt> multipliers;
};

struct TombolaPrizeConfig {
  void Fields(Archive& field);

  std::string name;
  List<SerializationCurrency> currencies;
};

struct TombolaPrizePerCardType {
  void Fields(Archive& field);

  std::string cardType;
  List<TombolaPrizeConfig> prizes;
};

struct MaxCardsPerGame {
  void Fields(Archive& field);

  std::string cardType;
  int quantity = 0;
};

struct TombolaGoldenNumbersConfig {
  void Fields(Archive& field);

  int target = 0;
};

struct KorvexTombolaConfig : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"tombola"};
  void Fields(Archive& field) override;

  TimeSpan RecoverRedeemTimeLimit() const { return TimeSpan::FromSeconds(recoverRedeemTimeLimit); }
  /// 1 for a currency without multipliers, but 0 for a league that its multipliers leave out.
  int GetMultiplier(CurrencyType type, int league) const;
  List<Currency> GetPrizes(std::string_view cardType, std::string_view prize) const;
  List<Currency> GetPrizesForLeague(std::string_view cardType, std::string_view prize,
                                    int league) const;
  int GetMaxCardsPerGame(std::string_view cardType) const;

  bool enable = false;
  List<TombolaPrizePerCardType> prizes;
  List<CurrencyTypeMultiplier> prizeMultipliers;
  List<MaxCardsPerGame> maxCardsPerGame;
  int matchFrequencySeconds = 0;
  int maxFreeCards = 0;
  int matchesForFreeCard = 0;
  TombolaGoldenNumbersConfig goldenNumbers;
  float recoverRedeemTimeLimit = 0;
};

}  // namespace tresk::data
