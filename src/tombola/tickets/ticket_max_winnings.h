#pragma once

#include <string>

#include "foundation/values/base_config.h"
#include "platform/base/ordered_map.h"

// The older limits of what tickets may pay, by league, and the ticket packs on sale.
namespace tresk::tombola {

struct TicketMaxWinningsData {
  struct WinningsPerType {
    void Fields(Archive& field);
    int Coins = 0;
    int Tokens = 0;
    int XP = 0;
  };
  struct WinningsPerTypeV2 {
    void Fields(Archive& field);
    int Coins = 0;
    int Tokens = 0;
    int Ingredients = 0;
    int DivisionBooster = 0;
  };
  struct MaxWinnings {
    void Fields(Archive& field);
    int league = 0;
    WinningsPerType game;
    WinningsPerType extra;
    WinningsPerType special;
  };
  struct MaxWinningsV2 {
    void Fields(Archive& field);
    int league = 0;
    WinningsPerTypeV2 game;
    WinningsPerTypeV2 extra;
  };
  struct TicketVGoods {
    void Fields(Archive& field);
    std::string shortCode;
    std::string ticketType;
    int quantity = 0;
  };
  struct LimitsPerType {
    void Fields(Archive& field);
    int matches = 0;
    int maxTickets = 0;
  };
  struct Limits {
    void Fields(Archive& field);
    LimitsPerType game;
    LimitsPerType special;
  };

  void Fields(Archive& field);
  /// Indexes both lists by league; a list that is missing leaves its map unset.
  void OnAfterDeserialize();

  Optional<List<MaxWinnings>> league;
  Optional<List<MaxWinningsV2>> league_v2;
  List<TicketVGoods> virtualGoods;
  int gameTicketWonAfterXMatches = 0;
  Limits limits;
  Optional<OrderedMap<int, MaxWinnings>> League;
  Optional<OrderedMap<int, MaxWinningsV2>> League_v2;
};

using TicketMaxWinningsConfig = BaseConfig<TicketMaxWinningsData>;

}  // namespace tresk::tombola
