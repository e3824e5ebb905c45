#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "foundation/async/promise.h"
#include "foundation/services/located.h"
#include "platform/base/date_time.h"
#include "platform/base/list.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk::cloud {

/// Remembers, for each player of the device, what the last match cost until that match ends. One
/// that never does can be refunded with the user manager's `ConsumeRefundTable`.
class UserTableRefundManager final : public SharedAsset {
 public:
  static std::string ConvertDateToString(DateTime date, std::string_view format);
  /// The earliest date for a text that is none.
  static DateTime ParseStringToDate(std::string_view value);

  void StartMatch(std::string_view matchId, int coins, int tokens, int bombs);
  void EndMatch();
  void RefundCompleted() { EndMatch(); }
  /// The server has the end of `matchId`: forgets it, unless another match is remembered since.
  void MatchSettled(std::string_view matchId);

  void SaveMedievalTableType(std::string_view tableType);
  std::string GetMedievalTableType() const;

  /// Empty when no match is remembered.
  std::string GetMatchIdToRefund() const;
  int GetCoinsToRefund() const;
  int GetTokensToRefund() const;
  int GetWarBombsToRefund() const;
  DateTime GetMatchTime() const;

  /// The player asks for the refund of `matchId`, the match remembered: what the last refund was
  /// then is kept, so that a later one, whose answer was lost, is known as this match's.
  void RefundAsked(std::string_view matchId);
  /// The refund asked for the remembered match may have been paid, its answer lost: the last
  /// refund has moved since it was asked for, by this ask or by another game of the account.
  bool LastRefundMovedSinceAsked() const;
  /// The server, asked again, gave nothing back for `matchId`, the match remembered, as when
  /// another game's refund came first: it is no longer taken as maybe paid, and home tells of it.
  void RefundRefused(std::string_view matchId);

  /// A start is on its way to the server, or is being called off, having had no answer. It is kept,
  /// beside the match remembered, until the server answers the one or the other, so that one that
  /// the network or a kill cut short is called off at home.
  void KeepStart(std::string_view matchId);
  /// The server has answered the start `matchId`, or its call-off: nothing is left to call off.
  void StartSettled(std::string_view matchId);
  /// No call of this run waits on the start `matchId` any longer.
  void LetGo(std::string_view matchId);
  /// The table of the start `matchId` shows: its match is the refund's from now on, and there is
  /// nothing to call off. `StartMatch` does it too.
  void StartShown(std::string_view matchId);
  /// The starts kept that no call of this run waits on, the oldest first.
  List<std::string> StartsToCallOff() const;

  /// Whether a refund should be offered now.
  bool SomethingToRefund() const;
  /// A match that never ended, whose stake cannot come back: one was refunded too lately.
  bool StakeLost() const;

  /// When the refund popup last opened, in UTC.
  DateTime shownAtTime;

 private:
  bool Pending() const;
  bool RefundAllowed() const;
  List<std::string> StartsKept() const;

  /// The starts kept that a call of this run is waiting on.
  List<std::string> onTheirWay_;
};

/// What may yet settle the remembered match by itself, such as its end on its way to the server,
/// which a folder above registers from its `Install`. No refund is offered before it is fulfilled.
struct RefundHold {
  std::function<Promise<>()> settled;
};

/// Fulfilled once every `RefundHold` is.
Promise<> RefundsSettled();

}  // namespace tresk::cloud

TRESK_LOCATED(UserTableRefundManager, cloud::UserTableRefundManager)
