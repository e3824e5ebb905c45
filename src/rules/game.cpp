/*
 * Runs one hand: builds it from a match, turns actions into state changes, and applies or reverts
 * them. The factories set up a GameState and pass it to LoadGame, which supplies the validator and
 * executor. Process validates an action, then the executor feeds its changes to a callback that
 * applies each one, updates GameHistory and tells the listeners. Undo reverts the stored changes
 * and announces them the same way. The MatchState is shared with the caller, and creating a hand
 * writes its starting seat there.
 */
#include "rules/game.h"

#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/scope_guard.h"
#include "rules/cards/list_extension.h"
#include "rules/cards/seeded_random.h"
#include "rules/play/change_executors.h"

namespace tresk::rules {
namespace {

// Room for one action per card plus one more, 41 in all. It only sizes the first reservation; a
// longer history still grows.
constexpr int kMostActions = Card::NumberOfCards + 1;

MatchState& MatchOf(const GameInitializer& initializer) {
  if (!initializer.MatchState) throw ArgumentNullError("initializer");
  return *initializer.MatchState;
}

GameState NewHand(MatchState& match, int startingPlayer) {
  GameState state(*match.GameMode, match.numberOfPlayers);
  state.StartingPlayer = state.PlayerAt(startingPlayer);
  match.startingPlayerId = startingPlayer;
  return state;
}

}  // namespace

Game::Game(const rules::GameState& gState, Ref<rules::MatchState> mState,
           const IActionValidator& validator, const IActionExecutor& executor)
    : GameState(gState),
      MatchState(std::move(mState)),
      actionValidator(validator),
      actionExecutor(executor) {
  if (!MatchState) throw ArgumentNullError("mState");
  history.reserve(kMostActions);
}

Ref<Game> Game::LoadGame(const rules::GameState& gameState, Ref<rules::MatchState> matchState) {
  return MakeRef<Game>(gameState, std::move(matchState), ActionValidator::GetValidator(),
                       ActionExecutor::GetExecutor());
}

Ref<Game> Game::CreateGame(const GameInitializer& initializer) {
  auto& match = MatchOf(initializer);
  SeededRandom random(initializer.RandomSeed);
  const int seats = match.numberOfPlayers;
  if (seats <= 0) throw ArgumentError("the match has no seats");
  // -1 means that no hand has started yet, so the seed picks the seat. Later hands move on by one
  // and wrap: with 4 seats, 3 is followed by (3 + 1) % 4 = 0.
  const bool isFirstHand = match.startingPlayerId == -1;
  auto state =
      NewHand(match, isFirstHand ? random.Next(seats) : (match.startingPlayerId + 1) % seats);
  // The shuffle draws from the same generator after the seat, so on a first hand swapping the two
  // would change the deck that a seed gives.
  ListExtension::Shuffle(state.Deck().Cards, random);
  return LoadGame(state, initializer.MatchState);
}

Ref<Game> Game::CreateSpecificGame(const GameInitializer& initializer, int startingPlayer,
                                   std::span<const int> deck) {
  if (deck.size() != Card::NumberOfCards) throw ArgumentError("deck must have 40 cards");
  if (!std::ranges::is_permutation(deck, Card::AllCardsId)) {
    throw ArgumentError("deck must have each card once");
  }
  auto state = NewHand(MatchOf(initializer), startingPlayer);
  state.Deck().Cards.Clear();
  state.Deck().Cards.AddRange(deck);
  return LoadGame(state, initializer.MatchState);
}

void Game::RefuseForeignGame() { throw ArgumentError("game is not a valid instance"); }

// The new MatchState carries only the mode, seats and points, so its startingPlayerId is -1 again,
// whatever this match holds.
Ref<Game> Game::Clone() const {
  return LoadGame(GameState.Fork(),
                  MakeRef<rules::MatchState>(MatchState->GameMode, MatchState->numberOfPlayers,
                                             MatchState->Points));
}

ActionValidity Game::Validate(const GameAction& action) {
  return action.Accept(actionValidator, *this);
}

void Game::Process(const GameAction& action) {
  if (processing) throw InvalidOperationError("Cannot call Process() recursively");
  const Ref<Game> alive(this);  // a listener may drop the last reference
  processing = true;
  // Clears the flag on every way out, so a refused action or a throwing listener does not block
  // later calls.
  const ScopeGuard done([this] { processing = false; });

  if (const ActionValidity validity = Validate(action); validity != ActionValidity::Ok) {
    throw InvalidOperationError(
        Format("Expecting a valid action, received {0} ({1})", validity, action));
  }
  ExecutedAction executed{.undoable = action.Undoable()};
  action.Accept(actionExecutor, *this)([this, &executed](IGameStateChange&& change) {
    // Copied before Announce moves the change away, because Undo needs it.
    if (executed.undoable) executed.changes.push_back(change);
    change.Accept(ApplyExecutor::GetApplyExecutor(), *this);
    Announce(std::move(change), false);
  });
  history.push_back(std::move(executed));
}

void Game::ProcessListed(const GameAction& action) {
  if (processing) throw InvalidOperationError("Cannot call Process() recursively");
  const Ref<Game> alive(this);
  processing = true;
  const ScopeGuard done([this] { processing = false; });
  action.Accept(actionExecutor, *this)([this](IGameStateChange&& change) {
    change.Accept(ApplyExecutor::GetApplyExecutor(), *this);
    Announce(std::move(change), false);
  });
  // An empty entry that is not undoable, so that CanUndo answers for this move and Undo does not
  // revert an older one.
  history.push_back({});
}

bool Game::CanUndo() const {
  if (history.empty()) throw InvalidOperationError("No action has been processed");
  return history.back().undoable;
}

void Game::Undo() {
  if (!CanUndo()) return;
  ExecutedAction executed = std::move(history.back());
  history.pop_back();
  // Last change first, since each was made on the state that the ones before it left.
  for (IGameStateChange& change : executed.changes | std::views::reverse) {
    change.Accept(UndoExecutor::GetUndoExecutor(), GameState);
    Announce(std::move(change), true);
  }
}

void Game::Announce(IGameStateChange&& change, bool isUndo) {
  GameHistory.UpdateHistory(change);
  if (GameStateChange.HasSubscribers()) GameStateChange.Raise(*this, {std::move(change), isUndo});
}

bool Game::IsCardVisible(int cardId, int playerId) const {
  // A player's id is also the id of that player's hand zone. The deck, the captured piles and the
  // other hands stay hidden.
  const int zone = GetCardZoneId(cardId);
  return zone == GameZone::Table || zone == GameZone::Treske0 || zone == GameZone::Treske1 ||
         GameState.ZoneById(playerId).Cards.Contains(cardId);
}

std::string Game::ToString() const {
  return Format("[Game: GameState={0}, MatchState={1}]", GameState, MatchState);
}

}  // namespace tresk::rules
