#include "match/join/join_operation.h"

namespace tresk::match {

Promise<> JoinOperation::Start(JoinOperationArgs args) {
  if (CurrentPhase != JoinPhase::None) {
    throw JoinOperationException("This JoinOperation has already begun");
  }
  JoinArgs = std::move(args);
  CurrentPhase = JoinPhase::Begun;
  const auto connected = co_await Settled(Promise<>::Do([this] { return ConnectToRoom(); }));
  // A step that does not watch the token may still find the players after an abort: the player
  // has gone, so no table must open for them.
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
