/*
 * Presents the task-based layer as promises: each operation hands its arguments to `inner_` and
 * wraps the returned task with AsPromise. Nothing is decided or stored here, so the rules of an
 * operation are those of the inner layer. Challenges travel the other way, from the inner event
 * through OnChallengeReceived to this object's own event, from construction until Dispose.
 */
#include "multiplayer/compat/korvex_multiplayer.h"

#include <utility>

#include "foundation/async/task_bridge.h"
#include "multiplayer/session/errors.h"

namespace tresk::multiplayer {

KorvexMultiplayer::KorvexMultiplayer(Ref<IMultiplayerAsync> inner)
    : inner_(Required(std::move(inner), "inner")) {
  // Paired with the Unsubscribe in Dispose.
  inner_->ChallengeReceived.Subscribe(this, &KorvexMultiplayer::OnChallengeReceived);
}

IMultiplayer::Session KorvexMultiplayer::RandomMatch(Ref<MatchArgs> args, Cancellation cancellation,
                                                     ReportParticipants reportProgress) {
  return AsPromise(
      inner_->RandomMatch(std::move(args), std::move(cancellation), std::move(reportProgress)));
}

IMultiplayer::Session KorvexMultiplayer::SendChallenge(Ref<MatchArgs> args,
                                                       OrderedMap<int, std::string> players,
                                                       Json customData, Cancellation cancellation,
                                                       ReportChallenge reportProgress) {
  return AsPromise(inner_->SendChallenge(std::move(args), std::move(players), std::move(customData),
                                         std::move(cancellation), std::move(reportProgress)));
}

IMultiplayer::Session KorvexMultiplayer::AcceptChallenge(std::string challengeId,
                                                         Cancellation cancellation,
                                                         ReportChallenge reportProgress) {
  return AsPromise(inner_->AcceptChallenge(std::move(challengeId), std::move(cancellation),
                                           std::move(reportProgress)));
}

IMultiplayer::Session KorvexMultiplayer::JoinChallenge(std::string challengeId,
                                                       Ref<MatchArgs> matchArgs,
                                                       Cancellation cancellation,
                                                       ReportChallenge reportProgress) {
  return AsPromise(inner_->JoinChallenge(std::move(challengeId), std::move(matchArgs),
                                         std::move(cancellation), std::move(reportProgress)));
}

Promise<> KorvexMultiplayer::RefuseChallenge(std::string challengeId) {
  // The promise interface has no parameter for the way, so this is fixed to tickets. A caller on
  // the listing way needs the inner layer, through AsyncOf.
  return AsPromise(inner_->RefuseChallenge(std::move(challengeId), /*matchmakingVersion=*/true));
}

IMultiplayer::Session KorvexMultiplayer::Rematch(Ref<IGameSession> currentSession,
                                                 Cancellation cancellation,
                                                 ReportParticipants reportProgress) {
  return AsPromise(inner_->Rematch(std::move(currentSession), std::move(cancellation),
                                   std::move(reportProgress)));
}

IMultiplayer::Session KorvexMultiplayer::Rejoin(std::string rejoinData) {
  // An inner layer that throws here instead of returning a failed task throws through this call,
  // and the caller gets no promise to reject.
  return AsPromise(inner_->Rejoin(std::move(rejoinData)));
}

Promise<bool> KorvexMultiplayer::Leave(Ref<IGameSession> currentSession) {
  return AsPromise(inner_->Leave(std::move(currentSession)));
}

void KorvexMultiplayer::Dispose() {
  // Unsubscribed first, so that nothing the inner layer raises while it is disposed is passed on.
  inner_->ChallengeReceived.Unsubscribe(this);
  // IMultiplayerAsync does not promise IDisposable, so the layer is asked at run time and left
  // alone if it is not disposable. Others that took the layer from Async share it, and find it
  // disposed too.
  if (auto* disposable = dynamic_cast<IDisposable*>(&*inner_)) disposable->Dispose();
}

Ref<IMultiplayerAsync> AsyncOf(const Handle<IMultiplayer>& multiplayer) {
  // A dynamic_cast of a null pointer gives null, so a handle with nothing behind it ends in the
  // same InvalidCastError as another implementation.
  const auto* facade = dynamic_cast<const KorvexMultiplayer*>(multiplayer.Get());
  if (!facade) throw InvalidCastError("The online operations have no task-based layer");
  return facade->Async();
}

}  // namespace tresk::multiplayer
