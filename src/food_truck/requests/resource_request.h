#pragma once

#include <string>

#include "backend/records/amounts.h"
#include "clubs/donations/donation_records.h"
#include "platform/base/date_time.h"

// A request of the club for one ingredient, as the donations service keeps it.
namespace tresk::food_truck {

struct ResourceDonation {
  /// The donor.
  std::string id;
  int quantity = 0;
};

/// Read from a donation of the type "ingredientsDonation".
struct FoodTruckResourceRequest : RefCounted {
  static Ref<FoodTruckResourceRequest> From(const clubs::DonationData& donation);

  const std::string& ID() const { return id; }
  DateTime Expires() const;
  const std::string& ResourceID() const { return resource; }
  const std::string& FromID() const { return from; }
  int Current() const { return current; }
  void SetCurrent(int value) { current = value; }
  const List<backend::RewardAmount>& TransactionPrize() const { return transactionPrize; }
  /// The latest donation's time; none without donations.
  Optional<DateTime> LastDonation() const;
  /// All that a member has given.
  int GetDonation(const std::string& userId) const;
  void UpdateRequest(const clubs::DonationData& data, int qty);
  /// Takes the server's record of this request, unless it counts fewer donations than the one
  /// held (read before a gift that is already counted). False when it is another request's.
  bool TakeUp(const clubs::DonationData& donation);
  /// The same from another reading of this request.
  bool TakeUp(const FoodTruckResourceRequest& other);

  std::string id;
  std::string expires;
  std::string resource;
  std::string from;
  int current = 0;
  List<ResourceDonation> donations;
  List<std::string> donationTimes;
  List<backend::RewardAmount> transactionPrize;
};

/// Kept with the family; nothing sends it.
struct FoodTruckResourceRequestUpdate {
  List<Ref<FoodTruckResourceRequest>> update;
};

}  // namespace tresk::food_truck
