#pragma once

#include <cstdint>
#include <string>

#include "multiplayer/session/errors.h"
#include "multiplayer/session/player.h"
#include "platform/base/list.h"
#include "platform/net/realtime_records.h"

// The layer's own matched results and seats. The matched records are the socket's, with the
// constructors that the layer builds them by, so that every operation that takes the server's
// result takes these too.
namespace tresk::multiplayer {

/// A search found too few players in its time.
class MatchNotFoundException : public MatchmakingException {
 public:
  explicit MatchNotFoundException(const std::string& message = {}, ErrorPtr inner = {})
      : MatchmakingException(message, std::move(inner)) {}
};

/// One user's socket. Two are the same user when session and user id are equal.
struct KorvexMatchmakerPresence : net::UserPresence {
  KorvexMatchmakerPresence() = default;
  explicit KorvexMatchmakerPresence(const net::UserPresence& presence) : UserPresence(presence) {}
  KorvexMatchmakerPresence(bool persistence, std::string sessionId, std::string status,
                           std::string username, std::string userId);

  std::int32_t Hash() const;
};

struct KorvexMatchmakerUser : net::MatchmakerUser {
  KorvexMatchmakerUser() = default;
  explicit KorvexMatchmakerUser(const net::MatchmakerUser& user) : MatchmakerUser(user) {}
  KorvexMatchmakerUser(const net::UserPresence& presence, net::TextMap stringProperties,
                       net::NumberMap numericProperties);

  /// Users are equal when their presences are.
  static bool Same(const net::MatchmakerUser& a, const net::MatchmakerUser& b) {
    return a.Presence == b.Presence;
  }
  std::int32_t Hash() const { return KorvexMatchmakerPresence(Presence).Hash(); }
};

struct KorvexMatchmakerMatched : net::MatchmakerMatched {
  KorvexMatchmakerMatched() = default;
  /// `Users` are the others and then the player, each user once, where it first comes.
  KorvexMatchmakerMatched(std::string matchId, std::string ticket, std::string token,
                          const net::MatchmakerUser& self,
                          const List<net::MatchmakerUser>& others = {});
};

/// A person's seat. The properties that the matchmaker gave become its custom data.
class KorvexPlayer final : public Player {
 public:
  /// Connected and not paused. A property name that comes twice keeps its first value.
  KorvexPlayer(std::string id, std::string name, int peerId, const net::NumberMap& numericData,
               const net::TextMap& stringData);
  /// Neither connected nor paused.
  KorvexPlayer(std::string id, std::string name, int peerId, Json customData);

  bool Paused() const override { return paused_; }
  bool Connected() const override { return connected_; }
  void SetPaused(bool paused) { paused_ = paused; }
  void SetConnected(bool connected) { connected_ = connected; }
  std::string ToString() const;

 private:
  bool paused_ = false;
  bool connected_ = false;
};

/// A seat that no person has. It is never connected.
class KorvexBot final : public Player {
 public:
  KorvexBot(std::string id, std::string name, Json customData = Json::Object());

  bool Paused() const override { return false; }
  bool Connected() const override { return false; }
  std::string ToString() const;
};

}  // namespace tresk::multiplayer
