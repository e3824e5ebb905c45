#include "analytics/install.h"
#include "navigation/install.h"
#include "platform/base/files.h"
#include "store/catalogue/tresk_korvex_purchasing_service.h"
#include "store/install.h"
#include "support/engine/touch_test.h"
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

TEST_P(MixedCosts, AStorePriceBesideACurrencyIsBoughtAndChargesBoth) {
  Await(Purchasing()->Initialize());
  const int64_t coins = Me()->Coins();
  const auto bought = Task<CompletePurchaseResponse>(Purchasing()->Purchase("coins_plus", "", 1));
  const auto dialog = [] { return Scenes::Persistent()->Root().Find("SystemDialog"); };
  ASSERT_TRUE(StepUntil([&] { return bool(dialog()); })) << "the store is asked to take the price";
  TapOn(*this, dialog().Find("Sheet/Accept"));
  const auto answer = Await(bought);
  EXPECT_TRUE(answer.transactionResult.success);
  EXPECT_EQ(Me()->Coins(), coins - 100 + 2500);
}

}  // namespace
}  // namespace tresk::store
