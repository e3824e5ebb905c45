/*
 * Gives ticketed events their archive fields and works out typed values from them. Amounts are
 * held as SerializationCurrency and converted anew on every call to Currencies(), on which both
 * the single-prize lookup and the jackpot are built. Of these results, the jackpot alone is kept.
 */
#include "cloud/records/special_event.h"

#include "platform/base/archive.h"

namespace tresk::cloud {

namespace {

List<data::Currency> Converted(const List<data::SerializationCurrency>& amounts) {
  List<data::Currency> currencies;
  for (const auto& amount : amounts) currencies.Add(data::Currency(amount));
  return currencies;
}

}  // namespace

List<data::Currency> EventFee::Currencies() const { return Converted(currencies); }

List<data::Currency> SpecialEventPrize::Currencies() const { return Converted(currencies); }

// Repeats are not added up: with Coins 100 and Coins 50 in one prize this returns 100, while
// Jackpot() counts 150.
int64_t SpecialEventPrize::GetCurrencyPrize(data::CurrencyType type) const {
  for (const auto& currency : Currencies()) {
    if (currency.type == type) return currency.value;
  }
  return 0;
}

SpecialEvent::PointsTypes SpecialEvent::PointsType() const {
  constexpr std::pair<std::string_view, PointsTypes> kNames[] = {{"Score", PointsTypes::Score},
                                                                 {"Coins", PointsTypes::Coins},
                                                                 {"Tokens", PointsTypes::Tokens},
                                                                 {"Won", PointsTypes::Won},
                                                                 {"Diff", PointsTypes::Diff}};
  for (const auto& [name, value] : kNames) {
    if (pointsType == name) return value;
  }
  // An empty or unknown name ends here, and so does one in another case, such as "coins" for
  // "Coins".
  return PointsTypes::Score;
}

// The sum is kept even when it comes out empty, so `prizes` must be filled before the first call;
// later changes to them do not show. The reference points into this event and must not outlive it.
const std::map<data::CurrencyType, int64_t>& SpecialEvent::Jackpot() const {
  if (!jackpot) {
    std::map<data::CurrencyType, int64_t> pool;
    for (const auto& prize : prizes) {
      // A kind's sum starts at 0 when first met, so a kind that no prize holds has no entry in the
      // map.
      for (const auto& currency : prize.Currencies()) pool[currency.type] += currency.value;
    }
    jackpot = std::move(pool);
  }
  return *jackpot;
}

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
