/*
 * Checks the price, stock and payment rules behind a purchase by feeding small literals to the
 * pricing helpers, the purchasable record and the completion request. Purchasables are read from
 * JSON, so their parsing is tested together with their rules.
 */
#include "platform/base/archive.h"
#include "store/purchasing/korvex_iap_utils.h"
#include "store/purchasing/purchasing_records.h"
#include "support/runtime_test.h"

namespace tresk::store {
namespace {

class PurchasingRecords : public RuntimeTest {};

sdk::StoreProduct Priced(std::string_view price, std::string code) {
  return {.id = "coins_1", .localizedPrice = Decimal::Parse(price), .isoCurrencyCode = code};
}

TEST_F(PurchasingRecords, FormatsPricesWithTheirSymbolAndTheDiscountedPriceBefore) {
  const struct {
    const char* price;
    const char* code;
    float discount;
    const char* shown;
  } cases[] = {
      {"4.99", "EUR", 0, "4.99 €"},     {"4.99", "USD", 0, "$ 4.99"},
      {"4.99", "EUR", 50, "9.99 €"},    {"2.10", "EUR", 50, "4.49 €"},
      {"0.01", "EUR", 0, "0.00 €"},     {"4.99", "XYZ", 0, "4.99 XYZ"},
      {"19.99", "BRL", 20, "R$ 24.99"},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(KorvexIAPUtils::FormatProductPrice(Priced(row.price, row.code), 0, row.discount),
              row.shown)
        << row.price << " " << row.code << " " << row.discount;
  }
}

TEST_F(PurchasingRecords, TakesTheVatOfTheCountryAndTheStoresShareOffTheNetPrice) {
  EXPECT_FLOAT_EQ(KorvexIAPUtils::GetVat("IT"), 0.22f);
  // A country code in small letters finds no rate and yields 0.
  EXPECT_FLOAT_EQ(KorvexIAPUtils::GetVat("it"), 0);
  // The VAT is divided out, not subtracted: 10.00 / 1.19 is 8.40, and 70% of that is 5.88.
  EXPECT_NEAR(KorvexIAPUtils::GetNetPrice(Priced("10.00", "EUR"), "DE"), 5.88f, 0.01f);
}

TEST_F(PurchasingRecords, ReadsThePurchasablesKeyAndWhenItIsAvailable) {
  const auto read = [](std::string_view json) {
    return FromJson<PurchasableInstance>(json, JsonMode::Graph);
  };
  // Just the part after the last "@" is cut off, so a key may itself contain one.
  EXPECT_EQ(read(R"({"id": "pack@1@2"})").key, "pack@1");
  EXPECT_EQ(read(R"({"id": "pack"})").key, "pack");

  // With nothing remaining, the expiry decides: one already past at this noon frees the entry, one
  // still ahead blocks it, and an empty one does not count as past.
  const DateTime now = DateTime::Parse("2026-03-07T12:00:00Z");
  EXPECT_FALSE(read(R"({"id": "a", "remaining": 0, "expire": ""})").IsAvailable(now));
  EXPECT_TRUE(
      read(R"({"id": "a", "remaining": 0, "expire": "2026-03-07T00:00:00Z"})").IsAvailable(now));
  EXPECT_FALSE(
      read(R"({"id": "a", "remaining": 0, "expire": "2026-03-08T00:00:00Z"})").IsAvailable(now));
  EXPECT_FALSE(read(R"({"id": "a", "remaining": 3, "locked": true})").IsAvailable(now));
  EXPECT_FALSE(read(R"({"id": "a", "remaining": -1, "window": {"start": "2026-03-08T00:00:00Z"}})")
                   .IsAvailable(now));

  const auto capped =
      read(R"({"id": "a", "limit": 3, "remaining": 0, "expire": "2026-03-08T00:00:00Z"})");
  auto renewed = capped;
  // Renewing refills the stock from the limit, here 0 to 3, and pushes the expiry out of reach.
  renewed.ResetExpiration();
  EXPECT_EQ(renewed.remaining, 3);
  EXPECT_EQ(renewed.Expire(), DateTime::MaxValue());
  // One cost outside "iap." is enough to make the entry no store purchase.
  EXPECT_FALSE(
      read(R"({"id": "a", "costs": [{"id": "iap.x"}, {"id": "currency.coins"}]})").IsIap());
  EXPECT_TRUE(read(R"({"id": "a", "costs": [{"id": "iap.x"}]})").IsIap());
}

TEST_F(PurchasingRecords, TakesOnlyPaymentParametersOfTheRightType) {
  OrderedMap<std::string, Json> parameters;
  parameters["price"] = Json("4");
  parameters["receipt"] = Json("signed");
  parameters["elsewhere"] = Json(1);
  CompletePurchaseRequest request{.transactionId = "t"};
  // The text "4" is not converted for the numeric price, which keeps its 0, and the unknown key is
  // passed over.
  request.AddCustomParameters(parameters);
  EXPECT_EQ(request.price, 0);
  EXPECT_EQ(request.receipt, "signed");
  EXPECT_EQ(request.transactionId, "t");
}

}  // namespace
}  // namespace tresk::store
