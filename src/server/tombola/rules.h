#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/archive.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "platform/base/text.h"

// The tombola's published configuration, as the server plays and pays it.
namespace tresk::server::tombola {

/// The draws' start times, as the game names a draw.
constexpr std::string_view kStartFormat = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fff'Z'";

/// The prizes that a draw can play for, and how many marked numbers win each.
struct PrizeKind {
  std::string_view name;
  int target;
};
constexpr PrizeKind kPrizeKinds[] = {
    {"ambo", 2}, {"terno", 3}, {"quaterna", 4}, {"cinquina", 5}, {"tombola", 15}};

inline int TargetOf(std::string_view name) {
  for (const auto& kind : kPrizeKinds) {
    if (kind.name == name) return kind.target;
  }
  return 0;
}

/// An amount of the tombola's own configuration: "Coins", "Tokens" or "XP", with or without
/// "currency.".
struct TombolaAmount {
  void Fields(Archive& field) {
    field("type", type);
    field("value", value);
  }
  /// The inventory's id, or empty for a kind that a draw does not pay.
  std::string CurrencyId() const {
    const std::string kind = ToLower(Replace(type, "currency.", ""));
    return kind == "coins" || kind == "tokens" || kind == "xp" ? kind : std::string();
  }

  std::string type;
  int64_t value = 0;
};

struct LeagueFactor {
  void Fields(Archive& field) {
    field("league", league);
    field("data", data);
  }
  int league = 0;
  int data = 1;
};

/// The published "tombola" "default", which the game reads as its tombola configuration.
struct TombolaRules {
  struct Prize {
    void Fields(Archive& field) {
      field("name", name);
      field("currencies", currencies);
    }
    std::string name;
    List<TombolaAmount> currencies;
  };
  struct CardPrizes {
    void Fields(Archive& field) {
      field("cardType", cardType);
      field("prizes", prizes);
    }
    std::string cardType;
    List<Prize> prizes;
  };
  struct Multiplier {
    void Fields(Archive& field) {
      field("type", type);
      field("multipliers", multipliers);
    }
    std::string type;
    List<LeagueFactor> multipliers;
  };
  struct CardLimit {
    void Fields(Archive& field) {
      field("cardType", cardType);
      field("quantity", quantity);
    }
    std::string cardType;
    int quantity = 0;
  };
  struct Golden {
    void Fields(Archive& field) {
      field("target", target);
      field("prizes", prizes);
    }
    int target = 0;
    List<TombolaAmount> prizes;
  };

  void Fields(Archive& field) {
    field("enable", enable);
    field("prizes", prizes);
    field("prizeMultipliers", prizeMultipliers);
    field("maxCardsPerGame", maxCardsPerGame);
    field("matchFrequencySeconds", matchFrequencySeconds);
    field("maxFreeCards", maxFreeCards);
    field("matchesForFreeCard", matchesForFreeCard);
    field("goldenNumbers", goldenNumbers);
    field("recoverRedeemTimeLimit", recoverRedeemTimeLimit);
  }
  void Validate() const {
    if (matchFrequencySeconds < 1) throw FormatError("The tombola needs a draw's frequency");
    if (matchesForFreeCard < 1 || maxFreeCards < 0 || goldenNumbers.target < 1)
      throw FormatError("The tombola's counts must be positive");
    for (const auto& card : prizes) {
      if (!CurrencyOf(card.cardType)) throw FormatError(Format("No card {0}", card.cardType));
      int last = 0;
      for (const Prize& prize : card.prizes) {
        const int target = TargetOf(prize.name);
        if (target <= last)
          throw FormatError(Format("The tombola's {0} is out of place", prize.name));
        last = target;
        for (const auto& amount : prize.currencies) {
          if (amount.CurrencyId().empty() || amount.value < 0)
            throw FormatError(Format("The tombola cannot pay {0}", amount.type));
        }
      }
      if (card.prizes.IsEmpty() || card.prizes.Last().name != "tombola")
        throw FormatError("Every card's last prize is the tombola");
    }
    for (const auto& amount : goldenNumbers.prizes) {
      if (amount.CurrencyId().empty() || amount.value < 0)
        throw FormatError("The golden numbers pay coins, tokens or experience");
    }
  }

  /// The inventory currency of a card type, or none for a text that is not one.
  static Optional<std::string> CurrencyOf(std::string_view cardType) {
    if (cardType == "tombola_freeCard") return std::string("tombola.freeCard");
    if (cardType == "tombola_tokenCard") return std::string("tombola.tokenCard");
    if (cardType == "tombola_paidCard") return std::string("tombola.paidCard");
    return {};
  }
  /// The prizes that a card type plays for, in their order; none for a type with no row.
  List<Prize> PrizesOf(std::string_view cardType) const {
    return prizes.FirstOrDefault([&](const auto& each) { return each.cardType == cardType; })
        .prizes;
  }
  int MaxCards(std::string_view cardType) const {
    return maxCardsPerGame
        .FirstOrDefault([&](const auto& each) { return each.cardType == cardType; })
        .quantity;
  }
  int Factor(const std::string& currencyId, int league) const {
    const auto entry = prizeMultipliers.FirstOrDefault(
        [&](const Multiplier& each) { return ToLower(each.type) == currencyId; });
    if (entry.type.empty()) return 1;
    for (const int wanted : {league, -1}) {
      for (const auto& each : entry.multipliers) {
        if (each.league == wanted) return each.data;
      }
    }
    return 0;
  }

  bool enable = false;
  List<CardPrizes> prizes;
  List<Multiplier> prizeMultipliers;
  List<CardLimit> maxCardsPerGame;
  int matchFrequencySeconds = 300;
  int maxFreeCards = 3;
  int matchesForFreeCard = 5;
  Golden goldenNumbers;
  double recoverRedeemTimeLimit = 0;
};

}  // namespace tresk::server::tombola
