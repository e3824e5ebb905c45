/*
 * Checks how the store page turns purchasables into what the player sees and what analytics
 * reports. Entries built from JSON go through the panel controller, which drops those that cannot
 * be shown, sorts the rest and keeps local ones in lists of their own. The remaining tests cover
 * the countdown text, the order id read from a receipt, and an engine-spawned item that recomputes
 * its price before the discount.
 */
#include "platform/base/archive.h"
#include "platform/base/clock.h"
#include "store/analytics/analytics_iap_manager.h"
#include "store/panel/store_panel_controller.h"
#include "store/views/gs_store_item.h"
#include "store/views/gs_store_item_extras.h"
#include "support/engine/engine_test.h"
#include "support/runtime_test.h"

namespace tresk::store {
namespace {

class StorePage : public RuntimeTest {
 protected:
  // Expirations are judged against this fixed noon, so an entry ending at 11:59 is one minute past
  // whenever the test runs.
  StorePage() { Clock::SetUtcTicks(DateTime::Parse("2026-03-07T12:00:00Z").Ticks()); }

  /// An entry from its purchasable's JSON, whose "properties" is an object here.
  static GSStoreWrapper Entry(std::string_view json, Optional<Decimal> price = {}) {
    Json read = Json::Parse(json);
    // Without a count of its own an entry gets -1, which does not make it sold out, so only an
    // entry that states 0 tests that case.
    if (!read.Contains("remaining")) read.Set("remaining", -1);
    // The purchasable holds its properties as JSON text, which GetProperties parses later. The
    // object written in the test is therefore turned into a string before the whole is read.
    if (const Json* properties = read.Find("properties")) {
      read.Set("properties", properties->ToString());
    }
    auto purchasable = FromJson<PurchasableInstance>(read.ToString(), JsonMode::Graph);
    Optional<sdk::StoreProduct> product;
    // An entry without a price has no store product at all, which the sorting treats differently
    // from a low price.
    if (price) product = sdk::StoreProduct{.id = purchasable.id, .localizedPrice = *price};
    return GSStoreWrapper(product, purchasable.GetProperties<StoreItem>(), purchasable);
  }

  static List<std::string> Ids(const List<GSStoreWrapper>& entries) {
    List<std::string> ids;
    for (const auto& entry : entries) ids.Add(entry.purchasableInstance.id);
    return ids;
  }
};

TEST_F(StorePage, AnOfferHidesWhatItReplacesAndAnEntryPastItsEndLeaves) {
  const List<GSStoreWrapper> entries = {
      Entry(R"({"id": "coins_2", "properties": {"_id": "coins_2", "local": true}})"),
      Entry(R"({"id": "coins_3", "properties": {"_id": "coins_3", "local": true}})"),
      Entry(R"({"id": "starter", "tags": ["Offers"],
                "properties": {"_id": "starter", "offer_on": "coins_2"}})"),
      Entry(R"({"id": "orphan", "tags": ["Offers"],
                "properties": {"_id": "orphan", "offer_on": "nothing"}})"),
      Entry(R"({"id": "flash", "tags": ["Top"],
                "properties": {"_id": "flash", "expiration": "2026-03-07T11:59:00Z"}})"),
      Entry(R"({"id": "gone", "remaining": 0, "properties": {"_id": "gone"}})"),
      Entry(R"({"id": "mega", "tags": ["Top"], "properties": {"_id": "mega"}})"),
  };
  StorePanelController controller;
  controller.ProcessItems(entries, {});
  // Five of the seven entries are missing here: "coins_2" gives way to "starter", whose offer_on
  // names it, "orphan" names an entry that does not exist, "flash" has expired, "gone" has none
  // remaining, and "coins_3" is local and so goes to the other list.
  EXPECT_EQ(Ids(controller.AvailableItems()), (List<std::string>{"starter", "mega"}));
  EXPECT_EQ(Ids(controller.LocalWrappers()), (List<std::string>{"coins_3"}));

  // A second pass with the same entries places each once.
  controller.ProcessItems(entries, {});
  EXPECT_EQ(Ids(controller.LocalWrappers()), (List<std::string>{"coins_3"}));
}

