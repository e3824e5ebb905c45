#pragma once

#include <string>

#include "data/config/config_object.h"
#include "rules/config/ticket_config.h"

// Scratch tickets and the word game.
namespace tresk::data {

using KorvexTicketConfig_Letters = rules::TicketLetters;
using KorvexTicketConfig_MaxPrize = rules::TicketMaxPrize;
using KorvexTicketConfig_LeagueMaxPrizes = rules::TicketKindsMaxPrizes;
using KorvexTicketConfig_MaxPrizes = rules::TicketLeagueMaxPrizes;

/// The scratch tickets' configuration, as the server deals and pays them too.
struct KorvexTicketConfig : ConfigObject, rules::TicketConfig {
  static constexpr ConfigTypeAttribute kConfigType{"tickets"};
  void Fields(Archive& field) override { TicketConfig::Fields(field); }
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
