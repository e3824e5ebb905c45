#include "server/purchasing/purchasing.h"

#include <set>

#include "platform/base/crypto.h"
#include "platform/base/decimal.h"
#include "platform/base/duration_text.h"
#include "platform/base/encoding.h"
#include "server/core/request_numbers.h"
#include "server/core/server_builder.h"
#include "server/notifications/notifications.h"
#include "server/players/player.h"
#include "server/purchasing/catalogue.h"
#include "server/purchasing/receipts.h"

namespace tresk::server {
namespace {

constexpr int kPurchasingNotification = 500;
constexpr size_t kMaxIdLength = 128;
constexpr size_t kMaxReceiptLength = 16 * 1024;
// A player has one or two purchases under way; older ones that no store has paid for give way.
constexpr int kMaxOpenTransactions = 20;

std::string Bounded(const Json& request, std::string_view key, size_t limit = kMaxIdLength) {
  std::string text = request[key].StringOr("");
  if (text.size() > limit) throw BadRequest(std::string(key) + " is too long");
  return text;
}

const PurchasingCatalogue& Catalogue(Call& call) { return call.Config<PurchasingCatalogue>(); }
const StoreProducts& Products(Call& call) { return call.Config<StoreProducts>(); }

/// Whether the purchasable is for sale to the caller now, on that platform.
bool OnSale(Call& call, const PurchasableConfig& purchasable, std::string_view platform) {
  if (purchasable.locked || !SoldOn(Products(call), purchasable, platform)) return false;
  const auto window = WindowOf(purchasable, call.Now());
  if (window && !window->IsOpen(call.Now())) return false;
  return ViewOf(call, purchasable).remaining != 0;
}

/// Listed are those on sale or opening within `nextScheduling`, and with `includeExpired` those
/// sold out for good too.
bool Listed(Call& call, const PurchasableConfig& purchasable, std::string_view platform,
            bool includeExpired, TimeSpan nextScheduling) {
  if (!SoldOn(Products(call), purchasable, platform)) return false;
  if (const auto window = WindowOf(purchasable, call.Now())) {
    if (call.Now() > window->end) return includeExpired;
    if (window->start > call.Now() + nextScheduling) return false;
  }
  const PurchasableView view = ViewOf(call, purchasable);
  return view.remaining != 0 || view.expire || includeExpired;
}

bool HasAnyTag(const List<std::string>& tags, const Json& wanted) {
  if (!wanted.IsArray() || wanted.Count() == 0) return true;
  for (const Json& tag : wanted.Items()) {
    if (tags.Contains(tag.StringOr(""))) return true;
  }
  return false;
}

TimeSpan NextScheduling(const Json& request) {
  return ParseDuration(Bounded(request, "nextScheduling", 16));
}

Json GetProducts(Call& call, const Json& request) {
  const std::string platform = Bounded(request, "platform");
  Json products = Json::Array();
  for (const auto& product : Products(call).products) {
    if (!product.platforms.Contains(platform)) continue;
    products.Add(Json::Object({{"productId", product.productId}, {"sku", product.sku}}));
  }
  return Json::Object({{"products", products}});
}

Json GetActivePurchasables(Call& call, const Json& request) {
  const std::string platform = Bounded(request, "platform");
  const bool includeExpired = request["includeExpired"].BoolOr(false);
  const TimeSpan ahead = NextScheduling(request);
  Json purchasables = Json::Array();
  for (const auto& purchasable : Catalogue(call).purchasables) {
    if (!HasAnyTag(purchasable.tags, request["tags"])) continue;
    if (!Listed(call, purchasable, platform, includeExpired, ahead)) continue;
    purchasables.Add(ToClient(call, purchasable));
  }
  return Json::Object({{"purchasables", purchasables}});
}

Json GetActivePurchasable(Call& call, const Json& request) {
  const std::string platform = Bounded(request, "platform");
  const auto* purchasable = Catalogue(call).Find(Bounded(request, "purchasable"));
  if (!purchasable || !Listed(call, *purchasable, platform, false, NextScheduling(request))) {
    return Json::Object();
  }
  return Json::Object({{"purchasable", ToClient(call, *purchasable)}});
}

Json GetActiveContainers(Call& call, const Json& request) {
  const std::string platform = Bounded(request, "platform");
  const bool includeExpired = request["includeExpired"].BoolOr(false);
  const TimeSpan ahead = NextScheduling(request);
  Json containers = Json::Array();
  for (const auto& container : Catalogue(call).containers) {
    if (!HasAnyTag(container.tags, request["tags"])) continue;
    Json purchasables = Json::Array();
    for (const auto& id : container.purchasables) {
      const auto* purchasable = Catalogue(call).Find(id);
      if (Listed(call, *purchasable, platform, includeExpired, ahead)) {
        purchasables.Add(ToClient(call, *purchasable));
      }
    }
    containers.Add(Json::Object({{"id", container.id}, {"purchasables", purchasables}}));
  }
  return Json::Object({{"containers", containers}});
}

bool IsBanned(Call& call, Player& player) {
  const std::string ban = player.Data("purchasing.ban");
  const auto at = ban.find('@');
  if (at == std::string::npos || ban.find('@', at + 1) != std::string::npos) return false;
  const auto until = DateTime::TryParse(std::string_view(ban).substr(at + 1));
  return until && call.Now() < until->ToUniversalTime();
}

bool CanPay(Player& player, const PurchasableConfig& purchasable) {
  OrderedMap<std::string, int64_t> totals;
  for (const auto& cost : purchasable.costs) {
    if (cost.id.starts_with("currency.")) totals[cost.id] += cost.amount;
  }
  for (const auto& [currency, total] : totals) {
    if (!player.CanAfford(currency, total)) return false;
  }
  return true;
}

/// A transaction's id ends with a mark of the player who opened it, so that a receipt that names
/// it is known as that player's even once the transaction is gone.
std::string OwnerMark(const std::string& userId, std::string_view id) {
  return ToHex(Sha256(userId + "/" + std::string(id))).substr(0, 16);
}

std::string NewTransactionId(Call& call) {
  const std::string id = call.NewId();
  return id + "." + OwnerMark(call.UserId(), id);
}

/// Whether the transaction was opened by another player: a receipt belongs to the account whose
/// transaction it names. An id without a mark comes from before marks, and is taken as it names.
bool OpenedByAnother(Call& call, const std::string& transactionId) {
  if (const auto owner = call.Db().QueryRow(
          "SELECT user_id FROM purchasing_transactions WHERE id = ?", transactionId)) {
    return (*owner)[0].Text() != call.UserId();
  }
  const auto dot = transactionId.rfind('.');
  if (dot == std::string::npos) return false;
  return transactionId.substr(dot + 1) !=
         OwnerMark(call.UserId(), std::string_view(transactionId).substr(0, dot));
}

Json StartPurchase(Call& call, const Json& request) {
  const std::string platform = Bounded(request, "platform");
  const std::string containerId = Bounded(request, "containerId");
  const auto* purchasable = Catalogue(call).Find(Bounded(request, "purchasableId"));
  const Json refused = Json::Object({{"transactionId", ""}});
  if (IntOf(request["amount"], "amount", 1) != 1) throw BadRequest("One at a time");
  if (!purchasable || !OnSale(call, *purchasable, platform)) return refused;
  if (!containerId.empty()) {
    bool offered = false;
    for (const auto& container : Catalogue(call).containers) {
      offered |= container.id == containerId && container.purchasables.Contains(purchasable->id);
    }
    if (!offered) return refused;
  }
  Player player(call);
  const std::string productId = purchasable->ProductId();
  // A player barred from the store pays nothing through it: a store price beside a currency is as
  // much a store payment as one alone, so it is refused too, whatever the device checked first.
  if (!productId.empty() && IsBanned(call, player)) return refused;
  if (!CanPay(player, *purchasable)) return refused;
  for (const auto& starting : call.Use<PurchaseHooks>().starting) {
    if (!starting(call, *purchasable)) return refused;
  }
  const std::string transactionId = NewTransactionId(call);
  call.Db().Execute(
      "INSERT INTO purchasing_transactions(id, user_id, purchasable, container, product, state, "
      "created_at) VALUES(?, ?, ?, ?, ?, 'open', ?)",
      transactionId, call.UserId(), purchasable->id, containerId, productId,
      call.Now().ToUnixSeconds());
  for (const auto& opened : call.Use<PurchaseHooks>().opened) {
    opened(call, *purchasable, transactionId);
  }
  call.Db().Execute(
      "DELETE FROM purchasing_transactions WHERE rowid IN (SELECT rowid FROM "
      "purchasing_transactions WHERE user_id = ? AND state = 'open' AND id NOT IN (SELECT "
      "transaction_id FROM purchasing_receipts) ORDER BY rowid DESC LIMIT -1 OFFSET ?)",
      call.UserId(), kMaxOpenTransactions);
  return Json::Object({{"transactionId", transactionId}});
}

struct OpenTransaction {
  std::string id;
  std::string purchasable;
  std::string container;
  std::string product;
  std::string state;
  std::string result;
  /// The id that the purchase started under, when another stands in for its lost transaction.
  std::string startedAs = {};
};

Optional<OpenTransaction> FindTransaction(Call& call, const std::string& id) {
  const auto row = call.Db().QueryRow(
      "SELECT id, purchasable, container, product, state, result FROM purchasing_transactions "
      "WHERE id = ? AND user_id = ?",
      id, call.UserId());
  if (!row) return {};
  return OpenTransaction{(*row)[0].Text(), (*row)[1].Text(), (*row)[2].Text(),
                         (*row)[3].Text(), (*row)[4].Text(), (*row)[5].Text()};
}

Json Failed() {
  return Json::Object(
      {{"transactionResult",
        Json::Object({{"success", false}, {"costs", Json::Array()}, {"rewards", Json::Array()}})}});
}

/// The answer of a purchase that was already granted: nothing changes, and nothing is told.
Json Recorded(const std::string& result) {
  return Json::Parse(result).Set("userTransaction", Json::Object());
}

void Announce(Call& call, const PurchasableConfig& purchasable) {
  if (purchasable.limit <= 0) return;
  Json purchasables = Json::Array();
  purchasables.Add(ToClient(call, purchasable));
  Notify(
      call, call.UserId(),
      {.code = kPurchasingNotification,
       .content = Json::Object({{"purchasables", purchasables}, {"containers", Json::Array()}})});
}

void TurnAdsOff(Call& call, Player& player) {
  const int days = call.Config<StoreSettings>().purchaseDisableAds;
  if (days <= 0) return;
  const DateTime until = call.Now().AddDays(days);
  call.Db().Execute(
      "INSERT INTO purchasing_ads(user_id, until) VALUES(?, ?) "
      "ON CONFLICT(user_id) DO UPDATE SET until = excluded.until",
      call.UserId(), until.ToUnixSeconds());
  player.SetData("adsDisabled", "true");
}

/// Charges, grants and records the transaction, once. A store purchase has been checked already.
Json Grant(Call& call, const OpenTransaction& transaction) {
  const auto* purchasable = Catalogue(call).Find(transaction.purchasable);
  Player player(call);
  if (!purchasable || !CanPay(player, *purchasable)) return Failed();
  // Several may have been started at once, under the limit and each with the features' consent;
  // only what still holds is bought. One that the store has been paid for is granted all the same.
  if (transaction.product.empty()) {
    if (ViewOf(call, *purchasable).remaining == 0) return Failed();
    for (const auto& starting : call.Use<PurchaseHooks>().starting) {
      if (!starting(call, *purchasable)) return Failed();
    }
  }
  Json costs = Json::Array();
  for (const auto& cost : purchasable->costs) {
    if (cost.id.starts_with("currency.")) player.Add(cost.id, -cost.amount);
    costs.Add(Json::Object({{"id", cost.id}, {"amount", cost.amount}}));
  }
  Json rewards = Json::Array();
  for (const auto& reward : purchasable->rewards) {
    player.Grant(reward.id, reward.amount);
    rewards.Add(Json::Object({{"id", reward.id}, {"amount", reward.amount}}));
  }
  const std::string& startedAs =
      transaction.startedAs.empty() ? transaction.id : transaction.startedAs;
  PurchaseGrant grant{*purchasable, transaction.id, startedAs, player, rewards};
  for (const auto& granted : call.Use<PurchaseHooks>().granted) granted(call, grant);
  if (purchasable->limit > 0) {
    const std::string period = RenewalOf(*purchasable, call.Now()).key;
    call.Db().Execute(
        "INSERT INTO purchasing_counts(user_id, purchasable, period, count) VALUES(?, ?, ?, 1) "
        "ON CONFLICT(user_id, purchasable, period) DO UPDATE SET count = count + 1",
        call.UserId(), purchasable->id, period);
  }
  if (!transaction.product.empty()) {
    // The server's own price counts; what the client says it paid is only recorded.
    if (const auto* product = Products(call).Find(transaction.product)) {
      const Decimal spent = Decimal::TryParse(player.Data("purchasing.moneySpent")).ValueOr(0);
      player.SetData("purchasing.moneySpent", (spent + Decimal::Parse(product->price)).ToString());
    }
    TurnAdsOff(call, player);
  }
  const Json result =
      Json::Object({{"transactionResult",
                     Json::Object({{"success", true}, {"costs", costs}, {"rewards", rewards}})},
                    {"purchasable", ToClient(call, *purchasable)}});
  call.Db().Execute("UPDATE purchasing_transactions SET state = 'done', result = ? WHERE id = ?",
                    result.ToString(), transaction.id);
  Announce(call, *purchasable);
  return Json(result).Set("userTransaction", player.Transaction());
}

/// Checks a receipt for a product. Empty, with nothing changed, for a forged or foreign one.
Optional<VerifiedReceipt> CheckReceipt(Call& call, const Json& request,
                                       const std::string& productId) {
  const auto receipt =
      VerifyReceipt(call.Use<ReceiptKey>(), Bounded(request, "receipt", kMaxReceiptLength));
  if (!receipt || receipt->productId != productId) return {};
  return receipt;
}

/// The transaction that a store transaction already paid for, if any.
Optional<std::string> PaidBy(Call& call, const std::string& storeTransactionId) {
  const auto row = call.Db().QueryRow(
      "SELECT transaction_id, user_id FROM purchasing_receipts WHERE store_tx = ?",
      storeTransactionId);
  if (!row) return {};
  return (*row)[1].Text() == call.UserId() ? (*row)[0].Text() : std::string();
}

void RecordPrice(Call& call, const std::string& transactionId, const Json& request) {
  call.Db().Execute(
      "UPDATE purchasing_transactions SET client_price = ?, client_currency = ? WHERE id = ?",
      request["price"].IntOr(0), Bounded(request, "currCode", 8), transactionId);
}

Json CompletePurchase(Call& call, const Json& request) {
  const auto transaction = FindTransaction(call, Bounded(request, "transactionId"));
  if (!transaction) return Failed();
  if (transaction->state == "done") return Recorded(transaction->result);
  // The store has answered the device, whatever this answer is: the purchase is under way no more.
  call.Db().Execute("UPDATE purchasing_transactions SET completion_asked = 1 WHERE id = ?",
                    transaction->id);
  if (!transaction->product.empty()) {
    const auto receipt = CheckReceipt(call, request, transaction->product);
    if (!receipt || receipt->developerPayload != transaction->id) return Failed();
    if (const auto paid = PaidBy(call, receipt->storeTransactionId)) {
      const auto first = paid->empty() ? Optional<OpenTransaction>() : FindTransaction(call, *paid);
      return first && first->state == "done" ? Recorded(first->result) : Failed();
    }
    call.Db().Execute(
        "INSERT INTO purchasing_receipts(store_tx, transaction_id, user_id) VALUES(?, ?, ?)",
        receipt->storeTransactionId, transaction->id, call.UserId());
    RecordPrice(call, transaction->id, request);
  }
  return Grant(call, *transaction);
}

Json RecoverPendingPurchase(Call& call, const Json& request) {
  const std::string productId = Bounded(request, "productId");
  const auto receipt = CheckReceipt(call, request, productId);
  if (!receipt || OpenedByAnother(call, receipt->developerPayload)) return Failed();
  if (const auto paid = PaidBy(call, receipt->storeTransactionId)) {
    const auto first = paid->empty() ? Optional<OpenTransaction>() : FindTransaction(call, *paid);
    return first && first->state == "done" ? Recorded(first->result) : Failed();
  }
  auto transaction = FindTransaction(call, receipt->developerPayload);
  if (!transaction || transaction->state != "open" || transaction->product != productId) {
    // The transaction is gone: the product's own purchasable stands in for it.
    const auto* product = Products(call).Find(productId);
    if (!product || !Catalogue(call).Find(product->defaultPurchasable)) return Failed();
    transaction = OpenTransaction{call.NewId(), product->defaultPurchasable, "", productId, "open",
                                  "",           receipt->developerPayload};
    call.Db().Execute(
        "INSERT INTO purchasing_transactions(id, user_id, purchasable, container, product, state, "
        "created_at) VALUES(?, ?, ?, '', ?, 'open', ?)",
        transaction->id, call.UserId(), transaction->purchasable, productId,
        call.Now().ToUnixSeconds());
  }
  call.Db().Execute(
      "INSERT INTO purchasing_receipts(store_tx, transaction_id, user_id) VALUES(?, ?, ?)",
      receipt->storeTransactionId, transaction->id, call.UserId());
  RecordPrice(call, transaction->id, request);
  return Grant(call, *transaction);
}

/// A declined store purchase, or one that a game gave up on as its completion went unanswered. A
/// game names its own transaction, as the account's other games may have one of the same product
/// under way; an older game names only the product, all of whose unpaid purchases go. Named, the
/// transaction's outcome comes with the answer, as a completion asked next would answer it: granted
/// before, or failed, as the drop leaves nothing to grant; none for one kept for its receipt.
Json DeletePendingPurchase(Call& call, const Json& request) {
  const std::string transactionId = Bounded(request, "transactionId");
  call.Db().Execute(
      "DELETE FROM purchasing_transactions WHERE user_id = ? AND product = ? AND state = 'open' "
      "AND (? = '' OR id = ?) AND id NOT IN (SELECT transaction_id FROM purchasing_receipts)",
      call.UserId(), Bounded(request, "productId"), transactionId, transactionId);
  if (transactionId.empty()) return Json::Object();
  const auto kept = FindTransaction(call, transactionId);
  if (!kept) return Failed();
  return kept->state == "done" ? Recorded(kept->result) : Json::Object();
}

/// The bounds on `created_at` of a store purchase that may still be under way: one with a product
/// whose completion was never asked.
std::pair<int64_t, int64_t> UnderWayBounds(Call& call) {
  const int64_t now = call.Now().ToUnixSeconds();
  const auto seconds = static_cast<int64_t>(kStorePurchaseUnderWay.TotalSeconds());
  return {now - seconds, now + seconds};
}

/// What a game's recovery leaves behind of its own past purchases. One that the store may still be
/// paid for stays, as it may be another game's of the account, whose sheet stands open: dropped, it
/// would let a purchase sold once (the golden pass) be started again beside it.
Json DeletePendingPurchases(Call& call) {
  const auto [after, before] = UnderWayBounds(call);
  call.Db().Execute(
      "DELETE FROM purchasing_transactions WHERE user_id = ? AND state = 'open' "
      "AND id NOT IN (SELECT transaction_id FROM purchasing_receipts) AND NOT (product <> '' "
      "AND completion_asked = 0 AND created_at > ? AND created_at < ?)",
      call.UserId(), after, before);
  return Json::Object();
}

/// Which windows were open at the last look, and who is connected to hear of a change.
struct SaleWatch {
  std::map<std::string, bool> open;
  std::set<std::string> players;
};

void WatchWindows(Call& call) {
  auto& watch = call.Use<SaleWatch>();
  List<const PurchasableConfig*> changed;
  for (const auto& purchasable : Catalogue(call).purchasables) {
    const auto window = WindowOf(purchasable, call.Now());
    if (!window) continue;
    const bool open = window->IsOpen(call.Now());
    const auto [seen, first] = watch.open.try_emplace(purchasable.id, open);
    if (!first && seen->second != open) changed.Add(&purchasable);
    seen->second = open;
  }
  if (!changed.IsEmpty()) {
    for (const auto& userId : watch.players) {
      Json purchasables = Json::Array();
      for (const auto* purchasable : changed) {
        purchasables.Add(ToClient(call, userId, *purchasable));
      }
      Notify(call, userId,
             {.code = kPurchasingNotification,
              .content =
                  Json::Object({{"purchasables", purchasables}, {"containers", Json::Array()}})});
    }
  }
  for (const Row& due : call.Db().Query("SELECT user_id FROM purchasing_ads WHERE until <= ?",
                                        call.Now().ToUnixSeconds())) {
    Player(call, due[0].Text()).SetData("adsDisabled", "false");
    call.Db().Execute("DELETE FROM purchasing_ads WHERE user_id = ?", due[0].Text());
  }
}

}  // namespace

List<std::string> StorePurchasesUnderWay(Call& call) {
  const auto [after, before] = UnderWayBounds(call);
  List<std::string> purchasables;
  for (const Row& row : call.Db().Query(
           "SELECT purchasable FROM purchasing_transactions WHERE user_id = ? AND state = 'open' "
           "AND product <> '' AND completion_asked = 0 AND created_at > ? AND created_at < ?",
           call.UserId(), after, before)) {
    purchasables.Add(row[0].Text());
  }
  return purchasables;
}

void KeepRoundOfPurchase(Call& call, std::string_view feature, const std::string& transactionId,
                         const Json& round) {
  call.Db().Execute(
      "INSERT OR REPLACE INTO purchasing_rounds(transaction_id, feature, user_id, round)"
      " VALUES(?, ?, ?, ?)",
      transactionId, std::string(feature), call.UserId(), round.ToString());
  call.Db().Execute(
      "DELETE FROM purchasing_rounds WHERE rowid IN (SELECT rowid FROM purchasing_rounds"
      " WHERE user_id = ? ORDER BY rowid DESC LIMIT -1 OFFSET ?)",
      call.UserId(), kMaxOpenTransactions);
}

Optional<Json> TakeRoundOfPurchase(Call& call, std::string_view feature,
                                   const PurchaseGrant& grant) {
  const auto row = call.Db().QueryRow(
      "SELECT round FROM purchasing_rounds WHERE transaction_id = ? AND feature = ? AND"
      " user_id = ?",
      grant.startedAs, std::string(feature), call.UserId());
  if (!row) return {};
  call.Db().Execute(
      "DELETE FROM purchasing_rounds WHERE transaction_id = ? AND feature = ? AND user_id = ?",
      grant.startedAs, std::string(feature), call.UserId());
  return Json::Parse((*row)[0].Text());
}

void InstallPurchasing(ServerBuilder& server) {
  server.Schema("purchasing", {R"(
    CREATE TABLE purchasing_transactions(
      id TEXT PRIMARY KEY,
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      purchasable TEXT NOT NULL,
      container TEXT NOT NULL,
      product TEXT NOT NULL,
      state TEXT NOT NULL,
      result TEXT NOT NULL DEFAULT '',
      client_price INTEGER NOT NULL DEFAULT 0,
      client_currency TEXT NOT NULL DEFAULT '',
      created_at INTEGER NOT NULL))",
                               R"(
    CREATE TABLE purchasing_receipts(
      store_tx TEXT PRIMARY KEY,
      transaction_id TEXT NOT NULL,
      user_id TEXT NOT NULL))",
                               R"(
    CREATE TABLE purchasing_counts(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      purchasable TEXT NOT NULL,
      period TEXT NOT NULL,
      count INTEGER NOT NULL,
      PRIMARY KEY(user_id, purchasable, period)))",
                               R"(
    CREATE TABLE purchasing_ads(
      user_id TEXT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
      until INTEGER NOT NULL))",
                               R"(
    CREATE TABLE purchasing_rounds(
      transaction_id TEXT NOT NULL,
      feature TEXT NOT NULL,
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      round TEXT NOT NULL,
      PRIMARY KEY(transaction_id, feature)))",
                               R"(
    ALTER TABLE purchasing_transactions
      ADD COLUMN completion_asked INTEGER NOT NULL DEFAULT 0)"});
  server.Config<StoreProducts>("purchasingProducts");
  server.Config<PurchasingCatalogue>("purchasables");
  server.Config<StoreSettings>("store");
  if (server.Use<ReceiptKey>().secret.empty()) {
    server.Use<ReceiptKey>() = ReceiptKey::FromEnvironment();
  }

  server.Rpc("Purchasing_GetProducts", GetProducts);
  server.Rpc("Purchasing_GetActivePurchasables", GetActivePurchasables);
  server.Rpc("Purchasing_GetActivePurchasable", GetActivePurchasable);
  server.Rpc("Purchasing_GetActiveContainers", GetActiveContainers);
  server.Rpc("Purchasing_StartPurchase", StartPurchase);
  server.Rpc("Purchasing_CompletePurchase", CompletePurchase);
  server.Rpc("Purchasing_RecoverPendingPurchase", RecoverPendingPurchase);
  server.Rpc("Purchasing_DeletePendingPurchase", DeletePendingPurchase);
  server.Rpc("Purchasing_DeletePendingPurchases", DeletePendingPurchases);

  server.OnConnect([](Call& call) { call.Use<SaleWatch>().players.insert(call.UserId()); });
  server.OnDisconnect([](Call& call) {
    if (call.Online().OfUser(call.UserId()).IsEmpty()) {
      call.Use<SaleWatch>().players.erase(call.UserId());
    }
  });
  server.Every(TimeSpan::FromMinutes(1), WatchWindows);
}

}  // namespace tresk::server