TEST_F(StorePage, OffersComeByRankThenDearestFirstAndFilteredSlotsNeedTheirStore) {
  const List<GSStoreWrapper> entries = {
      Entry(R"({"id": "cheap", "tags": ["Offers"], "properties": {"_id": "cheap"}})",
            Decimal::Parse("0.99")),
      Entry(R"({"id": "second", "tags": ["Offers"], "properties": {"_id": "second", "rank": 2}})"),
      Entry(R"({"id": "dear", "tags": ["Offers"], "properties": {"_id": "dear"}})",
            Decimal::Parse("4.99")),
      Entry(R"({"id": "first", "tags": ["Offers"], "properties": {"_id": "first", "rank": 1}})"),
      Entry(R"({"id": "unpriced", "tags": ["Offers"], "properties": {"_id": "unpriced"}})"),
      Entry(
          R"({"id": "smile", "tags": ["Emoticons"], "properties": {"_id": "smile", "local": true}})"),
      Entry(
          R"({"id": "wink", "tags": ["Emoticons"], "properties": {"_id": "wink", "local": true}})"),
      Entry(R"({"id": "party", "tags": ["TreskAnimations"],
                "properties": {"_id": "party", "local": true}})"),
  };
  StorePanelController controller;
  controller.ProcessItems(entries, {"wink"});
  // The three entries without a product come ahead of the priced ones, ordered by rank with a
  // missing rank first: "unpriced", then 1, then 2. The priced ones follow from the dearest down,
  // 4.99 before 0.99.
  EXPECT_EQ(Ids(controller.AvailableItems()),
            (List<std::string>{"unpriced", "first", "second", "dear", "cheap"}));
  // Emoticons and animations pass only if the second argument names them, so "smile" and "party"
  // drop out although both are local and in stock.
  EXPECT_EQ(Ids(controller.EmojiWrappers()), (List<std::string>{"wink"}));
  EXPECT_TRUE(controller.TreskAnimationWrappers().IsEmpty());
}

TEST_F(StorePage, TheCountdownShowsDaysThenHoursThenMinutes) {
  const struct {
    TimeSpan left;
    const char* shown;
  } cases[] = {
      {TimeSpan::FromDays(2) + TimeSpan::FromHours(5) + TimeSpan::FromMinutes(30), "2 d 5 h"},
      {TimeSpan::FromHours(3) + TimeSpan::FromMinutes(10), "3 h 10 m"},
      {TimeSpan::FromMinutes(59) + TimeSpan::FromSeconds(5), "59:5"},
  };
  // The two largest units are kept and the rest is cut, not rounded: the 30 minutes beside 2 days
  // and 5 hours vanish. Below an hour the text is minutes and seconds without padding, hence
  // "59:5".
  for (const auto& row : cases) EXPECT_EQ(GSStoreItemExpires::TimerText(row.left), row.shown);
}

TEST_F(StorePage, TheOrderIdComesFromTheReceiptOrElseTheTransaction) {
  // The payload is JSON text inside the receipt's JSON, so it is serialized on its own first. Its
  // order ids differ from the transaction id "t1", which shows which source the result came from.
  const auto receipt = [](const Json& payload) {
    return Json::Object(
               {{"Store", "TreskStore"}, {"TransactionID", "t1"}, {"Payload", payload.ToString()}})
        .ToString();
  };
  // This form nests one level deeper: the payload's "json" is again a string, and the order id
  // sits inside that.
  const Json wrapped = Json::Object({{"json", Json::Object({{"orderId", "GPA.1"}}).ToString()}});
  const struct {
    std::string receipt;
    const char* orderId;
  } cases[] = {
      {receipt(wrapped), "GPA.1"},
      {receipt(Json::Object({{"orderId", "TRK.2"}})), "TRK.2"},
      {"not a receipt", "t1"},
      {"", "t1"},
  };
  for (const auto& row : cases) {
    const sdk::StoreProduct product{.transactionID = "t1", .receipt = row.receipt};
    EXPECT_EQ(AnalyticsIAPManager::GetOrderId(product), row.orderId) << row.receipt;
  }
  // The unreadable receipt is reported as an error as well as falling back to the transaction id.
  EXPECT_TRUE(TakeError("JSON"));
  EXPECT_EQ(VirtualGoodExtensions::ToAnalyticsVirtualGood(VirtualGoodType::Deck), "deck_back");
  EXPECT_EQ(VirtualGoodExtensions::ToAnalyticsVirtualGood(VirtualGoodType::None), "deck_front");
}

using DynamicEntry = EngineTest;

// The live price of 8.00 at 20% off gives 8.00 / 0.8 = 10.00, which replaces the configured
// figure. A discount of -1 or 100 leaves the configured 24.99 alone; at 100 the division would be
// by zero.
TEST_F(DynamicEntry, WorksOutThePriceBeforeTheDiscountFromTheLivePrice) {
  const struct {
    float configured;
    int discount;
    float shown;
  } cases[] = {
      {10.004f, 20, 10.00f},
      {9.99f, 20, 10.00f},
      {24.99f, -1, 24.99f},
      {24.99f, 100, 24.99f},  // no price before a whole discount
  };
  for (const auto& row : cases) {
    const auto view = Spawn<GSDynamicVGStoreItem>([&](GSDynamicVGStoreItem& one) {
      one.purchasingInstance.id = "mega";
      one.purchasingInstance.costs.Add({{.id = "iap.mega", .amount = 1}});
      one.product = sdk::StoreProduct{.id = "mega", .localizedPrice = Decimal::Parse("8.00")};
      one.config = StoreItem();
      one.config->realValue = row.configured;
      one.config->discount = row.discount;
    });
    // FillUI writes the worked-out price back into the view's own config, so each row spawns a new
    // view with a new config.
    view->FillUI();
    // The tolerance must stay below 0.004, or the configured 10.004 would pass without having been
    // replaced.
    EXPECT_NEAR(view->config->realValue, row.shown, 0.001f) << row.configured;
  }
}

}  // namespace
}  // namespace tresk::store
