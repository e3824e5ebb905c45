/*
 * Takes two players through random matchmaking on a test server, once by tickets and once by
 * listed matches, then through the ways in which a search or a session ends early. Searches are
 * started without being awaited, because neither player can find a match before the other searches
 * too. The failing cases step past a time limit, cancel through a token or add network faults.
 * Those faults are shared by both devices and last until cleared.
 */
#include "backend/socket/i_korvex_socket_v2.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "multiplayer/realtime/op_code.h"
#include "online_devices.h"
#include "platform/base/archive.h"

namespace tresk::multiplayer {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// Anna and Bruno search the same table, each on a socket of their own.
class RandomMatches : public OnlineDevices {
 protected:
  // Anna has to come first, because StartFirst starts the game whose services she plays through.
  // Info lines are switched on because several tests read them.
  void Start(int minPlayers = 2, int maxPlayers = 2) {
    anna = StartFirst("anna-device", minPlayers, maxPlayers);
    ServiceLocator::Log()->EnableLogs("Info");
    bruno = Add("bruno-device", minPlayers, maxPlayers);
  }
  // Hides the base version of the same name and adds that each device sits at its session and
  // holds it as the current one.
  void ExpectOneMatch(const Ref<IGameSession>& mine, const Ref<IGameSession>& his) {
    OnlineDevices::ExpectOneMatch(mine, his);
    ExpectSeated(*anna, mine);
    ExpectSeated(*bruno, his);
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
  // The seating has four places even though the arguments say two, so two bots join. That no
  // fallback was logged shows that the order came from the match's label.
  EXPECT_THAT(log, HasSubstr("[Multiplayer] Humans: 2, Bots: 2"));
  EXPECT_THAT(log, Not(HasSubstr("Falling back to local player order generation")));

  // This made-up result names neither of the players whom the label seats, which gives the error
  // below. Creating the session also ends the previous one, and the token must not turn up in the
  // log.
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
  // Nobody comes for the two open seats, so time has to pass before the match starts with bots in
  // them.
  StepSeconds(4);
  ExpectOneMatch(Await(mine), Await(his));
  // Bots share the one id "FakeId", so they can be counted but not told apart.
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
  // The leader's own properties hold those of the members as JSON, keyed by user id. Carla is
  // listed, so team A and level 9 replace the level 1 that came with her. Dino is not listed and
  // keeps his own.
  const auto party =
      R"({"carla": {"stringProperties": {"team": "A"}, "numericProperties": {"level": 9}}})";
  const KorvexMatchmakerMatched matched("m", "", "", user("anna", {{"partyMembersData", party}}),
                                        {user("carla", {}), user("dino", {})});
  const auto session = anna->layer->CreateSession(args, matched, anna->matches->CurrentMatch());
  EXPECT_TRUE(TakeError("The label seats"));
  const auto data = session->ConnectedPlayersHandler()->MatchOrder().Select(
      [](const Ref<Player>& player) { return player->CustomData.ToString(); });
  // The order is Carla, Dino, then Anna, who as the player comes after the others, and last a bot
  // without data. In each, the string properties stand before the numeric ones.
  EXPECT_THAT(data, ElementsAre(R"({"team":"A","level":9.0})", R"({"level":1.0})",
                                HasSubstr("partyMembersData"), R"({})"));
}

TEST_P(RandomMatches, ALonePlayerFindsNobodyOrPlaysBots) {
  Start();
  const auto search = anna->layer->RandomMatch(args, {}, {});
  // Six seconds are longer than a search lasts when no opponent turns up.
  StepSeconds(6);
  EXPECT_THROW(Await(search), MatchNotFoundException);

  // A new layer with a minimum of one player lets the same device play alone; three bots fill the
  // table.
  Compose(*anna, 1, 2);
  const auto alone = Await(anna->layer->RandomMatch(args, {}, {}));
  EXPECT_THAT(Seats(alone), ElementsAre(anna->userId, "FakeId", "FakeId", "FakeId"));
  EXPECT_TRUE(alone->Alive());
}

TEST_P(RandomMatches, ACancelledSearchRemovesItsTicket) {
  Start();
  PromiseCancellationToken::Source cancel;
  const auto search = anna->layer->RandomMatch(args, cancel.Token(), {});
  // Half a second lets the ticket reach the server, so that there is one to remove when the cancel
  // comes.
  StepSeconds(0.5);
  cancel.Cancel();
  StepSeconds(0.5);
  EXPECT_TRUE(search.IsCancelled());
  EXPECT_FALSE(TakeError("[MULTIPLAYER] Unknown error during matchmaking"))
      << "a cancel is no error";
  EXPECT_THAT(Join("\n", Logged(LogSeverity::Info)), HasSubstr("Matchmaking called off"));
  // Bruno would be matched with Anna's ticket if it were still there. That he finds nobody proves
  // its removal.
  const auto his = bruno->layer->RandomMatch(args, {}, {});
  StepSeconds(6);
  EXPECT_THROW(Await(his), MatchNotFoundException);
}

// The others were matched with Anna, who has gone: she must not stay at their table.
TEST_P(RandomMatches, ASearchCancelledWhileItJoinsLeavesTheMatchItFound) {
  Start();
  auto& faults = net::Network::Get().faults;
  // Stalling the join holds Anna between being matched and being seated, the only stretch in which
  // the cancel can hit this case. Clearing the fault then lets the join through, after which she
  // has to leave again.
  faults.Add({.target = "JoinMatch", .kind = net::FaultKind::Stall});
  PromiseCancellationToken::Source cancel;
  const auto mine = anna->layer->RandomMatch(args, cancel.Token(), {});
  const auto his = bruno->layer->RandomMatch(args, {}, {});
  StepSeconds(1);
  cancel.Cancel();
  faults.Clear("JoinMatch");
  StepSeconds(1);

  EXPECT_TRUE(mine.IsCancelled());
  EXPECT_FALSE(anna->layer->CurrentSession());
  EXPECT_FALSE(anna->matches->CurrentMatch());
  Await(his);
  // Bruno's view shows that the server was told too; Anna's own state alone could not.
  EXPECT_FALSE(bruno->matches->IsPresent(anna->userId));
}

TEST_P(RandomMatches, AListedMatchWaitsOnlyForItsOwnVerdictAndOnlySoLong) {
  // The server is told to wait far longer than the test runs, so that only the client's own limit
  // can end the search.
  server.Stop();
  server.WriteConfig("multiplayer_server.json",
                     R"({"type": "multiplayerServer", "content": {"fullTableWait": 600}})");
  server.Start();
  Start();
  const auto search = anna->layer->RandomMatchListingVersion(args, {}, {});
  StepSeconds(1);
  // A verdict on some other match is not this one's.
  net::MatchState other{.MatchId = "elsewhere", .OpCode = OPCODE_MATCHMAKING_FAILED};
  // Raised straight on Anna's socket, as if it had come from the server. The search goes on after
  // it and ends only with the time stepped below.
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
  // Bruno's session is not the one that Anna's layer holds, so nothing is left and the answer is
  // false.
  EXPECT_FALSE(Await(anna->layer->Leave(Await(his))));

  auto& faults = net::Network::Get().faults;
  // Sending fails first, then the socket closes, then connecting fails. No time is stepped until
  // all three are in place, so the layer cannot reconnect and has to end the session without the
  // server.
  faults.Add({.target = "SendMatchState"});
  Services::Get<backend::IKorvexSocketV2>()->NakamaSocket()->Close();
  faults.Add({.target = "Connect"});
  const auto left = anna->layer->Leave(session);
  StepSeconds(10);
  EXPECT_TRUE(Await(left));
  EXPECT_FALSE(session->Alive());
  EXPECT_FALSE(anna->layer->CurrentSession());
  // The session is already over, so leaving it again does nothing and gives false, while an empty
  // session is an error.
  EXPECT_FALSE(Await(anna->layer->Leave(session)));
  EXPECT_THROW(Await(anna->layer->Leave({})), InvalidOperationError);
  faults.Clear();
  while (TakeError("")) {
  }
}

}  // namespace
}  // namespace tresk::multiplayer
