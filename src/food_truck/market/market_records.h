#pragma once

#include <string>
#include <string_view>

#include "backend/records/amounts.h"
#include "data/config/config_object.h"
#include "data/currency/currency.h"
#include "food_truck/food_truck_records.h"
#include "navigation/event_types.h"
#include "rules/config/market_assistant_rules.h"

// The ingredient market and its assistant as the configuration and the server describe them.
namespace tresk::food_truck {

/// A price of the market: an id such as "currency.tokens" and an amount.
data::Currency CurrencyOf(const backend::PaymentAmount& amount);

struct MarketSlotConfig {
  void Fields(Archive& field);
  const std::string& ID() const { return id; }
  bool IsPaid() const { return !purchasable.empty(); }
  /// The first cost; nothing for a slot without one.
  data::Currency Cost() const;
  const std::string& Purchasable() const { return purchasable; }

  std::string id;
  List<backend::PaymentAmount> costs;
  std::string purchasable;
};

/// "foodTruck" of its type.
struct FoodTruckMarketConfig : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"foodTruckMarket"};

  void Fields(Archive& field) override;
  const std::string& ReloadDuration() const { return refreshDelay; }
  data::Currency RefreshCost() const { return CurrencyOf(refreshCost); }

  std::string refreshDelay = "6h";
  backend::PaymentAmount refreshCost;
  List<MarketSlotConfig> slots;
};

/// One slot of the market, or one offer of the assistant.
struct MarketSlotData {
  enum class Status { Active = 0, Inactive = 1, Disabled = 2 };

  MarketSlotData() = default;
  /// A slot that the server does not have open yet: the first is the one to open now.
  MarketSlotData(const MarketSlotConfig& config, bool lockedFound);

  void Fields(Archive& field);
  const std::string& ID() const { return id; }
  bool Purchased() const { return purchased; }
  const IngredientData& Ingredient() const { return ingredient; }
  data::Currency Cost() const { return CurrencyOf(cost); }

  std::string id;
  bool purchased = false;
  IngredientData ingredient;
  backend::PaymentAmount cost;
  Status status = Status::Active;
};
TRESK_ENUM_NAMES(MarketSlotData::Status, Active, Inactive, Disabled);

struct FoodTruckMarketData {
  void Fields(Archive& field);
  DateTime LastRefresh() const { return ParseServerDate(lastRefresh); }
  /// One slot for each configured one, in the configuration's order.
  List<MarketSlotData> Slots() const;

  std::string lastRefresh;
  List<MarketSlotData> slots;
};

struct FoodTruckMarketGetStatusResponse {
  void Fields(Archive& field);

  bool success = false;
  FoodTruckMarketData market;
};

// --- The assistant ---

enum class MarketAssistantStatus {
  disabled = 0,
  none = 1,
  noCommission = 2,
  CommissionInProgress = 3,
  CommissionCompleted = 4
};
TRESK_ENUM_NAMES(MarketAssistantStatus, disabled, none, noCommission, CommissionInProgress,
                 CommissionCompleted);

using MarketAssistantShortCodesConfig = rules::MarketAssistantPackage;

/// "default" of its type.
struct MarketAssistantConfig : data::ConfigObject, rules::MarketAssistantRules {
  static constexpr data::ConfigTypeAttribute kConfigType{"marketAssistant"};

  void Fields(Archive& field) override { MarketAssistantRules::Fields(field); }
  TimeSpan TimerDelayTime() const { return TimeSpan::FromSeconds(timerDelayTime); }
  DateTime GetDelayedTime(DateTime when) const { return when - TimerDelayTime(); }
};

/// The same shape, as a local asset; nothing reads it.
struct MarketAssistantSerializationConfig {
  void Fields(Archive& field) { config.Fields(field); }

  MarketAssistantConfig config;
};

struct MarketAssistantOfferData {
  void Fields(Archive& field);
  data::Currency Cost() const { return CurrencyOf(cost); }
  const backend::PaymentAmount& SerializedCost() const { return cost; }

  bool purchased = false;
  std::string offerId;
  int quantity = 0;
  backend::PaymentAmount cost;
};

struct MarketAssistantIngredientData {
  void Fields(Archive& field);

  std::string ingredientId;
  bool unlocked = false;
};

struct MarketAssistantCommissionData {
  void Fields(Archive& field);
  DateTime Start() const { return ParseServerDate(start); }
  DateTime End() const { return ParseServerDate(end); }
  bool CommissionCompleted() const;
  int RemainingOffers() const;
  List<MarketSlotData> SlotOffers() const;

  std::string ingredientId;
  List<MarketAssistantOfferData> offers;
  std::string start;
  std::string end;
};

struct MarketAssistantData {
  void Fields(Archive& field);
  DateTime Start() const { return ParseServerDate(start); }
  DateTime End() const { return ParseServerDate(end); }
  bool IsAssistantActive() const;
  bool IsCommissionActive() const;
  MarketAssistantStatus GetMarketAssistantStatus() const;
  bool IsIngredientLocked(std::string_view ingredientId) const;

  int freeTimeUsed = 0;
  MarketAssistantCommissionData offer;
  List<MarketAssistantIngredientData> ingredients;
  bool enabled = false;
  std::string start;
  std::string end;
};

/// The market screen's context.
struct FoodTruckMarketContext : RefCounted, navigation::IPanelContext {
  FoodTruckMarketData marketData;
  Optional<ui::IconSet> ingredientsGraphics;
  /// None while it is to be loaded.
  Optional<MarketAssistantData> marketAssistantData;
};

}  // namespace tresk::food_truck
