/*
 * Stands in for the multiplayer service so that a test can run an online match by itself.
 * FakeMatch builds a real GameSession over fake handlers and keeps references to them, so the test
 * can read what the game sent and change what it hears next. FakeMultiplayer hands such a session
 * to whoever searches, once the test has put it in `next`. Answers that a test may want to time,
 * such as the end of a match or an offered rematch, are promises that stay pending until the test
 * fulfils them.
 */
#pragma once

#include "multiplayer/i_multiplayer.h"
#include "multiplayer/joins/online_joins.h"
#include "multiplayer/session/game_session.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/scene/container.h"
#include "platform/net/api_errors.h"

// A match of the multiplayer layer without a server: the test plays the server's part.
namespace tresk::match::testing {

struct FakePlayer final : multiplayer::Player {
  FakePlayer(std::string id, std::string name, int peerId, Json customData = Json::Object())
      : Player(std::move(id), std::move(name), peerId, std::move(customData)) {}
  bool Paused() const override { return paused; }
  bool Connected() const override { return connected; }

  bool paused = false;
  bool connected = true;
};

/// Echoes what is sent, as the server does, unless told to keep quiet.
struct FakeActions final : RefCounted, multiplayer::IGameActionHandler {
  bool Disposed() const override { return false; }
  // Every move is recorded in `sent`, but it reaches the inbox only with `echo` on, and then under
  // the local player's name. With `echo` off, the test decides through Deliver when, or whether,
  // the move comes back.
  Promise<> Send(multiplayer::MoveData move) override {
    sent.Add(move);
    if (echo) Deliver(move, me);
    return Promise<>::Fulfilled();
  }
  // Takes moves in the order they were delivered, one a call, and gives an empty optional when
  // none is waiting.
  Optional<multiplayer::GameActionMove> TryReceive() override {
    if (inbox.IsEmpty()) return {};
    return inbox.RemoveFirst();
  }
  // Also the way for a test to play another player's move, by naming that player as sender. Only
  // the MoveData part is copied from the argument; the sender and the id are set here, with ids
  // rising from 1 in order of delivery.
  void Deliver(const multiplayer::MoveData& data, Ref<multiplayer::Player> sender) {
    multiplayer::GameActionMove move;
    static_cast<multiplayer::MoveData&>(move) = data;
    move.Sender = std::move(sender);
    move.Id = nextId++;
    inbox.Add(move);
  }

  Ref<multiplayer::Player> me;
  bool echo = true;
  int nextId = 1;
  List<multiplayer::MoveData> sent;
  List<multiplayer::GameActionMove> inbox;
};

struct FakeChat final : RefCounted, multiplayer::IMoveHandler<multiplayer::ChatMove> {
  // With `failures` at 2, the first two sends are rejected and leave no trace in `sent`, and the
  // third goes through. A successful send raises MoveReceived before it returns, so listeners have
  // run by the time the caller sees the promise.
  Promise<> Send(const multiplayer::ChatMove& move) override {
    if (failures > 0) {
      --failures;
      return Promise<>::Rejected(net::ConnectionError("Request timeout"));
    }
    multiplayer::ChatMove echoed = move;
    echoed.Sender = me;
    sent.Add(echoed);
    MoveReceived.Raise(echoed);
    return Promise<>::Fulfilled();
  }
  void ConfirmAllMoveReceived(int) override {}

  Ref<multiplayer::Player> me;
  List<multiplayer::ChatMove> sent;
  /// So many sends fail before any reaches the server.
  int failures = 0;
};

/// Turns change only when the test says so.
struct FakeTurnTimer final : RefCounted, multiplayer::ITurnTimerHandler {
  // Records the request and answers at once with `answer`. Neither currentTurn nor lastValue
  // moves, so a test that wants the turn to change sets them itself.
  Promise<bool> SetTurnTimeout(int turnId, int timeout) override {
    asked.Add({turnId, timeout});
    return Promise<bool>::Fulfilled(answer);
  }
  Optional<int> LastValueReceived() const override { return lastValue; }
  int CurrentTurnId() const override { return currentTurn; }

