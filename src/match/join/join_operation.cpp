#include "match/join/join_operation.h"

#include "platform/base/task.h"

namespace tresk::match {

Promise<> JoinOperation::Start(JoinOperationArgs args) {
  if (CurrentPhase != JoinPhase::None) {
    throw JoinOperationException("This JoinOperation has already begun");
  }
  JoinArgs = std::move(args);
  CurrentPhase = JoinPhase::Begun;
  // An abort ends the join at once, even when the step under way cannot hear it (an answer that a
  // lost socket never brings): the screen that waits for the join must not wait for that step.
  const auto aborted = cancellation_->Token().Canceled();
  const auto connecting = Promise<>::Do([this] { return ConnectToRoom(); });
  co_await WhenAny(connecting, aborted);
  // A step that does not watch the token may still find the players after an abort: the player
  // has gone, so no table must open for them.
  if (CurrentPhase == JoinPhase::Aborted) throw CancelledError();
  const auto connected = co_await Settled(connecting);
  if (CurrentPhase == JoinPhase::Aborted) throw CancelledError();
  CurrentPhase = JoinPhase::Finished;
  JoinOperationResult result = connected.Value();
  Players = std::move(result.players);
  MatchSeed = result.matchSeed;
}

void JoinOperation::Abort() {
  if (IsDone()) return;
  CurrentPhase = JoinPhase::Aborted;
  if (const auto source = std::exchange(cancellation_, {})) source->Cancel();
  OnAbort();
}

}  // namespace tresk::match
