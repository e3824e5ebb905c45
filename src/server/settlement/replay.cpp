/*
 * Works out how an online match ended by playing its relayed moves again through the rules.
 * ReplayedOutcome loads the kept record, has Play deal from the stored seed under the rules of the
 * stakes, and turns the winning team into the caller's own outcome. The number of refused moves
 * measures how well an assumed first starter fits. FindRelayedMatchOf reads the same record
 * without replaying it.
 */
#include "server/settlement/replay.h"

#include <limits>

#include "rules/game.h"
#include "rules/wire/tresk_serializer.h"
#include "server/multiplayer/matches.h"
#include "server/settlement/stakes.h"

namespace tresk::server {
namespace {

constexpr int kLargestInt = std::numeric_limits<int>::max();

struct Replay {
  rules::MatchResult result = rules::MatchResult::Unfinished;
  int refused = 0;
};

Ref<rules::Game> DealHand(const Ref<rules::MatchState>& match, int seed) {
  const auto game = rules::Game::CreateGame(rules::GameInitializer(match, seed));
  game->Process(rules::StartGame());
  return game;
}

/// Plays the moves as every device does: one that the rules refuse is dropped, and each hand
/// after the first is dealt from the next seed.
Replay Play(const Stakes& stakes, int seed, int firstStarter, const List<std::string>& actions) {
  const rules::GameMode mode{.Napola = stakes.napola,
                             .GoldKing = stakes.goldKing,
                             .Treskone = stakes.isTreskone,
                             .AceTakesAll = stakes.aceTakesAll};
  const auto match = MakeRef<rules::MatchState>(mode, stakes.players, stakes.points);
  match->startingPlayerId = firstStarter;
  Replay replay;
  auto game = DealHand(match, seed);
  for (const std::string& action : actions) {
    // The next hand is dealt only when a further move arrives. Moves left over once the match is
    // decided are ignored, and do not count as refused.
    if (game->GameState.FinishedGame) {
      if (match->matchResult != rules::MatchResult::Unfinished) break;
      // Seed 7 is followed by 8 and the largest int by 1, so the sum cannot overflow.
      seed = seed % kLargestInt + 1;
      game = DealHand(match, seed);
    }
    rules::PlayCard move;
    // An unreadable move counts like one against the rules, so both weigh in the choice of the
    // starter.
    try {
      move = rules::TreskSerializer::Deserialize<rules::PlayCard>(action);
    } catch (const FormatError&) {
      ++replay.refused;
      continue;
    }
    if (game->Validate(move) != rules::ActionValidity::Ok) {
      ++replay.refused;
      continue;
    }
    game->Process(move);
  }
  // While a hand is still being played, the result stays Unfinished.
  if (game->GameState.FinishedGame) replay.result = match->matchResult;
  return replay;
}

MatchOutcome OutcomeFor(rules::MatchResult result, int team) {
  switch (result) {
    case rules::MatchResult::Draw:
      return MatchOutcome::Draw;
    case rules::MatchResult::Won0:
      return team == 0 ? MatchOutcome::Won : MatchOutcome::Lost;
    case rules::MatchResult::Won1:
      return team == 1 ? MatchOutcome::Won : MatchOutcome::Lost;
    default:
      return MatchOutcome::Unfinished;
  }
}

}  // namespace

Optional<RelayedMatch> FindRelayedMatchOf(Call& call, const std::string& matchId,
                                          const std::string& userId) {
  const auto record = FindMatchRecord(call, matchId);
  if (!record || !record->members.Contains(userId)) return {};
  return RelayedMatch{.matchCode = record->matchCode,
                      .hadOthersMove = record->reached.Contains(userId),
                      .hasMoved = record->movers.Contains(userId),
                      .variant = record->variant};
}

MatchOutcome ReplayedOutcome(Call& call, const Stakes& stakes, const std::string& matchId) {
  const auto match = FindMatchRecord(call, matchId);
  if (!match) return MatchOutcome::Unfinished;
  const int seat = match->playerOrder.IndexOf(call.UserId());
  if (seat < 0) return MatchOutcome::Unfinished;

  // A rematch may begin with the seat after the last match's starter, which the server was not
  // told: the way of dealing that the moves fit is the one that the devices took.
  const auto actions = match->Actions();
  if (stakes.players != 2 && stakes.players != 4) return MatchOutcome::Unfinished;
  Replay best = Play(stakes, match->seed, -1, actions);
  // Stops at the first starter that fits every move; on a tie the earlier one stays. With 5
  // refused at -1, 2 at starter 0 and none at 1, starter 1 is taken and no other is tried.
  for (int starter = 0; starter < stakes.players && best.refused > 0; ++starter) {
    const Replay other = Play(stakes, match->seed, starter, actions);
    if (other.refused < best.refused) best = other;
  }
  // Seats 0 and 2 are team 0, seats 1 and 3 are team 1.
  return OutcomeFor(best.result, seat % 2);
}

}  // namespace tresk::server
