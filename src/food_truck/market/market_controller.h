#pragma once

#include <string>

#include "food_truck/market/market_records.h"
#include "foundation/services/located.h"
#include "foundation/values/condition.h"
#include "navigation/contexts/caching_context_provider.h"

namespace tresk::data {
struct InventoryUpdate;
}
namespace tresk::navigation {
class MultiSceneInteractiveTutorialController;
}

// The ingredient market: its slots, the early renewal, and the assistant's commissions.
namespace tresk::food_truck {

using MotraEventIngredient = Event<const List<IngredientData>&>;
using MotraEventIngredientContext = Event<Ref<SingleIngredientContext>>;

/// `ServiceLocator::FoodTruckMarketController()`, the market screen's context. It also turns the
/// inventory's changes of ingredients into `onIngredientsObtained`, which the food truck's
/// controller hears. A price the player cannot pay opens the shortage popup and calls nothing.
class FoodTruckMarketController
    : public navigation::CachingPanelContextProvider<FoodTruckMarketContext> {
 public:
  static constexpr std::string_view kLastOfferSeenKey = "MarketAssistantLastOfferSeen_{0}";

  static Ref<FoodTruckGenericConfig> Config() { return FoodTruckGenericConfig::Current(); }
  static Ref<MarketAssistantConfig> AssistantConfig();

  void Inject(Container& container) override;
  void Init();
  navigation::ContextPromise GetContext(
      Ref<navigation::IPanelContextProviderArgs> args = {}) override;

  void RefreshMarket();
  /// Reads the market again, at no cost.
  void ReloadMarket();
  bool CheckCurrency(const data::Currency& price) const;
  Promise<> BuySlot(Optional<MarketSlotData> selectedSlot);
  void OnInventoryUpdate(const data::InventoryUpdate& update);

  // The assistant.
  bool AssistantEnabled() const;
  bool AssistantTrial() const;
  std::string AssistantLastOfferKey() const;
  std::string LastOfferSeen() const;
  void SetLastOfferSeen(const std::string& value);
  void ForceRefreshAssistantContext();
  Promise<bool> StartTrial() { return PurchaseOffer("FREE_ASSISTANT", {}); }
  Promise<bool> PurchaseOffer(std::string offerId, Optional<IngredientData> data);
  Promise<> PurchaseAssistantPackage(std::string shortCode);
  Promise<bool> CreateOffers(std::string ingredientId);

  navigation::MotraEventPanelContext onContextDataChanged;
  MotraEventIngredient onIngredientsObtained;

 protected:
  Promise<Ref<FoodTruckMarketContext>> DoGetContext(Ref<navigation::NoArgs> args) override;

 private:
  void AppInitializerOnOpenAppDone();
  Task<> Reload();
  void Changed() { onContextDataChanged.Raise(cachedContext); }

  bool initialized_ = false;
};

/// The first-time steps of the assistant: it may be shown.
class MarketAssistantFatRaceFTUECondition : public RefCounted, public ICondition {
 public:
  bool Evaluate() override;
};

/// The same, once the food truck's tutorial is behind the player.
class MarketAssistantFoodTruckFTUECondition : public RefCounted, public ICondition {
 public:
  bool Evaluate() override;

  Handle<navigation::MultiSceneInteractiveTutorialController> foodTruckFTUEController;
};

}  // namespace tresk::food_truck

TRESK_LOCATED(FoodTruckMarketController, food_truck::FoodTruckMarketController)