  bool answer = true;
  /// What the server has said: the turn it counts, and the time left of it.
  int currentTurn = 0;
  Optional<int> lastValue;
  List<multiplayer::TurnChangedEventArgs> asked;
};

struct FakeMatchOver final : RefCounted, multiplayer::IMatchOverHandler {
  // Pending until the test fulfils `ready`, which plays the moment a rematch becomes possible.
  Promise<bool> RematchReady() const override { return ready.Promise(); }
  Promise<bool> AskRematch() override {
    ++asks;
    return Promise<bool>::Fulfilled(true);
  }
  bool Alive() const override { return true; }

  PromiseResolutionSource<bool> ready;
  int asks = 0;
};

struct FakeMatchState final : RefCounted, multiplayer::IMatchStateHandler {
  multiplayer::MatchState CurrentState() const override { return multiplayer::MatchState::Running; }
  // Each call is counted, but all calls wait on the same `over`. The test fulfils it with a
  // match-over handler, such as a FakeMatchOver, to let the end of the match go on.
  Promise<Ref<multiplayer::IMatchOverHandler>> EndMatch(int) override {
    ++ended;
    return over.Promise();
  }

  PromiseResolutionSource<Ref<multiplayer::IMatchOverHandler>> over;
  int ended = 0;
};

struct FakeConnectedPlayers final : RefCounted, multiplayer::IConnectedPlayersHandler {
  const List<Ref<multiplayer::Player>>& MatchOrder() const override { return order; }
  // Counts everyone in the match order whatever their status, while ConnectedHumans leaves out
  // those whose status is no longer Human.
  int Humans() const override { return order.Count(); }
  int ConnectedHumans() const override {
    return order.Count(
        [](const auto& p) { return p->Status() == multiplayer::PlayerStatus::Human; });
  }
  int MyPeerId() const override { return 0; }
  int MatchOrderForPlayer(const Ref<multiplayer::Player>& player) const override {
    // Compares ids and not references, so another object for the same player is found too.
    return order.FindIndex([&](const auto& p) { return p->PlayerId == player->PlayerId; });
  }
  const List<std::string>& HiddenTables() const override { return hidden; }
  bool CutOff(const Ref<multiplayer::Player>&) const override { return false; }

  List<Ref<multiplayer::Player>> order;
  List<std::string> hidden;
};

/// One online match, and its sides.
struct FakeMatch {
  // `myIndex` picks the local player and must be a valid index into `players`. The fakes come from
  // their member initializers, so they exist before this body runs and the session can be built
  // over them.
  FakeMatch(List<Ref<FakePlayer>> players, int myIndex, int seed, std::string id)
      : players(players) {
    for (const auto& player : players) connected->order.Add(player);
    // Both fakes need the local player as the sender of what they echo.
    actions->me = chat->me = players[myIndex];
    session = MakeRef<multiplayer::GameSession>(
        std::move(id), multiplayer::SessionHandlers{actions, chat, timer, state, connected},
        List<int>{seed}, Promise<std::string>::Fulfilled(std::string()),
        MakeRef<multiplayer::MatchArgs>(players.Count()));
  }

