#include "backend/client/korvex_client.h"
#include "backend/socket/korvex_socket.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "multiplayer/compat/fakes.h"
#include "multiplayer/compat/generators.h"
#include "multiplayer/compat/korvex_multiplayer_async.h"
#include "multiplayer/install.h"
#include "multiplayer/matchmaker/match_maker_service.h"
#include "multiplayer/realtime/korvex_multiplayer_service.h"
#include "multiplayer/realtime/op_code.h"
#include "platform/base/archive.h"
#include "support/game/backend_test.h"

namespace tresk::multiplayer {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// One player's online layer, over services of its own.
struct Device : RefCounted {
  Ref<backend::IKorvexClientV2> client;
  Ref<backend::IKorvexSocketV2> socket;
  Ref<IKorvexMultiplayerService> matches;
  Ref<IMatchmakerService> matchmaker;
  Ref<KorvexMultiplayerAsync> layer;
  std::string userId;
};

/// Anna plays through the game's installed services, Bruno through a second set on his own socket.
/// Both seat and seed by the server's label, as the game does.
class RandomMatches : public BackendTest {
 protected:
  void Start(int minPlayers = 2, int maxPlayers = 2) {
    StartGame({Install});
    ServiceLocator::Log()->EnableLogs("Info");
    const auto session = SignInGame("anna-device");
    anna = MakeRef<Device>();
    anna->client = Services::Get<backend::IKorvexClientV2>();
    anna->socket = Services::Get<backend::IKorvexSocketV2>();
    anna->matches = Services::Get<IKorvexMultiplayerService>();
    anna->matchmaker = Services::Get<IMatchmakerService>();
    anna->userId = session->UserId;
    Compose(*anna, minPlayers, maxPlayers);

    const auto user = SignIn("bruno-device");
    bruno = MakeRef<Device>();
    const auto client =
        MakeRef<backend::KorvexClient>(backend::KorvexClient::Config{}, user->client);
    client->UpdateSession(user->session);
    bruno->client = client;
    bruno->socket = MakeRef<backend::KorvexSocket>(client, backend::KorvexSocket::Config{});
    bruno->matches = MakeRef<KorvexMultiplayerService>(bruno->client, bruno->socket);
    const auto matchmaker = MakeRef<MatchMakerService>();
    matchmaker->SetSocket(bruno->socket, user->Id());
    bruno->matchmaker = matchmaker;
    bruno->userId = user->Id();
    Compose(*bruno, minPlayers, maxPlayers);
    Await(bruno->socket->GetSocket());
  }
  void Compose(Device& device, int minPlayers, int maxPlayers) {
    const auto query = MatchmakerQuery(device.userId).WithPlayers(minPlayers, maxPlayers);
    device.layer = MakeRef<KorvexMultiplayerAsync>(
        device.client, device.socket, device.matches, device.matchmaker, Handle<INowProvider>(),
        MakeRef<KorvexFakeArgsConverter>(query), "SearchMatchToJoin",
        MakeRef<KorvexAuthoritativeMatchSeedGenerator>(),
        MakeRef<KorvexAuthoritativeMatchPlayerGenerator>(
            MakeRef<KorvexFakeMatchPlayerGenerator>()));
  }
  void TearDown() override {
    if (bruno) bruno->socket.Cast<backend::KorvexSocket>()->Dispose();
    BackendTest::TearDown();
  }

  static List<std::string> Seats(const Ref<IGameSession>& session) {
    return session->ConnectedPlayersHandler()->MatchOrder().Select(
        [](const Ref<Player>& player) { return player->PlayerId; });
  }
  void ExpectOneMatch(const Ref<IGameSession>& mine, const Ref<IGameSession>& his) {
    EXPECT_EQ(mine->SessionId(), his->SessionId());
    EXPECT_EQ(mine->MatchSeed(), his->MatchSeed());
    EXPECT_NE(mine->MatchSeed().First(), 0);
    EXPECT_EQ(Seats(mine), Seats(his));
    EXPECT_TRUE(Seats(mine).Contains(anna->userId));
    EXPECT_TRUE(Seats(mine).Contains(bruno->userId));
    EXPECT_EQ(anna->layer->CurrentSession(), mine);
    EXPECT_EQ(bruno->layer->CurrentSession(), his);
  }

