#pragma once

#include <cstdint>
#include <string>

#include "backend/socket/korvex_socket_extensions.h"
#include "match/session/realtime_match.h"
#include "multiplayer/realtime/korvex_data.h"
#include "multiplayer/realtime/korvex_match.h"
#include "platform/base/event.h"
#include "platform/base/format.h"
#include "platform/base/task.h"

namespace tresk::multiplayer {

using Presences = List<net::UserPresence>;

/// A message of the current match. It has no presence when the server itself speaks.
struct KorvexMatchState {
  std::string ToString() const { return Format("[MatchState {0}: {1}]", OpCode, State); }

  /// The underlying id, not the alias.
  std::string MatchId;
  std::int64_t OpCode = 0;
  KorvexData State;
  Optional<net::UserPresence> UserPresence;
};

using match::MatchMigratedArgs;

/// The player's one online match, from `Services`. It joins again after the socket has been down,
/// and follows a match that the server moves: its `Reconnected` and `Migrated` are what a table
/// hears.
class IKorvexMultiplayerService : public match::IRealtimeMatch {
 public:
  using Data = KorvexData;
  using MatchState = KorvexMatchState;

  virtual ~IKorvexMultiplayerService() = default;

  // Each of these three leaves any other match first.
  virtual Task<Ref<KorvexMatch>> JoinMatchAsync(const net::MatchmakerMatched& matched) = 0;
  /// Takes an alias or an underlying id.
  virtual Task<Ref<KorvexMatch>> JoinMatchAsync(const std::string& matchId,
                                                const net::TextMap& metadata) = 0;
  virtual Task<Ref<KorvexMatch>> CreateMatchAsync(backend::CreateMatchRequest request) = 0;
  /// The match is forgotten at once. It never fails.
  virtual Task<> LeaveMatchAsync() = 0;

  /// Without `presences` it goes to everybody. A reliable message is sent again after each
  /// reconnection, until the server has echoed or refused it.
  virtual Task<> SendMatchStateAsync(std::int64_t opCode, const KorvexData& state,
                                     const Optional<Presences>& presences, bool reliable) = 0;

  virtual bool IsPresent(const net::UserPresence& presence) const = 0;
  virtual bool IsPresent(const std::string& userId) const = 0;
  virtual int PresencesCount() const = 0;
  /// None outside a match.
  virtual Ref<KorvexMatch> CurrentMatch() const = 0;

  Event<const KorvexMatchState&> ReceivedMatchState;
  /// What the server sent back to this device alone, refused, as it was sent: a move it does not
  /// take, or a line of table chat beyond its rate.
  Event<const KorvexData&> ReceivedRejection;
  /// The joins, then the leaves. After a rejoin, all that are there now and all that were before.
  Event<const Presences&, const Presences&> ReceivedMatchPresence;
};

}  // namespace tresk::multiplayer
