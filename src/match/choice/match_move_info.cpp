/*
 * Turns the record of a move into a line of text and into archive fields, and can put its card
 * lists in order. Neither output sorts, so `SortAll` has to run first where two records of the
 * same cards should read alike.
 */
#include "match/choice/match_move_info.h"

#include "platform/base/archive.h"
#include "platform/base/format.h"

namespace tresk::match {

// Cards 3 and 7 give "[3,7]", and an empty list gives "[]".
std::string MatchMoveInfo::ArrayToString(const List<int>& array) {
  return "[" + Join(",", array) + "]";
}

void MatchMoveInfo::SortAll() {
  // Pointers, so that the members themselves are sorted and not copies; the order in which the
  // deck lay is lost.
  for (List<int>* cards : {&cardsPlayer0, &cardsPlayer1, &cardsCaptured0, &cardsCaptured1,
                           &cardsOnField, &cardsOnDeck, &cardsTaken}) {
    cards->Sort();
  }
}

std::string MatchMoveInfo::ToString() const {
  // Each `Format` numbers its arguments from {0} again. The match id, the analytics player id and
  // the hands of seats 2 and 3 appear only in `Fields`.
  return Format("moveId:{0};turnId:{1};seed:{2};startPId:{3};cardsP0:{4};cardsP1:{5}", moveId,
                turnId, seed, startingPlayerId, ArrayToString(cardsPlayer0),
                ArrayToString(cardsPlayer1)) +
         Format(";cardsC0:{0};treske0:{1};cardsC1:{2};treske1:{3};Field:{4};Deck:{5}",
                ArrayToString(cardsCaptured0), treske0, ArrayToString(cardsCaptured1), treske1,
                ArrayToString(cardsOnField), ArrayToString(cardsOnDeck)) +
         Format(";playerId:{0};senderId:{1};moveCard:{2};cardsTaken:{3};processStatus:{4}",
                playerId, senderId, moveCard, ArrayToString(cardsTaken), processStatus) +
         (rejectReason.empty() ? "" : ",rejectReason:" + rejectReason);
}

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

}  // namespace tresk::match
