#pragma once

#include <string>

#include "platform/base/list.h"

namespace tresk {
class Archive;
}

namespace tresk::match {

/// One move of an online match with every zone's cards, as the match's analytics record it.
struct MatchMoveInfo {
  static std::string ArrayToString(const List<int>& array);

  /// All but the hands of seats 2 and 3.
  void SortAll();
  std::string ToString() const;
  void Fields(Archive& field);

  std::string analyticsPlayerId;
  std::string matchId;
  int seed = 0;
  int startingPlayerId = 0;
  List<int> cardsPlayer0;
  List<int> cardsPlayer1;
  List<int> cardsPlayer2;
  List<int> cardsPlayer3;
  List<int> cardsCaptured0;
  List<int> cardsCaptured1;
  List<int> cardsOnField;
  List<int> cardsOnDeck;
  int treske0 = 0;
  int treske1 = 0;
  int playerId = 0;
  std::string senderId;
  int moveId = 0;
  int turnId = 0;
  int moveCard = 0;
  List<int> cardsTaken;
  std::string processStatus;
  std::string rejectReason;
};

}  // namespace tresk::match
