#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/base/ref.h"
#include "rules/game_history.h"
#include "rules/game_initializer.h"
#include "rules/game_state.h"
#include "rules/igame.h"
#include "rules/match_state.h"
#include "rules/play/action_executor.h"
#include "rules/play/action_validator.h"

namespace tresk::rules {

/// One hand of a match: validates actions, applies their changes one by one and announces each.
/// A game belongs to one thread. To think on another, `Clone` it here and hand the copy over.
class Game final : public RefCounted, public IGame {
 public:
  /// The validator and the executor must outlive the game.
  Game(const rules::GameState& gState, Ref<rules::MatchState> mState,
       const IActionValidator& validator, const IActionExecutor& executor);

  static Ref<Game> LoadGame(const rules::GameState& gameState, Ref<rules::MatchState> matchState);
  /// The match's next hand, shuffled from the seed and not yet dealt.
  static Ref<Game> CreateGame(const GameInitializer& initializer);
  /// A hand with a prepared deck, which must hold each card once. It is dealt from its end.
  static Ref<Game> CreateSpecificGame(const GameInitializer& initializer, int startingPlayer,
                                      std::span<const int> deck);
  /// The game behind the interface; any other kind is refused.
  static Game& From(IGame& game) {
    auto* own = dynamic_cast<Game*>(&game);
    if (!own) RefuseForeignGame();
    return *own;
  }

  /// A copy that shares nothing with this game. It has no listeners, no history and no past scores.
  Ref<Game> Clone() const;

  ActionValidity Validate(const GameAction& action);
  /// Throws, changing nothing, when the action is not valid or a listener calls it.
  void Process(const GameAction& action);
  /// `Process` for a move that came from the legal moves of this very state, as random play takes
  /// them: it is not checked again, and it cannot be undone.
  void ProcessListed(const GameAction& action);
  bool CanUndo() const;
  void Undo();

  Possibilities GetPossibilities(int playedCardId) {
    return GameState.GetPossibilities(playedCardId);
  }
  bool IsCardVisible(int cardId, int playerId) const override;
  int GetCardZoneId(int cardId) const override { return GameState.GetCardZoneId(cardId); }
  int GetCardZoneIndex(int cardId) const override { return GetCardZoneId(cardId); }
  int GetTeam(int playerId) const override { return TeamOf(playerId); }
  std::string ToString() const;

  rules::GameState GameState;
  const Ref<rules::MatchState> MatchState;
  rules::GameHistory GameHistory{GameState};

 private:
  struct ExecutedAction {
    bool undoable = false;
    std::vector<IGameStateChange> changes = {};  ///< Kept only when they can be undone.
  };

  [[noreturn]] static void RefuseForeignGame();
  void Announce(IGameStateChange&& change, bool isUndo);

  const IActionValidator& actionValidator;
  const IActionExecutor& actionExecutor;
  std::vector<ExecutedAction> history;
  bool processing = false;
};

}  // namespace tresk::rules
