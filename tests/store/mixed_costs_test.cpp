#include "analytics/install.h"
#include "navigation/install.h"
#include "platform/base/files.h"
#include "store/catalogue/tresk_korvex_purchasing_service.h"
#include "store/install.h"
#include "support/game/signed_in_test.h"
#include "ui/install.h"

namespace tresk::store {
namespace {

/// A purchasable that costs a store price and coins beside it.
class MixedCosts : public SignedInTest {
 public:
  MixedCosts() {
    Json catalogue = Json::Parse(ReadFile(
        JoinPath(ExecutableDirectory(), "../assets/server/config/purchasing/purchasables.json")));
    Json content = catalogue["content"];
    Json purchasables = content["purchasables"];
    purchasables.Add(Json::Parse(R"({"id": "coins_plus", "tags": ["Store"],
        "costs": [{"id": "iap.coins_1", "amount": 1}, {"id": "currency.coins", "amount": 100}],
        "rewards": [{"id": "currency.coins", "amount": 2500}],
        "properties": {"_id": "coins_plus", "shortCode": "coins_plus"}})"));
    content.Set("purchasables", purchasables);
    server.WriteConfig("purchasables.json", catalogue.Set("content", content).ToString());
  }
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedIn({navigation::Install, ui::Install, analytics::Install, Install});
  }
};
TRESK_OVER_BOTH_TRANSPORTS(MixedCosts);

// Its store price comes from the store's own cost, so the purchase reaches the store's dialog
// rather than failing before it starts.
TEST_P(MixedCosts, AStorePriceBesideACurrencyReachesTheStore) {
  Await(Purchasing()->Initialize());
  const auto bought = Task<CompletePurchaseResponse>(
      Purchasing()->PurchasingService::Purchase("coins_plus", "", 1));
  const auto dialog = [] { return Scenes::Persistent()->Root().Find("SystemDialog"); };
  EXPECT_TRUE(StepUntil([&] { return bool(dialog()) || bought.IsCompleted(); }));
  EXPECT_TRUE(dialog()) << "the store is asked to take the price";
  EXPECT_FALSE(bought.IsCompleted());
}

}  // namespace
}  // namespace tresk::store
