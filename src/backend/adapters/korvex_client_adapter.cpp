/*
 * Answers the older client interface by passing its calls to the newer client, while the socket
 * adapter stands for the shared socket. Both interfaces raise the very same session events. Where
 * the older one expects a task and there is nothing to wait for, a completed task is returned.
 */
#include "backend/adapters/korvex_client_adapter.h"

#include "backend/adapters/korvex_socket_adapter.h"
#include "backend/client/i_korvex_client_v2.h"

namespace tresk::backend {

// The base is built before `client_`, so it must take the events from the parameter; `client_`
// then keeps their owner alive.
KorvexClientAdapter::KorvexClientAdapter(const Ref<IKorvexClientV2>& client,
                                         Ref<KorvexSocketAdapter> socket)
    : IKorvexClient(client->SessionChanged, client->SessionExpired, client->SessionRefreshExpired),
      client_(client),
      socket_(std::move(socket)) {}

Ref<net::Client> KorvexClientAdapter::NakamaClient() const { return client_->NakamaClient(); }
Task<Ref<net::Session>> KorvexClientAdapter::GetSession() { return client_->GetSession(); }
Task<bool> KorvexClientAdapter::RestoreSession() { return client_->RestoreSession(); }
void KorvexClientAdapter::ResetSession() { client_->ClearSavedSession(); }
bool KorvexClientAdapter::IsLive() const { return client_->IsLive(); }
Ref<IKorvexSocket> KorvexClientAdapter::Socket() const { return socket_; }
void KorvexClientAdapter::Dispose() { socket_->Dispose(); }

Task<> KorvexClientAdapter::UpdateSession(const Ref<net::Session>& newSession) {
  client_->UpdateSession(newSession);
  return Task<>::Completed();
}

// The result is read only from a completed task: before the first session this gives null and does
// not wait.
Ref<net::Session> KorvexClientAdapter::CurrentSession() {
  const auto session = client_->CurrentSession();
  return session.IsCompleted() ? session.Result() : nullptr;
}

Task<> KorvexClientAdapter::CloseSocket() {
  socket_->Dispose();
  return Task<>::Completed();
}

Task<Ref<net::Session>> KorvexClientAdapter::RenewRefusedSession(Ref<net::Session> refused) {
  return client_->RenewRefusedSession(std::move(refused));
}

}  // namespace tresk::backend
