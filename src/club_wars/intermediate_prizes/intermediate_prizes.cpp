#include "club_wars/intermediate_prizes/intermediate_prizes.h"

#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "store/entry/product_or_virtual_good_purchaser.h"

namespace tresk::club_wars {

void IntermediatePrize::Fields(Archive& field) {
  field("minVictories", minVictories);
  field("redeemedIAP", redeemedIAP);
  field("redeemedFree", redeemedFree);
  field("prizesFree", prizesFree);
  field("prizesIAP", prizesIAP);
}

void IntermediatePrizes::Fields(Archive& field) {
  field("intermediatePrizes", intermediatePrizes);
  field("intermediatePrizesIAPPurchased", intermediatePrizesIAPPurchased);
  field("intermediatePrizesMatchWon", intermediatePrizesMatchWon);
}

bool IntermediatePrizes::AllIntermediatePrizesRedeemed() const {
  return intermediatePrizes.All(
      [](const IntermediatePrize& rung) { return rung.redeemedFree && rung.redeemedIAP; });
}

int IntermediatePrizes::TotalFreeRedeemable() const {
  return intermediatePrizes.Count([&](const IntermediatePrize& rung) {
    return !rung.redeemedFree && rung.minVictories <= intermediatePrizesMatchWon;
  });
}

int IntermediatePrizes::TotalIapRedeemable() const {
  return intermediatePrizes.Count([&](const IntermediatePrize& rung) {
    return !rung.redeemedIAP && rung.minVictories <= intermediatePrizesMatchWon;
  });
}

void TeamWarIntermediatePrizeRedeemData::Fields(Archive& field) {
  field("type", type);
  field("minVictories", minVictories);
}

Task<> BuyLadderItemUnlessHeld(std::string purchasable, std::string item) {
  const auto user = data::CurrentUser();
  if (!user || user->GetCurrency(item) < 1) {
    co_await Shared<store::ProductOrVirtualGoodPurchaserSO>().PurchaseAsync(purchasable, true, "");
  }
}

}  // namespace tresk::club_wars
