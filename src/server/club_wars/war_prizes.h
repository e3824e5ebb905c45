#pragma once

#include <string>
#include <string_view>

#include "platform/base/archive.h"
#include "platform/base/json.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"

// What the club wars pay: the prizes of a rank, and the ladder of wins that every war climbs.
namespace tresk::server {

class Call;
class Player;
struct PurchaseGrant;

/// One thing paid: the currency that the server adds, and the prize as the game shows it.
struct WarPrize {
  void Fields(Archive& field);
  std::string currency;
  int64_t value = 0;
  Json prize;
};

struct LadderRung {
  void Fields(Archive& field);
  int minVictories = 0;
  List<WarPrize> free;
  List<WarPrize> iap;
};

struct RankPrizes {
  void Fields(Archive& field);
  int rank = 0;
  List<WarPrize> prizes;
};

/// The prizes as the game shows them.
Json PrizesJson(const List<WarPrize>& prizes);
/// Adds what each prize's currency says; a prize without one is only shown.
void PayPrizes(Player& player, const List<WarPrize>& prizes);
/// The prizes of a rank; null when the rank wins nothing.
const RankPrizes* PrizesOfRank(const List<RankPrizes>& prizes, int rank);

/// A member's climb of a war's ladder: the wins counted, the paid track, and the rungs taken on
/// each track. The war keeps it in its own columns.
struct LadderProgress {
  /// Whether a redeem's data names a rung, rather than the war's final prize.
  static bool NamesRung(const Json& data);

  /// The rung that the data names, taken once on its track when the wins reach it; none when
  /// it cannot be taken.
  Optional<List<WarPrize>> Take(const List<LadderRung>& ladder, const Json& data);
  /// Every rung taken on both tracks.
  bool Complete(const List<LadderRung>& ladder) const;
  /// The rungs that the wins reached whose paid prizes have not been taken.
  int PaidWaiting(const List<LadderRung>& ladder) const;
  /// Starts the climb again, once it is complete, spending the restart that was bought as
  /// `item`. Refuses with a conflict otherwise.
  void Restart(Player& player, std::string_view item, const List<LadderRung>& ladder);
  /// Opens the paid track, spending the `item` that was bought; an open track spends nothing.
  void OpenPaidTrack(Player& player, std::string_view item);
  /// Opens the paid track of a war no longer shown, spending the `item` that was bought, and pays
  /// at once every rung that the wins reached there, since no screen takes them any more. False
  /// when the track was open already (nothing is spent) or nothing waited on it.
  bool OpenAndPayPaidTrack(Player& player, std::string_view item, const List<LadderRung>& ladder);
  /// The "intermediatePrizes" of a war's status.
  Json StatusJson(const List<LadderRung>& ladder) const;

  int wins = 0;
  bool iap = false;
  List<int> freeRedeemed;
  List<int> iapRedeemed;
};

/// The round of a war that a paid track's purchase is for, and the club the member fought in.
struct PaidTrackRound {
  std::string roundId;
  std::string clubId;
};
/// Keeps with the transaction of a paid track's purchase, as it starts, the round shown then (of
/// the instance `instanceId`), for the grant.
void KeepRoundOfPaidTrack(Call& call, std::string_view eventType, const std::string& transactionId,
                          const PaidTrackRound& round, std::string_view instanceId);
/// The round that a paid track's grant was bought for, once its instance is no longer the one
/// shown (`shownInstanceId`, empty when none is): the grant then opens and pays that round's track
/// at once. None while it is shown, where the game opens it with what was bought, or when nothing
/// was kept.
Optional<PaidTrackRound> PaidTrackRoundNoLongerShown(Call& call, std::string_view eventType,
                                                     const PurchaseGrant& grant,
                                                     std::string_view shownInstanceId);

}  // namespace tresk::server
