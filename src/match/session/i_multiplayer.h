#pragma once

#include <string>

#include "foundation/async/promise_cancellation_token.h"
#include "match/session/challenge_data.h"
#include "match/session/connection_status.h"
#include "match/session/game_session.h"

namespace tresk {
class Container;
}

namespace tresk::match {

/// The ways into and out of an online match; it says nothing of the server behind them. Cancelling
/// abandons a search, and one that fails rejects with a `MatchmakingException`.
class IMultiplayer {
 public:
  using Session = Promise<Ref<IGameSession>>;
  using Cancellation = PromiseCancellationToken;
  using ReportParticipants = Action<const List<Ref<Participant>>&>;
  using ReportChallenge = Action<const ChallengeProgress&>;

  virtual ~IMultiplayer() = default;

  /// Absent while nobody is signed in.
  virtual Optional<std::string> MyId() const = 0;
  virtual Ref<IConnectionStatusManager> ConnectionStatus() const = 0;

  virtual Session RandomMatch(Ref<MatchArgs> args, Cancellation cancellation = {},
                              ReportParticipants reportProgress = {}) = 0;
  /// `players` has the id of the invited player for each seat.
  virtual Session SendChallenge(Ref<MatchArgs> args, OrderedMap<int, std::string> players,
                                Json customData = {}, Cancellation cancellation = {},
                                ReportChallenge reportProgress = {}) = 0;
  virtual Session AcceptChallenge(std::string challengeId, Cancellation cancellation = {},
                                  ReportChallenge reportProgress = {}) = 0;
  virtual Session JoinChallenge(std::string challengeId, Ref<MatchArgs> matchArgs,
                                Cancellation cancellation = {},
                                ReportChallenge reportProgress = {}) = 0;
  virtual Promise<> RefuseChallenge(std::string challengeId) = 0;
  /// A new session with the same players.
  virtual Session Rematch(Ref<IGameSession> currentSession, Cancellation cancellation = {},
                          ReportParticipants reportProgress = {}) = 0;
  virtual Session Rejoin(std::string rejoinData) = 0;
  virtual Promise<bool> Leave(Ref<IGameSession> currentSession) = 0;

  Event<const Ref<ChallengeData>&> ChallengeReceived;
};

/// The multiplayer service of the run, bound in the container or registered with the services.
Handle<IMultiplayer> FindMultiplayer(Container& container);

}  // namespace tresk::match
