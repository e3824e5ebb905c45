/*
 * Serializes a recorded move, puts its card lists in order and renders it as a line of text.
 * Fields names each member for the archive, while ToString writes a shorter form with its own
 * labels.
 */
#include "analytics/match/match_move_info.h"

#include "platform/base/format.h"

namespace tresk::analytics {

std::string MatchMoveInfo::ArrayToString(const Cards& array) { return ToJson(array); }

// A member missing from this list is not serialized, and the strings are the names that appear in
// the posted JSON, so renaming one changes what the receiver gets.
void MatchMoveInfo::Fields(Archive& field) {
  field("analyticsPlayerId", analyticsPlayerId);
  field("matchId", matchId);
  field("seed", seed);
  field("startingPlayerId", startingPlayerId);
  field("cardsPlayer0", cardsPlayer0);
  field("cardsPlayer1", cardsPlayer1);
  field("cardsPlayer2", cardsPlayer2);
  field("cardsPlayer3", cardsPlayer3);
  field("cardsCaptured0", cardsCaptured0);
  field("cardsCaptured1", cardsCaptured1);
  field("cardsOnField", cardsOnField);
  field("cardsOnDeck", cardsOnDeck);
  field("treske0", treske0);
  field("treske1", treske1);
  field("playerId", playerId);
  field("senderId", senderId);
  field("moveId", moveId);
  field("turnId", turnId);
  field("moveCard", moveCard);
  field("cardsTaken", cardsTaken);
  field("processStatus", processStatus);
  field("rejectReason", rejectReason);
}

void MatchMoveInfo::SortAll() {
  // The loop runs over pointers so that the members themselves are sorted, not copies. The order
  // of play and of the deck is lost, which is why this belongs on a record about to be posted.
  for (Cards* cards : {&cardsPlayer0, &cardsPlayer1, &cardsCaptured0, &cardsCaptured1,
                       &cardsOnField, &cardsOnDeck, &cardsTaken}) {
    cards->Sort();
  }
}

// Leaves out the hands of seats 2 and 3, the match id and analyticsPlayerId. The reject reason is
// appended only if there is one.
std::string MatchMoveInfo::ToString() const {
  std::string text =
      Format("moveId:{0};turnId:{1};seed:{2};startPId:{3}", moveId, turnId, seed, startingPlayerId);
  text += ";cardsP0:" + ArrayToString(cardsPlayer0) + ";cardsP1:" + ArrayToString(cardsPlayer1);
  text += ";cardsC0:" + ArrayToString(cardsCaptured0) + ";treske0:" + ToText(treske0);
  text += ";cardsC1:" + ArrayToString(cardsCaptured1) + ";treske1:" + ToText(treske1);
  text += ";Field:" + ArrayToString(cardsOnField) + ";Deck:" + ArrayToString(cardsOnDeck);
  text += Format(";playerId:{0};senderId:{1};moveCard:{2}", playerId, senderId, moveCard);
  text += ";cardsTaken:" + ArrayToString(cardsTaken) + ";processStatus:" + processStatus;
  return rejectReason.empty() ? text : text + ",rejectReason:" + rejectReason;
}

}  // namespace tresk::analytics
