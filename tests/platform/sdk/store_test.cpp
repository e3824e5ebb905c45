#include "platform/sdk/store.h"

#include "platform/engine/services/device.h"
#include "platform/engine/services/localization.h"
#include "support/engine/engine_test.h"

namespace tresk::sdk {
namespace {

class Listener : public Component, public IStoreListener {
 public:
  void OnInitialized() override { initialized = true; }
  void OnInitializeFailed(InitializationFailureReason, std::string) override {}
  void ProcessPurchase(const StoreProduct&) override {}
  void OnPurchaseFailed(const StoreProduct&, const PurchaseFailureDescription&) override {}
  void OnPurchaseFailed(const StoreProduct&, PurchaseFailureReason) override {}

  bool initialized = false;
};

using PlatformStoreTest = EngineTest;

// The store started on an Italian phone shows its products in English once the player picks it:
// the title and the description in its words, and the price in the phone's form, as the game's
// own numbers are.
TEST_F(PlatformStoreTest, AProductsTextsFollowTheLanguageChosenAfterTheStart) {
  Device::SetSystemLanguage("it_IT.UTF-8");
  const auto listener = Spawn<Listener>();
  PlatformStore::Initialize({{.id = "piggy", .storeSpecificId = "com.tresk.piggy_default"}},
                            listener);
  ASSERT_TRUE(StepUntil([&] { return listener->initialized; }));
  const auto italian = PlatformStore::Product("piggy");
  ASSERT_TRUE(italian);
  EXPECT_EQ(italian->localizedPriceString, "4,99 EUR");
  EXPECT_EQ(italian->localizedTitle, "Salvadanaio");
  Localization::SetLanguage("English");
  for (const StoreProduct& product :
       {*PlatformStore::Product("piggy"), PlatformStore::Products().First()}) {
    EXPECT_EQ(product.localizedPriceString, "4,99 EUR");
    EXPECT_EQ(product.localizedTitle, "Piggy bank");
    EXPECT_EQ(product.localizedDescription, "Tresk: break the piggy bank and keep its savings");
    EXPECT_EQ(product.localizedPrice, italian->localizedPrice);
  }
}

}  // namespace
}  // namespace tresk::sdk
