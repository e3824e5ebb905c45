#pragma once

#include <string>

#include "journeys/kills.h"
#include "platform/base/files.h"
#include "support/journey/player.h"
#include "support/journey/server_process.h"

// What the journeys of store purchases share: the store's ledger on the device, and the server
// completing a purchase that the game gave up on.
namespace tresk::purchase_journeys {

/// The store's ledger of purchases paid and not yet confirmed, on the player's device.
inline Json Ledger(const Player& player) {
  return Json::Parse(ReadFile(JoinPath(player.ProfileFolder(), "store_ledger.json")));
}

/// The receipt of the product's purchase that the ledger holds unconfirmed, or none.
inline std::string UnconfirmedReceipt(const Player& player, const std::string& productId) {
  const Json ledger = Ledger(player);
  for (const Json& paid : ledger["purchases"].Items()) {
    if (paid["productId"].AsString() == productId) return paid["receipt"].AsString();
  }
  return {};
}

/// Has the server complete the player's open purchase of the product, with the receipt that the
/// device holds, as it would a completion that reached it after the game stopped waiting: the
/// server's answer.
inline Json CompleteOnTheServer(Player& player, const ServerProcess& server,
                                const std::string& productId, int price) {
  const List<std::string> open = kills::Texts(
      server.DatabaseFile(),
      "SELECT id FROM purchasing_transactions WHERE state = 'open' AND product = ?", {productId});
  if (open.IsEmpty()) return Json::Object();
  const Json complete = Json::Object({{"transactionId", open[0]},
                                      {"platform", "android"},
                                      {"productId", productId},
                                      {"receipt", UnconfirmedReceipt(player, productId)},
                                      {"price", price},
                                      {"currCode", "EUR"}});
  return Json::Parse(
      player.Do("call Purchasing_CompletePurchase " + complete.ToString())["answer"].AsString());
}

}  // namespace tresk::purchase_journeys
