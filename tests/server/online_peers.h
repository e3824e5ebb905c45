#pragma once

#include <gmock/gmock.h>

#include "platform/base/clock.h"
#include "server/multiplayer/matches.h"
#include "support/server/server_test.h"

namespace tresk {

/// A player who writes down what the server pushes.
struct Peer : RefCounted {
  explicit Peer(Ref<TestUser> signedIn) : user(std::move(signedIn)), socket(user->socket) {
    socket->ReceivedMatchmakerMatched.Subscribe(
        this, [this](const net::MatchmakerMatched& result) { matched.Add(result); });
    socket->ReceivedMatchState.Subscribe(
        this, [this](const net::MatchState& state) { states.Add(state); });
  }

  /// The payloads of one code since this was last asked.
  List<std::string> Take(int code) {
    const auto hasCode = [&](const net::MatchState& state) { return state.OpCode == code; };
    const auto taken = states.Where(hasCode).Select(&net::MatchState::State);
    states.RemoveAll(hasCode);
    return taken;
  }
  void Send(int code, const std::string& payload) {
    socket->SendMatchStateAsync(match.Id, code, payload).Forget();
  }
  List<std::string> ChallengeNews(int code) const {
    return user->Notified(code).Select(
        [](const Json& challenge) { return challenge["challengeStatus"].AsString(); });
  }

  Ref<TestUser> user;
  Ref<net::Socket> socket;
  net::Match match;
  List<net::MatchmakerMatched> matched;
  List<net::MatchState> states;
};

class Multiplayer : public ServerTest {
 protected:
  Ref<Peer> Connect(const std::string& name) { return MakeRef<Peer>(SignIn(name)); }

  /// Lets time pass, and waits until all that the server has sent meanwhile has arrived.
  void Pass(double seconds) {
    for (int round = 0; round < 2; ++round) {
      for (const auto& peer : {anna, bruno, carla}) {
        if (peer->socket->IsConnected()) Await(peer->socket->RemoveMatchmakerAsync("none"));
      }
      if (round == 0) StepSeconds(seconds + 0.2);
    }
  }
  std::string Search(const Ref<Peer>& peer, const std::string& table, int seats = 2) {
    return Await(peer->socket->AddMatchmakerAsync("+properties.table:" + table, 2, seats,
                                                  {{"table", table}}, {}))
        .Ticket;
  }
  void Join(const Ref<Peer>& peer) {
    peer->match = Await(peer->socket->JoinMatchAsync(peer->matched.Last()));
  }
  void SeatAnnaAndBruno() {
    Search(anna, "a");
    Search(bruno, "a");
    Pass(0);
    Join(anna);
    Join(bruno);
  }
  Json Call(const Ref<Peer>& peer, const std::string& id, const Json& request) {
    return Json::Parse(Await(peer->socket->RpcAsync(id, request.ToString())).Payload);
  }
  /// Anna challenges the guest, with the challenge's `customData` where there is any. Returns the
  /// request with which it is answered.
  Json Invite(const Ref<Peer>& guest, const Json& customData = {}) {
    const auto party = Await(anna->socket->CreatePartyAsync(true, 2));
    const auto seat = Json::Object({{"userId", guest->user->Id()}, {"index", 1}});
    auto request = Json::Object({{"partyId", party.Id}, {"playerData", Json::Array({seat})}});
    if (!customData.IsNull()) request.Set("customData", customData);
    Call(anna, "Multiplayer_CreateChallenge", request);
    return Json::Object({{"partyId", party.Id}});
  }
  /// Anna makes the match of the challenge that Bruno accepted: its id.
  std::string MakeTheChallengesMatch() {
    return Call(anna, "multiplayer_creatematch",
                Json::Object({{"invitedPlayers", Json::Array({bruno->user->Id()})}}))["matchId"]
        .AsString();
  }
  /// The variant that the server keeps for the match; null where it keeps none.
  Json VariantOf(const std::string& matchId) {
    Json variant;
    server.Run(anna->user->Id(), [&](server::Call& call) {
      if (const auto record = server::FindMatchRecord(call, matchId)) variant = record->variant;
    });
    return variant;
  }

  void SetUp() override {
    ServerTest::SetUp();
    ConnectAll();
  }
  void ConnectAll() {
    anna = Connect("anna-device");
    bruno = Connect("bruno-device");
    carla = Connect("carla-device");
  }

  Ref<Peer> anna, bruno, carla;
};
}  // namespace tresk
