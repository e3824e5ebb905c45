#pragma once

#include <string>

#include "data/prizes/extended_prize.h"
#include "foundation/async/promise.h"
#include "platform/base/coroutine.h"
#include "platform/base/json.h"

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

/// Buys the ladder's restart or paid track (`purchasable`) unless the account already holds its
/// `item`: the server call that follows takes one, so one bought and not yet taken is not bought
/// again.
Task<> BuyLadderItemUnlessHeld(std::string purchasable, std::string item);

}  // namespace tresk::club_wars
