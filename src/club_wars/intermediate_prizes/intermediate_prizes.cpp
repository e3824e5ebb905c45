#include "club_wars/intermediate_prizes/intermediate_prizes.h"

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

}  // namespace tresk::club_wars
