#pragma once

#include "platform/base/date_time.h"
#include "platform/base/json.h"

namespace tresk::server {
class Call;
}

// The tombola's hall: one draw a slot, shared by every player who bought a seat in it. Seats are
// bought before the slot starts, so the hall is full once the first number comes out; the numbers
// and the bots come from the slot's start time alone, so every caller gets the same draw, and so
// does a caller after a restart. Each player's prizes come from their own cards.
namespace tresk::server::tombola {

/// The start of the slot that holds at `now`: slots run every `frequency` seconds from the top of
/// the hour, as the game counts them down.
DateTime SlotStart(DateTime now, int frequency);
/// The first slot that starts after `now`.
DateTime NextSlotStart(DateTime now, int frequency);

/// "Tombola_Play": in a slot where the caller holds a seat not yet redeemed, that slot's draw;
/// otherwise a seat in the next slot, bought once with the cards asked for, unless that slot has
/// been drawn already (a clock set back), which seats no one more. A seat's answer names
/// its slot in `startTime` and holds its cards, with no number drawn yet.
Json Play(Call& call, const Json& request);

/// The seat that "Tombola_Play" would answer now, without buying one: the caller's seat in the
/// slot under way while its draw is not redeemed, otherwise one bought for the next slot; null
/// when there is none. A game whose purchase answer was lost learns from it that it was seated.
Json HeldSeat(Call& call);

/// Plays every slot that has started in which the caller holds a seat not played yet, so that
/// its winnings wait in `tombola_draws` to be redeemed.
void SettleStarted(Call& call);

}  // namespace tresk::server::tombola
