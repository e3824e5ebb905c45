/*
 * Connects the tree searches to the rules engine: a search lists a state's moves, plays one with
 * `DoMove` and reads the result at the end. Playing changes the held game in place, so a search
 * works on clones and keeps its starting state intact.
 */
#include "bots/search/bot_state.h"

#include "bots/legal_moves.h"
#include "rules/cards/list_extension.h"

namespace tresk::bots {

using namespace rules;

GameBotState::GameBotState(Ref<Game> game) : game(std::move(game)) {
  if (!this->game) throw ArgumentNullError("game");
}

void GameBotState::DoMove(const IBotMove& move) {
  game->Process(PlayCard{move.PlayerId, move.PlayedCard, move.Takens});
}

Moves GameBotState::AllLegalMoves() {
  constexpr size_t kUsualMost = 14;
  const int player = PlayerToMove();
  Moves moves;
  moves.reserve(kUsualMost);
  ForEachLegalMove(game->GameState, [&](int card, const CardList& takens) {
    moves.push_back({{card, takens, player}});
  });
  return moves;
}

Ref<Game> GameBotState::RedealtGame() const {
  Ref<Game> copy = game->Clone();
  GameState& state = copy->GameState;
  auto others = state.Players() | std::views::filter([mover = PlayerToMove()](const Player& seat) {
                  return seat.Id != mover;
                });

  CardList pool;
  for (const Player& seat : others) pool.AddRange(state.ZoneById(seat.Id).Cards);
  ListExtension::Shuffle(pool);
  // The cards are overwritten in place, so every seat keeps its hand size and `next` stays within
  // the pool: other hands of 3, 3 and 2 give a pool of 8, dealt out again as 3, 3 and 2.
  auto next = pool.begin();
  for (const Player& seat : others) {
    for (auto& card : state.ZoneById(seat.Id).Cards) card = *next++;
  }
  ListExtension::Shuffle(state.Deck().Cards);
  return copy;
}

std::unique_ptr<IBotState> TreskBotState::Clone() const {
  return std::make_unique<TreskBotState>(game->Clone());
}

std::unique_ptr<IBotState> TreskBotState::CloneAndRandomize() const {
  return std::make_unique<TreskBotState>(RedealtGame());
}

int TreskBotState::ScoreDifference(int player) const {
  const auto sums = game->MatchState->TotalScoreSums();
  return sums.at(TeamOf(player)) - sums.at(TeamOf(player + 1));
}

}  // namespace tresk::bots
