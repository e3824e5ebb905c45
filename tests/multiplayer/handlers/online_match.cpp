/*
 * Puts two players into one match and gives tests the means to send, cut the connection and wait.
 * SetUp signs both in, pairs them through the matchmaker and ends with MakeHandlers, which needs
 * match and annaMatched to be set. What reaches Bruno's socket collects in toBruno until BrunoGot
 * takes it out by code; Anna's messages go through the service to her handlers, from which Taken
 * pulls the moves.
 */
#include "multiplayer/handlers/online_match.h"

#include "backend/client/i_korvex_client_v2.h"
#include "backend/socket/i_korvex_socket_v2.h"
#include "multiplayer/install.h"
#include "multiplayer/matchmaker/i_matchmaker_service.h"
#include "platform/base/scope_guard.h"

namespace tresk::multiplayer {
namespace {

/// Bounds the wait for a rejoin, which takes a second or two of reconnecting.
constexpr double kRejoinSeconds = 30;

}  // namespace

void OnlineMatch::SetUp() {
  BackendTest::SetUp();
  StartGame({Install});
  annaId = SignInGame()->UserId;
  bruno = SignIn("bruno-device");
  bruno->socket->ReceivedMatchState.Subscribe(this, [this](const net::MatchState& message) {
    const auto sender = message.UserPresence ? message.UserPresence->UserId : "";
    toBruno.Add({message.OpCode, KorvexData(message.State), sender});
  });

  // Bruno's ticket finds Anna's.
  const auto search = Services::Get<IMatchmakerService>()->AddMatchmakerAsync(
      "T2", TimeSpan::FromSeconds(60), MatchmakerQuery().WithPlayers(1, 2));
  Optional<net::MatchmakerMatched> brunoMatched;
  // Subscribed before Bruno's ticket goes in, so that his match notice cannot slip by.
  bruno->socket->ReceivedMatchmakerMatched.Subscribe(
      this, [&](const net::MatchmakerMatched& matched) { brunoMatched = matched; });
  Await(bruno->socket->AddMatchmakerAsync("*", 2, 2, {{"matchCode", "T2"}}));
  annaMatched = Await(search);
  match = Await(Matches()->JoinMatchAsync(annaMatched));
  Settle();
  // The callback writes to a local of SetUp, so it has to be gone before SetUp returns.
  bruno->socket->ReceivedMatchmakerMatched.Unsubscribe(this);
  Await(bruno->socket->JoinMatchAsync(*brunoMatched));
  Settle();
  // Drops what the joining produced, so that tests count only later traffic.
  toBruno.Clear();
  matchId = match->UnderlyingMatchId();
  MakeHandlers();
}

void OnlineMatch::MakeHandlers() {
  List<Ref<Player>> seats;
  for (const auto& user : annaMatched.Users) {
    seats.Add(MakeRef<KorvexPlayer>(user.Presence.UserId, user.Presence.Username, 0,
                                    user.NumericProperties, user.StringProperties));
  }
  const Handle<IKorvexMultiplayerService> service = Matches();
  // The order matters: the match state handler takes players, and the turn timer takes the match
  // state handler.
  players = MakeRef<KorvexConnectedPlayersHandler>(match, annaMatched, seats, lifecycle, service);
  matchStateAsync = MakeRef<KorvexMatchStateHandlerAsync>(
      players, service, Services::Get<backend::IKorvexClientV2>(),
      Services::Get<backend::IKorvexSocketV2>());
  matchState = MakeRef<KorvexMatchStateHandler>(matchStateAsync, matchStateAsync);
  gameActions = MakeRef<DisposingGameActionHandler>(
      MakeRef<KorvexGameActionMoveHandler>(MakeRef<KorvexGameActionMoveHandlerAsync>(service)));
  chat = MakeRef<KorvexChatMoveHandler>(MakeRef<KorvexChatMoveHandlerAsync>(service));
  turnTimer = MakeRef<KorvexTurnTimerHandler>(
      MakeRef<KorvexTurnTimerHandlerAsync>(matchStateAsync, service));
}

Ref<IKorvexMultiplayerService> OnlineMatch::Matches() {
  return Services::Get<IKorvexMultiplayerService>();
}

List<std::string> OnlineMatch::Taken() {
  List<std::string> taken;
  // Runs until the queue is empty, so a second call straight after returns nothing. A move without
  // text shows as "-".
  while (const auto move = gameActions->TryReceive()) {
    taken.Add(Format("{0} {1}", move->Id, move->Text.ValueOr("-")));
  }
  return taken;
}

void OnlineMatch::BrunoSends(std::int64_t opCode, const std::string& state) {
  Await(bruno->socket->SendMatchStateAsync(match->UnderlyingMatchId(), opCode, state));
}

List<KorvexData> OnlineMatch::BrunoGot(std::int64_t opCode) {
  List<KorvexData> got;
  // The list is swapped out first, so other codes can go back into toBruno during the loop, in
  // their old order. With codes 8, 12, 8 waiting, BrunoGot(8) returns two messages and leaves the
  // 12.
  for (const auto& message : std::exchange(toBruno, {})) {
    if (message.opCode == opCode) {
      got.Add(message.state);
    } else {
      toBruno.Add(message);
    }
  }
  return got;
}

void OnlineMatch::Deliver(std::int64_t opCode, const KorvexData& state,
                          const std::string& senderId) {
  // Raised within the call, past socket and server, so tests can check the result without Settle,
  // and Bruno receives nothing.
  Matches()->ReceivedMatchState.Raise(
      {match->UnderlyingMatchId(), opCode, state, net::UserPresence{.UserId = senderId}});
}

void OnlineMatch::Settle() {
  // Removing a ticket serves as a round trip on each socket. One round may set off messages to the
  // other player, so it is repeated; game time moves on by at least 3 x 0.2 = 0.6 seconds.
  for (int round = 0; round < 3; ++round) {
    StepSeconds(0.2);
    Await(Client()->Socket()->RemoveMatchmakerAsync("none"));
    Await(bruno->socket->RemoveMatchmakerAsync("none"));
  }
}

void OnlineMatch::CutAnna(const std::function<void()>& whileAway) {
  int rejoins = 0;
  Matches()->Reconnected.Subscribe(this, [&rejoins](bool) { ++rejoins; });
  // The callback refers to the local count, so it must not outlive this call.
  const ScopeGuard forget([this] { Matches()->Reconnected.Unsubscribe(this); });
  Services::Get<backend::IKorvexSocketV2>()->NakamaSocket()->Close();
  // Runs after the close and before the wait for the rejoin. The default is an empty function, and
  // calling that would throw.
  if (whileAway) whileAway();
  EXPECT_TRUE(StepUntil([&] { return rejoins > 0; }, kRejoinSeconds))
      << "the match was never joined again";
  Settle();
}

}  // namespace tresk::multiplayer
