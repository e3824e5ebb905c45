#pragma once

#include <string>

#include "backend/client/korvex_client.h"
#include "backend/socket/korvex_socket.h"
#include "foundation/services/service_locator.h"
#include "multiplayer/compat/fakes.h"
#include "multiplayer/compat/generators.h"
#include "multiplayer/compat/korvex_multiplayer_async.h"
#include "multiplayer/install.h"
#include "multiplayer/matchmaker/match_maker_service.h"
#include "multiplayer/realtime/korvex_multiplayer_service.h"
#include "support/game/backend_test.h"

namespace tresk::multiplayer {

/// One player's online layer, over services of its own, and the challenges that it has heard of.
struct Device : RefCounted {
  Ref<backend::IKorvexClientV2> client;
  Ref<backend::IKorvexSocketV2> socket;
  Ref<IKorvexMultiplayerService> matches;
  Ref<IMatchmakerService> matchmaker;
  Ref<KorvexMultiplayerAsync> layer;
  std::string userId;
  List<Ref<ChallengeData>> received;

  ChallengeState LastState() const { return received.Last()->State(); }
};

/// Several players on one server. The first plays through the game's installed services, the
/// others each through a set of their own on their own socket. All seat and seed by the server's
/// label, as the game does, and search seats of `minPlayers` to `maxPlayers` players.
class OnlineDevices : public BackendTest {
 protected:
  Ref<Device> StartFirst(const std::string& deviceId, int minPlayers = 2, int maxPlayers = 2) {
    StartGame({Install});
    const auto session = SignInGame(deviceId);
    auto device = MakeRef<Device>();
    device->client = Services::Get<backend::IKorvexClientV2>();
    device->socket = Services::Get<backend::IKorvexSocketV2>();
    device->matches = Services::Get<IKorvexMultiplayerService>();
    device->matchmaker = Services::Get<IMatchmakerService>();
    device->userId = session->UserId;
    Compose(*device, minPlayers, maxPlayers);
    return device;
  }
  Ref<Device> Add(const std::string& deviceId, int minPlayers = 2, int maxPlayers = 2) {
    const auto user = SignIn(deviceId);
    auto device = MakeRef<Device>();
    const auto client =
        MakeRef<backend::KorvexClient>(backend::KorvexClient::Config{}, user->client);
    client->UpdateSession(user->session);
    device->client = client;
    device->socket = MakeRef<backend::KorvexSocket>(client, backend::KorvexSocket::Config{});
    device->matches = MakeRef<KorvexMultiplayerService>(device->client, device->socket);
    const auto matchmaker = MakeRef<MatchMakerService>();
    matchmaker->SetSocket(device->socket, user->Id());
    device->matchmaker = matchmaker;
    device->userId = user->Id();
    Compose(*device, minPlayers, maxPlayers);
    Await(device->socket->GetSocket());
    others_.Add(device);
    return device;
  }
  /// A new layer for the device; a challenge's arguments are always two seats.
  void Compose(Device& device, int minPlayers, int maxPlayers) {
    const auto query = MatchmakerQuery(device.userId).WithPlayers(minPlayers, maxPlayers);
    device.layer = MakeRef<KorvexMultiplayerAsync>(
        device.client, device.socket, device.matches, device.matchmaker, Handle<INowProvider>(),
        MakeRef<KorvexFakeArgsConverter>(query), "SearchMatchToJoin",
        MakeRef<KorvexAuthoritativeMatchSeedGenerator>(),
        MakeRef<KorvexAuthoritativeMatchPlayerGenerator>(
            MakeRef<KorvexFakeMatchPlayerGenerator>()));
    device.layer->ChallengeReceived.Subscribe(
        this, [&device](const Ref<ChallengeData>& challenge) { device.received.Add(challenge); });
  }
  void TearDown() override {
    for (const auto& device : others_) device->socket.Cast<backend::KorvexSocket>()->Dispose();
    BackendTest::TearDown();
  }

  static List<std::string> Seats(const Ref<IGameSession>& session) {
    return session->ConnectedPlayersHandler()->MatchOrder().Select(
        [](const Ref<Player>& player) { return player->PlayerId; });
  }
  static void ExpectOneMatch(const Ref<IGameSession>& mine, const Ref<IGameSession>& his) {
    EXPECT_EQ(mine->SessionId(), his->SessionId());
    EXPECT_EQ(mine->MatchSeed(), his->MatchSeed());
    EXPECT_NE(mine->MatchSeed().First(), 0);
    EXPECT_EQ(Seats(mine), Seats(his));
  }
  /// The device sits at the session, which is its layer's current one.
  static void ExpectSeated(const Device& device, const Ref<IGameSession>& session) {
    EXPECT_TRUE(Seats(session).Contains(device.userId));
    EXPECT_EQ(device.layer->CurrentSession(), session);
  }

 private:
  List<Ref<Device>> others_;
};

}  // namespace tresk::multiplayer
