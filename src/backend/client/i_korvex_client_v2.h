#pragma once

#include "backend/client/korvex_client_extensions.h"
#include "platform/base/event.h"

namespace tresk::backend {

/// The player's session with the game server, and every call made in its name. It does not sign in
/// by itself: until it is handed a session, calls wait.
class IKorvexClientV2 : public KorvexClientExtensions {
 public:
  /// Whether a stored session could be refreshed. One that could not is forgotten.
  virtual Task<bool> RestoreSession() = 0;
  /// Forgets the stored tokens; the session in memory stays.
  virtual void ClearSavedSession() = 0;
  /// Stores the session and makes it current. None, or the current tokens again, changes nothing.
  virtual void UpdateSession(const Ref<net::Session>& newSession) = 0;
  /// Waits for the first session, and gives the current one however old it is.
  virtual SessionTask CurrentSession() = 0;
  virtual bool IsLive() const = 0;

  /// The seconds that one request may take.
  int Timeout() const { return NakamaClient()->Timeout; }
  void SetTimeout(int seconds) { NakamaClient()->Timeout = seconds; }

  Event<const Ref<net::Session>&> SessionChanged;
  /// Raised when the server refuses a session as expired that looked valid here, once for each
  /// session, over either transport. The client renews it as well.
  Event<const Ref<net::Session>&> SessionExpired;
  /// Raised once when a call finds that the session can no longer be refreshed, as after a month
  /// without one: whoever hears it signs in again. While anyone listens, calls wait for that next
  /// session; otherwise they fail with `SessionRefreshExpiredError`.
  Event<> SessionRefreshExpired;
};

}  // namespace tresk::backend
