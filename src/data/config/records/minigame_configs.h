#pragma once

#include <string>

#include "data/config/config_object.h"

// Scratch tickets and the word game.
namespace tresk::data {

/// The currencies of the letters that each kind of ticket collects.
struct KorvexTicketConfig_Letters {
  void Fields(Archive& field);

  /// The letters alone: "A" for "currency.letters.A".
  List<std::string> Game() const;
  List<std::string> Extra() const;

  List<std::string> game;
  List<std::string> extra;
};

struct KorvexTicketConfig_MaxPrize {
  void Fields(Archive& field);

  int coins = 0;
  int tokens = 0;
  int ingredients = 0;
  int divisionBooster = 0;
};

struct KorvexTicketConfig_LeagueMaxPrizes {
  void Fields(Archive& field);

  KorvexTicketConfig_MaxPrize game;
  KorvexTicketConfig_MaxPrize extra;
};

struct KorvexTicketConfig_MaxPrizes {
  void Fields(Archive& field);

  int league = 0;
  KorvexTicketConfig_LeagueMaxPrizes prizes;
};

struct KorvexTicketConfig : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"tickets"};
  void Fields(Archive& field) override;

  int matchesForGameTicket = 0;
  int gameTicketWonAfterXMatches = 0;
  int maxFreeTickets = 0;
  KorvexTicketConfig_Letters letters;
  List<KorvexTicketConfig_MaxPrizes> maxPrizes;
};

/// The short codes of what the word game sells.
struct GuessTheWordPurchasing {
  void Fields(Archive& field);

  std::string newWord;
  std::string vowelPack1;
  std::string vowelPack2;
  std::string vowelPack3;
  std::string consonantPack1;
  std::string consonantPack2;
};

struct KorvexGuessTheWordConfig : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"guessTheWord"};
  void Fields(Archive& field) override;

  std::string type;
  int attempts = 0;
  int consonantMatchPrize = 0;
  float prizeReduction = 0;
  int resetCount = 0;
  int storedWords = 0;
  float adNotFoundTimeout = 0;
  List<std::string> adUnitsAndroid;
  List<std::string> adUnitsiOS;
  GuessTheWordPurchasing purchasing;
};

}  // namespace tresk::data
