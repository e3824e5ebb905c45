/*
 * Turns each food truck operation into a named server request and returns the promise of its
 * answer; FoodTruckGetIngredients alone is served from the local inventory. The Fields methods
 * list the keys under which the records pass through the archive. What goes through
 * cloud::DeltaCall answers with a record built on KorvexDeltaServerResponse, so the base of an
 * answer and the kind of call belong together. No state is kept between calls: merging an answer
 * into FoodTruckStatus is left to the caller.
 */
#include "food_truck/food_truck_operations.h"

#include "cloud/operations.h"
#include "data/services/inventory.h"
#include "foundation/services/services.h"

namespace tresk::food_truck {

// The quoted keys are the names the archive sees. They are separate from the members, so renaming
// a member must leave its key as it is, or the two ends no longer agree. The same holds for the
// Fields methods below.
void FoodTruck_DeleteIngredient::Fields(Archive& field) {
  field("ingredientId", ingredientId);
  field("quantity", quantity);
}

void FoodTruck_ExecuteAction::Fields(Archive& field) {
  field("type", type);
  field("subjectId", subjectId);
}

void FoodTruck_StartRecipe::Fields(Archive& field) { field("truckId", truckId); }
void FoodTruck_BuySlot::Fields(Archive& field) { field("slotId", slotId); }
void FoodMarketAssistant_PurchaseOffer::Fields(Archive& field) { field("offerId", offerId); }
void FoodMarketAssistant_CreateOffer::Fields(Archive& field) {
  field("ingredientId", ingredientId);
}
void OpenTruckDataRequest::Fields(Archive& field) { field("truckId", truckId); }

void FoodTruck_GetStatusResponse::Fields(Archive& field) {
  field("recipes", recipes);
  field("foodTrucks", foodTrucks);
  field("storageCapacity", storageCapacity);
}

void FoodTruck_GetIngredientsResponse::Fields(Archive& field) { field("ingredients", ingredients); }

// The base's Fields is called first so that the delta part of the answer passes through the
// archive too; this method takes the place of the base's, and without the explicit call those keys
// would be skipped.
void FoodTruck_DeleteIngredientResponse::Fields(Archive& field) {
  KorvexDeltaServerResponse::Fields(field);
  field("success", success);
  field("ingredients", ingredients);
}

void FoodTruck_ExecuteActionResponse::Fields(Archive& field) {
  KorvexDeltaServerResponse::Fields(field);
  field("result", result);
  field("recipe", recipe);
  field("truck", truck);
}

// No base call: this record stands on the plain server response and lists its own three keys.
// FoodTruckData_StartRecipeResponse has the same three plus the delta part.
void FoodTruck_StartRecipeResponse::Fields(Archive& field) {
  field("success", success);
  field("startTime", startTime);
  field("completionTime", completionTime);
}

void FoodTruckData_StartRecipeResponse::Fields(Archive& field) {
  KorvexDeltaServerResponse::Fields(field);
  field("success", success);
  field("startTime", startTime);
  field("completionTime", completionTime);
}

void RedeemRecipeResponse::Fields(Archive& field) {
  KorvexDeltaServerResponse::Fields(field);
  field("success", success);
  field("nextTruck", nextTruck);
  field("recipe", recipe);
  field("teamEventV2Points", teamEventV2Points);
}

void FoodTruck_RefreshMarketResponse::Fields(Archive& field) {
  KorvexDeltaServerResponse::Fields(field);
  field("market", market);
}

void FoodTruck_BuySlotResponse::Fields(Archive& field) {
  KorvexDeltaServerResponse::Fields(field);
  field("market", market);
}

void FoodTruck_GetMarketResponse::Fields(Archive& field) { field("market", market); }

void FoodMarketAssistant_PurchaseOfferResponse::Fields(Archive& field) {
  KorvexDeltaServerResponse::Fields(field);
  field("result", result);
  field("errorCode", errorCode);
  field("status", status);
}

// Same three keys as the purchase answer but no delta part, in line with the plain cloud::Call
// that creates an offer.
void FoodMarketAssistant_CreateOfferResponse::Fields(Archive& field) {
  field("result", result);
  field("errorCode", errorCode);
  field("status", status);
}

void FoodMarketAssistant_GetStatusResponse::Fields(Archive& field) { field("status", status); }

namespace {

// Leaves type unset: build, change and speed up are told apart by the name of the call, not by the
// payload.
FoodTruck_ExecuteAction ActionOn(std::string truckId) {
  FoodTruck_ExecuteAction request;
  request.subjectId = std::move(truckId);
  return request;
}

// Start and redeem send the same payload, so again the call's name alone says which is meant.
FoodTruck_StartRecipe RecipeOf(std::string truckId) {
  FoodTruck_StartRecipe request;
  request.truckId = std::move(truckId);
  return request;
}

}  // namespace

Promise<Ref<FoodTruckStatus>> FoodTruckGetStatus() {
  return cloud::Call<FoodTruck_GetStatusResponse>("FoodTruck_GetStatus")
      .Then(kNoOwner, [](const FoodTruck_GetStatusResponse& answer) {
        // The constructor takes trucks before recipes, the reverse of the order in the answer. It
        // also reads the configuration at this moment, so the truck elements reflect what is
        // configured when the answer arrives, not when the call was made.
        return MakeRef<FoodTruckStatus>(answer.foodTrucks, answer.recipes, answer.storageCapacity);
      });
}

namespace {
// Wraps a list that is already at hand in a promise, so that callers can wait for it as they do
// for a server answer. The list is taken by value and therefore lives in the coroutine itself.
Promise<List<IngredientData>> Ready(List<IngredientData> owned) { co_return owned; }
}  // namespace

Promise<List<IngredientData>> FoodTruckGetIngredients() {
  List<IngredientData> owned;
  // The inventory keeps ingredients as currencies, in pairs of id and amount; the id goes into the
  // record in the form the inventory uses.
  for (const auto& [id, amount] :
       Services::Get<data::IKorvexInventory>()->GetCurrenciesOfType("ingredients")) {
    owned.Add(IngredientData::Create(id, amount));
  }
  return Ready(std::move(owned));
}

Promise<FoodTruck_DeleteIngredientResponse> FoodTruckDeleteIngredient(std::string id,
                                                                      int64_t quantity) {
  FoodTruck_DeleteIngredient request;
  request.ingredientId = std::move(id);
  request.quantity = quantity;
  // The server knows this call as "FoodTruck_DropIngredient", unlike the record and the function;
  // a search for the function's name will not find it.
  return cloud::DeltaCall<FoodTruck_DeleteIngredientResponse>("FoodTruck_DropIngredient", request);
}

Promise<OpenTruckData> FoodTruckOpenTruck(std::string truckId) {
  // The braces fill truckId directly because the request has no base class and truckId is its
  // first member; with a base, the first brace value would go to the base instead.
  return cloud::Call<OpenTruckData>("FoodTruck_OpenTruck",
                                    OpenTruckDataRequest{std::move(truckId)});
}

Promise<FoodTruck_ExecuteActionResponse> FoodTruckBuildTruck(std::string truckId) {
  return cloud::DeltaCall<FoodTruck_ExecuteActionResponse>("FoodTruck_BuildTruck",
                                                           ActionOn(std::move(truckId)));
}

Promise<FoodTruck_ExecuteActionResponse> FoodTruckChangeRecipe(std::string truckId) {
  return cloud::DeltaCall<FoodTruck_ExecuteActionResponse>("FoodTruck_ChangeRecipe",
                                                           ActionOn(std::move(truckId)));
}

Promise<FoodTruck_ExecuteActionResponse> FoodTruckSpeedUpRecipe(std::string truckId,
                                                                bool saveUserForDelta) {
  // Built once and named, because either branch below sends the same request under the same call
  // name; the flag decides just between the delta and the plain call.
  const auto request = ActionOn(std::move(truckId));
  return saveUserForDelta
             ? cloud::DeltaCall<FoodTruck_ExecuteActionResponse>("FoodTruck_SpeedUpRecipe", request)
             : cloud::Call<FoodTruck_ExecuteActionResponse>("FoodTruck_SpeedUpRecipe", request);
}

// The caller should look at success before passing the answer to
// FoodTruckStatus::UpdateRecipeStatus, which copies the times without testing it.
Promise<FoodTruckData_StartRecipeResponse> FoodTruckStartRecipe(std::string truckId) {
  return cloud::DeltaCall<FoodTruckData_StartRecipeResponse>("FoodTruck_StartRecipe",
                                                             RecipeOf(std::move(truckId)));
}

Promise<RedeemRecipeResponse> FoodTruckRecipeRedeem(std::string truckId) {
  return cloud::DeltaCall<RedeemRecipeResponse>("FoodTruck_RedeemRecipe",
                                                RecipeOf(std::move(truckId)));
}

Promise<FoodTruckMarketGetStatusResponse> FoodTruckGetMarket() {
  return cloud::Call<FoodTruckMarketGetStatusResponse>("FoodTruck_GetMarket");
}

Promise<FoodTruck_RefreshMarketResponse> FoodTruckRefreshMarket() {
  return cloud::DeltaCall<FoodTruck_RefreshMarketResponse>("FoodTruck_RefreshMarket");
}

Promise<FoodTruck_BuySlotResponse> FoodTruckMarketBuySlot() {
  // No payload, so the caller has no say in which slot is opened; FoodTruckMarketBuySlotContent,
  // by contrast, names its slot.
  return cloud::DeltaCall<FoodTruck_BuySlotResponse>("FoodTruck_BuySlot");
}

Promise<FoodTruck_BuySlotResponse> FoodTruckMarketBuySlotContent(std::string slotId) {
  FoodTruck_BuySlot request;
  request.slotId = std::move(slotId);
  return cloud::DeltaCall<FoodTruck_BuySlotResponse>("FoodTruck_BuySlotContent", request);
}

Promise<MarketAssistantData> FoodMarketAssistant_GetStatus() {
  return cloud::Call<MarketAssistantData>("MarketAssistant_GetStatus");
}

Promise<FoodMarketAssistant_PurchaseOfferResponse> FoodMarketAssistant_PurchaseOffer(
    std::string offerId) {
  // The keyword struct is needed: inside this function the bare name finds the function itself,
  // and the declaration would not compile.
  struct FoodMarketAssistant_PurchaseOffer request;
  request.offerId = std::move(offerId);
  return cloud::DeltaCall<FoodMarketAssistant_PurchaseOfferResponse>(
      "MarketAssistant_PurchaseOffer", request);
}

Promise<FoodMarketAssistant_CreateOfferResponse> FoodMarketAssistant_CreateOffer(
    std::string ingredientId) {
  struct FoodMarketAssistant_CreateOffer request;
  request.ingredientId = std::move(ingredientId);
  return cloud::Call<FoodMarketAssistant_CreateOfferResponse>("MarketAssistant_CreateOffer",
                                                              request);
}

}  // namespace tresk::food_truck
