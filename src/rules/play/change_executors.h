#pragma once

#include "rules/play/state_change.h"

namespace tresk::rules {

class GameState;
class IGame;

using IApplyExecutor = IGameStateChangeVisitor<IGame>;
using IUndoExecutor = IGameStateChangeVisitor<GameState>;

/// Applies one change to a game.
class ApplyExecutor final : public IApplyExecutor {
 public:
  static const ApplyExecutor& GetApplyExecutor();

  void Visit(const CardStateChange& change, IGame& game) const override;
  void Visit(const TurnStateChange& change, IGame& game) const override;
  /// Refused: only a `TreskEndGame` says how the match stands.
  void Visit(const EndGame& change, IGame& game) const override;
  void Visit(const TreskEndGame& change, IGame& game) const;
};

/// Reverts one change. The end of a hand cannot be reverted.
class UndoExecutor final : public IUndoExecutor {
 public:
  static const UndoExecutor& GetUndoExecutor();

  void Visit(const CardStateChange& change, GameState& state) const override;
  void Visit(const TurnStateChange& change, GameState& state) const override;
  void Visit(const EndGame& change, GameState& state) const override;
};

}  // namespace tresk::rules
