/*
 * Names the fields of the market's configuration and server records, and works out from them what
 * the screens ask for. Configured slots are merged with the server's open ones into one list, and
 * the assistant's offers are turned into the same slot records, so that the same kind of view can
 * draw both. The assistant's status is not stored: it follows from the trusted clock at the moment
 * of asking, so it changes by itself as the end times pass.
 */
#include "food_truck/market/market_records.h"

#include "foundation/time/now_provider.h"
#include "platform/base/text.h"

namespace tresk::food_truck {

data::Currency CurrencyOf(const backend::PaymentAmount& amount) {
  // A blank id means no price, and the amount beside it is dropped: an amount of 5 without an id
  // gives an empty currency.
  if (Trim(amount.id).empty()) return {};
  return data::Currency(amount.id, amount.amount);
}

void MarketSlotConfig::Fields(Archive& field) {
  field("id", id);
  field("costs", costs);
  field("purchasable", purchasable);
}

data::Currency MarketSlotConfig::Cost() const {
  return costs.IsEmpty() ? data::Currency() : CurrencyOf(costs[0]);
}

void FoodTruckMarketConfig::Fields(Archive& field) {
  field("refreshDelay", refreshDelay);
  field("refreshCost", refreshCost);
  field("slots", slots);
}

MarketSlotData::MarketSlotData(const MarketSlotConfig& config, bool lockedFound)
    : id(config.id), status(lockedFound ? Status::Disabled : Status::Inactive) {}

void MarketSlotData::Fields(Archive& field) {
  field("_id", id);
  field("purchased", purchased);
  field("ingredient", ingredient);
  field("cost", cost);
  field("status", status);
}

void FoodTruckMarketData::Fields(Archive& field) {
  field("lastRefresh", lastRefresh);
  field("slots", slots);
}

// Walks the configuration and looks for a server slot of the same id, so a server slot that is not
// configured is left out. With a, b, c and d configured and a alone open, b comes out Inactive, c
// and d Disabled. Without a configuration the list is empty.
List<MarketSlotData> FoodTruckMarketData::Slots() const {
  List<MarketSlotData> shown;
  const auto config = FoodTruckGenericConfig::Market();
  if (!config) return shown;
  bool lockedFound = false;
  for (const auto& slot : config->slots) {
    const MarketSlotData* open = nullptr;
    for (const auto& server : slots) {
      if (server.id == slot.id) {
        open = &server;
        break;
      }
    }
    if (open) {
      shown.Add(*open);
    } else {
      shown.Add(MarketSlotData(slot, lockedFound));
      lockedFound = true;
    }
  }
  return shown;
}

void FoodTruckMarketGetStatusResponse::Fields(Archive& field) {
  field("success", success);
  field("market", market);
}

void MarketAssistantOfferData::Fields(Archive& field) {
  field("purchased", purchased);
  field("offerId", offerId);
  field("quantity", quantity);
  field("cost", cost);
}

void MarketAssistantIngredientData::Fields(Archive& field) {
  field("ingredientId", ingredientId);
  field("unlocked", unlocked);
}

void MarketAssistantCommissionData::Fields(Archive& field) {
  field("ingredientId", ingredientId);
  field("offers", offers);
  field("start", start);
  field("end", end);
}

bool MarketAssistantCommissionData::CommissionCompleted() const {
  return offers.All([](const auto& offer) { return offer.purchased; });
}

int MarketAssistantCommissionData::RemainingOffers() const {
  return offers.Count([](const auto& offer) { return !offer.purchased; });
}

List<MarketSlotData> MarketAssistantCommissionData::SlotOffers() const {
  List<MarketSlotData> slots;
  for (const auto& offer : offers) {
    // The status keeps its default, Active, so an offer is drawn with the face that can be bought.
    MarketSlotData slot;
    slot.id = offer.offerId;
    slot.purchased = offer.purchased;
    slot.ingredient = IngredientData::Create(ingredientId, offer.quantity);
    slot.cost = offer.cost;
    slots.Add(slot);
  }
  return slots;
}

void MarketAssistantData::Fields(Archive& field) {
  field("freeTimeUsed", freeTimeUsed);
  field("offer", offer);
  field("ingredients", ingredients);
  field("enabled", enabled);
  field("start", start);
  field("end", end);
}

// A commission can outlast the hire: with the hire over at 12:00 and the commission at 14:00, the
// assistant still counts as active at 13:00.
bool MarketAssistantData::IsAssistantActive() const {
  const DateTime now = TrustedUtcNow();
  return now < End() || now < offer.End();
}

bool MarketAssistantData::IsCommissionActive() const { return TrustedUtcNow() < offer.End(); }

// The checks run from the widest to the narrowest. Past the second, either the hire or a
// commission is running, so noCommission means that the hire itself still runs.
MarketAssistantStatus MarketAssistantData::GetMarketAssistantStatus() const {
  if (!enabled) return MarketAssistantStatus::disabled;
  if (!IsAssistantActive()) return MarketAssistantStatus::none;
  if (!IsCommissionActive()) return MarketAssistantStatus::noCommission;
  return offer.CommissionCompleted() ? MarketAssistantStatus::CommissionCompleted
                                     : MarketAssistantStatus::CommissionInProgress;
}

bool MarketAssistantData::IsIngredientLocked(std::string_view ingredientId) const {
  for (const auto& ingredient : ingredients) {
    if (ingredient.ingredientId == ingredientId) return !ingredient.unlocked;
  }
  // An ingredient missing from the server's list counts as locked.
  return true;
}

}  // namespace tresk::food_truck
