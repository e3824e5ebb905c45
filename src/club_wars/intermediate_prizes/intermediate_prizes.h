#pragma once

#include <functional>
#include <string>

#include "data/prizes/extended_prize.h"
#include "foundation/async/promise.h"
#include "platform/base/coroutine.h"
#include "platform/base/json.h"
#include "platform/base/optional.h"

namespace tresk::analytics {
enum class FeatureCtxType;
}
namespace tresk::cloud {
template <class T>
struct RewardRedeemResponse;
}

namespace tresk::club_wars {

using PrizeList = List<Ref<data::IExtendedPrize>>;

/// One rung of a war's ladder: the wins it needs, and its free and paid prizes.
struct IntermediatePrize {
  void Fields(Archive& field);

  int MinVictories() const { return minVictories; }
  bool RedeemedIAP() const { return redeemedIAP; }
  bool RedeemedFree() const { return redeemedFree; }
  PrizeList PrizesFree() const { return data::ReadPrizes(prizesFree); }
  PrizeList PrizesIAP() const { return data::ReadPrizes(prizesIAP); }

  int minVictories = 0;
  bool redeemedIAP = false;
  bool redeemedFree = false;
  List<Json> prizesFree;
  List<Json> prizesIAP;
};

/// The ladder inside a war's status. The paid track unlocks every rung's paid prize at once.
struct IntermediatePrizes {
  void Fields(Archive& field);

  /// True for an empty ladder.
  bool AllIntermediatePrizesRedeemed() const;
  /// Reached rungs whose free prize waits.
  int TotalFreeRedeemable() const;
  /// Reached rungs whose paid prize waits, whether or not the track is bought.
  int TotalIapRedeemable() const;

  List<IntermediatePrize> intermediatePrizes;
  bool intermediatePrizesIAPPurchased = false;
  int intermediatePrizesMatchWon = 0;
};

/// What redeems one rung: "FREE" or "IAP", and the rung's wins.
struct TeamWarIntermediatePrizeRedeemData {
  TeamWarIntermediatePrizeRedeemData() = default;
  TeamWarIntermediatePrizeRedeemData(std::string type, int minVictories)
      : type(std::move(type)), minVictories(minVictories) {}
  void Fields(Archive& field);

  std::string type;
  int minVictories = 0;
};

/// What each war's controller answers for its ladder. Every operation covers the screen while it
/// runs and fails with "no context" without the war's context.
class IIntermediatePrizeHandler {
 public:
  virtual ~IIntermediatePrizeHandler() = default;

  virtual Promise<PrizeList> RedeemIntermediatePrizeFree(int minVictories) = 0;
  virtual Promise<PrizeList> RedeemIntermediatePrizeIAP(int minVictories) = 0;
  virtual Promise<> ResetIntermediatePrizes() = 0;
  virtual Promise<> PurchaseIntermediatePrizeIap() = 0;
};

/// What one war lends the ladder's steps below, which are the same for every war: its calls, its
/// reload and its names.
struct WarLadder {
  /// Loads the war's context if need be; its ladder, or none without a context.
  std::function<Promise<Optional<IntermediatePrizes>>()> load;
  /// Redeems a rung's free prize, or its paid one when `iap`.
  std::function<Promise<cloud::RewardRedeemResponse<List<Json>>>(int minVictories, bool iap)>
      redeem;
  /// Reloads the war after each redeem, paid or not.
  std::function<Promise<>()> reload;
  /// The server's restart and paid-track calls; the war keeps the status that each answers.
  std::function<Promise<>()> restart;
  std::function<Promise<>()> unlockPaidTrack;
  /// The purchasables and the items they leave on the account; nothing is bought without them.
  std::string restartPurchasable, restartItem, paidTrackPurchasable, paidTrackItem;
  /// The analytics name a redeemed prize by one of these ids and the rung's wins, of `prizeType`.
  std::string freePrizeId, paidPrizeId, prizeType;
  analytics::FeatureCtxType feature{};
};

/// Redeems a reached rung's free or paid prize and reloads the war. A refused redeem reloads too
/// and fails with "not redeemed".
Task<PrizeList> RedeemLadderRung(WarLadder war, int minVictories, bool iap);
/// Buys the restart unless one is held, then restarts the ladder.
Task<> RestartLadder(WarLadder war);
/// Buys the paid track unless it is bought or held, then unlocks it.
Task<> UnlockLadderPaidTrack(WarLadder war);

}  // namespace tresk::club_wars
