#pragma once

#include <functional>
#include <string>

#include "platform/base/json.h"
#include "platform/base/list.h"
#include "platform/base/ordered_map.h"

namespace tresk::server {

class Call;
class ServerBuilder;

/// Refuses a donation's change with one of the codes of the client's error table; nothing is
/// changed before it is thrown.
struct DonationRefused {
  int code;
};

/// A kind of donation besides the tokens' own, which its feature keeps in its own tables:
/// `server.Use<DonationKinds>().kinds.Set("ingredientsDonation", {...})`. Each member answers a
/// donation as the client reads it (`DonationData`), and may throw `DonationRefused`.
struct DonationKind {
  /// The caller's new donation of `data` ("Donations_Create").
  std::function<Json(Call&, const Json& data)> create;
  /// The caller gives to a donation ("Donations_Donate"); answers it as it stands after.
  std::function<Json(Call&, const std::string& donationId)> donate;
  /// The caller's own donations that still collect.
  std::function<List<Json>(Call&)> pending;
  /// A donation that the caller may see; null for any other.
  std::function<Json(Call&, const std::string& donationId)> info;
};

struct DonationKinds {
  OrderedMap<std::string, DonationKind> kinds;
};

/// Donations between players: a club member sends another tokens, which the receiver redeems once;
/// each side then waits a cooldown, and the sender may buy the wait off a few times a day. Other
/// kinds come from their features, as `DonationKinds`.
void InstallDonations(ServerBuilder& server);

}  // namespace tresk::server
