#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/json.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "platform/base/time_span.h"

namespace tresk::server {

class Call;
class Player;
class ServerBuilder;
struct PurchasableConfig;

/// What a feature's hook sees of one purchase while it is granted.
struct PurchaseGrant {
  const PurchasableConfig& purchasable;
  const std::string& transactionId;
  /// The id that the `opened` hooks heard as the purchase started: the transaction's own, or the
  /// one that the store's receipt names when a purchase is recovered after its transaction went.
  const std::string& startedAs;
  Player& player;
  /// The answer's rewards, `{"id", "amount"}` each: a hook that pays adds its own.
  Json& rewards;
};

/// `server.Use<PurchaseHooks>().granted.push_back(BreakPiggy)`: a feature's own part of what a
/// purchasable does. `starting` may refuse a purchase before its transaction opens (a gift with no
/// receiver), and is asked again before one that the store was not paid for is granted; `granted`
/// runs once for each transaction, inside its grant and after the purchasable's own rewards, also
/// when a paid purchase is recovered after a restart. `opened` hears the id of each transaction as
/// it opens, for a feature whose grant must do what the purchase was offered for then (the round of
/// that moment), not what it would offer at the grant, which may come after the round has turned.
struct PurchaseHooks {
  std::vector<std::function<bool(Call&, const PurchasableConfig&)>> starting;
  std::vector<std::function<void(Call&, const PurchasableConfig&, const std::string&)>> opened;
  std::vector<std::function<void(Call&, PurchaseGrant&)>> granted;
};

/// The round that a purchase was for as it started (a ladder, a season, a war's round), kept for
/// its grant, which may come after that round has turned. A feature keeps it from an `opened` hook
/// and takes it back once from its `granted` one (none when nothing was kept); a player's oldest,
/// never granted, give way.
void KeepRoundOfPurchase(Call& call, std::string_view feature, const std::string& transactionId,
                         const Json& round);
Optional<Json> TakeRoundOfPurchase(Call& call, std::string_view feature,
                                   const PurchaseGrant& grant);

/// How long a store purchase may take from its start to its completion: the device's store sheet,
/// which closes itself unanswered within four minutes, the payment and the way back.
constexpr TimeSpan kStorePurchaseUnderWay = TimeSpan::FromMinutes(5);

/// The purchasables of the caller's store purchases that may still be under way: opened within
/// `kStorePurchaseUnderWay` of now, either way, and neither completed, asked to complete nor
/// deleted since. The store may yet be paid for each, on any of the account's games; one older, or
/// from a clock set far away, counts as abandoned.
List<std::string> StorePurchasesUnderWay(Call& call);

/// The "Purchasing_*" calls: what the player can buy, and purchases that pay only for what the
/// server can check. Each is one transaction and safe to repeat.
void InstallPurchasing(ServerBuilder& server);

}  // namespace tresk::server
