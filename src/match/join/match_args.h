#pragma once

#include <string>

#include "match/session/match_args.h"
#include "platform/base/errors.h"

namespace tresk::match {

/// The search of a table: its matchmaking group and its seats, 2 or 4.
struct TreskMatchArgs : MatchArgs {
  TreskMatchArgs(std::string matchmakingGroup, int players)
      : MatchArgs(Checked(players)), MatchmakingGroup(std::move(matchmakingGroup)) {
    if (MatchmakingGroup.empty()) throw ArgumentNullError("matchmakingGroup");
  }

  const std::string MatchmakingGroup;

 private:
  static int Checked(int players) {
    if (players != 2 && players != 4) throw ArgumentOutOfRangeError("players");
    return players;
  }
};

/// A table's search as the matchmaker takes it: the player's club, and whom to meet in a friend
/// match (`JoinFriend`) or in a challenge (`JoinAdversary`). Empty texts mean nobody.
struct KorvexMatchArgs : TreskMatchArgs {
  KorvexMatchArgs(std::string matchmakingGroup, int /*minPlayers*/, int players, std::string teamId,
                  std::string joinFriend, std::string joinAdversary)
      : TreskMatchArgs(std::move(matchmakingGroup), players),
        TeamId(std::move(teamId)),
        JoinFriend(std::move(joinFriend)),
        JoinAdversary(std::move(joinAdversary)) {}

  const std::string TeamId;
  const std::string JoinFriend;
  const std::string JoinAdversary;
};

}  // namespace tresk::match
