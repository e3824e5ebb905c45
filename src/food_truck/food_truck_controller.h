#pragma once

#include <string>

#include "clubs/donations/donation_records.h"
#include "food_truck/food_truck_records.h"
#include "foundation/services/located.h"
#include "foundation/values/condition.h"
#include "navigation/contexts/caching_context_provider.h"
#include "support/badges/notification_source.h"

// The one controller of the food truck: the truck screen's context, every truck and recipe
// action, the ingredients the player holds, the event's reminders, and the home's badge and hint.
namespace tresk::food_truck {

class FoodTruckRequest;
struct FoodTruckResourceRequest;

/// A failure that the controller has already shown the player, as a toast.
class ToldFailure : public Error {
 public:
  using Error::Error;
};

/// `ServiceLocator::FoodTruckController()`. Every action covers the screen while it runs; a failed
/// call leaves the cached status as it was. Balances are never cached: each read asks the
/// inventory.
class FoodTruckController : public navigation::CachingPanelContextProvider<FoodTruckContext>,
                            public support::INotificationSource,
                            public ICondition {
 public:
  static constexpr std::string_view RECIPE_NOTIFICATION_ID = "food_truck_recipe_{0}";
  static constexpr std::string_view TRUCK_NOTIFICATION_ID = "food_truck_open_{0}";
  /// How long a drop waits for the inventory's push before it reads the status again.
  static constexpr double kDropWaitSeconds = 10;
  /// How far the game's clock may lag the server's: it is set from the server's date, which
  /// counts whole seconds.
  static inline const TimeSpan kServerClockLead = TimeSpan::FromSeconds(1);

  static Ref<FoodTruckGenericConfig> Config() { return FoodTruckGenericConfig::Current(); }

  /// At each start, in place ones too: the street of the player before (a new account, or a
  /// long pause) is not shown again.
  void Inject(Container&) override { ForgetForANewStart(); }

  navigation::ContextPromise GetContext(
      Ref<navigation::IPanelContextProviderArgs> args = {}) override;

  // Ingredients, by their short ids.
  OrderedMap<std::string, IngredientData> Ingredients() const;
  IngredientData GetIngredient(std::string_view ingredientId) const;
  int64_t GetIngredientQuantity(std::string_view id) const;
  int64_t GetIngredientsTotalNum() const;

  /// Drops ingredients from the storage; done once the inventory has them fewer.
  Promise<> DropResource(std::string ingredientId, int quantity);
  /// An open takes no other open of the same truck while it is on its way: it could only be
  /// refused, and told as a connection error over a truck that opened.
  Promise<> OpenTruck(std::string truckId);
  /// A build of either kind takes no other build of the same truck while it is on its way: two
  /// taps could only be refused, or paid twice.
  Promise<> BuildTruck(FoodTruckConfig truckConfig);
  Promise<> InstantBuildTruck(FoodTruckConfig truckConfig);
  bool BuildOnItsWay(const std::string& truckId) const { return building_.Contains(truckId); }
  Promise<> StartRecipe(FoodTruckData selectedTruck, RecipeData selectedRecipe);
  Promise<> RedeemRecipe(FoodTruckData selectedTruck, RecipeData selectedRecipe);
  /// False when the recipe may not change or the player cannot pay; a failed video or call
  /// rejects.
  Promise<bool> ChangeRecipe(Optional<FoodTruckData> selectedTruck, RecipeData selectedRecipe);
  /// True also when the player cannot pay, which the shortage popup has said, and when the dish no
  /// longer cooks, which asks nothing.
  Promise<bool> DoSpeedUpRecipe(FoodTruckConfig truckConfig, RecipeData recipe, bool goBack);
  /// The truck's dish as the cached street has it now; `shown` where no street is cached.
  Optional<RecipeData> CurrentRecipeOf(const std::string& truckId,
                                       const Optional<RecipeData>& shown) const;
  /// Whether the truck's dish still cooks, with more left than the game's clock may lag the
  /// server's: the server would speed it up.
  bool CanSpeedUp(const std::string& truckId, const Optional<RecipeData>& shown) const;
  /// True when rewarded; a video that cannot load or play rejects.
  Promise<bool> WatchRewardedVideo(std::string adUnit, std::string source);
  bool CanFullFillRecipe(const RecipeData& recipe) const;
  Promise<clubs::TreskDonationsOperationResponse> DonateIngredient(
      Ref<FoodTruckResourceRequest> request);
  /// The market's ingredients have changed in the inventory.
  void OnIngredientsObtained(const List<IngredientData>& updated);

  std::string GetTutorialStatus() const;

  void ScheduleRecipeLocalNotification(const std::string& recipeId, std::string_view eventTime);
  void ScheduleRecipeLocalNotification(const std::string& recipeId, DateTime eventTime);
  void ScheduleTruckLocalNotification(const std::string& truckId, DateTime eventTime);
  void ClearLocalNotification(std::string_view idFormat, const std::string& value);
  void ClearLocalRecipeNotification(const std::string& targetId);
  void ClearLocalTruckNotification(const std::string& targetId);

  navigation::MotraEventInt& OnNotificationUpdated() override { return onNotificationUpdated; }
  int GetNotificationCount() override;
  FoodTruckNotificationTypes GetNotificationType() const;
  /// The legacy home's hint: a recipe to cook or to redeem.
  bool Evaluate() override;

  navigation::MotraEventPanelContext onContextDataChanged;
  navigation::MotraEventString onPrizeRedeemed;
  navigation::MotraEventInt onNotificationUpdated;
  bool waitingForUpdate = false;

 protected:
  Promise<Ref<FoodTruckContext>> DoGetContext(Ref<navigation::NoArgs> args) override;

 private:
  void ContextChanged();
  void ScheduleLocalNotification(std::string id, std::string_view titleKey,
                                 std::string_view messageKey, std::string_view pastLog,
                                 DateTime eventTime);
  /// Reads the server's trucks into the cached context; whether they could be read.
  Task<bool> ReloadStatus();
  /// After the server refused what a stale card asked, as after a call whose answer was lost and
  /// whose reading of the trucks failed too: no fault and no connection's. The trucks read again
  /// show what the server has; only a reading that fails is told, with `fallback`'s words.
  Task<> ReadAgainAsRefused(std::string what, std::string fallback = "ERRORE DI CONNESSIONE...");
  /// After a call that failed, its answer maybe lost though the server carried it out: it is told
  /// as a connection error, with `fallback`'s words, and the trucks read again show what the server
  /// has, where the card could only have its next tap refused.
  Task<> ReadAgainAfterAFailure(ErrorPtr error, std::string fallback = "ERRORE DI CONNESSIONE...");
  /// A dish that the trucks read again no longer show on its truck was served: its reminder that
  /// it is ready goes too.
  void ForgetTheReminderOfAServedDish(const std::string& truckId, const RecipeData& dish);
  /// Marks the truck's build as on its way, until the caller's guard removes it; false, and
  /// logged, when one already is.
  bool TakeTheBuild(const std::string& truckId);

  List<std::string> building_;
  /// The trucks whose open is on its way.
  List<std::string> opening_;
};

}  // namespace tresk::food_truck

TRESK_LOCATED(FoodTruckController, food_truck::FoodTruckController)
