#pragma once

#include <mutex>

#include "bots/bot.h"
#include "platform/base/random.h"

namespace tresk::bots {

enum class BotLevel { Easy, Medium, Hard };

/// The rule-based bot of single-player matches. It tries its goals in an order that depends on its
/// level and on what its team already holds. Below `Hard` it forgets some of the captured cards.
class OldTreskBot final : public InstantBot {
 public:
  explicit OldTreskBot(BotLevel l);

  Optional<rules::PlayCard> CalculateMove(int player, rules::Game& game) override;

  const BotLevel level;

 private:
  std::mutex calculating_;
  Random random;
};

}  // namespace tresk::bots