  Ref<MatchArgs> args = MakeRef<MatchArgs>(2);
  Ref<Device> anna;
  Ref<Device> bruno;
};
TRESK_OVER_BOTH_TRANSPORTS(RandomMatches);

TEST_P(RandomMatches, TwoPlayersOfOneTableShareOneSessionThroughTickets) {
  Start();
  const auto mine = anna->layer->RandomMatch(args, {}, {});
  const auto his = bruno->layer->RandomMatch(args, {}, {});
  ExpectOneMatch(Await(mine), Await(his));
  const auto log = Join("\n", Logged(LogSeverity::Info));
  EXPECT_THAT(log, HasSubstr("[Multiplayer] Humans: 2, Bots: 2"));
  EXPECT_THAT(log, Not(HasSubstr("Falling back to local player order generation")));

  const KorvexMatchmakerMatched withToken("m", "t", "s3cret", KorvexMatchmakerUser());
  anna->layer->CreateSession(args, withToken, anna->matches->CurrentMatch());
  EXPECT_TRUE(TakeError("The label seats"));
  EXPECT_FALSE(mine.Result()->Alive());
  EXPECT_THAT(Join("\n", Logged(LogSeverity::Info)), Not(HasSubstr("s3cret")));
}

TEST_P(RandomMatches, TwoPlayersOfOneTableShareOneSessionThroughTheListing) {
  Start();
  const auto mine = anna->layer->RandomMatchListingVersion(args, {}, {});
  const auto his = bruno->layer->RandomMatchListingVersion(args, {}, {});
  ExpectOneMatch(Await(mine), Await(his));
}

TEST_P(RandomMatches, FourSeatsSeatTwoPeopleAndTwoBotsThroughTheListing) {
  Start(2, 4);
  args = MakeRef<MatchArgs>(4);
  const auto mine = anna->layer->RandomMatchListingVersion(args, {}, {});
  const auto his = bruno->layer->RandomMatchListingVersion(args, {}, {});
  StepSeconds(4);
  ExpectOneMatch(Await(mine), Await(his));
  EXPECT_EQ(Seats(mine.Result()).Count([](const std::string& id) { return id == "FakeId"; }), 2);
  // Each player's properties come back from the server with the seating.
  for (const auto& player : his.Result()->ConnectedPlayersHandler()->MatchOrder()) {
    if (player->PlayerId != "FakeId") EXPECT_EQ(player->CustomData["userId"], player->PlayerId);
  }
}

TEST_P(RandomMatches, APartyLeaderCarriesItsMembersProperties) {
  Start();
  const auto mine = anna->layer->RandomMatch(args, {}, {});
  const auto his = bruno->layer->RandomMatch(args, {}, {});
  Await(mine);
  Await(his);
  const auto user = [](const std::string& id, net::TextMap strings) {
    return KorvexMatchmakerUser(KorvexMatchmakerPresence(false, "s" + id, "", id, id),
                                std::move(strings), {{"level", 1}});
  };
  const auto party =
      R"({"carla": {"stringProperties": {"team": "A"}, "numericProperties": {"level": 9}}})";
  const KorvexMatchmakerMatched matched("m", "", "", user("anna", {{"partyMembersData", party}}),
                                        {user("carla", {}), user("dino", {})});
  const auto session = anna->layer->CreateSession(args, matched, anna->matches->CurrentMatch());
  EXPECT_TRUE(TakeError("The label seats"));
  const auto data = session->ConnectedPlayersHandler()->MatchOrder().Select(
      [](const Ref<Player>& player) { return player->CustomData.ToString(); });
  EXPECT_THAT(data, ElementsAre(R"({"team":"A","level":9.0})", R"({"level":1.0})",
                                HasSubstr("partyMembersData"), R"({})"));
}

TEST_P(RandomMatches, ALonePlayerFindsNobodyOrPlaysBots) {
  Start();
  const auto search = anna->layer->RandomMatch(args, {}, {});
  StepSeconds(6);
  EXPECT_THROW(Await(search), MatchNotFoundException);

  Compose(*anna, 1, 2);
  const auto alone = Await(anna->layer->RandomMatch(args, {}, {}));
  EXPECT_THAT(Seats(alone), ElementsAre(anna->userId, "FakeId", "FakeId", "FakeId"));
  EXPECT_TRUE(alone->Alive());
}

TEST_P(RandomMatches, ACancelledSearchRemovesItsTicket) {
  Start();
  PromiseCancellationToken::Source cancel;
  const auto search = anna->layer->RandomMatch(args, cancel.Token(), {});
  StepSeconds(0.5);
  cancel.Cancel();
  StepSeconds(0.5);
  EXPECT_TRUE(search.IsCancelled());
  EXPECT_TRUE(TakeError("[MULTIPLAYER] Unknown error during matchmaking"));
  const auto his = bruno->layer->RandomMatch(args, {}, {});
  StepSeconds(6);
  EXPECT_THROW(Await(his), MatchNotFoundException);
}

TEST_P(RandomMatches, AListedMatchWaitsOnlyForItsOwnVerdictAndOnlySoLong) {
  server.Stop();
  server.WriteConfig("multiplayer_server.json",
                     R"({"type": "multiplayerServer", "content": {"fullTableWait": 600}})");
  server.Start();
  Start();
  const auto search = anna->layer->RandomMatchListingVersion(args, {}, {});
  StepSeconds(1);
  // A verdict on some other match is not this one's.
  net::MatchState other{.MatchId = "elsewhere", .OpCode = OPCODE_MATCHMAKING_FAILED};
  anna->socket->ReceivedMatchState.Raise(other);
  StepSeconds(1);
  EXPECT_FALSE(search.IsCompleted());
  StepSeconds(6);
  EXPECT_THROW(Await(search), MatchNotFoundException);
  EXPECT_FALSE(anna->matches->CurrentMatch());
}

TEST_P(RandomMatches, LeavingAlwaysEndsTheSession) {
  Start();
  const auto mine = anna->layer->RandomMatch(args, {}, {});
  const auto his = bruno->layer->RandomMatch(args, {}, {});
  const auto session = Await(mine);
  EXPECT_FALSE(Await(anna->layer->Leave(Await(his))));

  auto& faults = net::Network::Get().faults;
  faults.Add({.target = "SendMatchState"});
  Services::Get<backend::IKorvexSocketV2>()->NakamaSocket()->Close();
  faults.Add({.target = "Connect"});
  const auto left = anna->layer->Leave(session);
  StepSeconds(10);
  EXPECT_TRUE(Await(left));
  EXPECT_FALSE(session->Alive());
  EXPECT_FALSE(anna->layer->CurrentSession());
  EXPECT_FALSE(Await(anna->layer->Leave(session)));
  EXPECT_THROW(Await(anna->layer->Leave({})), InvalidOperationError);
  faults.Clear();
  while (TakeError("")) {
  }
}

}  // namespace
}  // namespace tresk::multiplayer