  List<Ref<FakePlayer>> players;
  Ref<FakeActions> actions = MakeRef<FakeActions>();
  Ref<FakeChat> chat = MakeRef<FakeChat>();
  Ref<FakeTurnTimer> timer = MakeRef<FakeTurnTimer>();
  Ref<FakeMatchState> state = MakeRef<FakeMatchState>();
  Ref<FakeConnectedPlayers> connected = MakeRef<FakeConnectedPlayers>();
  Ref<multiplayer::GameSession> session;
};

/// Answers every search with the match that the test has set, or keeps searching.
struct FakeMultiplayer final : RefCounted, multiplayer::IMultiplayer {
  Optional<std::string> MyId() const override { return myId; }
  Ref<multiplayer::IConnectionStatusManager> ConnectionStatus() const override { return status; }
  Session RandomMatch(Ref<multiplayer::MatchArgs> args, Cancellation, ReportParticipants) override {
    searches.Add(args);
    return Next();
  }
  // Keeps the invited players, their data and the report callback, so the test can inspect the
  // challenge and later call the callback to play the answers of those invited.
  Session SendChallenge(Ref<multiplayer::MatchArgs> args, OrderedMap<int, std::string> players,
                        Json customData, Cancellation, ReportChallenge report) override {
    searches.Add(args);
    challenged = players;
    challengeData = std::move(customData);
    reportChallenge = report;
    return Next();
  }
  Session AcceptChallenge(std::string, Cancellation, ReportChallenge) override { return Next(); }
  Session JoinChallenge(std::string, Ref<multiplayer::MatchArgs> args, Cancellation,
                        ReportChallenge) override {
    searches.Add(args);
    return Next();
  }
  Promise<> RefuseChallenge(std::string) override { return Promise<>::Fulfilled(); }
  // Notes the session to be replayed in `rematchOf`; unlike a random match or a challenge, it adds
  // nothing to `searches`.
  Session Rematch(Ref<multiplayer::IGameSession> current, Cancellation,
                  ReportParticipants) override {
    rematchOf = current;
    return Next();
  }
  Session Rejoin(std::string) override { return Next(); }
  // The leave is counted as soon as it is asked for, even when its answer is held back. Otherwise
  // the session is disposed before this returns. The cast allows for a session of another type,
  // which is then left undisposed.
  Promise<bool> Leave(Ref<multiplayer::IGameSession> session) override {
    ++leaves;
    const auto game = session.Cast<multiplayer::GameSession>();
    if (holdLeave) return LeaveOnceAnswered(game);
    if (game) game->Dispose();
    return Promise<bool>::Fulfilled(true);
  }
  /// As the service's own leave, which tells the others and the server first, the session lives
  /// on until the leave is answered.
  Promise<bool> LeaveOnceAnswered(Ref<multiplayer::GameSession> game) {
    // The session is disposed whichever answer comes, true or false. The reference is a by-value
    // parameter, so the coroutine keeps the session alive while it waits.
    const bool left = co_await leaving.Promise();
    if (game) game->Dispose();
    co_return left;
  }

  // A session is handed out once: the exchange empties `next`, so a second search without a new
  // one waits on `pending`. All searches that wait share that promise, and fulfilling it answers
  // them together.
  Session Next() {
    if (!next) return pending.Promise();
    return Session::Fulfilled(Ref<multiplayer::IGameSession>(std::exchange(next, nullptr)));
  }

  Optional<std::string> myId;
  Ref<multiplayer::ConnectionStatusManager> status =
      MakeRef<multiplayer::ConnectionStatusManager>();
  Ref<multiplayer::GameSession> next;
  PromiseResolutionSource<Ref<multiplayer::IGameSession>> pending;
  List<Ref<multiplayer::MatchArgs>> searches;
  OrderedMap<int, std::string> challenged;
  Json challengeData;
  ReportChallenge reportChallenge;
  Ref<multiplayer::IGameSession> rematchOf;
  int leaves = 0;
  /// Then the server answers a leave only when the test fulfils `leaving`.
  bool holdLeave = false;
  PromiseResolutionSource<bool> leaving;
};

// Binds the fake under its own type as well as the interface, so a test can resolve
// FakeMultiplayer and steer the object that the game uses. OnlineJoins is the real class, so the
// joins run their own code on top of the fake.
inline void InstallFakeMultiplayer(AppBuilder& app) {
  app.AddBindings([](Container& container) {
    container.BindSingle<FakeMultiplayer>();
    container.BindAlias<multiplayer::IMultiplayer, FakeMultiplayer>();
    container
        .BindSingle<multiplayer::IConnectionStatusManager, multiplayer::ConnectionStatusManager>();
    container.BindSingle<multiplayer::OnlineJoins>();
    container.BindAlias<IOnlineJoins, multiplayer::OnlineJoins>();
  });
}

}  // namespace tresk::match::testing
