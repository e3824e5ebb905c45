#pragma once

#include <string>
#include <utility>

#include "foundation/async/disposable.h"
#include "multiplayer/compat/i_multiplayer_async.h"
#include "multiplayer/compat/korvex_records.h"
#include "multiplayer/compat/strategies.h"

namespace tresk {
class INowProvider;
}
namespace tresk::app {
class IAppLifecycleManager;
}
namespace tresk::backend {
class IKorvexClientV2;
class IKorvexSocketV2;
}  // namespace tresk::backend
namespace tresk::net {
struct ApiNotification;
struct MatchState;
}  // namespace tresk::net

namespace tresk::multiplayer {

class IKorvexMultiplayerService;
class IMatchmakerService;
class KorvexChallenge;

/// The online operations over the game server: its matchmaker, its matches and its parties. The
/// services come from `Services` when they are first needed, unless they were handed over. One
/// search, challenge or rematch runs at a time, on the main thread.
class KorvexMultiplayerAsync final : public RefCounted,
                                     public IMultiplayerAsync,
                                     public IDisposable {
 public:
  // The socket's notifications of a challenge; others are not the layer's.
  static constexpr int ChallengeIssuedNotificationCode = 250;
  static constexpr int ChallengeUpdatedNotificationCode = 251;
  static constexpr int ChallengeStartedNotificationCode = 252;
  static constexpr int ChallengeMatchedReceivedNotificationCode = 253;

  /// `connectionStatus` may be none.
  KorvexMultiplayerAsync(Ref<IConnectionStatusManager> connectionStatus,
                         Handle<app::IAppLifecycleManager> appLifecycleManager,
                         Ref<IMatchArgsConverter> matchArgsConverter,
                         Ref<IKorvexMultiplayerConfig> config,
                         Ref<IKorvexSeedGenerator> seedGenerator,
                         Ref<IMatchPlayerGenerator> playerGenerator,
                         std::string searchMatchToJoinRpc);
  /// Over the given services, with the stand-in strategies unless others are given; the socket's
  /// challenges are heard at once.
  KorvexMultiplayerAsync(Handle<backend::IKorvexClientV2> client,
                         Handle<backend::IKorvexSocketV2> socket,
                         Handle<IKorvexMultiplayerService> multiplayer,
                         Handle<IMatchmakerService> matchmaker, Handle<INowProvider> nowProvider,
                         Ref<IMatchArgsConverter> matchArgsConverter,
                         std::string searchMatchToJoinRpc,
                         Ref<IKorvexSeedGenerator> seedGenerator = {},
                         Ref<IMatchPlayerGenerator> playerGenerator = {});
  ~KorvexMultiplayerAsync() override;

  Optional<std::string> MyId() const override;
  Ref<IConnectionStatusManager> ConnectionStatus() const override { return connectionStatus_; }

  Session RandomMatch(Ref<MatchArgs> args, Cancellation cancellation,
                      ReportParticipants reportProgress) override;
  Session RandomMatchListingVersion(Ref<MatchArgs> args, Cancellation cancellation,
                                    ReportParticipants reportProgress) override;
  Session StartSinglePlayerMatch(Ref<MatchArgs> args) override;
  Session SendChallenge(Ref<MatchArgs> args, Players players, Json customData,
                        Cancellation cancellation, ReportChallenge reportProgress) override;
  Session SendChallengeMatchListingVersion(Ref<MatchArgs> args, Players players, Json customData,
                                           double acceptingWaitingTime, Cancellation cancellation,
                                           ReportChallenge reportProgress) override;
  Session AcceptChallenge(std::string challengeId, Cancellation cancellation,
                          ReportChallenge reportProgress) override;
  Session AcceptChallengeMatchListingVersion(Ref<MatchArgs> args, std::string challengeId,
                                             Cancellation cancellation,
                                             ReportChallenge reportProgress) override;
  Task<> RefuseChallenge(std::string challengeId, bool matchmakingVersion) override;
  Task<> WithdrawChallenge(std::string partyId, bool matchmakingVersion) override;
  Session JoinChallenge(std::string challengeId, Ref<MatchArgs> matchArgs,
                        Cancellation cancellation, ReportChallenge reportProgress) override;
  Session Rematch(Ref<IGameSession> currentSession, Cancellation cancellation,
                  ReportParticipants reportProgress) override;
  Session Rejoin(std::string rejoinData) override;
  Task<bool> Leave(Ref<IGameSession> session) override;
  Task<> WaitForSocket() override;

  /// Stops hearing the socket's challenges. The session and the services stay.
  void Dispose() override;

  /// Turns a joined match into the session of its table, which becomes the current one. `order`
  /// is the server's seating, if it gave one.
  Ref<IGameSession> CreateSession(const Ref<MatchArgs>& args, const net::MatchmakerMatched& matched,
                                  const Ref<KorvexMatch>& match,
                                  const Optional<MatchOrder>& order = {});

  Handle<app::IAppLifecycleManager> AppLifecycleManager() const { return appLifecycleManager_; }
  Ref<IMatchArgsConverter> MatchArgsConverter() const { return matchArgsConverter_; }
  Ref<IKorvexMultiplayerConfig> KorvexMultiplayerConfig() const { return config_; }
  Ref<IKorvexSeedGenerator> KorvexSeedGenerator() const { return seedGenerator_; }
  Ref<IMatchPlayerGenerator> MatchPlayerGenerator() const { return playerGenerator_; }
  const Ref<IGameSession>& CurrentSession() const { return currentSession_; }
  void SetCurrentSession(Ref<IGameSession> session) { currentSession_ = std::move(session); }
  Handle<backend::IKorvexClientV2> Client();
  Handle<backend::IKorvexSocketV2> Socket();
  Handle<IKorvexMultiplayerService> Multiplayer();
  Handle<IMatchmakerService> Matchmaker();
  Handle<INowProvider> NowProvider();

 private:
  struct CreateMatchListingRpcPayload;
  struct ListingSearch;
  struct StartedMatch;

  SessionHandlers BuildHandlers(const net::MatchmakerMatched& matched,
                                const Ref<KorvexMatch>& match, List<Ref<Player>> players);
  void AttachSocket(Handle<backend::IKorvexSocketV2> socket);
  void DisposeSession();

  // The listing way.
  Session JoinListedMatch(Ref<MatchArgs> args, Cancellation cancellation);
  Task<ListingSearch> ElaborateMatchArgs(Ref<MatchArgs> args, Cancellation cancellation);
  Task<std::string> FindAndShareMatch(CreateMatchListingRpcPayload request,
                                      Cancellation cancellation);
  Task<StartedMatch> JoinAndAwaitStartMatch(std::string matchId, net::TextMap metadata,
                                            Cancellation cancellation, TimeSpan timeLimit);
  Task<StartedMatch> JoinAndAwaitVerdict(Ref<RefCounted> wait, std::string matchId,
                                         net::TextMap metadata, Cancellation cancellation,
                                         TimeSpan timeLimit);
  Ref<IGameSession> MatchListingVersionCreateSession(const StartedMatch& started,
                                                     const MatchmakerQueryArguments& arguments,
                                                     const Ref<MatchArgs>& args);

  // The challenge flows.
  void OnNotification(const net::ApiNotification& notification);
  /// Hands the match that the listing way found to the party of the challenge in progress.
  Task<> SendMatchmakerMatched(std::string partyId, std::string matchId);

  Ref<IConnectionStatusManager> connectionStatus_;
  Handle<app::IAppLifecycleManager> appLifecycleManager_;
  Ref<app::IAppLifecycleManager> ownLifecycleManager_;
  Ref<IMatchArgsConverter> matchArgsConverter_;
  Ref<IKorvexMultiplayerConfig> config_;
  Ref<IKorvexSeedGenerator> seedGenerator_;
  Ref<IMatchPlayerGenerator> playerGenerator_;
  std::string searchMatchToJoinRpc_;

  Handle<backend::IKorvexClientV2> client_;
  Handle<backend::IKorvexSocketV2> socket_;
  Handle<IKorvexMultiplayerService> multiplayer_;
  Handle<IMatchmakerService> matchmaker_;
  Handle<INowProvider> nowProvider_;

  Ref<IGameSession> currentSession_;
  // Of the challenge flows: the sender's wait for its challenge to start, the match id that a
  // challenge's party is handed, and the challenge in progress.
  TaskCompletionSource<bool> startChallenge_;
  TaskCompletionSource<std::string> challengeMatchReceived_;
  Ref<KorvexChallenge> currentChallenge_;
};

}  // namespace tresk::multiplayer
