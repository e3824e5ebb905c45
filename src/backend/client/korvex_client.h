#pragma once

#include "backend/client/encrypted_store.h"
#include "backend/client/i_korvex_client_v2.h"
#include "backend/client/time_provider.h"

namespace tresk::backend {

/// Builds a session from its stored tokens.
using ISessionProvider = Ref<net::Session> (*)(std::string authToken, std::string refreshToken);

/// Holds the player's session, stores its tokens for the next start, and refreshes it shortly
/// before it expires. Once it has a session it never goes back to having none.
class KorvexClient final : public RefCounted, public IKorvexClientV2 {
 public:
  static constexpr std::string_view KorvexAuthToken = "KorvexAuthToken";
  static constexpr std::string_view KorvexRefreshToken = "KorvexRefreshToken";

  struct Config {
    Ref<ITimeProvider> NowProvider = UtcNowTimeProvider::Instance();
    ISessionProvider SessionProvider = net::Session::Restore;
    Ref<IKeyValueStore> KeyValueStore = MakeRef<EncryptedStore>();
    /// How many seconds before its end a session counts as expired.
    int PreemptiveSessionExpiration = 300;
    bool IsLive = false;
  };

  KorvexClient(Config config, Ref<net::Client> client);
  KorvexClient(Config config, const net::Client::Options& server);

  Ref<net::Client> NakamaClient() const override { return client_; }
  bool IsLive() const override { return config_.IsLive; }

  SessionTask CurrentSession() override;
  SessionTask GetSession() override;
  Task<bool> RestoreSession() override;
  void UpdateSession(const Ref<net::Session>& newSession) override;
  void ClearSavedSession() override;

  bool IsSessionExpired(const net::Session& session) const;
  /// The new session also becomes the current one, unless another player has signed in meanwhile.
  SessionTask RefreshSession(Ref<net::Session> current);
  SessionTask RenewRefusedSession(Ref<net::Session> refused) override;

 private:
  void SaveSession(const net::Session& session);
  /// Waits for whoever heard `SessionRefreshExpired` to sign in again.
  SessionTask NextSignIn(Ref<net::Session> expired);
  void TellRefreshExpired(const Ref<net::Session>& expired);

  Config config_;
  Ref<net::Client> client_;
  Ref<net::Session> session_;
  TaskCompletionSource<> sessionTaskSource_;
  /// The refused session being renewed, and its renewal. Calls refused together, over HTTP or
  /// over the socket, share it.
  Ref<net::Session> renewing_;
  Optional<SessionTask> renewal_;
  /// The session whose refresh was last found expired, told once.
  Ref<net::Session> refreshExpired_;
  /// Completed by the next session that differs from the current one.
  TaskCompletionSource<> nextSession_;
};

}  // namespace tresk::backend
