#pragma once

#include <string_view>

#include "data/config/config_object.h"
#include "data/currency/currency.h"
#include "platform/base/time_span.h"
#include "rules/config/tombola_rules.h"

// The prizes and the pace of the tombola.
namespace tresk::data {

using SegmentedInt = SegmentedData<int>;
using rules::CurrencyTypeMultiplier;
using rules::MaxCardsPerGame;
using rules::TombolaGoldenNumbersConfig;
using rules::TombolaPrizeConfig;
using rules::TombolaPrizePerCardType;

/// The tombola's configuration, as the server plays and pays it too.
struct KorvexTombolaConfig : ConfigObject, rules::TombolaRules {
  static constexpr ConfigTypeAttribute kConfigType{"tombola"};
  void Fields(Archive& field) override { TombolaRules::Fields(field); }

  TimeSpan RecoverRedeemTimeLimit() const { return TimeSpan::FromSeconds(recoverRedeemTimeLimit); }
  /// 1 for a currency without multipliers, but 0 for a league that its multipliers leave out.
  int GetMultiplier(CurrencyType type, int league) const {
    return Multiplier(EnumName(type), league);
  }
  List<Currency> GetPrizes(std::string_view cardType, std::string_view prize) const;
  List<Currency> GetPrizesForLeague(std::string_view cardType, std::string_view prize,
                                    int league) const;
  int GetMaxCardsPerGame(std::string_view cardType) const { return MaxCards(cardType); }
};

}  // namespace tresk::data
