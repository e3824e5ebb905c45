/*
 * Runs a local store from a catalogue file, a dialog and a ledger file in the profile. Initialize
 * matches the game's definitions with the catalogue, reports to the listener and hands over the
 * purchases still in the ledger. A purchase goes from the dialog to a signed receipt, then into
 * the ledger, and only then to the listener; confirming it removes the entry and lets the product
 * be sold again. Products, listener and receipt key live in one state shared by all the static
 * methods, while the ledger is read from its file each time it is needed.
 */
#include "platform/sdk/store.h"

#include <cstdlib>

#include "platform/base/archive.h"
#include "platform/base/crypto.h"
#include "platform/base/culture.h"
#include "platform/base/date_time.h"
#include "platform/base/delay.h"
#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "platform/base/guid.h"
#include "platform/base/log.h"
#include "platform/base/ordered_map.h"
#include "platform/base/static.h"
#include "platform/base/text.h"
#include "platform/engine/scene/registry.h"
#include "platform/engine/services/asset_files.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/services/profile.h"
#include "platform/sdk/stand_in.h"

namespace tresk::sdk {
namespace {

constexpr char kLedgerFile[] = "store_ledger.json";
/// How long a purchase's sheet waits for the player before it closes as cancelled. The server
/// holds back a second purchase of what it sells once, such as the golden pass, for five minutes
/// from the start of the first: a sheet that stood longer could be paid beside the one that the
/// same account's other game opened after them.
constexpr TimeSpan kSheetGivesUpAfter = TimeSpan::FromMinutes(4);

// One product in the catalogue file. The price is text that is parsed as a decimal, and the title
// and description are keyed by language code.
struct CatalogueEntry {
  void Fields(Archive& field) {
    field("sku", sku);
    field("price", price);
    field("currency", currency);
    field("title", title);
    field("description", description);
  }

  std::string sku;
  std::string price;
  std::string currency;
  OrderedMap<std::string, std::string> title;
  OrderedMap<std::string, std::string> description;
};

struct Catalogue {
  void Fields(Archive& field) { field("products", products); }

  List<CatalogueEntry> products;
};

/// A paid purchase that has not been confirmed.
struct LedgerEntry {
  void Fields(Archive& field) {
    field("productId", productId);
    field("transactionId", transactionId);
    field("receipt", receipt);
  }

  std::string productId;
  std::string transactionId;
  std::string receipt;
};

struct Ledger {
  void Fields(Archive& field) { field("purchases", purchases); }

