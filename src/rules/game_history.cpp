/*
 * Builds the record of plays and the rank parity from the changes its game reports: captures and
 * laid cards are recorded, cards from the deck are not, and the end of the hand clears everything.
 */
#include "rules/game_history.h"

namespace tresk::rules {

void GameHistory::SetUp() {
  playerHands = {};
  playCount_ = 0;
  unpaired = {};
}

void GameHistory::UpdateHistory(const IGameStateChange& change) {
  if (const auto* capture = change.As<TreskCardStateChange>()) {
    // A 7 that takes 3 and 4 flips all three ranks; a 7 that takes a 7 flips its rank once.
    if (capture->takenCards.Count() > 1) {
      for (const int taken : capture->takenCards) FlipPairing(taken);
    }
    FlipPairing(capture->affectedCards.First());
    Record(capture->affectedCards.First(), capture->takenCards);
  } else if (const auto* moved = change.As<CardStateChange>()) {
    const bool isLaid = moved->toZone == GameZone::Table && moved->fromZone != GameZone::Deck &&
                        moved->affectedCards.Count() == 1;
    if (isLaid) Record(moved->affectedCards.First(), {});
  } else if (change.As<EndGame>()) {
    SetUp();
  }
}

int GameHistory::CurrentPlayerIndex() const {
  const int seats = state_.SeatCount();
  // Adding seats keeps the difference from going negative: start 3, current 0 of 4 gives (0 - 3 +
  // 4) % 4 = 1.
  return (state_.CurrentPlayer->Id - state_.StartingPlayer->Id + seats) % seats;
}

void GameHistory::Record(int card, const CardList& takens) {
  const int place = CurrentPlayerIndex();
  playerHands[place].Add(card);
  plays_.at(playCount_++) = {place, card, takens};
}

}  // namespace tresk::rules
