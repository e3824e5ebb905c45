#pragma once

#include "backend/adapters/i_korvex_client.h"

namespace tresk::backend {

class IKorvexClientV2;
class KorvexSocketAdapter;

/// Lays the older client interface over the newer client.
class KorvexClientAdapter final : public RefCounted, public IKorvexClient {
 public:
  KorvexClientAdapter(const Ref<IKorvexClientV2>& client, Ref<KorvexSocketAdapter> socket);

  Ref<net::Client> NakamaClient() const override;
  SessionTask GetSession() override;
  Task<bool> RestoreSession() override;
  Task<> UpdateSession(const Ref<net::Session>& newSession) override;
  void ResetSession() override;
  Ref<net::Session> CurrentSession() override;
  bool IsLive() const override;
  Ref<IKorvexSocket> Socket() const override;
  Task<> CloseSocket() override;
  SessionTask RenewRefusedSession(Ref<net::Session> refused) override;

  /// Disposes the socket adapter. Everything goes on working.
  void Dispose();

 private:
  Ref<IKorvexClientV2> client_;
  Ref<KorvexSocketAdapter> socket_;
};

}  // namespace tresk::backend
