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
struct ChallengeDataObject;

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
  /// The one challenge in progress, sent or received; none between challenges.
  const Ref<KorvexChallenge>& CurrentChallenge() const { return currentChallenge_; }
  void SetCurrentChallenge(Ref<KorvexChallenge> challenge);

 private:
  struct CreateMatchListingRpcPayload;
  struct ListingSearch;
  struct StartedMatch;

  SessionHandlers BuildHandlers(const net::MatchmakerMatched& matched,
                                const Ref<KorvexMatch>& match, List<Ref<Player>> players);
  void AttachSocket(Handle<backend::IKorvexSocketV2> socket);
  void DisposeSession();
  /// The join of a match that a search found, or the making of a party's own, within the search's
  /// time limit: a join that the socket holds back longer ends the search as when nobody is found,
  /// and the seat that it takes afterwards is given up.
  Task<Ref<KorvexMatch>> JoinFoundMatch(Task<Ref<KorvexMatch>> join, TimeSpan timeLimit);
  Task<> LeaveOnceJoined(Task<Ref<KorvexMatch>> join);

  // The listing way.
  Session JoinListedMatch(Ref<MatchArgs> args, Cancellation cancellation);
  Task<ListingSearch> ElaborateMatchArgs(Ref<MatchArgs> args, Cancellation cancellation);
  /// Joins a listed match and waits for its start, trying once more when the server answers that
  /// the matchmaking failed. With a request it searches for the match, again for the second try
  /// unless a challenge's party was handed the first; without one it joins `matchId`.
  Task<StartedMatch> StartListedMatch(Optional<CreateMatchListingRpcPayload> request,
                                      Optional<std::string> matchId, net::TextMap metadata,
                                      Cancellation cancellation);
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

  // The challenge flows, in challenges/ and rematch/.
  void OnNotification(const net::ApiNotification& notification);
  void OnChallengeIssued(const net::ApiNotification& notification);
  Task<> OnChallengeUpdated(net::ApiNotification notification);
  void OnChallengeStarted(const net::ApiNotification& notification);
  void OnMatchedReceived(const net::ApiNotification& notification);
  Ref<ChallengeData> ToChallengeData(const ChallengeDataObject& data);
  Optional<std::string> PartyInProgress() const;
  Task<> CreateChallenge(Players players, std::string partyId, Json customData,
                         std::string matchCode, Cancellation cancellation);
  /// Ends the challenge in progress, telling the server when it is that party's; it never fails
  /// for the socket. With `keepsAGuestsTicket`, an invited player's matchmaker ticket stays: an end
  /// that the server tells her unasked finds there only a table search of her own.
  Task<> CancelChallenge(Optional<std::string> partyId, bool matchmakingVersion,
                         bool keepsAGuestsTicket = false);
  /// A cancellation that is requested while that challenge is in progress cancels it.
  void CancelOnRequest(const Cancellation& cancellation, const std::string& partyId);
  static net::TextMap GetTeamPreferences(const Json& customData);
  MatchmakerQuery& UpdateQueryWithPartyData(MatchmakerQuery& query,
                                            const net::TextMap& teamPreferences) const;
  Session SendChallengeTicketWay(Ref<MatchArgs> args, Players players, Json customData,
                                 Cancellation cancellation, ReportChallenge reportProgress);
  Session SendChallengeListingWay(Ref<MatchArgs> args, Players players, Json customData,
                                  double acceptingWaitingTime, Cancellation cancellation,
                                  ReportChallenge reportProgress);
  Session AcceptTicketWay(std::string challengeId, Cancellation cancellation);
  Session AcceptListingWay(Ref<MatchArgs> args, std::string challengeId, Cancellation cancellation);
  Task<> Refuse(std::string challengeId, bool matchmakingVersion);
  Session RematchAsLeader(Ref<MatchArgs> args, std::string partyId, List<std::string> players,
                          Cancellation cancellation);
  Session FindRematchMatch(Ref<MatchArgs> args, std::string partyId, std::string matchCode,
                           MatchmakerQuery query, Cancellation cancellation);
  Session RematchAsFollower(Ref<MatchArgs> args, std::string ownPartyId, std::string leaderPartyId,
                            Cancellation cancellation);

  /// The match of a challenge party, of exactly these players; bots take the free seats.
  Session StartPrivateMatch(std::string partyId, Ref<MatchArgs> args,
                            List<std::string> participants, Optional<net::TextMap> teamPreferences);
  /// Hands the match that was found to the party of the challenge in progress.
  Task<net::MatchmakerMatched> SendMatchmakerMatched(std::string partyId, std::string matchId);
  /// The matched result in the challenge's seat order, with its seats' custom data.
  static KorvexMatchmakerMatched CreateMatchmakerMatchedFromChallenge(
      const net::MatchmakerMatched& matched, const KorvexChallenge* challenge);
  /// Texts become string properties, numbers numeric ones; other values are left out.
  static void MergeProperties(const Json& customData, net::TextMap& stringProperties,
                              net::NumberMap& numericProperties);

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
  Optional<TaskCompletionSource<std::string>> challengeMatchReceived_;
  Ref<KorvexChallenge> currentChallenge_;
  /// The party of the invite that the player is turning down, while the answer is on its way.
  std::string refusing_;
};

}  // namespace tresk::multiplayer
