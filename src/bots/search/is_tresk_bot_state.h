#pragma once

#include "bots/search/bot_state.h"

namespace tresk::bots {

class IMCTSSimulation;

/// The state of the information-set search. It weighs each move with a heuristic, the skew, offers
/// only the best, and may stop a play-out before the hand ends.
class ISTreskBotState final : public GameBotState {
 public:
  using GameBotState::GetSimulationMove;

  /// `sim` must outlive the state and its copies.
  ISTreskBotState(Ref<rules::Game> game, const IMCTSSimulation& sim)
      : GameBotState(std::move(game)), simulation(sim) {}

  Moves GetAvailableMoves() override;
  Moves GetAvailableMoves(int iterations, int maxLegalMoves) override;
  bool IsTerminalState() const override;
  double GetResults(int player) const override { return PartialScoreDifference(player); }
  std::unique_ptr<IBotState> Clone() const override;
  std::unique_ptr<IBotState> CloneAndRandomize() const override;
  TreskMove GetSimulationMove(int iterations, int maxLegalMoves) override;

  void SkewLegalMoves(Moves& legalMoves, int iterations) const;
  void SkewLegalMoves(Moves& legalMoves, int iterations, int maxLegalMoves) const;
  /// One card's captures, narrowed to the one that must be played or to those worth something.
  Moves FilterPossibilities(int card, const rules::Possibilities& possibilities) const;
  rules::CardSet GetUnknownCards() const { return game->GameState.UnseenCards(); }
  /// The lead of that seat's team on what has been taken so far.
  int PartialScoreDifference(int player) const;

 private:
  const IMCTSSimulation& simulation;
};

}  // namespace tresk::bots
