#pragma once

#include "foundation/services/located.h"
#include "match/join/join_operation.h"
#include "platform/base/action.h"
#include "platform/base/date_time.h"
#include "platform/base/event.h"
#include "rules/match_state.h"

namespace tresk {
class Container;
class IPromiseTimer;
}  // namespace tresk

namespace tresk::match {

class GameSessionProvider;
class IOnlineJoins;
class ITreskBotFactory;

inline constexpr char kGameTablePanel[] = "GameTablePanel";
/// The checkpoint to which leaving a match returns.
inline constexpr char kEnterGameCheckpoint[] = "EnterGame";

/// Turns a table choice into a running match: it finds the players, has the server confirm the
/// start, and opens the table. One join runs at a time: `ServiceLocator::JoinRoomController()`.
class JoinRoomController final : public RefCounted {
 public:
  using DoneCallback = Action<Ref<JoinOperation>, JoinOperationArgs>;

  void Inject(Container& container);

  /// Fulfilled when the table has opened or, given a callback, when that has been called in place
  /// of opening it. It is the table's own `fallbackToOffline` that lets bots replace a failed
  /// search.
  Promise<> Join(JoinOperationArgs args, bool allowOfflineFallback = true,
                 DoneCallback operationDoneCallBack = {});
  Promise<> JoinMatch(JoinOperationArgs args, bool allowOfflineFallback = true,
                      DoneCallback operationDoneCallBack = {});
  /// Another match of the last one's kind.
  Promise<> Rematch(Ref<rules::MatchState> previousMatch = {});
  /// Another match with the last one's players, all of them played by bots.
  Promise<> FakeRematch(Ref<rules::MatchState> previousMatch = {});
  void AbortCurrent();
  /// Aborts the running join only if it is the one of that invite: an invite that ends has no
  /// say over a search of the player's own.
  void AbortJoinOfInvite(const std::string& inviteId);

  /// Empty unless one is running.
  Ref<JoinOperation> CurrentJoinOperation() const;
  /// While a join runs, up to the opening of its table; another is refused meanwhile.
  bool IsJoining() const;
  /// While the start of the match found is on its way to the server, which nothing calls back:
  /// its table opens wherever the player stands.
  bool StartOnItsWay() const { return startingMatch_; }
  /// The join of the last match, and of the one before it; empty when there is none. A join counts
  /// once its match is handed to the table: a search called off, or whose match was left, found
  /// none, and the table reads its players and its kind of room from the last join.
  Ref<JoinOperation> LastJoinOperation() const { return MatchOperation(0); }
  Ref<JoinOperation> PreviousJoinOperation() const { return MatchOperation(1); }
  /// Records an operation that was started elsewhere, unless one is running here.
  void AddLastOperation(Ref<JoinOperation> op);

  static bool SamePlayers(const Ref<JoinOperation>& opA, const Ref<JoinOperation>& opB);

 private:
  struct Search;

  // Finding the players: join_room_controller.cpp.
  void RefuseSecondJoin() const;
  Ref<JoinOperation> PickOperation(const JoinOperationArgs& args) const;
  Ref<JoinOperation> PickRematch(const JoinOperation& last) const;
  Ref<JoinOperation> OfflineJoin(Optional<SeatedPlayers> fixedPlayers = {}) const;
  Ref<JoinOperation> RequireLastJoin() const;
  Ref<JoinOperation> MatchOperation(int fromLast) const;
  void Remember(Ref<JoinOperation> op);
  void RememberMatch(const Ref<JoinOperation>& op);
  Promise<> StartOperation(Ref<JoinOperation> op, JoinOperationArgs args);
  Promise<> JoinInternal(Ref<Search> search);
  Promise<> Switch(Ref<Search> search, Ref<JoinOperation> op);
  Promise<> RetryOrFallBack(Ref<Search> search, ErrorPtr error);
  Promise<> FallBackOnTimeout(Ref<Search> search, ErrorPtr error);
  Promise<> RunRematch(Ref<JoinOperation> op, Ref<rules::MatchState> previousMatch,
                       std::string kind);
  bool IsRandomSearch(const JoinOperation& op) const;
  int WaitingSeconds() const;
  /// Once for each online join: how its first attempt ended.
  /// Tells the analytics that a search, or an invite sent or accepted, begins.
  void ReportStart(const Search& search);
  void ReportMatchmaking(Search& search, const ErrorPtr& error);

  // From the players to the table: join_hand_off.cpp.
  Promise<> OnOperationDone(Ref<JoinOperation> op, JoinOperationArgs args,
                            Ref<rules::MatchState> previousMatch, bool rematchAsked,
                            DoneCallback operationDoneCallBack);
  void HandOff(const Ref<JoinOperation>& op, const JoinOperationArgs& args,
               const Ref<rules::MatchState>& previousMatch);
  bool KeepsStarter(const Ref<rules::MatchState>& previousMatch) const;
  Promise<> CallStartMatch(Ref<JoinOperation> op, JoinOperationArgs args);
  /// A match handed to a callback is the join's until the screen that took it opens its table.
  void AwaitTable();
  bool AwaitsTable() const;

  Handle<ITreskBotFactory> botFactory;
  Handle<IPromiseTimer> pt;
  Handle<IOnlineJoins> online_;
  Handle<GameSessionProvider> sessions_;

  List<Ref<JoinOperation>> operations_;  // the latest few, oldest first
  List<Ref<JoinOperation>> matches_;     // the joins of the last two matches, oldest first
  DateTime matchmakingStartedAt;
  int matchmakingTries = 0;
  /// The developer's joins that wait for the choice to end their match at once or to play it.
  int choosing_ = 0;
  /// The players are found and the match is being paid for, so another join would pay twice.
  bool startingMatch_ = false;
  /// Until the table of a match handed to a callback starts to open, or this moment has passed,
  /// as for a screen that drops the match.
  DateTime tableAwaitedUntil_;
  Subscription tableOpens_;
};

}  // namespace tresk::match

TRESK_LOCATED(JoinRoomController, match::JoinRoomController)
