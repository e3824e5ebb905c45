/*
 * Declares the service that owns the state of the one current match, and the provider that creates
 * and disposes of it. The public calls and the socket's events work on the same four fields: the
 * match, its presences, the pending messages and the registration flag. Joins go from
 * JoinMatchImpl through the two internal steps to PostJoin, while Reconnect and
 * StartMatchMigration enter at JoinMatchInternal, so that they do not clear the pending messages.
 */
#pragma once

#include "backend/client/i_korvex_client_v2.h"
#include "backend/socket/i_korvex_socket_v2.h"
#include "foundation/async/disposable.h"
#include "foundation/services/service_provider.h"
#include "multiplayer/realtime/i_korvex_multiplayer_service.h"

namespace tresk::multiplayer {

/// Keeps the current match, who is in it, and the reliable messages that await their echo. It
/// listens to the socket from the start of a join until the match is left.
class KorvexMultiplayerService final : public RefCounted,
                                       public IKorvexMultiplayerService,
                                       public IDisposable {
 public:
  KorvexMultiplayerService(Handle<backend::IKorvexClientV2> client,
                           Handle<backend::IKorvexSocketV2> socket);

  Task<Ref<KorvexMatch>> JoinMatchAsync(const net::MatchmakerMatched& matched) override;
  Task<Ref<KorvexMatch>> JoinMatchAsync(const std::string& matchId,
                                        const net::TextMap& metadata) override;
  Task<Ref<KorvexMatch>> CreateMatchAsync(backend::CreateMatchRequest request) override;
  Task<> LeaveMatchAsync() override;
  Task<> SendMatchStateAsync(std::int64_t opCode, const KorvexData& state,
                             const Optional<Presences>& presences, bool reliable) override;

  bool IsPresent(const net::UserPresence& presence) const override;
  bool IsPresent(const std::string& userId) const override;
  int PresencesCount() const override { return presences_.Count(); }
  Ref<KorvexMatch> CurrentMatch() const override { return currentMatch_; }

  void Dispose() override;

 private:
  // Whether PostJoin raises ReceivedMatchPresence for the replaced list. Callers of a plain join
  // get the match itself, so they are not told.
  enum class Announce { No, Yes };

  // What is needed to send a reliable message again. The copy of the payload keeps its id, so the
  // echo of a resend still finds the entry.
  struct MessageWrapper {
    std::int64_t opCode = 0;
    KorvexData message;
  };

  Task<Ref<KorvexMatch>> JoinMatchImpl(std::string matchId, Func<Task<net::Match>()> join);
  // Joins without leaving first, and so keeps the pending messages.
  Task<Ref<KorvexMatch>> JoinMatchInternal(const std::string& matchId, Announce announce);
  Task<Ref<KorvexMatch>> JoinMatchInternalImpl(Task<net::Match> socketJoin, Announce announce);
  // These two give no match if they find none.
  Task<Ref<KorvexMatch>> JoinMatchByFailedJoinException(ErrorPtr failure);
  Task<Ref<KorvexMatch>> JoinMatchByAlias(std::string alias, Announce announce);
  void PostJoin(Announce announce);

  void RegisterEvents();
  void UnRegisterEvents();
  bool IsCurrent(const std::string& underlyingId) const;
  void OnReceivedMatchState(const net::MatchState& message);
  void PrintReceivedState(const net::MatchState& message);
  void SocketOnReceivedMatchPresence(const net::MatchPresenceEvent& event);

  Task<> Send(std::int64_t opCode, std::string bytes, Optional<Presences> presences);
  /// Gives the code with which the message was sent, if it was pending.
  Optional<std::int64_t> Acknowledge(const std::string& uuid);
  Task<> ResendPendingMessages();

  Task<> Reconnect();
  Task<Ref<KorvexMatch>> RejoinMigrated(std::string alias, ErrorPtr failure);
  void SetReconnected(bool status);
  Task<> StartMatchMigration(std::string newMatchId);

  Handle<backend::IKorvexClientV2> client_;
  Handle<backend::IKorvexSocketV2> socket_;
  // Empty between matches, and for a while during a migration.
  Ref<KorvexMatch> currentMatch_;
  // Kept up to date by presence events, unlike the list in KorvexMatch, and the default recipients
  // of a send.
  Presences presences_;
  // Keyed by the payload's id.
  OrderedMap<std::string, MessageWrapper> pendingMessages_;
  // Guards against double subscription, and tells a join in flight whether it is still wanted.
  bool registered_ = false;
};

class KorvexMultiplayerServiceProvider final
    : public LazyScriptableService<IKorvexMultiplayerService> {
 public:
  void TearDown() override;

 protected:
  Ref<IKorvexMultiplayerService> CreateInstance() override;

 private:
  // Set by CreateInstance, and tested before use since there may be no instance.
  Handle<KorvexMultiplayerService> service_;
};

}  // namespace tresk::multiplayer
