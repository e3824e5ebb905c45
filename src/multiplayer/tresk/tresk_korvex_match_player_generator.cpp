/*
 * Builds the player list seat by seat: a given order or the matched users come first, then bots
 * fill up to the table's size. One random sequence and one list of names run through all seats, so
 * the order of the steps shapes the result.
 */
#include "multiplayer/tresk/tresk_korvex_match_player_generator.h"

#include <utility>

#include "match/join/tresk_bot_factory.h"
#include "multiplayer/compat/generators.h"
#include "multiplayer/compat/korvex_records.h"
#include "multiplayer/realtime/korvex_match.h"
#include "platform/base/random.h"

namespace tresk::multiplayer {

TreskKorvexMatchPlayerGenerator::TreskKorvexMatchPlayerGenerator(
    Handle<match::ITreskBotFactory> botFactory)
    : botFactory_(std::move(botFactory)) {}

List<Ref<Player>> TreskKorvexMatchPlayerGenerator::GetPlayers(
    const Ref<MatchArgs>& args, const net::MatchmakerMatched& matched, const KorvexMatch& match,
    const Optional<MatchOrder>& matchOrder) {
  // Without a given order, each user is wrapped as a filled seat, so one loop serves both cases.
  // An empty entry is a bot's seat.
  const auto order = matchOrder ? *matchOrder : matched.Users.Select([](const auto& user) {
    return Optional<net::MatchmakerUser>(user);
  });
  Random random(static_cast<std::uint32_t>(KorvexDefaultSeedGenerator::Hash(match.Id())));
  List<std::string> names;
  List<Ref<Player>> players;
  const auto addBot = [&] {
    // Each bot uses up one draw, and the names passed are those seated so far; another draw in
    // between would change the later bots.
    const auto bot = botFactory_->CreateBot({.seed = random.NextBits(), .takenNames = names});
    names.Add(bot.Name);
    players.Add(MakeRef<KorvexBot>(bot.PlayerId, bot.Name));
  };
  for (const auto& user : order) {
    if (!user) {
      addBot();
      continue;
    }
    const auto name = user->StringProperties.GetOr("displayName");
    names.Add(name);
    players.Add(MakeRef<KorvexPlayer>(user->Presence.UserId, name, 0, user->NumericProperties,
                                      user->StringProperties));
  }
  while (players.Count() < args->NumberOfPlayers) addBot();
  return players;
}

}  // namespace tresk::multiplayer
