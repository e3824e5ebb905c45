/*
 * Plays matchmaking and realtime matches against a running test server, over both transports.
 * Start signs in both players and subscribes the lists that the tests read, Meet brings the two
 * from ticket to joined match, and LoseMove and CutAndComeBack produce a lost message and a
 * dropped connection. Answers come in only as time is stepped, so Settle has to run between an
 * action and the checks on its effects.
 */
#include "backend/socket/i_korvex_socket_v2.h"
#include "multiplayer/install.h"
#include "multiplayer/matchmaker/i_matchmaker_service.h"
#include "multiplayer/realtime/i_korvex_multiplayer_service.h"
#include "support/game/backend_test.h"

namespace tresk::multiplayer {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kMove = 8;

/// The game's services on one side, and Bruno's bare socket on the other.
class OnlineServices : public BackendTest {
 protected:
  // The order matters: the services exist only after StartGame, and Bruno's socket only after his
  // sign-in. The subscriptions come last, but before a test can search or send.
  void Start() {
    StartGame({Install});
    SignInGame();
    bruno = SignIn("bruno-device");
    bruno->socket->ReceivedMatchmakerMatched.Subscribe(
        this, [this](const net::MatchmakerMatched& matched) { brunoMatched = matched; });
    Matches()->Reconnected.Subscribe(this, [this](bool status) { reconnections.Add(status); });
    Matches()->ReceivedMatchState.Subscribe(this, [this](const KorvexMatchState& message) {
      // Index 1 is where SendMove writes the id, so moves lists the ids in the order of their
      // arrival. Messages with other op codes are left out.
      if (message.OpCode == kMove) moves.Add(*message.State.GetInt(1));
    });
  }

  static Ref<IMatchmakerService> Matchmaker() { return Services::Get<IMatchmakerService>(); }
  static Ref<IKorvexMultiplayerService> Matches() {
    return Services::Get<IKorvexMultiplayerService>();
  }

  static Task<net::MatchmakerMatched> Search(double seconds = 60) {
    return Matchmaker()->AddMatchmakerAsync("T2", TimeSpan::FromSeconds(seconds),
                                            MatchmakerQuery().WithPlayers(1, 2));
  }
  void BrunoSearches() {
    // Forgets the match of an earlier search, so that a second Meet cannot join Bruno to the first
    // one again.
    brunoMatched = {};
    // Bruno asks for exactly two players, so brunoMatched is filled only when another ticket meets
    // his.
    Await(bruno->socket->AddMatchmakerAsync("*", 2, 2, {{"matchCode", "T2"}}));
  }
  // The game's side joins first. Bruno can follow only once his own matched message is in, because
  // brunoMatched is dereferenced; the Settle in between gives it time to arrive. The match
  // returned is the game's view of it.
  Ref<KorvexMatch> Meet() {
    const auto search = Search();
    BrunoSearches();
    const auto match = Await(Matches()->JoinMatchAsync(Await(search)));
    Settle();
    Await(bruno->socket->JoinMatchAsync(*brunoMatched));
    Settle();
    return match;
  }
  static Task<> SendMove(int id) {
    // The server sends a move back to its sender as well, which is how moves fills up although
    // Bruno sends nothing.
    return Matches()->SendMatchStateAsync(kMove, KorvexData().SetInt(1, id).SetString(3, "AA=="),
                                          {}, /*reliable=*/true);
  }
  /// Waits until the server's answers to all that was sent have arrived.
  void Settle() {
    // Removing a ticket that does not exist changes nothing, but its answer shows that the server
    // has got that far on each socket. Three rounds leave time for messages that the first answers
    // set off. They step at least 0.6 seconds, which counts against a running search's timeout.
    for (int round = 0; round < 3; ++round) {
      StepSeconds(0.2);
      Await(Client()->Socket()->RemoveMatchmakerAsync("none"));
      Await(bruno->socket->RemoveMatchmakerAsync("none"));
    }
  }
  void LoseMove(int id) {
    auto& faults = net::Network::Get().faults;
    // Only sending fails and the connection stays up, so the move remains unanswered without a
    // rejoin. The fault is cleared before returning, or later moves would be lost too.
    faults.Add({.target = "SendMatchState"});
    EXPECT_ANY_THROW(Await(SendMove(id)));
    faults.Clear();
    // Takes the logged errors one by one, whatever their text, until none is left.
    while (TakeError("")) {
    }
  }
  /// The socket goes down and comes back: waits until the match is joined again.
  void CutAndComeBack() {
    // Counts from the rejoins so far, so that an earlier one, as after a migration, is not
    // mistaken for this one.
    const int before = reconnections.Count();
    Services::Get<backend::IKorvexSocketV2>()->NakamaSocket()->Close();
    EXPECT_TRUE(StepUntil([&] { return reconnections.Count() > before; }, 30))
        << "the match was never joined again";
    Settle();
  }

