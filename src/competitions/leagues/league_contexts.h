#pragma once

#include "cloud/records/match_records.h"
#include "competitions/leagues/league_records.h"
#include "navigation/contexts/panel_context.h"

namespace tresk::competitions {

/// What every league leaderboard list can draw.
class ITreskLeagueLeaderboardContext {
 public:
  virtual ~ITreskLeagueLeaderboardContext() = default;

  virtual const LeagueLeaderboard& GetLeaderboard() const = 0;
  /// None for an empty leaderboard.
  virtual const Optional<LeagueRoundInfo>& GetRoundInfo() const = 0;
};

/// The player's group of the current round, as the leagues panel shows it.
struct LeaguesPanelContext : RefCounted, navigation::IPanelContext, ITreskLeagueLeaderboardContext {
  const LeagueLeaderboard& GetLeaderboard() const override { return Leaderboard; }
  const Optional<LeagueRoundInfo>& GetRoundInfo() const override { return RoundInfo; }
  /// The player's own row.
  Optional<TreskLeagueLeaderboardEntry> OwnRow() const;

  LeagueLeaderboard Leaderboard;
  Optional<LeagueRoundInfo> RoundInfo;
  bool BoosterPopupEnabled = false;
  /// Never served: the tab of the round tournament shows that there is none.
  Optional<Json> RoundTournament;
  Optional<cloud::RoundTournamentInfo> RoundTournamentInfo;
};

/// A finished round, as the round-over popups show it.
struct TreskLeagueLeaderboardContext : RefCounted,
                                       navigation::IPanelContext,
                                       ITreskLeagueLeaderboardContext {
  TreskLeagueLeaderboardContext(LeagueLeaderboard leaderboard, Optional<LeagueRoundInfo> info)
      : Leaderboard(std::move(leaderboard)), RoundInfo(std::move(info)) {}
  const LeagueLeaderboard& GetLeaderboard() const override { return Leaderboard; }
  const Optional<LeagueRoundInfo>& GetRoundInfo() const override { return RoundInfo; }

  LeagueLeaderboard Leaderboard;
  Optional<LeagueRoundInfo> RoundInfo;
};

struct TreskLeagueLeaderboardEntryContext : RefCounted, navigation::IPanelContext {
  explicit TreskLeagueLeaderboardEntryContext(TreskLeagueLeaderboardEntry entry)
      : LeaderboardEntry(std::move(entry)) {}

  TreskLeagueLeaderboardEntry LeaderboardEntry;
};

/// The booster popup's: the booster offered and the player's row, if any.
struct LeagueBoosterContext : RefCounted, navigation::IPanelContext {
  LeagueBoosterContext(std::string boosterType, Optional<TreskLeagueLeaderboardEntry> entry)
      : BoosterType(std::move(boosterType)), LeaderboardEntry(std::move(entry)) {}

  std::string BoosterType;
  Optional<TreskLeagueLeaderboardEntry> LeaderboardEntry;
};

/// What the champions popup is opened with: one context is kept for each league.
struct LeagueChampionsPanelContextProviderArgs
    : RefCounted,
      navigation::IEquatablePanelContextProviderArgs<LeagueChampionsPanelContextProviderArgs> {
  LeagueChampionsPanelContextProviderArgs(Optional<LeagueRoundInfo> info, int league)
      : RoundInfo(std::move(info)), League(league) {}
  bool Equals(const LeagueChampionsPanelContextProviderArgs& other) const override {
    return League == other.League;
  }
  /// "league {0}".
  std::string ToString() const;

  Optional<LeagueRoundInfo> RoundInfo;
  int League = 0;
};

struct LeaguesChampionsContext : RefCounted, navigation::IPanelContext {
  int League = 0;
  LRChampionsData ChampionsData;
  Optional<LeagueRoundInfo> RoundInfo;
  /// The call was late: the board is empty for now.
  bool TimedOut = false;
};

/// The first row of the signed-in player, if any.
Optional<TreskLeagueLeaderboardEntry> OwnRowOf(const LeagueLeaderboard& leaderboard);

}  // namespace tresk::competitions
