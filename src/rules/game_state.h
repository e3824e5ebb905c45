#pragma once

#include <array>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/optional.h"
#include "rules/captures.h"
#include "rules/game_mode.h"
#include "rules/player.h"
#include "rules/zone.h"

namespace tresk::rules {

/// The captures open to one card; each lists the table cards that it would take.
using Possibilities = std::vector<CardList>;

/// The whole state of one hand, as a value: every card lies in exactly one zone.
/// It has no lock, and even `GetPossibilities` changes it: a worker thread needs its own copy.
class GameState {
 public:
  static constexpr int kNoZone = -100;

  GameState(rules::GameMode mode, int players);

  /// A copy to play on. It is never marked as finished.
  GameState Fork() const;

  std::span<const Player> Players() const { return {players_.data(), size_t(seats_)}; }
  int SeatCount() const { return seats_; }
  const Player& PlayerAt(int seat) const;

  /// Deck, table, the teams' piles, then the hands.
  std::span<const Zone> UsedZones() const { return {zones_.data(), size_t(kSharedZones + seats_)}; }
  const Zone& ZoneById(int zoneId) const { return zones_[SlotOf(zoneId)]; }
  Zone& ZoneById(int zoneId) { return zones_[SlotOf(zoneId)]; }

  const Zone& Deck() const { return ZoneById(GameZone::Deck); }
  Zone& Deck() { return ZoneById(GameZone::Deck); }
  const Zone& Table() const { return ZoneById(GameZone::Table); }
  Zone& Table() { return ZoneById(GameZone::Table); }
  const Zone& Treske0() const { return ZoneById(GameZone::Treske0); }
  const Zone& Treske1() const { return ZoneById(GameZone::Treske1); }
  const Zone& Captured0() const { return ZoneById(GameZone::Captured0); }
  const Zone& Captured1() const { return ZoneById(GameZone::Captured1); }
  const Zone& Player0() const { return ZoneById(GameZone::Player0); }
  const Zone& Player1() const { return ZoneById(GameZone::Player1); }
  const Zone& Player2() const { return ZoneById(GameZone::Player2); }
  const Zone& Player3() const { return ZoneById(GameZone::Player3); }

  /// The hand of the seat to move.
  const CardList& CurrentHand() const { return ZoneById(CurrentPlayer->Id).Cards; }
  /// Everything that a team has taken, the cards of its sweeps included.
  CardSet TakenBy(int team) const;
  /// The cards that the seat to move has not seen: the deck and the other hands.
  CardSet UnseenCards() const;
  /// The id of the zone that holds the card, or `kNoZone`.
  int GetCardZoneId(int cardId) const;

  bool Started() const { return static_cast<bool>(CurrentPlayer); }
  /// No other seat holds a card: the coming play is the last of this deal.
  bool IsLastCardInHand() const;
  /// The coming play is the last of the hand.
  bool IsLastCard() const { return Deck().Cards.IsEmpty() && IsLastCardInHand(); }
  /// The card is an ace, and aces take all.
  bool IsTakeAllAce(int card) const { return GameMode.AceTakesAll && RankOf(card) == Ranks::Ace; }
  /// Whether this capture would count as a sweep.
  bool WillBeTresk(int card, const CardList& takens) const {
    return !takens.IsEmpty() && takens.Count() == Table().Cards.Count() && !IsTakeAllAce(card) &&
           !IsLastCard();
  }

  /// Every capture open to the card; none when it can only be laid down.
  /// Looking for sums leaves the table sorted by rank.
  Possibilities GetPossibilities(int playedCardId);
  /// The same, into a list that a hot loop reuses.
  void GetPossibilities(int playedCardId, Possibilities& found);
  /// A capture as a move carries it: by ascending id, or in table order for an ace that takes all.
  CardList TakensOf(int playedCardId, CardSet takens) const {
    return IsTakeAllAce(playedCardId) ? Table().Cards.Only(takens) : CardList(takens);
  }

  std::string ToString() const;

  Optional<Player> CurrentPlayer;   ///< Absent until the deal ends.
  Optional<Player> StartingPlayer;  ///< Receives the first card of each deal, and plays first.
  bool FinishedGame = false;
  int lastTakenTeamId = -1;  ///< The team that captured last; -1 until the first capture.
  rules::GameMode GameMode;

 private:
  static constexpr int kSharedZones = 6;

  int SlotOf(int zoneId) const {
    constexpr std::array kSharedSlots{4, 5, 2, 3, 0, 1};  // by id, from Treske1 up to Table
    if (zoneId < GameZone::Treske1 || zoneId >= seats_) RefuseZone(zoneId);
    return zoneId < 0 ? kSharedSlots[zoneId - GameZone::Treske1] : kSharedZones + zoneId;
  }
  [[noreturn]] static void RefuseZone(int zoneId);

  int seats_;
  std::array<Player, kMaxSeats> players_;
  std::array<Zone, kSharedZones + kMaxSeats> zones_;
};

}  // namespace tresk::rules
