#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/archive.h"

namespace tresk::rules {

/// The currencies of the letters that each kind of ticket collects, as "currency.letters.A".
struct TicketLetters {
  void Fields(Archive& field);

  /// The letters alone: "A" for "currency.letters.A".
  List<std::string> Game() const;
  List<std::string> Extra() const;

  List<std::string> game;
  List<std::string> extra;
};

/// The largest prizes of one kind of ticket.
struct TicketMaxPrize {
  void Fields(Archive& field);

  int64_t coins = 0;
  int64_t tokens = 0;
  int64_t ingredients = 0;
  int64_t divisionBooster = 0;
};

struct TicketKindsMaxPrizes {
  void Fields(Archive& field);

  TicketMaxPrize game;
  TicketMaxPrize extra;
};

/// The largest prizes of both kinds in one league.
struct TicketLeagueMaxPrizes {
  void Fields(Archive& field);

  int league = 0;
  TicketKindsMaxPrizes prizes;
};

/// The configuration object "tickets" "default": the server deals and pays the scratch tickets by
/// it, and the game shows their letters and largest prizes.
struct TicketConfig {
  static constexpr std::string_view kGame = "game";

  void Fields(Archive& field);
  /// Throws FormatError for counts below 1, no prizes, or a letter that is no letters' currency.
  void Validate() const;

  /// The largest prizes of a kind ("game" or "extra") in a league: the league's own entry, or
  /// else that of the nearest league below it, or else the first. There must be one entry.
  const TicketMaxPrize& MaxOf(std::string_view type, int league) const;
  /// The inventory ids of a kind's letters: "letters.TRESK_T".
  List<std::string> WordOf(std::string_view type) const;

  int matchesForGameTicket = 0;
  int gameTicketWonAfterXMatches = 0;
  int maxFreeTickets = 0;
  TicketLetters letters;
  List<TicketLeagueMaxPrizes> maxPrizes;
};

}  // namespace tresk::rules
