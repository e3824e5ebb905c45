/*
 * Turns a donation record into a request for one ingredient and keeps its running total up to
 * date. From builds the request, adding up what the donors gave. Later readings of the same
 * request go through TakeUp, which swaps in the newer donations, while UpdateRequest moves the
 * total alone between readings.
 */
#include "food_truck/requests/resource_request.h"

#include "food_truck/food_truck_records.h"
#include "platform/base/text.h"

namespace tresk::food_truck {

Ref<FoodTruckResourceRequest> FoodTruckResourceRequest::From(const clubs::DonationData& donation) {
  auto request = MakeRef<FoodTruckResourceRequest>();
  request->id = donation.id;
  request->expires = donation.transactionExpirationTime;
  const auto& rewards = donation.donationTransaction.receiver.rewards;
  if (!rewards.IsEmpty())
    request->resource = Replace(rewards[0].id, std::string(kIngredientPrefix), "");
  request->from = donation.receiverId;
  for (const auto& each : donation.donations) {
    // Only the first cost counts. A donation without costs is still listed with quantity 0,
    // because TakeUp compares the number of donations.
    const auto& costs = each.transactionResult.costs;
    const int quantity = costs.IsEmpty() ? 0 : static_cast<int>(costs[0].amount);
    request->current += quantity;
    request->donations.Add({each.donatorId, quantity});
    request->donationTimes.Add(each.createTime);
  }
  request->transactionPrize = donation.rewardTransaction.rewards;
  return request;
}

DateTime FoodTruckResourceRequest::Expires() const { return ParseServerDate(expires); }

Optional<DateTime> FoodTruckResourceRequest::LastDonation() const {
  std::string latest;
  // The times are compared as text, so they must share one format that sorts by date. Only the
  // latest is parsed, and text that fails to parse gives none.
  for (const auto& time : donationTimes) latest = std::max(latest, time);
  if (latest.empty()) return {};
  const auto parsed = DateTime::TryParse(latest);
  if (!parsed) return {};
  return parsed->ToUniversalTime();
}

int FoodTruckResourceRequest::GetDonation(const std::string& userId) const {
  // Each call gives one unit, so a member's donations are summed.
  int given = 0;
  for (const auto& donation : donations) {
    if (donation.id == userId) given += donation.quantity;
  }
  return given;
}

bool FoodTruckResourceRequest::TakeUp(const clubs::DonationData& donation) {
  return donation.id == id && TakeUp(*From(donation));
}

bool FoodTruckResourceRequest::TakeUp(const FoodTruckResourceRequest& other) {
  if (other.id != id) return false;
  // Donations are never taken back: the reading with more of them is the newer.
  if (other.donations.Count() < donations.Count()) return true;
  // An equal count is taken too, so a total moved by UpdateRequest gives way to the reading's own.
  current = other.current;
  donations = other.donations;
  donationTimes = other.donationTimes;
  return true;
}

// The donations list is untouched, so GetDonation doesn't see this quantity until a reading is
// taken up.
void FoodTruckResourceRequest::UpdateRequest(const clubs::DonationData& data, int qty) {
  if (data.id == id) current += qty;
}

}  // namespace tresk::food_truck
