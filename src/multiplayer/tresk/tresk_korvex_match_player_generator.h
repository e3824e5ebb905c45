#pragma once

#include "multiplayer/compat/strategies.h"

namespace tresk::match {
class ITreskBotFactory;
}

namespace tresk::multiplayer {

/// The game's seats: the matched players under their "displayName", and the factory's bots in the
/// other seats. The bots are drawn from the match id alone, so every device seats the same ones.
class TreskKorvexMatchPlayerGenerator final : public RefCounted, public IMatchPlayerGenerator {
 public:
  explicit TreskKorvexMatchPlayerGenerator(Handle<match::ITreskBotFactory> botFactory);

  List<Ref<Player>> GetPlayers(const Ref<MatchArgs>& args, const net::MatchmakerMatched& matched,
                               const KorvexMatch& match,
                               const Optional<MatchOrder>& matchOrder) override;

 private:
  Handle<match::ITreskBotFactory> botFactory_;
};

}  // namespace tresk::multiplayer
