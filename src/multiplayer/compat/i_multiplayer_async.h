#pragma once

#include <string>

#include "multiplayer/i_multiplayer.h"
#include "platform/base/task.h"

namespace tresk::multiplayer {

/// The online operations as tasks; `IMultiplayer` is the same as promises. A failed search rejects
/// with a `MatchmakingException`, a cancelled one with a cancellation.
class IMultiplayerAsync {
 public:
  using Session = Task<Ref<IGameSession>>;
  using Cancellation = PromiseCancellationToken;
  using ReportParticipants = IMultiplayer::ReportParticipants;
  using ReportChallenge = IMultiplayer::ReportChallenge;
  using Players = OrderedMap<int, std::string>;

  virtual ~IMultiplayerAsync() = default;

  /// Absent while nobody is signed in.
  virtual Optional<std::string> MyId() const = 0;
  virtual Ref<IConnectionStatusManager> ConnectionStatus() const = 0;

  /// Through the matchmaker's tickets.
  virtual Session RandomMatch(Ref<MatchArgs> args, Cancellation cancellation = {},
                              ReportParticipants reportProgress = {}) = 0;
  /// Through the server's list of open matches, which seats the players itself.
  virtual Session RandomMatchListingVersion(Ref<MatchArgs> args, Cancellation cancellation = {},
                                            ReportParticipants reportProgress = {}) = 0;
  /// A match of the player alone, against bots.
  virtual Session StartSinglePlayerMatch(Ref<MatchArgs> args) = 0;
  virtual Session SendChallenge(Ref<MatchArgs> args, Players players, Json customData = {},
                                Cancellation cancellation = {},
                                ReportChallenge reportProgress = {}) = 0;
  virtual Session SendChallengeMatchListingVersion(Ref<MatchArgs> args, Players players,
                                                   Json customData, double acceptingWaitingTime,
                                                   Cancellation cancellation = {},
                                                   ReportChallenge reportProgress = {}) = 0;
  virtual Session AcceptChallenge(std::string challengeId, Cancellation cancellation = {},
                                  ReportChallenge reportProgress = {}) = 0;
  virtual Session AcceptChallengeMatchListingVersion(Ref<MatchArgs> args, std::string challengeId,
                                                     Cancellation cancellation = {},
                                                     ReportChallenge reportProgress = {}) = 0;
  /// `matchmakingVersion` tells the ticket way (true) from the listing way.
  virtual Task<> RefuseChallenge(std::string challengeId, bool matchmakingVersion) = 0;
  virtual Task<> WithdrawChallenge(std::string partyId, bool matchmakingVersion) = 0;
  virtual Session JoinChallenge(std::string challengeId, Ref<MatchArgs> matchArgs,
                                Cancellation cancellation = {},
                                ReportChallenge reportProgress = {}) = 0;
  /// A new session with the same players.
  virtual Session Rematch(Ref<IGameSession> currentSession, Cancellation cancellation = {},
                          ReportParticipants reportProgress = {}) = 0;
  /// Not supported: it throws at once.
  virtual Session Rejoin(std::string rejoinData) = 0;
  /// False for a session that is not the current one.
  virtual Task<bool> Leave(Ref<IGameSession> session) = 0;
  virtual Task<> WaitForSocket() = 0;

  Event<const Ref<ChallengeData>&> ChallengeReceived;
};

}  // namespace tresk::multiplayer
