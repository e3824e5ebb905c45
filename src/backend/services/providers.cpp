/*
 * Builds the client, the socket and the adapter over both, each from what `Services` holds. The
 * adapter asks for the client and the socket, the socket asks for the client, and both client and
 * socket take their settings from the connection database, which therefore has to be registered
 * before any of them is made.
 */
#include "backend/services/providers.h"

#include "backend/adapters/korvex_client_adapter.h"
#include "backend/adapters/korvex_socket_adapter.h"
#include "backend/client/korvex_client.h"
#include "backend/connection/i_korvex_connection_database.h"
#include "backend/socket/korvex_socket.h"
#include "foundation/services/services.h"

namespace tresk::backend {
namespace {

KorvexConnectionParameters CurrentSet() {
  return Services::Get<IKorvexConnectionDatabase>()->CurrentParameterSet();
}

}  // namespace

Ref<IKorvexClientV2> KorvexClientServiceProvider::CreateInstance() {
  const auto set = CurrentSet();
  KorvexClient::Config config{.PreemptiveSessionExpiration = set.preemptiveSessionExpiration,
                              .IsLive = set.live};
  // The shared clock is optional. The provider's own `nowProvider` comes second so that it wins
  // when both are there.
  if (const auto shared = Services::GetIfRegistered<ITimeProvider>()) config.NowProvider = shared;
  if (nowProvider) config.NowProvider = nowProvider;
  return MakeRef<KorvexClient>(config, net::Client::Options{set.scheme, set.host, set.port,
                                                            set.serverKey, set.autoRefreshSession});
}

void KorvexClientServiceProvider::TearDown() {
  // `instance` is emptied before the client is marked, so a second `TearDown` finds null and does
  // nothing.
  if (const auto client = std::exchange(instance, nullptr))
    client.Cast<KorvexClient>()->MarkDestroyed();
}

Ref<IKorvexSocketV2> KorvexSocketServiceProvider::CreateInstance() {
  return MakeRef<KorvexSocket>(Services::Get<IKorvexClientV2>(),
                               KorvexSocket::Config{CurrentSet().socketParameters});
}

void KorvexSocketServiceProvider::TearDown() {
  if (const auto socket = std::exchange(instance, nullptr)) socket.Cast<KorvexSocket>()->Dispose();
}

Ref<IKorvexClient> KorvexClientAdapterProvider::CreateInstance() {
  const auto client = Services::Get<IKorvexClientV2>();
  // The socket adapter is handed to the client adapter and kept nowhere else here, which is why
  // `TearDown` disposes of the client adapter alone.
  return MakeRef<KorvexClientAdapter>(
      client, MakeRef<KorvexSocketAdapter>(Services::Get<IKorvexSocketV2>()));
}

void KorvexClientAdapterProvider::TearDown() {
  if (const auto client = std::exchange(instance, nullptr)) {
    // The cast relies on `CreateInstance` making this very type; change both together.
    client.Cast<KorvexClientAdapter>()->Dispose();
  }
}

}  // namespace tresk::backend
