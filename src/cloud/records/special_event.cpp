#include "cloud/records/special_event.h"

#include "platform/base/archive.h"

namespace tresk::cloud {

void EventFee::Fields(Archive& field) {
  field("currencies", currencies);
  field("virtualGood", virtualGood);
}

void SpecialEventPrize::Fields(Archive& field) {
  field("currencies", currencies);
  field("virtualGoods", virtualGoods);
}

void UserSpecialEventData::Fields(Archive& field) {
  field("rank", rank);
  field("score", score);
  field("prizes", prizes);
  field("played", played);
  field("redeemed", redeemed);
}

void SpecialEvent::Fields(Archive& field) {
  field("_id", _id);
  field("masterEvent", masterEvent);
  field("assets", assets);
  field("visibleWindow", visibleWindow);
  field("joinWindow", joinWindow);
  field("playWindow", playWindow);
  field("fee", fee);
  field("autoJoin", autoJoin);
  field("tables", tables);
  field("matchFee", matchFee);
  field("maxMatches", maxMatches);
  field("pointsType", pointsType);
  field("prizes", prizes);
  field("userData", userData);
  field("joinedCount", joinedCount);
  field("isFree", isFree);
  field("isJoined", isJoined);
  field("canJoin", canJoin);
  field("canPlay", canPlay);
  field("canRedeem", canRedeem);
}

}  // namespace tresk::cloud