  List<LedgerEntry> purchases;
};

/// A product as the store lists it: its texts are written in the player's language when it is
/// shown, so that a change of language shows them at once.
struct Listed {
  StoreProduct product;
  CatalogueEntry entry;
};

struct StoreState {
  // Absent means not looked up yet. An empty key counts as known, so the environment is read at
  // most once.
  Optional<std::string> receiptKey;
  bool initialized = false;
  List<Listed> products;
  Handle<IStoreListener> listener;
};

const Static<StoreState> state;

const StandIn& Script() {
  static const StandIn store("store");
  return store;
}

std::string ReceiptKey() {
  if (!state->receiptKey) {
    const char* key = std::getenv("TRESK_STORE_RECEIPT_KEY");
    state->receiptKey = key ? key : "";
  }
  return *state->receiptKey;
}

// Without a text in the player's language the first one listed serves: with "en" before "de" and a
// player in "fr", the "en" text is shown. No texts at all give an empty string.
std::string InLanguage(const OrderedMap<std::string, std::string>& texts) {
  if (const std::string* text = texts.Find(Localization::LanguageCode())) return *text;
  return texts.IsEmpty() ? std::string() : texts.begin()->second;
}

// The first registered form wins. Without one, 4.5 in EUR becomes "4.50 EUR", or "4,50 EUR" in a
// culture with a decimal comma.
std::string PriceText(Decimal price, const std::string& isoCode) {
  const auto& forms = Registry<StorePriceText>::All();
  if (!forms.empty()) return forms.front().write(price, isoCode);
  return price.ToString("0.00", Culture::Current()) + " " + isoCode;
}

// A missing file and one that cannot be parsed both read as an empty ledger; only the second is
// logged.
Ledger ReadLedger() {
  const auto text = TryReadFile(Profile::Path(kLedgerFile));
  if (!text) return {};
  try {
    return FromJson<Ledger>(*text);
  } catch (const Error& error) {
    LogError("[Store] The ledger cannot be read: {0}", error.what());
    return {};
  }
}

void WriteLedger(const Ledger& ledger) { WriteFile(Profile::Path(kLedgerFile), ToJson(ledger)); }

// Fills in a copy. The stored product keeps no texts, so each call follows the language and price
// form of the moment.
StoreProduct Shown(const Listed& listed) {
  StoreProduct product = listed.product;
  product.localizedPriceString = PriceText(product.localizedPrice, listed.entry.currency);
  product.localizedTitle = InLanguage(listed.entry.title);
  product.localizedDescription = InLanguage(listed.entry.description);
  return product;
}

Optional<StoreProduct> Find(const std::string& id) {
  for (const auto& listed : state->products) {
    if (listed.product.id == id) return Shown(listed);
  }
  return {};
}

std::string SignedReceipt(const StoreProduct& product, const std::string& transactionId,
                          const std::string& payload) {
  // The inner object is turned into text once, and that exact text is both signed and sent as the
  // payload. Writing it out again with other spacing or key order would no longer match the
  // signature.
  const std::string inner =
      Json::Object({{"orderId", "TRK." + ToUpper(Guid::NewGuid().ToString("N").substr(0, 16))},
                    {"productId", product.id},
                    {"transactionId", transactionId},
                    {"developerPayload", payload},
                    {"purchaseTime", DateTime::UtcNow().ToUnixSeconds()}})
          .ToString();
  return Json::Object({{"Store", "TreskStore"},
                       {"TransactionID", transactionId},
                       {"Payload", inner},
                       {"Signature", ToHex(HmacSha256(ReceiptKey(), inner))}})
      .ToString();
}

Task<> Initialized(List<StoreProductDefinition> definitions) {
  // Waiting a frame lets Initialize return before the listener is called.
  co_await NextFrame();
  const auto path = AssetFiles::Find("platform/store/catalogue", ".json");
  const Catalogue catalogue = path ? FromJson<Catalogue>(ReadFile(*path)) : Catalogue();
  // A repeated initialization replaces the list instead of adding to it.
  state->products.Clear();
  // The list follows the order of the game's definitions, and a definition whose store id is not
  // in the catalogue is left out. Two definitions with one match give a list of one.
  for (const auto& definition : definitions) {
    for (const auto& entry : catalogue.products) {
      if (entry.sku != definition.storeSpecificId) continue;
      state->products.Add({.product = {.id = definition.id,
                                       .storeSpecificId = entry.sku,
                                       .availableToPurchase = true,
                                       .localizedPrice = Decimal::Parse(entry.price),
                                       .isoCurrencyCode = entry.currency},
                           .entry = entry});
    }
  }
  const auto listener = state->listener;
  if (!listener) co_return;
  if (state->products.IsEmpty()) {
    listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable,
                                 "No product of the catalogue was asked for");
    co_return;
  }
  // Set before the call, so that the listener can already read the products inside OnInitialized.
  state->initialized = true;
  listener->OnInitialized();
  // What was paid and never confirmed comes back.
  for (const auto& paid : ReadLedger().purchases) {
    const auto product = Find(paid.productId);
    // A purchase whose product is not listed now is passed over but stays in the ledger. The
    // listener is tested again each time because game code has run since the last test.
    if (!product || !listener) continue;
    StoreProduct bought = *product;
    bought.transactionID = paid.transactionId;
    bought.receipt = paid.receipt;
    listener->ProcessPurchase(bought);
  }
}

Task<> Purchased(std::string productId, std::string payload) {
  const auto product = Find(productId);
  if (!product) co_return;
  // Copied before the waits, so the dialog and the listener get the same texts and price even if
  // the list or the language changes meanwhile.
  const StoreProduct asked = *product;
  // A product paid for and not yet confirmed is still the player's: it is not sold again until
  // its purchase is confirmed, and it comes over again at the next initialization.
  if (ReadLedger().purchases.Any(
          [&](const LedgerEntry& paid) { return paid.productId == productId; })) {
    co_await NextFrame();
    if (const auto listener = state->listener) {
      listener->OnPurchaseFailed(asked, {.productId = productId,
                                         .reason = PurchaseFailureReason::DuplicateTransaction,
                                         .message = "A purchase of it is still open"});
    }
    co_return;
  }
  const bool paid = co_await Script().Ask(
      {.title = asked.localizedTitle,
       .message = asked.localizedDescription + "\n" + asked.localizedPriceString,
       .accept = Localization::TextOr("Store_Accept", "Accept"),
       .decline = Localization::TextOr("Store_Decline", "Decline")},
      kSheetGivesUpAfter);
  // Read after the wait, since another Initialize may have replaced the listener while the dialog
  // stood open. Without one the purchase ends here, before the ledger is touched.
  const auto listener = state->listener;
  if (!listener) co_return;
  if (!paid) {
    // The dialog's answer is only yes or no, so the script tells the cases apart: a scripted
    // failure is a declined payment, and a refusal or a timeout counts as cancelled.
    const bool declined = Script().GetReply() == Reply::Fail;
    listener->OnPurchaseFailed(
        asked, {.productId = productId,
                .reason = declined ? PurchaseFailureReason::PaymentDeclined
                                   : PurchaseFailureReason::UserCancelled,
                .message = declined ? "The payment was declined" : "The player cancelled"});
    co_return;
  }
  StoreProduct bought = asked;
  bought.transactionID = "TRK-" + Guid::NewGuid().ToString("N");
  bought.receipt = SignedReceipt(bought, bought.transactionID, payload);
  // The ledger is read after the dialog, so it includes what changed during the wait. It must be
  // written before ProcessPurchase: a listener that confirms at once needs the entry to be there,
  // and a run that ends in between hands the purchase over at the next initialization.
  Ledger ledger = ReadLedger();
  ledger.purchases.Add({productId, bought.transactionID, bought.receipt});
  WriteLedger(ledger);
  listener->ProcessPurchase(bought);
}

}  // namespace