  Ref<TestUser> bruno;
  Optional<net::MatchmakerMatched> brunoMatched;
  List<int> moves;
  List<bool> reconnections;
};
TRESK_OVER_BOTH_TRANSPORTS(OnlineServices);

TEST_P(OnlineServices, TwoTicketsMeetAndAMoveComesBack) {
  Start();
  const auto match = Meet();
  EXPECT_TRUE(Matches()->IsPresent(bruno->Id()));
  Await(SendMove(1));
  // Bruno speaks to the server directly and needs the id that it uses, which can differ from the
  // Id() that the game's side keeps.
  Await(bruno->socket->LeaveMatchAsync(match->UnderlyingMatchId()));
  Settle();
  EXPECT_THAT(moves, ElementsAre(1));
  EXPECT_FALSE(Matches()->IsPresent(bruno->Id()));
}

TEST_P(OnlineServices, ASearchCancelledBeforeItsTicketMeetsNobody) {
  Start();
  const auto search = Search();
  // No Settle comes before this, so the search is called off while the answer with its ticket is
  // still due. Bruno's later search shows that no ticket was left on the server.
  Await(Matchmaker()->RemoveMatchmakerAsync());
  EXPECT_TRUE(search.IsCancelled());
  Settle();
  BrunoSearches();
  Settle();
  EXPECT_FALSE(brunoMatched);
}

TEST_P(OnlineServices, ASearchFailsByItsOwnTimerOnly) {
  Start();
  const auto first = Search(5);
  Settle();
  Await(Matchmaker()->CancelWaitForMatchmakerPartyAsync());
  const auto wait = Matchmaker()->WaitForMatchmakerPartyAsync("party");
  // Six seconds outlast the first search's five. That search ended as cancelled when the wait
  // replaced it, whereas running out of time throws TimeoutError, as the last one does. Its old
  // timer must not end the wait that took its place.
  StepSeconds(6);
  EXPECT_TRUE(first.IsCancelled());
  EXPECT_FALSE(wait.IsCompleted());

  const auto last = Matchmaker()->AddMatchmakerAsync("other", TimeSpan::FromSeconds(1));
  EXPECT_TRUE(wait.IsCancelled());
  EXPECT_THROW(Await(last), TimeoutError);
}

// An invite turned down while the player searches cancels the wait of a party that they never
// joined: the search, and its ticket, go on.
TEST_P(OnlineServices, ACancelledWaitEndsAPartysWaitButNoSearch) {
  Start();
  const auto search = Search(5);
  Settle();
  Await(Matchmaker()->CancelWaitForMatchmakerPartyAsync());
  Settle();
  EXPECT_FALSE(search.IsCompleted());
  // Bruno can be matched only if the ticket is still on the server, so this proves more than the
  // pending task above.
  BrunoSearches();
  Settle();
  EXPECT_TRUE(brunoMatched);

  const auto wait = Matchmaker()->WaitForMatchmakerPartyAsync("party");
  Await(Matchmaker()->CancelWaitForMatchmakerPartyAsync());
  EXPECT_TRUE(wait.IsCancelled());
}

TEST_P(OnlineServices, LostMovesAreAllSentAgainAfterARejoin) {
  Start();
  Meet();
  LoseMove(1);
  LoseMove(2);
  CutAndComeBack();
  EXPECT_THAT(reconnections, ElementsAre(true));
  EXPECT_THAT(moves, ElementsAre(1, 2));
}

TEST_P(OnlineServices, ALostMoveIsNotSentIntoALaterMatch) {
  Start();
  Meet();
  LoseMove(1);
  // The second Meet puts the game into another match while move 1 is still unanswered. The rejoin
  // that follows is the moment when unanswered moves are sent again, so a move kept from the first
  // match would show up here.
  Meet();
  CutAndComeBack();
  EXPECT_THAT(reconnections, ElementsAre(true));
  EXPECT_THAT(moves, IsEmpty());
}

// A reliable message still unanswered when the server moves the match, as one sent in the
// change-over is, is sent again into the match where it now is.
TEST_P(OnlineServices, AMoveLostBeforeTheMatchMovesIsSentAgainOnceItHasMoved) {
  // The setting is written while the server is down and before Start opens a socket, so the server
  // comes up with it and no connection is cut.
  server.Stop();
  server.WriteConfig("multiplayer_server.json",
                     R"({"type": "multiplayerServer", "content": {"migrateAtMove": 1}})");
  server.Start();
  Start();
  Meet();
  // Move 2 fails to go out, then move 1 gets through and makes the server move the match. The
  // rejoin sends 2 again, which gives the order 1, 2. The single reconnection comes from the
  // migration, as no socket was closed.
  LoseMove(2);
  Await(SendMove(1));
  Settle();
  EXPECT_TRUE(Matches()->CurrentMatch()->WasMigrated());
  EXPECT_THAT(reconnections, ElementsAre(true));
  EXPECT_THAT(moves, ElementsAre(1, 2));
}

TEST_P(OnlineServices, LeavingEndsTheMatchHereEvenWhenTheServerIsNotTold) {
  Start();
  Meet();
  net::Network::Get().faults.Add({.target = "LeaveMatch"});
  // Does not throw although the request fails: the failure is only logged, and the current match
  // and its presences are dropped all the same.
  Await(Matches()->LeaveMatchAsync());
  net::Network::Get().faults.Clear();
  EXPECT_FALSE(Matches()->CurrentMatch());
  EXPECT_FALSE(Matches()->IsPresent(bruno->Id()));
  EXPECT_TRUE(TakeError("Error while leaving match"));
  while (TakeError("")) {
  }
}

TEST_P(OnlineServices, AMigratedMatchKeepsItsId) {
  server.Stop();
  server.WriteConfig("multiplayer_server.json",
                     R"({"type": "multiplayerServer", "content": {"migrateAtMove": 1}})");
  server.Start();
  Start();
  // Taken before the match moves, because the join further down has to find the match by this old
  // id.
  const auto id = Meet()->Id();
  Await(SendMove(1));
  Settle();
  EXPECT_THAT(reconnections, ElementsAre(true));
  EXPECT_TRUE(Matches()->CurrentMatch()->WasMigrated());

  Await(Matches()->LeaveMatchAsync());
  EXPECT_EQ(Await(Matches()->JoinMatchAsync(id, {}))->Id(), id);
  // The refused join of the old id, which the service reads to follow the match, is a warning.
  EXPECT_TRUE(Logged(LogSeverity::Warning).Any([](const std::string& line) {
    return line.find("JoinMatch") != std::string::npos &&
           line.find("was refused") != std::string::npos;
  }));
}

}  // namespace
}  // namespace tresk::multiplayer
