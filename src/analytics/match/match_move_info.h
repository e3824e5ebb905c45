#pragma once

#include "analytics/client/records.h"

namespace tresk::analytics {

/// One move of an online match, with every zone as it was just before.
struct MatchMoveInfo : AnalyticsEvent {
  using Cards = List<int>;

  static std::string ArrayToString(const Cards& array);

  void Fields(Archive& field);
  /// All but the hands of seats 2 and 3.
  void SortAll();
  std::string ToString() const;

  std::string analyticsPlayerId;
  std::string matchId;
  int seed = 0;
  int startingPlayerId = 0;
  Cards cardsPlayer0, cardsPlayer1, cardsPlayer2, cardsPlayer3;
  Cards cardsCaptured0, cardsCaptured1;
  Cards cardsOnField;
  Cards cardsOnDeck;
  int treske0 = 0;
  int treske1 = 0;
  int playerId = 0;
  std::string senderId;
  int moveId = 0;
  int turnId = 0;
  int moveCard = 0;
  Cards cardsTaken;
  std::string processStatus = "Accepted";
  std::string rejectReason;
};

}  // namespace tresk::analytics
