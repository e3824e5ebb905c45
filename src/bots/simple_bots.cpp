/*
 * Four bots pick a card by a fixed, random or scripted rule and let `FirstCaptureMove` choose what
 * it takes, apart from the script's opening move.
 */
#include "bots/simple_bots.h"

#include <mutex>

#include "bots/legal_moves.h"
#include "platform/base/random.h"
#include "platform/base/static.h"
#include "rules/game.h"

namespace tresk::bots {

using namespace rules;

Optional<PlayCard> PlayFirstBot::CalculateMove(int player, Game& game) {
  const CardList& hand = game.GameState.ZoneById(player).Cards;
  if (hand.IsEmpty()) return {};
  return FirstCaptureMove(game.GameState, player, hand.First());
}

Optional<PlayCard> RandomCardBot::CalculateMove(int player, Game& game) {
  const CardList& hand = game.GameState.ZoneById(player).Cards;
  if (hand.IsEmpty()) return {};
  return FirstCaptureMove(game.GameState, player, hand[Random::Shared().Next(hand.Count())]);
}

Optional<PlayCard> TutorialBot::CalculateMove(int player, Game& game) {
  return FirstCaptureMove(game.GameState, player, game.GameState.ZoneById(player).Cards.First());
}

struct FakeMatchBot::Script {
  /// The step to play now. The second is skipped when the player is down to two cards.
  int Advance(const GameState& state) {
    // The script is a singleton, so bots in different games may get here at once; testing and
    // raising the counter must be one step.
    const std::scoped_lock lock(mutex);
    // With two cards left at step 1 the counter goes to 2, which is returned, and the next call
    // gets 3.
    if (turnCounter == 1 && state.Player0().Cards.Count() == 2) turnCounter = 2;
    return turnCounter++;
  }

  std::mutex mutex;
  int turnCounter = 0;
};

FakeMatchBot::FakeMatchBot() : script_(Singleton<Script>()) {}

Optional<PlayCard> FakeMatchBot::CalculateMove(int player, Game& game) {
  static constexpr std::array kLaterCards{kGoldSeven, 4, 24};
  const size_t step = script_.Advance(game.GameState);
  if (step == 0) return PlayCard{player, 18, {0, 12, 14}};

  const CardList& hand = game.GameState.ZoneById(player).Cards;
  if (hand.IsEmpty()) return {};
  // Steps 1 to 3 read entries 0 to 2; from step 4 on the first card is played.
  const int card = step <= kLaterCards.size() ? kLaterCards[step - 1] : hand.First();
  return FirstCaptureMove(game.GameState, player, card);
}

}  // namespace tresk::bots
