#pragma once

#include <string>

#include "clubs/model/leaderboard_entries.h"
#include "data/user/team_user_data.h"
#include "platform/base/archive.h"
#include "platform/base/date_time.h"
#include "platform/base/ref.h"

namespace tresk::data {
class TreskUser;
}

namespace tresk::clubs {

struct ClubData;

/// What a membership takes of a club record.
data::ClubSummary SummaryOf(const ClubData& club);

/// A club as the screens show it, made from the server's record wherever one arrives. A value:
/// nothing caches it here.
class TeamData {
 public:
  TeamData() = default;
  explicit TeamData(const ClubData& club);
  /// A new placeholder club each time.
  static TeamData Empty();
  /// The player's own club, from the membership alone.
  static TeamData FromTeamUserData(const data::TeamUserData& team);

  void Fields(Archive& field);
  /// Takes the newer record of the same club; the id, name and leaderboard stay.
  void Update(const TeamData& newData);

  const std::string& ID() const { return _id; }
  const std::string& Name() const { return name; }
  const std::string& Description() const { return description; }
  const std::string& Division() const { return division; }
  const Optional<data::EmblemData>& Logo() const { return logo; }
  void SetLogo(Optional<data::EmblemData> value) { logo = std::move(value); }
  bool Open() const { return open; }
  int MinLeagueRank() const { return minLeagueRank; }
  /// The league id at `MinLeagueRank` of the ladder; the rank itself without a ladder.
  int MinLeague() const;
  int MembersCount() const;
  int Scudetti() const { return scudetti; }
  const List<Ref<data::TreskUser>>& Members() const { return members; }
  const Optional<std::string>& MessageOfTheDay() const { return motd; }
  void SetMessageOfTheDay(Optional<std::string> value) { motd = std::move(value); }
  const Optional<List<TreskLeaderboardEntry>>& Leaderboard() const { return leaderboard; }
  bool DeletedTeam() const { return deletedTeam; }
  const std::string& ChampionshipVanityExpiration() const { return championshipVanityExpiration; }
  DateTime ChampionshipVanityExpirationDate() const;

 private:
  std::string _id;
  std::string name;
  std::string description;
  std::string division;
  Optional<data::EmblemData> logo;
  bool open = false;
  int minLeagueRank = 0;
  int numMembers = 0;
  int scudetti = 0;
  List<Ref<data::TreskUser>> members;
  Optional<std::string> motd;
  Optional<List<TreskLeaderboardEntry>> leaderboard;
  bool deletedTeam = false;
  std::string championshipVanityExpiration;
};

/// A page of clubs, with how many there are in all.
struct TeamList {
  TeamList(List<TeamData> teams, int count);

  List<TeamData> Teams;
  int TotalCount = 0;
  /// Where the next page of a search starts; empty after the last.
  std::string NextCursor;
};

}  // namespace tresk::clubs
