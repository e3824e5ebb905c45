#pragma once

#include <string>
#include <string_view>

#include "platform/base/date_time.h"
#include "platform/base/json.h"
#include "platform/base/list.h"

// What the club wars' rounds share: their ids, the clubs of one division that meet, the bot clubs
// that make up the rest, and each club's history of the rounds that ended.
namespace tresk::server {

class Call;

/// A configured offset ("2d", "90m"); nothing when it cannot be read.
TimeSpan OffsetOrZero(std::string_view text);

/// The id of a round of the instance; club ids, the bots' among them, never hold "_".
std::string NewRoundId(std::string_view instanceId, std::string_view suffix);

/// The level of the club's division; 0 for a club that has none yet.
int DivisionLevelOf(Call& call, std::string_view clubId);
/// The club and, in their order, the candidates of its division, up to `size` clubs.
List<std::string> DivisionMates(Call& call, const std::string& clubId,
                                const List<std::string>& candidates, int size);

/// The name of a round's `number`th bot club (from 0): the configured names in turn from the one
/// that the round's `seed` draws, so the bots of one round never share one while there are names
/// enough (a name taken again gets a number), or the fallback when none is configured.
std::string BotClubName(const List<std::string>& names, int64_t seed, int number,
                        std::string fallback);
/// The club id of the `number`th bot club of a round.
std::string BotClubId(std::string_view roundId, int number);
/// A bot club's emblem, of names that the game's catalogue draws: 24 figures in a row, as a
/// round's seed plus its bots' numbers, each have their own.
Json BotClubLogo(int64_t figure);
/// The emblem of a bot club that joins clubs wearing `worn`: its figure's own, or the next
/// figure's that none of them wears, so that a bot never looks as a club beside it.
Json BotClubLogo(int64_t figure, const List<Json>& worn);
/// A round's seed from its id alone, the same on every machine and run.
int64_t BotSeedOf(std::string_view roundId);

/// A club's "history" of the wars that ended, as the game reads it: each war with its clubs, and
/// the club's own best and worst scores and wins.
class WarHistory {
 public:
  explicit WarHistory(std::string clubId) : clubId_(std::move(clubId)) {}

  struct Team {
    std::string_view clubId;
    int rank = 0;
    int64_t score = 0;
    bool won = false;
    Json name;
    /// The emblem's JSON as text, as the game reads a club's logo.
    std::string logo;
    /// A bot club, which only its war knows: its club info names no id, so the game does not ask
    /// the clubs for it.
    bool bot = false;
  };
  /// One club of a war, in the war's order; the club whose history it is also counts.
  void AddTeam(const Team& team);
  /// Closes the war whose clubs were added since the last one.
  void EndWar(DateTime start, DateTime end);
  Json ToJson() const;

 private:
  std::string clubId_;
  Json wars_ = Json::Array();
  Json teams_ = Json::Array();
  int64_t best_ = 0;
  int64_t worst_ = 0;
  int total_ = 0;
  int wins_ = 0;
};

}  // namespace tresk::server
