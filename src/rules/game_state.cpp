#include "rules/game_state.h"

#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "rules/cards/insertion_sort.h"

namespace tresk::rules {
namespace {

/// Adds every way of completing `chosen` with cards from `candidates` that add up to `target`.
/// The candidates ascend by value, and only later ones are tried, so each set comes out once.
void FindSums(int target, std::span<const CardList::value_type> candidates, CardSet chosen,
              Possibilities& found) {
  for (size_t i = 0; i < candidates.size(); ++i) {
    const int rest = target - ValueOf(candidates[i]);
    if (rest < 0) return;
    const CardSet extended = chosen | CardSet::Of(candidates[i]);
    if (rest == 0) {
      found.emplace_back(extended);
    } else if (rest >= ValueOf(candidates[i])) {
      FindSums(rest, candidates.subspan(i + 1), extended, found);
    }
  }
}

}  // namespace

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
  const Ranks rank = Card::Get(playedCardId).Rank();
  CardList& table = Table().Cards;
  found.clear();

  for (const int card : table) {
    if (RankOf(card) == rank) found.emplace_back().Add(card);
  }
  if (!found.empty()) return;

  if (IsTakeAllAce(playedCardId)) {
    found.push_back(table);
    return;
  }
  InsertionSort(table, [](int a, int b) { return RankOf(a) < RankOf(b); });
  FindSums(ValueOf(playedCardId), table, {}, found);
}

std::string GameState::ToString() const {
  return Format(
      "[GameState: Zones={0}, GameMode={1}, Players={2}, CurrentPlayer={3}, StartingPlayer={4}, "
      "Started={5}, FinishedGame={6}]",
      Join("", UsedZones()), GameMode, Join("", Players()), CurrentPlayer, StartingPlayer,
      Started(), FinishedGame);
}

}  // namespace tresk::rules
