#pragma once

#include "bots/bot.h"

namespace tresk::bots {

/// Plays the first card of its hand, with its first capture. The tutorial tables' opponent.
class PlayFirstBot final : public InstantBot {
 public:
  Optional<rules::PlayCard> CalculateMove(int player, rules::Game& game) override;
};

/// Plays any card of its hand, with its first capture.
class RandomCardBot final : public InstantBot {
 public:
  Optional<rules::PlayCard> CalculateMove(int player, rules::Game& game) override;
};

/// Like `PlayFirstBot`, but an empty hand is an error.
class TutorialBot final : public InstantBot {
 public:
  Optional<rules::PlayCard> CalculateMove(int player, rules::Game& game) override;
};

/// The scripted opponent of a prepared deal. The script plays once per run: all instances share its
/// position, and once past its end they play their first card.
class FakeMatchBot final : public InstantBot {
 public:
  FakeMatchBot();
  Optional<rules::PlayCard> CalculateMove(int player, rules::Game& game) override;

 private:
  struct Script;
  Script& script_;
};

}  // namespace tresk::bots
