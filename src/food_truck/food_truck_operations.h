/*
 * Declares the payloads, the answers and the functions that exchange them, for trucks, recipes,
 * ingredients, the market and its assistant. A function fills a request, sends it and promises an
 * answer record, or a status object built from one. Answers on KorvexDeltaServerResponse carry a
 * delta part beside their own members; those on backend::ServerCallResponse do not. Dates stay
 * text here and are parsed by the accessors of the food truck records.
 */
#pragma once

#include <cstdint>
#include <string>

#include "backend/records/server_call.h"
#include "cloud/records/delta_response.h"
#include "cloud/records/match_records.h"
#include "food_truck/food_truck_records.h"
#include "food_truck/market/market_records.h"
#include "foundation/async/promise.h"

// The user manager's operations of the food truck, its market and its assistant, each one server
// call, and their records. Those that change balances take the snapshot first, so that the
// inventory's push is announced as a change.
namespace tresk::food_truck {

// --- Requests ---

struct FoodTruck_DeleteIngredient : backend::ServerCallData {
  // Passes the members to the archive under fixed keys. A member added to a record is not
  // transferred until it is listed in that record's Fields as well.
  void Fields(Archive& field);
  std::string ingredientId;
  // Sent as given: FoodTruckDeleteIngredient checks neither its sign nor the amount owned.
  int64_t quantity = 0;
};

/// Build, change and speed up: the truck they act on.
struct FoodTruck_ExecuteAction : backend::ServerCallData {
  void Fields(Archive& field);
  // Not filled by the operations that send this record; the name of the call carries the action.
  std::string type;
  std::string subjectId;
};

/// Start and redeem.
struct FoodTruck_StartRecipe : backend::ServerCallData {
  void Fields(Archive& field);
  std::string truckId;
};

/// The request of "FoodTruck_BuySlotContent".
struct FoodTruck_BuySlot : backend::ServerCallData {
  void Fields(Archive& field);
  std::string slotId;
};

// Shares its name with a function declared further down, which hides the type: after that
// declaration the type has to be written with the keyword struct. The same goes for the create and
// status records of the assistant.
struct FoodMarketAssistant_PurchaseOffer : backend::ServerCallData {
  void Fields(Archive& field);
  std::string offerId;
};

struct FoodMarketAssistant_CreateOffer : backend::ServerCallData {
  void Fields(Archive& field);
  std::string ingredientId;
};

// Kept free of a base class so that FoodTruckOpenTruck can fill it with a single brace value; a
// member placed before truckId would take that value instead.
struct OpenTruckDataRequest {
  void Fields(Archive& field);
  std::string truckId;
};

// Kept with the family; the calls send empty payloads in their place.
struct FoodTruck_GetStatus : backend::ServerCallData {};
struct FoodTruck_GetIngredients : backend::ServerCallData {};
struct FoodTruck_RefreshMarket : backend::ServerCallData {};
struct FoodTruck_GetMarket : backend::ServerCallData {};
struct FoodMarketAssistant_GetStatus : backend::ServerCallData {};

// --- Answers ---

struct FoodTruck_GetStatusResponse : backend::ServerCallResponse {
  void Fields(Archive& field);
  List<RecipeData> recipes;
  List<FoodTruckData> foodTrucks;
  int64_t storageCapacity = 0;
};

struct FoodTruck_GetIngredientsResponse : backend::ServerCallResponse {
  void Fields(Archive& field);
  List<IngredientData> ingredients;
};

struct FoodTruck_DeleteIngredientResponse : cloud::KorvexDeltaServerResponse {
  void Fields(Archive& field);
  // Starts as false, so an answer record that was never filled does not read as a success. The
  // other success and result flags here follow the same rule.
  bool success = false;
  List<IngredientData> ingredients;
};

// Shared by build, change and speed up: a key added or removed here affects the answers of all
// three calls.
struct FoodTruck_ExecuteActionResponse : cloud::KorvexDeltaServerResponse {
  void Fields(Archive& field);
  OpenTruckData result;
  RecipeData recipe;
  FoodTruckData truck;
};

// Same members as FoodTruckData_StartRecipeResponse but without the delta part; the latter is what
// FoodTruckStartRecipe returns.
struct FoodTruck_StartRecipeResponse : backend::ServerCallResponse {
  void Fields(Archive& field);
  bool success = false;
  std::string startTime;
  std::string completionTime;
};

struct FoodTruckData_StartRecipeResponse : cloud::KorvexDeltaServerResponse {
  void Fields(Archive& field);
  bool success = false;
  // Both times are text and go unchanged into RecipeData, which parses them when asked. An empty
  // start time counts there as a recipe not yet started.
  std::string startTime;
  std::string completionTime;
};

struct RedeemRecipeResponse : cloud::KorvexDeltaServerResponse {
  void Fields(Archive& field);
  bool success = false;
  FoodTruckData nextTruck;
  RecipeData recipe;
  cloud::TeamChestV2Points teamEventV2Points;
};

struct FoodTruck_RefreshMarketResponse : cloud::KorvexDeltaServerResponse {
  void Fields(Archive& field);
  FoodTruckMarketData market;
};

// Answers both the opening of a slot and the purchase of a slot's content, each time with the
// market record.
struct FoodTruck_BuySlotResponse : cloud::KorvexDeltaServerResponse {
  void Fields(Archive& field);
  FoodTruckMarketData market;
};

struct FoodTruck_GetMarketResponse : backend::ServerCallResponse {
  void Fields(Archive& field);
  FoodTruckMarketData market;
};

struct FoodMarketAssistant_PurchaseOfferResponse : cloud::KorvexDeltaServerResponse {
  void Fields(Archive& field);
  bool result = false;
  int errorCode = 0;
  MarketAssistantData status;
};

struct FoodMarketAssistant_CreateOfferResponse : backend::ServerCallResponse {
  void Fields(Archive& field);
  // The flag and the code are separate keys: nothing here derives one from the other, so a caller
  // has to look at both.
  bool result = false;
  int errorCode = 0;
  MarketAssistantData status;
};

struct FoodMarketAssistant_GetStatusResponse : backend::ServerCallResponse {
  void Fields(Archive& field);
  MarketAssistantData status;
};

// --- Operations ---

Promise<Ref<FoodTruckStatus>> FoodTruckGetStatus();
/// From the inventory; no call.
Promise<List<IngredientData>> FoodTruckGetIngredients();
// The id goes to the server as passed; no currency prefix is added or removed on the way.
Promise<FoodTruck_DeleteIngredientResponse> FoodTruckDeleteIngredient(std::string id,
                                                                      int64_t quantity);
// A plain call, without the snapshot. FoodTruckStatus::UpdateOpenedTruck merges the answer into
// the status.
Promise<OpenTruckData> FoodTruckOpenTruck(std::string truckId);
Promise<FoodTruck_ExecuteActionResponse> FoodTruckBuildTruck(std::string truckId);
Promise<FoodTruck_ExecuteActionResponse> FoodTruckChangeRecipe(std::string truckId);
// With saveUserForDelta false the same request goes out as a plain call, so no snapshot is taken
// for it.
Promise<FoodTruck_ExecuteActionResponse> FoodTruckSpeedUpRecipe(std::string truckId,
                                                                bool saveUserForDelta);
Promise<FoodTruckData_StartRecipeResponse> FoodTruckStartRecipe(std::string truckId);
Promise<RedeemRecipeResponse> FoodTruckRecipeRedeem(std::string truckId);
Promise<FoodTruckMarketGetStatusResponse> FoodTruckGetMarket();
Promise<FoodTruck_RefreshMarketResponse> FoodTruckRefreshMarket();
/// Opens the next locked slot.
Promise<FoodTruck_BuySlotResponse> FoodTruckMarketBuySlot();
// Buys what the named slot offers, whereas FoodTruckMarketBuySlot takes no slot id.
Promise<FoodTruck_BuySlotResponse> FoodTruckMarketBuySlotContent(std::string slotId);
Promise<MarketAssistantData> FoodMarketAssistant_GetStatus();
Promise<FoodMarketAssistant_PurchaseOfferResponse> FoodMarketAssistant_PurchaseOffer(
    std::string offerId);
// Unlike the purchase above, sent without the snapshot, and its answer has no delta part.
Promise<FoodMarketAssistant_CreateOfferResponse> FoodMarketAssistant_CreateOffer(
    std::string ingredientId);

}  // namespace tresk::food_truck
