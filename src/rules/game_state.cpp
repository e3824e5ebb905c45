/*
 * Holds the zones, players and rules of one hand and answers questions about where cards lie. Four
 * players and four hands are always built, while the seat count limits what Players, UsedZones and
 * the lookups by id expose. Questions about the seat to move read CurrentPlayer, so it must be set
 * first; Started tells whether it is.
 */
#include "rules/game_state.h"

#include "platform/base/errors.h"
#include "platform/base/format.h"

namespace tresk::rules {
// Zones must stay in this order, because SlotOf maps ids to fixed slots: Deck 0, Table 1, Treske0
// 2, Captured0 3, Treske1 4, Captured1 5, then seat n at 6 + n. Teams alternate by seat, so seats
// 0 and 2 play together.
GameState::GameState(rules::GameMode mode, int players)
    : GameMode(mode),
      seats_(players),
      players_{Player(0, 0), Player(1, 1), Player(2, 0), Player(3, 1)},
      zones_{Zone(GameZone::Deck, CardList(CardSet::All())),
             Zone(GameZone::Table),
             Zone(GameZone::Treske0),
             Zone(GameZone::Captured0),
             Zone(GameZone::Treske1),
             Zone(GameZone::Captured1),
             Zone(GameZone::Player0),
             Zone(GameZone::Player1),
             Zone(GameZone::Player2),
             Zone(GameZone::Player3)} {
  if (players < 1 || players > kMaxSeats) {
    ThrowOutOfRange("players", players, "must be between 1 and 4");
  }
}

GameState GameState::Fork() const {
  GameState copy = *this;
  copy.FinishedGame = false;
  return copy;
}

const Player& GameState::PlayerAt(int seat) const {
  // Checks against the seats in play, not the four built: in a two-seat hand, seat 2 is refused.
  if (seat < 0 || seat >= seats_) ThrowOutOfRange("seat", seat, "no such seat");
  return players_[seat];
}

void GameState::RefuseZone(int zoneId) {
  throw ArgumentError(Format("zone id is not valid {0}", zoneId));
}

CardSet GameState::TakenBy(int team) const {
  return ZoneById(GameZone::CapturedOf(team)).Cards.ToSet() |
         ZoneById(GameZone::TreskeOf(team)).Cards.ToSet();
}

CardSet GameState::UnseenCards() const {
  CardSet unseen = Deck().Cards.ToSet();
  for (const Player& player : Players()) {
    if (player.Id != CurrentPlayer->Id) unseen |= ZoneById(player.Id).Cards.ToSet();
  }
  return unseen;
}

int GameState::GetCardZoneId(int cardId) const {
  Card::CheckCardId(cardId);
  for (const Zone& zone : UsedZones()) {
    if (zone.Cards.Contains(cardId)) return zone.Id;
  }
  return kNoZone;
}

bool GameState::IsLastCardInHand() const {
  return std::ranges::all_of(Players(), [this](const Player& player) {
    return player.Id == CurrentPlayer->Id || ZoneById(player.Id).Cards.IsEmpty();
  });
}

Possibilities GameState::GetPossibilities(int playedCardId) {
  Possibilities found;
  GetPossibilities(playedCardId, found);
  return found;
}

void GameState::GetPossibilities(int playedCardId, Possibilities& found) {
  Card::CheckCardId(playedCardId);
  CaptureSearch search(Table().Cards, GameMode.AceTakesAll);
  // Cleared so that a reused list keeps no captures of an earlier card.
  found.clear();
  search.ForEach(playedCardId,
                 [&](CardSet takens) { found.push_back(TakensOf(playedCardId, takens)); });
}

std::string GameState::ToString() const {
  return Format(
      "[GameState: Zones={0}, GameMode={1}, Players={2}, CurrentPlayer={3}, StartingPlayer={4}, "
      "Started={5}, FinishedGame={6}]",
      Join("", UsedZones()), GameMode, Join("", Players()), CurrentPlayer, StartingPlayer,
      Started(), FinishedGame);
}

}  // namespace tresk::rules