void PlatformStore::SetReceiptKey(std::string key) { state->receiptKey = std::move(key); }

void PlatformStore::Initialize(List<StoreProductDefinition> products,
                               Handle<IStoreListener> listener) {
  Script().Record("Initialize " + ToText(products.Count()));
  state->listener = listener;
  Initialized(std::move(products)).Forget();
}

// Texts and prices are written anew on each call, so a list that the caller keeps does not follow
// a later change of language.
List<StoreProduct> PlatformStore::Products() {
  if (!state->initialized) return {};
  return state->products.Select([](const Listed& listed) { return Shown(listed); });
}

Optional<StoreProduct> PlatformStore::Product(const std::string& id) {
  return state->initialized ? Find(id) : Optional<StoreProduct>();
}

void PlatformStore::InitiatePurchase(const std::string& productId, const std::string& payload) {
  Script().Record("Purchase " + productId);
  Purchased(productId, payload).Forget();
}

// Confirming a product with no open purchase changes nothing but the call record, so a second
// confirmation is harmless.
void PlatformStore::ConfirmPendingPurchase(const std::string& productId) {
  Script().Record("Confirm " + productId);
  Ledger ledger = ReadLedger();
  const int index = ledger.purchases.FindIndex(
      [&](const LedgerEntry& entry) { return entry.productId == productId; });
  if (index < 0) return;
  ledger.purchases.RemoveAt(index);
  WriteLedger(ledger);
}

// Comes from the ledger alone, so it works before initialization and includes products no longer
// listed. Only the id, transaction and receipt are filled in; price and texts stay empty.
List<StoreProduct> PlatformStore::Unconfirmed() {
  List<StoreProduct> open;
  for (const auto& paid : ReadLedger().purchases) {
    open.Add({.id = paid.productId, .transactionID = paid.transactionId, .receipt = paid.receipt});
  }
  return open;
}

}  // namespace tresk::sdk
