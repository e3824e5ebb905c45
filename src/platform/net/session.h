#pragma once

#include <string>

#include "platform/base/date_time.h"
#include "platform/base/ref.h"
#include "platform/net/api_records.h"

namespace tresk::net {

/// A sign-in: its two tokens, and what their texts say. It never changes; a refresh makes a new
/// one.
class Session : public RefCounted {
 public:
  /// Throws FormatError unless both texts are tokens.
  static Ref<Session> Restore(std::string authToken, std::string refreshToken);

  bool HasExpired(DateTime utcNow) const { return utcNow >= ExpireTime; }
  bool HasRefreshExpired(DateTime utcNow) const { return utcNow >= RefreshExpireTime; }
  /// Names the player and leaves the tokens out, so it is safe to log.
  std::string ToString() const;

  std::string AuthToken;
  std::string RefreshToken;
  std::string UserId;
  std::string Username;
  TextMap Vars;
  DateTime ExpireTime;
  DateTime RefreshExpireTime;
  /// This sign-in made the account.
  bool Created = false;
};

}  // namespace tresk::net
