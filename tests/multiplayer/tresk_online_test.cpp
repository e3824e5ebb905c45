/*
 * These tests run the game's online play from its real installers and check three parts: the types
 * and settings that the container resolves, the matchmaking search made from a table's arguments,
 * and the seating of a matched game. The fixture signs a player in and starts the app, and the
 * cases read the persistent scene's container. The converter and the player generator are built
 * directly in their cases, so their output can be compared with exact values.
 */
#include "match/join/match_args.h"
#include "match/join/tresk_bot_factory.h"
#include "match/match_flow.h"
#include "multiplayer/compat/fakes.h"
#include "multiplayer/compat/generators.h"
#include "multiplayer/compat/korvex_multiplayer_async.h"
#include "multiplayer/install.h"
#include "multiplayer/realtime/korvex_match.h"
#include "multiplayer/tresk/tresk_korvex_args_converter.h"
#include "multiplayer/tresk/tresk_korvex_match_player_generator.h"
#include "multiplayer/tresk/tresk_korvex_multiplayer.h"
#include "multiplayer/tresk/tresk_korvex_multiplayer_config.h"
#include "navigation/install.h"
#include "platform/engine/scene/scenes.h"
#include "support/game/signed_in_test.h"
#include "ui/install.h"

namespace tresk::multiplayer {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The fake lifecycle manager is bound lazily, so it is made when something first resolves it and
// not while the app is being built.
void InstallQuietLifecycle(AppBuilder& app) {
  app.AddBindings([](Container& container) {
    container.BindLazy<app::IAppLifecycleManager>(
        [](Container&) { return MakeRef<FakeAppLifecycleManager>(); });
  });
}

// The display name is the id with a surname added, so Human("anna") is seated as "anna Rossi"; the
// seating test recognises people by it.
net::MatchmakerUser Human(const std::string& id) {
  return KorvexMatchmakerUser(KorvexMatchmakerPresence(false, "s" + id, "", id, id),
                              {{"displayName", id + " Rossi"}}, {});
}

/// The game's own online play, as the game installs it.
class TreskOnline : public SignedInTest {
 protected:
  void Start() {
    StartSignedIn({navigation::Install, ui::Install, match::InstallMatchFlow, InstallQuietLifecycle,
                   Install});
  }
  static Container& Run() { return Scenes::Persistent()->GetContainer(); }
  // The one count fills both number arguments, yet a table of four converts to a search for 2 to 4
  // players. An empty adversary gives an open search, and a named one gives a challenge.
  static Ref<match::KorvexMatchArgs> Table(std::string group, int players,
                                           std::string adversary = {}) {
    return MakeRef<match::KorvexMatchArgs>(std::move(group), players, players, "club-7", "",
                                           std::move(adversary));
  }
};
TRESK_OVER_BOTH_TRANSPORTS(TreskOnline);

TEST_P(TreskOnline, TheGameSearchesWithItsOwnRulesAndSeatsByTheServersWord) {
  Start();
  const auto online = Run().Resolve<IMultiplayer>();
  // A cast to the wrong type gives null, and the assertion then ends the test before the layer
  // below it is used.
  ASSERT_TRUE(dynamic_cast<TreskKorvexMultiplayer*>(online.Get()));
  const auto layer = AsyncOf(online).Cast<KorvexMultiplayerAsync>();
  EXPECT_TRUE(layer->KorvexSeedGenerator().Is<KorvexAuthoritativeMatchSeedGenerator>());
  EXPECT_TRUE(layer->MatchPlayerGenerator().Is<KorvexAuthoritativeMatchPlayerGenerator>());
  EXPECT_TRUE(layer->MatchArgsConverter().Is<TreskKorvexArgsConverter>());
  EXPECT_TRUE(layer->KorvexMultiplayerConfig().Is<TreskKorvexMultiplayerConfig>());
  EXPECT_EQ(online->MyId(), Me()->UserId);
  EXPECT_EQ(online->ConnectionStatus(), Run().Resolve<IConnectionStatusManager>().Lock());
  EXPECT_THROW(online->Rejoin(""), NotImplementedError);

  // The remote game timeouts give a lone player's search five seconds.
  const auto retry = layer->KorvexMultiplayerConfig()->MatchMakingRetry();
  EXPECT_EQ(retry.MaxAttempts, 1);
  EXPECT_EQ(retry.Delay, TimeSpan::FromSeconds(5));
  EXPECT_EQ(layer->KorvexMultiplayerConfig()->ChallengeTimeout(), TimeSpan::FromSeconds(20));
}

TEST_P(TreskOnline, ATablesSearchMeetsItsOwnTableAndWhomItWants) {
  Start();
  TreskKorvexArgsConverter converter;
  const auto [code, query] = converter.Convert(Table("Table_0_S4", 4));
  EXPECT_EQ(code, "Table_0_S4");
  const auto arguments = query.GetFinalArguments();
  EXPECT_EQ(arguments.minPlayers, 2);
  EXPECT_EQ(arguments.maxPlayers, 4);
  EXPECT_EQ(arguments.stringParameters.GetOr("clubId"), "club-7");
  EXPECT_EQ(arguments.stringParameters.GetOr("userId"), Me()->UserId);
  // The fallback of -1 differs from the expected 0, so a missing game mode cannot pass for an open
  // search.
  EXPECT_EQ(arguments.numericParameters.GetOr("gameMode", -1), 0);

  const auto challenge =
      converter.Convert(Table("Table_0_2", 2, "bruno")).second.GetFinalArguments();
  EXPECT_EQ(challenge.numericParameters.GetOr("gameMode"), 1);
  // The opponent's id goes into the query, while the userId property stays the searching player's
  // own.
  EXPECT_THAT(challenge.query, HasSubstr("+properties.userId:bruno"));
  EXPECT_EQ(challenge.stringParameters.GetOr("userId"), Me()->UserId);

  // Plain match arguments carry no matchmaking group, and the converter refuses them with an
  // exception.
  EXPECT_THROW(converter.Convert(MakeRef<MatchArgs>(2)), MatchmakingException);
  EXPECT_EQ(converter.Revert("Table_0_2")->NumberOfPlayers, 2);
  // The player count comes back from the group name with or without the S: both "Table_0_S4" and
  // "Table_0_4" give 4.
  EXPECT_EQ(converter.Revert("Table_0_S4")->NumberOfPlayers, 4);
  EXPECT_EQ(converter.Revert("Table_0_4")->NumberOfPlayers, 4);
  EXPECT_EQ(converter.Revert("Table_0_2").As<match::KorvexMatchArgs>()->MatchmakingGroup,
            "Table_0_2");
}

TEST_P(TreskOnline, EveryDeviceSeatsTheSameBotsForOneMatch) {
  Start();
  // Each call builds its own factory and generator, as a separate device would, so equal seats
  // cannot come from state kept in either object.
  const auto seats = [](const std::string& matchId) {
    const auto bots = MakeRef<match::TreskBotFactory>();
    TreskKorvexMatchPlayerGenerator device(bots);
    const KorvexMatchmakerMatched matched(matchId, "", "", Human("anna"), {Human("bruno")});
    const KorvexMatch match(net::Match{.Id = matchId});
    // Four seats are asked for but the order names three: bruno takes seat 0, anna seat 2, and
    // bots fill the empty seat 1 and the unlisted seat 3.
    return device
        .GetPlayers(MakeRef<MatchArgs>(4), matched, match,
                    MatchOrder{Human("bruno"), {}, Human("anna")})
        .Select([](const Ref<Player>& player) { return player->Name; });
  };
  const auto once = seats("match-1");
  EXPECT_EQ(once.Count(), 4);
  EXPECT_EQ(once[0], "bruno Rossi");
  EXPECT_EQ(once[2], "anna Rossi");
  EXPECT_NE(once[1], once[3]);
  EXPECT_EQ(seats("match-1"), once);
  // The people and their seats are the same for both matches, so the difference must come from the
  // bots.
  EXPECT_NE(seats("match-2"), once);
}

}  // namespace
}  // namespace tresk::multiplayer
