#pragma once

#include <memory>

#include "bots/search/tresk_move.h"
#include "platform/base/ref.h"
#include "rules/game.h"

namespace tresk::bots {

/// A position as the tree searches see it.
class IBotState {
 public:
  virtual ~IBotState() = default;

  virtual Moves GetAvailableMoves() = 0;
  /// The moves with their skews at that iteration, cut to the best `maxLegalMoves`.
  virtual Moves GetAvailableMoves(int iterations, int maxLegalMoves) = 0;
  virtual void DoMove(const IBotMove& move) = 0;
  /// A play-out ends here.
  virtual bool IsTerminalState() const = 0;
  /// The outcome from that seat's point of view.
  virtual double GetResults(int player) const = 0;
  virtual int PlayerToMove() const = 0;
  virtual std::unique_ptr<IBotState> Clone() const = 0;
  /// A copy in which the other seats' cards are dealt among them again, and the deck is shuffled.
  virtual std::unique_ptr<IBotState> CloneAndRandomize() const = 0;
  virtual TreskMove GetSimulationMove() = 0;
  virtual TreskMove GetSimulationMove(int iterations, int maxLegalMoves) = 0;
};

/// What the states that play on a rules game have in common.
class GameBotState : public IBotState {
 public:
  using IBotState::GetSimulationMove;

  void DoMove(const IBotMove& move) final;
  int PlayerToMove() const final { return game->GameState.CurrentPlayer->Id; }
  TreskMove GetSimulationMove() final { return AnyOf(GetAvailableMoves()); }

 protected:
  explicit GameBotState(Ref<rules::Game> game);

  Moves AllLegalMoves();
  Ref<rules::Game> RedealtGame() const;

  Ref<rules::Game> game;
};

/// The state of the plain search: every legal move, played to the end of the hand.
class TreskBotState final : public GameBotState {
 public:
  using GameBotState::GetSimulationMove;

  explicit TreskBotState(Ref<rules::Game> game) : GameBotState(std::move(game)) {}

  Moves GetAvailableMoves() override { return AllLegalMoves(); }
  Moves GetAvailableMoves(int, int) override { return AllLegalMoves(); }
  bool IsTerminalState() const override { return game->GameState.FinishedGame; }
  double GetResults(int player) const override { return ScoreDifference(player); }
  std::unique_ptr<IBotState> Clone() const override;
  std::unique_ptr<IBotState> CloneAndRandomize() const override;
  TreskMove GetSimulationMove(int, int) override { return GetSimulationMove(); }

  int ScoreDifference(int player) const;
};

}  // namespace tresk::bots
