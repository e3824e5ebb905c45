#pragma once

#include <string>

#include "data/config/config_object.h"

// The switches that take parts of a feature out of service from a date on.
namespace tresk::data {

enum class LeagueBlock { General };

struct LeagueDeactivatedBlocks {
  void Fields(Archive& field);

  /// Whether the date has passed.
  bool StartingDate() const;
  bool General() const { return general && StartingDate(); }
  bool IsDeactivate(LeagueBlock block) const { return block == LeagueBlock::General && General(); }

  std::string startingDate;
  bool general = false;
};

struct FriendsDeactivatedBlocks {
  void Fields(Archive& field);

  enum class FriendsBlock { General, NewFriends, Chat, TreskoneChoice, MatchTresk, MatchTreskone };

  /// Whether the date has passed.
  bool StartingDate() const;
  bool General() const { return general && StartingDate(); }
  bool NewFriends() const { return (newFriends || general) && StartingDate(); }
  bool ChatFriends() const { return (chat || general) && StartingDate(); }
  bool TreskoneChoice() const { return treskoneChoice && StartingDate(); }
  bool MatchTresk() const { return (matchTresk || general) && StartingDate(); }
  bool MatchTreskone() const { return (matchTreskone || general) && StartingDate(); }
  bool IsDeactivate(FriendsBlock block) const;

  std::string startingDate;
  bool general = false;
  bool newFriends = false;
  bool chat = false;
  bool treskoneChoice = false;
  bool matchTresk = false;
  bool matchTreskone = false;
};

}  // namespace tresk::data
