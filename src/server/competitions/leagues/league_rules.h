#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/archive.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "server/bots/score_curves.h"
#include "server/calendar/calendar.h"
#include "server/settlement/stakes.h"

namespace tresk::server::leagues {

inline constexpr std::string_view kEventType = "league";

struct LeagueSchedule : calendar::Schedule {};

/// What the server reads of the published "league": the ladder, and the boosters' currencies and
/// purchasables.
struct LeagueLadder {
  struct Step {
    void Fields(Archive& field);

    int league = 0;
    int rank = 0;
  };

  void Fields(Archive& field);
  void Validate() const;

  /// The ids from the lowest rank to the highest.
  List<int> Ordered() const;
  bool IsLeague(int league) const;
  /// The league so many steps away on the ladder, or -1 beyond either end.
  int Neighbour(int league, int steps) const;
  /// A stored league that the ladder no longer has counts as the nearest end.
  int Clamped(int64_t league) const;

  std::string guaranteeCurrency;
  std::string promotionCurrency;
  std::string guaranteePurchasing;
  std::string promotionPurchasing;
  List<Step> leagues;
};

/// How one league's rounds are played: who moves, what the top places win, and how far its bots
/// go in a week.
struct LeagueTier {
  void Fields(Archive& field);

  int league = 0;
  int promoted = 0;
  int demoted = 0;
  /// By rank, from the first.
  List<List<Amount>> prizes;
  int64_t botMaxScore = 0;
  int botLevel = 1;
};

/// The server-only "leagueRounds".
struct LeagueRounds {
  void Fields(Archive& field);
  void Validate() const;

  /// The tier of a league; a league without one plays with none promoted, none demoted and no
  /// prizes.
  LeagueTier TierOf(int league) const;

  int groupSize = 30;
  /// What the player's game joins when a round closes.
  std::string asyncJoinConfig;
  List<LeagueTier> leagues;
  /// The bots' weekly curve: each reaches a share of its league's most, from a late start, on a
  /// power curve of its own, in whole steps.
  ScoreCurve bots{.leastShare = 0.1, .pace = 1.5, .lateStart = 0.3, .step = 50};
};

}  // namespace tresk::server::leagues
