#pragma once

#include <cstdint>
#include <string>

#include "platform/base/archive.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "rules/config/division_round_config.h"
#include "server/bots/score_curves.h"
#include "server/calendar/calendar.h"
#include "server/settlement/stakes.h"

// The club divisions as the server reads them: the published ladder "clubDivision", the
// server-only rules of its rounds, and the two schedules.
namespace tresk::server::divisions {

inline constexpr std::string_view kEventType = "clubDivision";
inline constexpr std::string_view kChampionshipEventType = "clubDivisionChampionship";

struct DivisionSchedule : calendar::Schedule {};
struct ChampionshipSchedule : calendar::Schedule {};

struct Division {
  struct Matchmaking {
    void Fields(Archive& field);

    int maxTeams = 10;
  };

  void Fields(Archive& field);
  std::string Id() const;

  int division = 0;
  int rank = 0;
  std::string name;
  std::string additionalScheduledEventId;
  Matchmaking matchmaking;
  rules::DivisionRoundConfig round;
};

/// "clubDivision": the divisions, lowest first, the championship last.
/// How long a booster bought in the store lasts: the store's product id and a duration ("1d").
struct BoosterBundle {
  void Fields(Archive& field);

  std::string id;
  std::string duration;
};

struct DivisionLadder {
  void Fields(Archive& field);
  void Validate() const;

  /// The division of a club level; a level beyond the ladder is its nearest end.
  const Division& OfLevel(int level) const;
  /// By id ("division2"), or none.
  Optional<Division> ById(std::string_view id) const;
  const Division& Championship() const { return divisions.Last(); }
  bool IsChampionship(int level) const { return level == Championship().division; }
  /// Division A, the highest below the championship.
  bool IsDivisionA(int level) const {
    return divisions.Count() > 1 && level == divisions[divisions.Count() - 2].division;
  }
  bool IsChampionshipTable(std::string_view tableId) const;

  List<Division> divisions;
  List<std::string> championshipMultipliersTables;
  double boosterMultiplier = 2;
  double boosterMultiplierX3 = 3;
  std::string boosterItemType;
  std::string boosterItemTypeX3;
  /// The store's products of the two boosters.
  std::string boosterShortCode;
  std::string boosterShortCodeX3;
  List<BoosterBundle> boosterBundlesDuration;
};

/// What a member's match scores: by its outcome.
struct MatchPoints {
  void Fields(Archive& field);

  int won = 10;
  int drawn = 4;
  int lost = 1;
};

/// A division's bots and the chests of its places.
struct DivisionTier {
  void Fields(Archive& field);

  int division = 0;
  /// The most that a bot club scores in a round.
  int64_t botMaxScore = 0;
  /// By place, from the first; a place past the list has none.
  List<List<Amount>> prizes;
};

/// A bot club's looks.
struct BotClub {
  void Fields(Archive& field);

  std::string name;
  /// The emblem, as the client's `EmblemData`.
  std::string bgSprite;
  std::string fgSprite;
  std::string bgColor;
  std::string fgColor;
};

/// The server-only "clubDivisionRounds".
struct DivisionRounds {
  void Fields(Archive& field);
  void Validate() const;

  const DivisionTier& TierOf(int division) const;

  MatchPoints points;
  ScoreCurve bots;
  List<DivisionTier> divisions;
  List<BotClub> botClubs;
  /// What the socket's event 15001 names after a round closes.
  std::string asyncJoinConfig;
  /// How many rounds the history answers.
  int historyLength = 10;
  /// How many clubs the champions' board shows.
  int championsShown = 10;
  /// The multipliers that a championship table offers beside 1.
  List<int> championshipMultipliers;
};

}  // namespace tresk::server::divisions
