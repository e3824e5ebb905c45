#pragma once

#include "multiplayer/compat/i_multiplayer_async.h"

namespace tresk::multiplayer {

/// The online operations as promises, over the tasks of the layer that it holds. `Async` gives
/// that layer for the operations that only it has.
class KorvexMultiplayer : public RefCounted, public IMultiplayer, public IDisposable {
 public:
  explicit KorvexMultiplayer(Ref<IMultiplayerAsync> inner);

  const Ref<IMultiplayerAsync>& Async() const { return inner_; }

  Optional<std::string> MyId() const override { return inner_->MyId(); }
  Ref<IConnectionStatusManager> ConnectionStatus() const override {
    return inner_->ConnectionStatus();
  }
  Session RandomMatch(Ref<MatchArgs> args, Cancellation cancellation,
                      ReportParticipants reportProgress) override;
  Session SendChallenge(Ref<MatchArgs> args, OrderedMap<int, std::string> players, Json customData,
                        Cancellation cancellation, ReportChallenge reportProgress) override;
  Session AcceptChallenge(std::string challengeId, Cancellation cancellation,
                          ReportChallenge reportProgress) override;
  Session JoinChallenge(std::string challengeId, Ref<MatchArgs> matchArgs,
                        Cancellation cancellation, ReportChallenge reportProgress) override;
  /// On the ticket way.
  Promise<> RefuseChallenge(std::string challengeId) override;
  Session Rematch(Ref<IGameSession> currentSession, Cancellation cancellation,
                  ReportParticipants reportProgress) override;
  Session Rejoin(std::string rejoinData) override;
  Promise<bool> Leave(Ref<IGameSession> currentSession) override;

  void Dispose() override;

 private:
  void OnChallengeReceived(const Ref<ChallengeData>& challenge) {
    ChallengeReceived.Raise(challenge);
  }

  Ref<IMultiplayerAsync> inner_;
};

/// The task-based layer under the online operations; InvalidCastError when they have none.
Ref<IMultiplayerAsync> AsyncOf(const Handle<IMultiplayer>& multiplayer);

}  // namespace tresk::multiplayer
