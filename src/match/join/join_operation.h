#pragma once

#include "cloud/records/match_records.h"
#include "foundation/async/promise.h"
#include "foundation/async/promise_cancellation_token.h"
#include "match/join/join_operation_args.h"

namespace tresk::match {

/// A join was refused.
class JoinOperationException : public Error {
 public:
  using Error::Error;
};

/// A join refused because another is on its way. The running one goes on, so this one is called
/// off rather than failed, and is logged as a warning wherever it is left to fall.
class JoinBusyError : public BusyError {
 public:
  JoinBusyError() : BusyError("Another JoinRoomOperation is already in progress.") {}
};

/// A join asked for while a match is on the table, which only its rematch may replace: refused
/// before it searches, so that it takes no seat in a match that it could never play.
class MatchInProgressError : public BusyError {
 public:
  MatchInProgressError() : BusyError("Match already in progress") {}
};

enum class JoinPhase { None, Begun, InviteAccepted, Finished, Aborted };

using SeatedPlayers = List<Ref<data::TreskUser>>;

struct JoinOperationResult {
  /// Seat 0 first.
  SeatedPlayers players;
  int matchSeed = 0;
};

/// Turns one table choice into the seated players and the seed of a match. It runs once, and then
/// stays with the join controller as the record of that match.
class JoinOperation : public RefCounted {
 public:
  /// Fulfilled when `Players` and `MatchSeed` are known.
  Promise<> Start(JoinOperationArgs args);
  void Abort();
  bool IsDone() const {
    return CurrentPhase == JoinPhase::Finished || CurrentPhase == JoinPhase::Aborted;
  }

  /// How the match is really played, which need not be what its table says.
  virtual data::PlayMode OpMode() const = 0;

  void UpdateStartMatchResult(cloud::TreskStartMatchResult result) {
    StartMatchResult = std::move(result);
  }
  void UpdateMatchId(std::string matchId) { MatchId = std::move(matchId); }

  JoinPhase CurrentPhase = JoinPhase::None;
  JoinOperationArgs JoinArgs;
  SeatedPlayers Players;
  int MatchSeed = 0;
  /// These two are set once the start of the match has been answered.
  Optional<cloud::TreskStartMatchResult> StartMatchResult;
  std::string MatchId;

 protected:
  virtual Promise<JoinOperationResult> ConnectToRoom() = 0;
  virtual void OnAbort() {}

  /// Absent once the operation has been aborted.
  Optional<PromiseCancellationToken::Source> cancellation_ = PromiseCancellationToken::Source();
};

/// A match that a join has found, for the screens that wait on one.
using MotraEventMatchFound = Event<const Ref<JoinOperation>&, const JoinOperationArgs&>;

}  // namespace tresk::match
