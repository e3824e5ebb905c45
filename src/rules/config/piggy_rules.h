#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/archive.h"

namespace tresk::rules {

/// The rules of one currency of a piggy, as lists by league segment.
struct PiggyCurrencyRules {
  void Fields(Archive& field);

  std::string id;
  List<int64_t> initialAmount;
  List<int64_t> maxAmount;
  List<int64_t> maxPerMatch;
  /// The share of the table's cost added each match: 0.05 is 5 %.
  List<double> multipliers;
};

/// What one currency's rules are in one segment.
struct PiggySegmentRules {
  int64_t initial = 0;
  int64_t capacity = 0;
  int64_t perMatch = 0;
  double multiplier = 0;
};

/// A purchasable's factor of the real price that the piggy shows beside its own.
struct PiggyDiscount {
  void Fields(Archive& field);

  std::string shortCode;
  double discount = 0;
};

/// The configuration object "piggy" of one piggy id, which the server keeps to and the game shows.
struct PiggyRules {
  static constexpr std::string_view kCoins = "currency.coins";
  static constexpr std::string_view kTokens = "currency.tokens";

  void Fields(Archive& field);
  /// Throws FormatError for rules that lack the coins, the tokens or a period.
  void Validate() const;

  /// Leagues 4 and 8 share the rules of the league below.
  static int Fold(int segment) { return segment == 4 || segment == 8 ? segment - 1 : segment; }
  /// A segment without rules of its own has the first one's.
  PiggySegmentRules Rules(std::string_view currency, int segment) const;
  std::string VirtualGood(int segment) const;

  std::string id;
  /// Where the piggy's pictures come from.
  std::string assetUrl;
  /// The purchasable that breaks it, by segment.
  List<std::string> virtualGood;
  List<PiggyCurrencyRules> segmentedData;
  /// Minutes.
  double hintBalloonTimeBeforeEnd = 0;
  bool showMonth = false;
  List<PiggyDiscount> realPriceDiscounts;
  int periodDays = 14;
};

}  // namespace tresk::rules
