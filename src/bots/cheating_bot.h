#pragma once

#include "bots/bot.h"
#include "bots/candidate_move.h"
#include "bots/seat_zones.h"

namespace tresk::bots {

/// Plays greedily while looking at the next seat's hand: it offers a sweep only when that seat
/// cannot take it, or when every move does.
class CheatingBot final : public InstantBot {
 public:
  using Move = CandidateMove;

  Optional<rules::PlayCard> CalculateMove(int player, rules::Game& game) override;

  static SeatZones SetZones(const rules::GameState& state) { return SeatZones(state); }
};

}  // namespace tresk::bots
