#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/archive.h"
#include "platform/base/optional.h"
#include "platform/base/segmented_data.h"

namespace tresk::rules {

/// The prizes that a draw can play for, and how many marked numbers win each.
struct TombolaPrizeKind {
  std::string_view name;
  int target;
};
inline constexpr TombolaPrizeKind kTombolaPrizeKinds[] = {
    {"ambo", 2}, {"terno", 3}, {"quaterna", 4}, {"cinquina", 5}, {"tombola", 15}};

/// How many marked numbers win the prize of that name; 0 for a name that is no prize.
int TombolaTarget(std::string_view name);

/// An amount of the tombola's configuration: its type is "Coins", "Tokens" or "XP", in any case,
/// with or without "currency.".
struct TombolaAmount {
  void Fields(Archive& field);
  /// "Coins", "Tokens" or "XP"; empty for a type that a draw does not pay.
  std::string Kind() const;
  /// The inventory's id: "coins", "tokens" or "xp"; empty for a type that a draw does not pay.
  std::string CurrencyId() const;

  std::string type;
  int64_t value = 0;
};

struct TombolaPrizeConfig {
  void Fields(Archive& field);

  std::string name;
  List<TombolaAmount> currencies;
};

struct TombolaPrizePerCardType {
  void Fields(Archive& field);

  std::string cardType;
  List<TombolaPrizeConfig> prizes;
};

/// By how much prizes in one kind of currency grow with the league.
struct CurrencyTypeMultiplier {
  void Fields(Archive& field);

  /// The name of a kind of currency, as in "Coins".
  std::string type;
  List<SegmentedData<int>> multipliers;
};

struct MaxCardsPerGame {
  void Fields(Archive& field);

  std::string cardType;
  int quantity = 0;
};

struct TombolaGoldenNumbersConfig {
  void Fields(Archive& field);

  /// The golden numbers that fill the collection.
  int target = 0;
  /// What a full collection pays.
  List<TombolaAmount> prizes;
};

/// The configuration object "tombola" "default": the server deals, plays and pays its draws by
/// it, and the game shows its prizes, its cards and its pace.
struct TombolaRules {
  /// The draws' start times, as the game names a draw.
  static constexpr std::string_view kStartFormat = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fff'Z'";

  void Fields(Archive& field);
  /// Throws FormatError for a configuration the server cannot play: no pace, a card that is no
  /// tombola card, prizes out of their order or not ending in the tombola, or an amount of a
  /// kind that a draw does not pay.
  void Validate() const;

  /// The inventory currency of a card type, or none for a text that is not one.
  static Optional<std::string> CurrencyOf(std::string_view cardType);
  /// The prizes that a card type plays for, in their order; none for a type with no row.
  List<TombolaPrizeConfig> PrizesOf(std::string_view cardType) const;
  /// The quantity of the first limit of that card type; 0 when none.
  int MaxCards(std::string_view cardType) const;
  /// The multiplier of a kind of currency ("Coins", exactly) in a league: 1 for a kind without
  /// multipliers, but 0 for a league that its multipliers leave out.
  int Multiplier(std::string_view kind, int league) const;

  bool enable = false;
  List<TombolaPrizePerCardType> prizes;
  List<CurrencyTypeMultiplier> prizeMultipliers;
  List<MaxCardsPerGame> maxCardsPerGame;
  int matchFrequencySeconds = 0;
  int maxFreeCards = 0;
  int matchesForFreeCard = 0;
  TombolaGoldenNumbersConfig goldenNumbers;
  /// Seconds.
  float recoverRedeemTimeLimit = 0;
};

}  // namespace tresk::rules
