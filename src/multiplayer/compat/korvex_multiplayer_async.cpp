/*
 * Builds the online layer, finds its services and ties it to the socket's notifications. Each
 * service accessor fills its handle on first use and returns the same one afterwards. The socket
 * is the special case: it is stored and subscribed to in one step, so challenges are heard only
 * once something has asked for it or handed it over. Dispose undoes that step alone.
 */
#include "multiplayer/compat/korvex_multiplayer_async.h"

#include <utility>

#include "app/lifecycle/app_lifecycle_manager.h"
#include "backend/client/i_korvex_client_v2.h"
#include "backend/socket/i_korvex_socket_v2.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "foundation/time/now_provider.h"
#include "multiplayer/challenges/korvex_challenge.h"
#include "multiplayer/compat/fakes.h"
#include "multiplayer/compat/generators.h"
#include "multiplayer/matchmaker/i_matchmaker_service.h"
#include "multiplayer/realtime/i_korvex_multiplayer_service.h"

namespace tresk::multiplayer {

// Leaves the service handles empty and does not touch the registry. No challenge is heard until
// Socket or WaitForSocket is called.
KorvexMultiplayerAsync::KorvexMultiplayerAsync(
    Ref<IConnectionStatusManager> connectionStatus,
    Handle<app::IAppLifecycleManager> appLifecycleManager,
    Ref<IMatchArgsConverter> matchArgsConverter, Ref<IKorvexMultiplayerConfig> config,
    Ref<IKorvexSeedGenerator> seedGenerator, Ref<IMatchPlayerGenerator> playerGenerator,
    std::string searchMatchToJoinRpc)
    : connectionStatus_(std::move(connectionStatus)),
      appLifecycleManager_(std::move(appLifecycleManager)),
      matchArgsConverter_(Required(std::move(matchArgsConverter), "matchArgsConverter")),
      config_(Required(std::move(config), "korvexMultiplayerConfig")),
      seedGenerator_(Required(std::move(seedGenerator), "korvexSeedGenerator")),
      playerGenerator_(Required(std::move(playerGenerator), "matchPlayerGenerator")),
      searchMatchToJoinRpc_(std::move(searchMatchToJoinRpc)) {}

// `connectionStatus_` stays empty here, so ConnectionStatus returns none.
KorvexMultiplayerAsync::KorvexMultiplayerAsync(
    Handle<backend::IKorvexClientV2> client, Handle<backend::IKorvexSocketV2> socket,
    Handle<IKorvexMultiplayerService> multiplayer, Handle<IMatchmakerService> matchmaker,
    Handle<INowProvider> nowProvider, Ref<IMatchArgsConverter> matchArgsConverter,
    std::string searchMatchToJoinRpc, Ref<IKorvexSeedGenerator> seedGenerator,
    Ref<IMatchPlayerGenerator> playerGenerator)
    : ownLifecycleManager_(MakeRef<FakeAppLifecycleManager>()),
      matchArgsConverter_(Required(std::move(matchArgsConverter), "matchArgsConverter")),
      config_(MakeRef<KorvexFakeMultiplayerConfig>()),
      seedGenerator_(seedGenerator ? std::move(seedGenerator)
                                   : Ref<IKorvexSeedGenerator>(MakeRef<KorvexFakeSeedGenerator>())),
      playerGenerator_(playerGenerator
                           ? std::move(playerGenerator)
                           : Ref<IMatchPlayerGenerator>(MakeRef<KorvexFakeMatchPlayerGenerator>())),
      searchMatchToJoinRpc_(std::move(searchMatchToJoinRpc)),
      client_(std::move(client)),
      multiplayer_(std::move(multiplayer)),
      matchmaker_(std::move(matchmaker)),
      nowProvider_(std::move(nowProvider)) {
  appLifecycleManager_ = ownLifecycleManager_;
  // AttachSocket uses the socket at once, so this constructor needs a real one.
  AttachSocket(std::move(socket));
}

// Defined here because the header only forward-declares types such as KorvexChallenge, which are
// complete in this file.
KorvexMultiplayerAsync::~KorvexMultiplayerAsync() = default;

// The services, from the registry on first use.

Handle<backend::IKorvexClientV2> KorvexMultiplayerAsync::Client() {
  if (!client_) client_ = Services::Get<backend::IKorvexClientV2>();
  return client_;
}

Handle<backend::IKorvexSocketV2> KorvexMultiplayerAsync::Socket() {
  // Goes through AttachSocket, since a plain assignment would leave the layer deaf to challenges.
  if (!socket_) AttachSocket(Services::Get<backend::IKorvexSocketV2>());
  return socket_;
}

Handle<IKorvexMultiplayerService> KorvexMultiplayerAsync::Multiplayer() {
  if (!multiplayer_) multiplayer_ = Services::Get<IKorvexMultiplayerService>();
  return multiplayer_;
}

Handle<IMatchmakerService> KorvexMultiplayerAsync::Matchmaker() {
  if (!matchmaker_) matchmaker_ = Services::Get<IMatchmakerService>();
  return matchmaker_;
}

Handle<INowProvider> KorvexMultiplayerAsync::NowProvider() {
  if (!nowProvider_) nowProvider_ = ServiceLocator::NowProvider();
  return nowProvider_;
}

void KorvexMultiplayerAsync::AttachSocket(Handle<backend::IKorvexSocketV2> socket) {
  socket_ = std::move(socket);
  socket_->ReceivedNotification.Subscribe(this, &KorvexMultiplayerAsync::OnNotification);
}

Task<> KorvexMultiplayerAsync::WaitForSocket() {
  // Called for its effect, which is to attach and subscribe. The task is already complete when it
  // is returned.
  Socket();
  return Task<>::Completed();
}

void KorvexMultiplayerAsync::Dispose() {
  // Without a socket there is no subscription to end, so a second call does nothing.
  if (!socket_) return;
  socket_->ReceivedNotification.Unsubscribe(this);
  // With the handle empty, a later call of Socket attaches and subscribes afresh.
  socket_ = {};
}

Optional<std::string> KorvexMultiplayerAsync::MyId() const {
  // Being const, this cannot call Client, which stores what it finds. It looks the service up
  // without keeping it.
  auto client = client_
                    ? client_
                    : Handle<backend::IKorvexClientV2>(Services::Get<backend::IKorvexClientV2>());
  const auto session = client->CurrentSession();
  // Looks at the session task without waiting: one that is still running, has failed or holds no
  // session gives no id.
  if (!session.IsCompletedSuccessfully() || !session.Result()) return {};
  return session.Result()->UserId;
}

IMultiplayerAsync::Session KorvexMultiplayerAsync::Rejoin(std::string) {
  // Not a coroutine, so the error leaves the call itself and not a task.
  throw NotImplementedError("Rejoining an online match is not supported");
}

void KorvexMultiplayerAsync::DisposeSession() {
  // Without a current session the cast gives null and the disposal is skipped. The session is
  // disposed before its reference is dropped, as this may be the last one.
  if (auto* disposable = dynamic_cast<IDisposable*>(currentSession_.Get())) disposable->Dispose();
  currentSession_ = {};
}

}  // namespace tresk::multiplayer
