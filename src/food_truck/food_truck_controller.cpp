/*
 * Runs the food truck feature on the game's side: it loads the context, sends the player's actions
 * to the server and writes the answers into the cached status. An action is checked locally, sent
 * under a loading cover and settled into a value or an error; then the cache is updated, the
 * listeners are told, and analytics and reminders follow. A failed request may still have taken
 * effect on the server, so such failures mostly lead to a fresh read of the status. The home
 * notification comes from the same cache, or from the user's stored quick notification while there
 * is no context.
 */
#include "food_truck/food_truck_controller.h"

#include "analytics/analytics_manager.h"
#include "analytics/external/analytics_wrapper.h"
#include "clubs/donations/donation_operations.h"
#include "data/config/records/app_configs.h"
#include "data/config/records/store_configs.h"
#include "data/config/tresk_config.h"
#include "data/services/inventory.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "food_truck/food_truck_operations.h"
#include "food_truck/requests/resource_request.h"
#include "food_truck/trucks/truck_views.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "foundation/time/now_provider.h"
#include "monetization/ads/ads_manager.h"
#include "navigation/navigator.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/base/scope_guard.h"
#include "platform/base/text.h"
#include "platform/engine/services/localization.h"
#include "platform/net/api_errors.h"
#include "store/catalogue/tresk_korvex_purchasing_service.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "store/prizes/redeemed_prizes.h"
#include "support/reminders/local_notifications_scheduler.h"
#include "ui/kit/labels.h"

namespace tresk::food_truck {
namespace {

constexpr double kVideoLoadSeconds = 30;
constexpr std::string_view kQuickNotification = "FoodTruck";

void ConnectionToast(std::string_view fallback = "ERRORE DI CONNESSIONE...") {
  kit::ShowToast("Generic_ConnectionError", fallback);
}

/// A conflict is the server refusing what a status behind its own asked (a recipe the clock has
/// finished, an answer that was lost).
bool Refused(const ErrorPtr& error) {
  // Needs both an API error and the status 409. A null error, a lost connection or another status
  // gives false and is handled as a request whose outcome is unknown.
  const auto* refused = error ? error.As<net::ApiResponseException>() : nullptr;
  return refused && refused->StatusCode() == 409;
}

void LogError(const ErrorPtr& error) {
  // The caller tells the player of a refusal, and it is no fault.
  if (Refused(error)) {
    ServiceLocator::Log()->Warning("[FoodTruck] {0}", error->Message());
    return;
  }
  ServiceLocator::Log()->Error("[FoodTruck] {0}", error ? error->Message() : "failed");
}

analytics::AnalyticsManagerV3* Analytics() { return ServiceLocator::Analytics().Get(); }

Optional<data::InventoryDelta> DeltaOf(const cloud::KorvexDeltaServerResponse& answer) {
  return answer.userTransaction;
}

/// Closes the popup that asked, once a navigation under way has ended, and only if it is still on
/// top: a plain Back would be refused then and leave the popup's button live, or close the screen
/// below a popup already closed.
void Close(const std::string& popup) {
  if (const auto navigator = ServiceLocator::Navigator()) navigator->BackFrom(popup).Forget();
}

/// The player's quick notification of the food truck, read as its data.
Optional<FoodTruckHintCondition_Data> QuickData() {
  // Three results: nothing without a user or a live notification, a default record when the
  // notification carries no text, and otherwise the parsed text. Parsing can fail with an
  // exception, which is why the callers wrap this in a try.
  const auto user = data::CurrentUser();
  if (!user || user->GetNotificationCount(kQuickNotification, TrustedUtcNow()) <= 0) return {};
  const std::string text = user->GetNotificationData(kQuickNotification);
  if (text.empty()) return FoodTruckHintCondition_Data{};
  return FromJson<FoodTruckHintCondition_Data>(text);
}

}  // namespace

// The three loads are called for before the first is awaited, so that they can run side by side
// instead of one after another.
Promise<Ref<FoodTruckContext>> FoodTruckController::DoGetContext(Ref<navigation::NoArgs>) {
  const auto config = Config();
  if (!config) throw InvalidOperationError("The food truck has no configuration");
  auto context = MakeRef<FoodTruckContext>();
  auto status = FoodTruckGetStatus();
  auto graphics = config->LoadTrucksBundle();
  auto icons = FoodTruckIngredientIconsProvider::GetRemoteIconSet();
  context->status = co_await status;
  context->graphics = co_await graphics;
  context->ingredientsGraphics = co_await icons;
  // Puts the instant builds into the purchasing service's cache, which a purchase needs.
  if (const auto purchasing = store::Purchasing())
    co_await purchasing->GetActivePurchasables({"FoodTruck"}, false, "24h");
  co_return context;
}

navigation::ContextPromise FoodTruckController::GetContext(
    Ref<navigation::IPanelContextProviderArgs> args) {
  const auto base = co_await CachingPanelContextProvider::GetContext(args);
  const auto context = base.As<FoodTruckContext>();
  if (!context) throw InvalidOperationError("The food truck's context is of another type");
  try {
    // The base may hand back a context without its pictures. Just what is missing is loaded, so a
    // complete context skips both downloads.
    if (!context->graphics)
      context->graphics = co_await FoodTrucksBundle::Load(Config()->bundleUrl);
    if (!context->ingredientsGraphics)
      context->ingredientsGraphics = co_await FoodTruckIngredientIconsProvider::GetRemoteIconSet();
    // The result is dropped here. WatchRewardedVideo awaits the same settings later, and asking
    // now makes a failure show before the context is returned.
    co_await data::RemoteConfig()->RewardedVideosConfig();
  } catch (const std::exception& error) {
    ServiceLocator::Log()->Error("[FoodTruck] Cannot complete the context: {0}", error.what());
    throw;
  }
  co_return Ref<navigation::IPanelContext>(context);
}

// Keyed by the part after the last dot: currency.ingredients.tomato becomes tomato, and a key
// without a dot is used whole. The map is built anew on each call, so a loop should ask for it
// once. Without an inventory it is empty.
OrderedMap<std::string, IngredientData> FoodTruckController::Ingredients() const {
  OrderedMap<std::string, IngredientData> owned;
  const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>();
  if (!inventory) return owned;
  for (const auto& [key, amount] : inventory->GetCurrenciesOfType("currency.ingredients")) {
    const auto dot = key.rfind('.');
    const std::string id = dot == std::string::npos ? key : key.substr(dot + 1);
    owned.Set(id, IngredientData::Create(id, amount));
  }
  return owned;
}

// The id is shortened first, to match the keys of Ingredients(). An ingredient the player does not
// own comes back with quantity 0, so callers need no test for a missing one.
IngredientData FoodTruckController::GetIngredient(std::string_view ingredientId) const {
  const std::string id = ShortIngredientId(ingredientId);
  const auto owned = Ingredients();
  if (const auto* found = owned.Find(id)) return *found;
  return IngredientData::Create(id, 0);
}

int64_t FoodTruckController::GetIngredientQuantity(std::string_view id) const {
  return GetIngredient(id).quantity;
}

int64_t FoodTruckController::GetIngredientsTotalNum() const {
  int64_t total = 0;
  for (const auto& [id, ingredient] : Ingredients()) total += ingredient.quantity;
  return total;
}

void FoodTruckController::ContextChanged() { onContextDataChanged.Raise(cachedContext); }

Promise<> FoodTruckController::DropResource(std::string ingredientId, int quantity) {
  if (quantity < 1 || ingredientId.empty())
    throw ArgumentError("Drop at least one of an ingredient");
  LoadingCover cover;
  // Raised before the request goes out, because the inventory's push may arrive before the answer
  // does. Raised afterwards, it would miss that push and the loop below would wait out its full
  // time.
  waitingForUpdate = true;
  const auto answer = co_await FoodTruckDeleteIngredient(ingredientId, quantity);
  if (!answer.success) {
    waitingForUpdate = false;
    throw InvalidOperationError("The ingredient was not dropped");
  }
  ContextChanged();
  if (const auto analytics = Analytics())
    analytics->SendEvent_StreetfoodDropingredient(DeltaOf(answer));
  // The inventory's push ends the wait; a socket that dropped it never brings it, so the wait is
  // bounded and the status read again.
  const DateTime until = TrustedUtcNow() + TimeSpan::FromSeconds(kDropWaitSeconds);
  while (waitingForUpdate && TrustedUtcNow() < until) co_await DelayFrames(1);
  if (waitingForUpdate) {
    waitingForUpdate = false;
    ServiceLocator::Log()->Warning("[FoodTruck] The dropped ingredients were not pushed in time");
    co_await ReloadStatus();
  }
}

// Settled turns a failed request into a value, so a failure gives false and leaves the cached
// status as it was. Success replaces the whole status object, so an element taken from the old one
// before the call no longer belongs to the cache.
Task<bool> FoodTruckController::ReloadStatus() {
  const auto reloaded = co_await Settled(FoodTruckGetStatus());
  if (!reloaded) co_return false;
  if (cachedContext) cachedContext->status = reloaded.Value();
  ContextChanged();
  co_return true;
}

// For a server that answered no: the player gets a toast just when the second read fails too,
// since otherwise the fresh status shows how things stand.
Task<> FoodTruckController::ReadAgainAsRefused(std::string what, std::string fallback) {
  ServiceLocator::Log()->Warning("[FoodTruck] {0}: the trucks are read again", what);
  if (!co_await ReloadStatus()) ConnectionToast(fallback);
}

// For an unknown outcome: the player is told at once, and the result of the second read is not
// looked at.
Task<> FoodTruckController::ReadAgainAfterAFailure(ErrorPtr error, std::string fallback) {
  LogError(error);
  ConnectionToast(fallback);
  co_await ReloadStatus();
}

// Whatever was obtained ends DropResource's wait. The list itself is not needed, as Ingredients()
// reads the inventory.
void FoodTruckController::OnIngredientsObtained(const List<IngredientData>&) {
  waitingForUpdate = false;
  ContextChanged();
}

// The set opening_ stops a second tap while the first is on its way, and GetTutorialStatus reads
// it too. The guard lives in the coroutine's frame, so the id is taken out again on each way out,
// thrown errors included.
Promise<> FoodTruckController::OpenTruck(std::string truckId) {
  if (truckId.empty() || opening_.Contains(truckId)) co_return;
  opening_.Add(truckId);
  const ScopeGuard done([this, truckId] { opening_.Remove(truckId); });
  LoadingCover cover;
  const auto answer = co_await Settled(FoodTruckOpenTruck(truckId));
  // A settled value means that the server replied, not that it agreed, so there are three cases: a
  // reply without an opening, no usable reply, and an opened truck.
  if (answer && !answer.Value().opened) {
    co_await ReadAgainAsRefused(Format("{0} was not opened", truckId), "ERRORE DI CONNESSIONE");
    co_return;
  }
  if (!answer) {
    // A lost answer may have opened it all the same: the trucks read again show what can be done.
    co_await ReadAgainAfterAFailure(answer.Error(), "ERRORE DI CONNESSIONE");
    co_return;
  }
  const auto opened = answer.Value();
  if (cachedContext) cachedContext->status->UpdateOpenedTruck(opened);
  ContextChanged();
  ClearLocalTruckNotification(opened.truck.id);
}

// True means the truck is now marked and the caller must unmark it, which both builds do with a
// ScopeGuard on the next line. They share the set, so a normal and an instant build of the same
// truck cannot overlap.
bool FoodTruckController::TakeTheBuild(const std::string& truckId) {
  if (building_.Contains(truckId)) {
    ServiceLocator::Log()->Info("[FoodTruck] The build of {0} is already on its way", truckId);
    return false;
  }
  building_.Add(truckId);
  return true;
}

Promise<> FoodTruckController::BuildTruck(FoodTruckConfig truckConfig) {
  if (!TakeTheBuild(truckConfig.id)) co_return;
  const ScopeGuard done([this, id = truckConfig.id] { building_.Remove(id); });
  LoadingCover cover;
  const auto answer = co_await Settled(FoodTruckBuildTruck(truckConfig.id));
  if (!answer) {
    // A lost answer may have started the build all the same: the trucks read again show it.
    co_await ReadAgainAfterAFailure(answer.Error(), "ERRORE DI CONNESSIONE");
    co_return;
  }
  const auto built = answer.Value();
  if (cachedContext) cachedContext->status->UpdateTruckStatus(built.truck);
  ContextChanged();
  ScheduleTruckLocalNotification(truckConfig.id, built.truck.UnlockTime());
  if (const auto analytics = Analytics())
    analytics->SendEvent_StreetfoodUnlocktruck(truckConfig.id, DeltaOf(built));
  if (const auto external = ServiceLocator::ExternalAnalytics())
    external->FoodTruckUnlocked(truckConfig.id);
}

Promise<> FoodTruckController::InstantBuildTruck(FoodTruckConfig truckConfig) {
  if (!TakeTheBuild(truckConfig.id)) co_return;
  const ScopeGuard done([this, id = truckConfig.id] { building_.Remove(id); });
  LoadingCover cover;
  const auto bought =
      co_await Settled(Shared<store::ProductOrVirtualGoodPurchaserSO>().PurchaseAsync(
          truckConfig.instantBuildPurchasable, true));
  // This kind of failure is a definite no, so the trucks need no second read, unlike after the
  // errors below.
  if (!bought && bought.Error().As<store::PurchaseFailedError>()) {
    // The store has told the player what was lacking, or that the payment was declined.
    store::LogPurchaseFailure(bought.Error());
    co_return;
  }
  if (!bought) {
    // A lost answer may have bought it all the same: the trucks read again show it ready to open.
    co_await ReadAgainAfterAFailure(bought.Error(), "ERRORE DI CONNESSIONE");
    co_return;
  }
  // The truck's new data is taken from a fresh status. ReloadStatus would not do, as the truck's
  // own element is needed here and its absence has to count as a failure.
  const auto reloaded = co_await Settled(FoodTruckGetStatus());
  const auto element = reloaded ? reloaded.Value()->ElementOf(truckConfig.id) : nullptr;
  if (!element) {
    LogError(reloaded ? ErrorPtr(InvalidOperationError("The truck is not in the status"))
                      : reloaded.Error());
    ConnectionToast("ERRORE DI CONNESSIONE");
    co_return;
  }
  if (cachedContext) cachedContext->status->UpdateTruckStatus(element->truckData);
  ContextChanged();
  if (const auto analytics = Analytics())
    analytics->SendEvent_StreetfoodUnlocktruck(truckConfig.id, std::nullopt);
  if (const auto external = ServiceLocator::ExternalAnalytics())
    external->FoodTruckUnlocked(truckConfig.id);
}

Promise<> FoodTruckController::StartRecipe(FoodTruckData selectedTruck, RecipeData selectedRecipe) {
  if (selectedTruck.id.empty() || !selectedRecipe.CanBeFulfilled()) co_return;
  {
    // Lives in the inner block so that the cover is gone before ContextChanged below tells the
    // listeners. The failing ways out leave from inside the block and rely on ReloadStatus to
    // notify.
    LoadingCover cover;
    const auto answer = co_await Settled(FoodTruckStartRecipe(selectedTruck.id));
    if (!answer) {
      // A lost answer may have started it all the same: the trucks read again show it cooking.
      co_await ReadAgainAfterAFailure(answer.Error());
      co_return;
    } else if (!answer.Value().success) {
      co_await ReadAgainAsRefused("the recipe was not started");
      co_return;
    } else {
      const auto started = answer.Value();
      if (cachedContext) cachedContext->status->UpdateRecipeStatus(selectedRecipe, started);
      if (const auto analytics = Analytics())
        analytics->SendEvent_StreetfoodStartrecipe(selectedRecipe.type, selectedTruck.id,
                                                   DeltaOf(started));
      if (const auto external = ServiceLocator::ExternalAnalytics())
        external->FoodTruckStartRecipe(selectedTruck.id);
      if (!started.completionTime.empty()) {
        ServiceLocator::Log()->Info("Scheduling local notification for oder {0}",
                                    selectedRecipe.id);
        ScheduleRecipeLocalNotification(selectedRecipe.id, started.completionTime);
      }
    }
  }
  ContextChanged();
}

Promise<> FoodTruckController::RedeemRecipe(FoodTruckData selectedTruck,
                                            RecipeData selectedRecipe) {
  if (selectedTruck.id.empty() || selectedRecipe.id.empty() ||
      !selectedRecipe.IsCompleted(TrustedUtcNow()))
    co_return;
  LoadingCover cover;
  const auto answer = co_await Settled(FoodTruckRecipeRedeem(selectedTruck.id));
  // Two forms of a refusal meet here: a reply without success, and an error with status 409. Other
  // errors fall through to the next test, where the dish may have been paid after all.
  if (answer ? !answer.Value().success : Refused(answer.Error())) {
    // The trucks read again show the dish served and the truck's next recipe.
    co_await ReadAgainAsRefused(answer ? "order not redeemed" : answer.Error()->Message());
    // Has to follow the second read, since it compares the dish with the truck's recipe in the
    // cached status.
    ForgetTheReminderOfAServedDish(selectedTruck.id, selectedRecipe);
    co_return;
  }
  if (!answer) {
    // A lost answer may have paid it all the same: the trucks read again show the next recipe.
    co_await ReadAgainAfterAFailure(answer.Error());
    ForgetTheReminderOfAServedDish(selectedTruck.id, selectedRecipe);
    co_return;
  }
  const auto redeemed = answer.Value();
  if (cachedContext) {
    cachedContext->status->ChangeRecipe(selectedRecipe, redeemed.recipe);
    cachedContext->status->UpdateTruckStatus(redeemed.nextTruck);
  }
  ContextChanged();
  onPrizeRedeemed.Raise(selectedRecipe.foodTruck);
  // The leagues count the coins, and the club chest its points.
  store::TellPrizesRedeemed(selectedRecipe.Prizes(), redeemed.teamEventV2Points);
  if (const auto analytics = Analytics())
    analytics->SendEvent_PrizeRedeem(selectedRecipe.type, "foodTruck", DeltaOf(redeemed),
                                     analytics::FeatureCtxType::streetfood);
  ClearLocalRecipeNotification(selectedRecipe.id);
}

// Loading gets 30 seconds, and showing the time from the configuration, or 60 without one. A load
// that times out brings a toast, and a load error of whatever kind is thrown on. The callers take
// a false result as not paid.
Promise<bool> FoodTruckController::WatchRewardedVideo(std::string adUnit, std::string source) {
  const auto ads = ServiceLocator::AdsManager();
  if (!ads) throw InvalidOperationError("There are no rewarded videos");
  const auto loaded =
      co_await Settled(ads->LoadRewardedVideo(adUnit).Timeout(Delay(kVideoLoadSeconds)));
  if (!loaded) {
    if (loaded.Error().As<CancelledByTimeoutError>())
      kit::ShowToast("VideoPanel_Retry", "RIPROVA TRA UN ATTIMO...");
    loaded.Error().Throw();
  }
  const auto videos = co_await data::RemoteConfig()->RewardedVideosConfig();
  co_return co_await ads->ShowRewardedVideo(adUnit, source,
                                            videos ? videos->waitForRewardTimeout : 60.0f);
}

// False means that no change was asked of the server, for instance because the recipe belongs to
// another truck, is cooking, cannot be paid, or the video earned nothing. An error is thrown when
// the video or the request fails.
Promise<bool> FoodTruckController::ChangeRecipe(Optional<FoodTruckData> selectedTruck,
                                                RecipeData selectedRecipe) {
  const auto config = Config();
  if (!config || !selectedTruck || selectedRecipe.foodTruck != selectedTruck->id ||
      selectedRecipe.InProgress() || !config->changeRecipe.CanChange(selectedRecipe))
    co_return false;
  const auto rule = config->changeRecipe.GetRule(selectedRecipe);
  const bool byVideo = rule.Method() == FoodTruckPayMode::Video;
  if (!byVideo && !data::CurrentUser()->CheckCurrency(rule.Cost(), true)) co_return false;
  const std::string type = selectedRecipe.type;
  // The popup closes once the payment step is over, however it ends.
  struct Closing {
    ~Closing() { Close(kChangeRecipePopup); }
  } closing;
  // Declared after closing and so destroyed before it: the cover lifts first and the popup closes
  // next, on a return as well as on a throw.
  LoadingCover cover;
  bool paid = true;
  if (byVideo) {
    const auto watched = co_await Settled(
        WatchRewardedVideo(config->changeRecipe.AdUnit(), "FoodTruckChangeRecipe"));
    if (!watched) {
      LogError(watched.Error());
      watched.Error().Throw();
    }
    paid = watched.Value();
  }
  if (!paid) co_return false;
  const auto answer = co_await Settled(FoodTruckChangeRecipe(selectedTruck->id));
  if (!answer) {
    // A lost answer may have changed it all the same: the trucks read again show the new recipe,
    // where a Start would cook a recipe that the card does not show.
    co_await ReadAgainAfterAFailure(answer.Error());
    // The call above has already shown the toast, so the caller gets this error in place of the
    // original one.
    throw ToldFailure("The recipe was not changed");
  }
  const auto changed = answer.Value();
  if (cachedContext) {
    cachedContext->status->ChangeRecipe(selectedRecipe, changed.recipe);
    ContextChanged();
  }
  if (const auto analytics = Analytics())
    analytics->SendEvent_StreetfoodChangerecipe(type, selectedRecipe.foodTruck, DeltaOf(changed));
  co_return true;
}

// True does not prove that the dish was sped up: it also comes back when the dish needs no
// speeding up any more and when the currency check fails. False stands for a missing configuration
// or a video that earned nothing.
Promise<bool> FoodTruckController::DoSpeedUpRecipe(FoodTruckConfig truckConfig, RecipeData recipe,
                                                   bool goBack) {
  const auto config = Config();
  if (!config) co_return false;
  // The dish may have ended on the clock, or an answer since the button was drawn may have cooked
  // it or read it again: the server could only refuse to speed it up.
  const auto current = CurrentRecipeOf(truckConfig.id, recipe);
  // The closing struct does not exist yet here, so the panel is closed by hand. The currency check
  // below also returns before it exists, and there the panel stays open.
  if (!CanSpeedUp(truckConfig.id, recipe)) {
    if (goBack) Close(kSpeedUpPanel);
    co_return true;
  }
  // Holds a value, as CanSpeedUp has just looked up the same recipe and nothing was awaited in
  // between.
  recipe = *current;
  const bool byCurrency = config->fulFillRecipe.Mode() == FoodTruckPayMode::Currency;
  if (byCurrency) {
    const auto price = truckConfig.GetFulfillRecipeCost(recipe.GetRemainingTime(TrustedUtcNow()));
    if (!data::CurrentUser()->CheckCurrency(price, true)) co_return true;
  }
  struct Closing {
    bool goBack;
    ~Closing() {
      if (goBack) Close(kSpeedUpPanel);
    }
  } closing{goBack};
  LoadingCover cover;
  if (!byCurrency) {
    const auto watched = co_await Settled(
        WatchRewardedVideo(config->fulFillRecipe.AdUnit(), "FoodTruckSpeedUpRecipe"));
    if (!watched) {
      LogError(watched.Error());
      watched.Error().Throw();
    }
    if (!watched.Value()) co_return false;
  }
  const auto answer = co_await Settled(FoodTruckSpeedUpRecipe(truckConfig.id, byCurrency));
  if (!answer) {
    LogError(answer.Error());
    // A lost answer may have sped it up all the same: the server's trucks, read again, show the
    // dish cooked or sooner, where a Speed up could only be refused.
    co_await ReloadStatus();
    answer.Error().Throw();
  }
  const auto sped = answer.Value();
  // A dish that the server has cooked ends at the server's now, which the game's clock, that lags
  // it by up to a second, may not have reached: it is shown ready at once.
  RecipeData cooked = sped.recipe;
  const DateTime now = TrustedUtcNow();
  // Say the clock is at 12:00:00. A completion that lies ahead by no more than kServerClockLead is
  // set to 12:00:00, so the dish counts as ready; a later one is kept, as that dish is still
  // cooking.
  if (cooked.InProgress() && cooked.CompletionTime() > now &&
      cooked.CompletionTime() - now <= kServerClockLead)
    cooked.completionTime = ServerDate(now);
  if (cachedContext) {
    cachedContext->status->UpdateRecipeStatus(recipe, cooked);
    ContextChanged();
  }
  if (const auto analytics = Analytics())
    analytics->SendEvent_StreetfoodSpeeduprecipe(recipe.type, recipe.foodTruck, DeltaOf(sped));
  co_return true;
}

// The cached status wins over what a view shows. The shown recipe is used without a cached status
// or when the status lacks the truck; a truck without a recipe gives an empty result, not the
// shown one.
Optional<RecipeData> FoodTruckController::CurrentRecipeOf(const std::string& truckId,
                                                          const Optional<RecipeData>& shown) const {
  if (!cachedContext || !cachedContext->status) return shown;
  const auto element = cachedContext->status->ElementOf(truckId);
  return element ? element->truckRecipe : shown;
}

// A dish with no more than kServerClockLead left counts as done, because the server, whose clock
// runs ahead, may have finished it.
bool FoodTruckController::CanSpeedUp(const std::string& truckId,
                                     const Optional<RecipeData>& shown) const {
  const auto recipe = CurrentRecipeOf(truckId, shown);
  return recipe && recipe->InProgress() &&
         recipe->GetRemainingTime(TrustedUtcNow()) > kServerClockLead;
}

bool FoodTruckController::CanFullFillRecipe(const RecipeData& recipe) const {
  return cachedContext && recipe.CanBeFulfilled();
}

Promise<clubs::TreskDonationsOperationResponse> FoodTruckController::DonateIngredient(
    Ref<FoodTruckResourceRequest> request) {
  LoadingCover cover(1);
  clubs::DonationDonateRequest donation;
  donation.donationType = std::string(clubs::kIngredientsDonation);
  donation.donationId = request->id;
  const auto answer = co_await Settled(clubs::ClubDonateFoodTruckIngredient(donation));
  if (!answer) {
    LogError(answer.Error());
    ConnectionToast();
    answer.Error().Throw();
  }
  // A reply that did not complete brings the toast but is still returned, so the caller must look
  // at it; a failed request is thrown instead.
  if (!answer.Value().OperationCompleted()) ConnectionToast();
  co_return answer.Value();
}

// Works out the step from the tutorial truck's state. Ready to open gives stepA, or stepB while
// the open is on its way; otherwise the tutorial's recipe waiting to start gives stepC. A recipe
// that is cooking, or is already another one, gives complete. What cannot be told gives unknown.
std::string FoodTruckController::GetTutorialStatus() const {
  const auto log = ServiceLocator::Log();
  if (!cachedContext) {
    log->Error("TUTORIAL ERROR! GetTutorialStatus called with null cached context.");
    return "unknown";
  }
  const auto config = Config();
  Ref<FoodTruckElementContext> element;
  for (const auto& each : cachedContext->status->FoodTrucks) {
    if (config && each->truckConfig.id == config->tutorial.truck && each->truckData) {
      element = each;
      break;
    }
  }
  if (!element) {
    log->Error("TUTORIAL ERROR! Can not find Tutorial.truck in status");
    return "unknown";
  }
  // An element was found, so the configuration exists: the loop above takes none without it. A
  // recipe of another type means that the tutorial's dish has been left behind, and this is tested
  // before the truck's status.
  if (element->truckRecipe && element->truckRecipe->type != config->tutorial.recipe)
    return "complete";
  if (element->truckData->Status() == TruckStatus::ReadyToOpen) {
    // An open already on its way is the welcome's step done: the tutorial goes on with the
    // opening, where its first step would wait for a tap on an Open that the answer takes away.
    return opening_.Contains(element->truckConfig.id) ? "stepB" : "stepA";
  }
  // A truck that is open but offers no recipe yet cannot be shown the tutorial.
  if (!element->truckRecipe) return "unknown";
  return element->truckRecipe->InProgress() ? "complete" : "stepC";
}

void FoodTruckController::ScheduleRecipeLocalNotification(const std::string& recipeId,
                                                          std::string_view eventTime) {
  ScheduleRecipeLocalNotification(recipeId, ParseServerDate(eventTime));
}

void FoodTruckController::ScheduleRecipeLocalNotification(const std::string& recipeId,
                                                          DateTime eventTime) {
  ScheduleLocalNotification(
      Format(RECIPE_NOTIFICATION_ID, recipeId), "FoodTruck_PrizeReedemNotificationTitle",
      "FoodTruck_PrizeReedemNotification", "Recipe already completed!", eventTime);
}

void FoodTruckController::ScheduleTruckLocalNotification(const std::string& truckId,
                                                         DateTime eventTime) {
  ScheduleLocalNotification(
      Format(TRUCK_NOTIFICATION_ID, truckId), "FoodTruck_TruckOpenedNotificationTitle",
      "FoodTruck_TruckOpenedNotification", "Truck already opened!", eventTime);
}

void FoodTruckController::ScheduleLocalNotification(std::string id, std::string_view titleKey,
                                                    std::string_view messageKey,
                                                    std::string_view pastLog, DateTime eventTime) {
  const auto log = ServiceLocator::Log();
  // A time already past is just logged; the exact present moment still passes the test and is
  // scheduled.
  if (TrustedUtcNow() > eventTime) {
    log->Info(std::string(pastLog));
    return;
  }
  auto reminder = MakeRef<support::LocalNotificationConfig>();
  reminder->notificationID = std::move(id);
  reminder->title = Localization::Text(titleKey);
  reminder->message = Localization::Text(messageKey);
  reminder->data = "panelID=FoodTruckPanel";
  reminder->type = "OPEN_APP";
  reminder->campaign = "food_truck";
  reminder->SetScheduledTime(eventTime);
  log->Info("Scheduling local notification {0} with title {1} and message {2} at time {3}",
            reminder->notificationID, reminder->title, reminder->message, reminder->scheduledTime);
  support::LocalNotificationsScheduler::extraPersistent().Add(reminder);
}

void FoodTruckController::ClearLocalNotification(std::string_view idFormat,
                                                 const std::string& value) {
  const std::string id = Format(idFormat, value);
  const auto log = ServiceLocator::Log();
  log->Info("Clear local notification with idx {0}", id);
  // A reference to the scheduler's own list, since removing from a copy would leave the reminder
  // in place.
  auto& reminders = support::LocalNotificationsScheduler::extraPersistent();
  for (int i = 0; i < reminders.Count(); ++i) {
    if (reminders[i]->notificationID != id) continue;
    log->Info("Removing local notification {0} with idx {1}", id, i);
    reminders.RemoveAt(i);
    return;
  }
}

void FoodTruckController::ForgetTheReminderOfAServedDish(const std::string& truckId,
                                                         const RecipeData& dish) {
  // If the second read failed, the cache still holds the same dish and its reminder stays. With
  // another recipe, or none, the dish is gone and the reminder goes with it.
  const auto current = CurrentRecipeOf(truckId, dish);
  if (!current || current->id != dish.id) ClearLocalRecipeNotification(dish.id);
}

void FoodTruckController::ClearLocalRecipeNotification(const std::string& targetId) {
  ClearLocalNotification(RECIPE_NOTIFICATION_ID, targetId);
}

void FoodTruckController::ClearLocalTruckNotification(const std::string& targetId) {
  ClearLocalNotification(TRUCK_NOTIFICATION_ID, targetId);
}

// A finished dish outweighs the count. Two recipes to start and one dish past its time give 1;
// while that dish still cooks they give 2. With nothing cooking, earliest stays at the maximum, so
// the last comparison fails and the count stands.
int FoodTruckController::GetNotificationCount() {
  const DateTime now = TrustedUtcNow();
  DateTime earliest = DateTime::MaxValue();
  int count = 0;
  if (cachedContext) {
    for (const auto& recipe : cachedContext->status->Recipes) {
      if (recipe.InProgress()) {
        earliest = std::min(earliest, recipe.CompletionTime());
      } else if (recipe.CanBeFulfilled()) {
        ++count;
      }
    }
  } else if (const auto user = data::CurrentUser()) {
    count = user->GetNotificationCount(kQuickNotification, now);
  }
  return now >= earliest ? 1 : count;
}

// Picks the most pressing state: a finished dish, then a recipe to start, then one cooking. With
// one finished and two to start the answer is recipeReady. Without a context the stored quick
// notification decides, and text that cannot be read counts as empty.
FoodTruckNotificationTypes FoodTruckController::GetNotificationType() const {
  using enum FoodTruckNotificationTypes;
  if (!cachedContext) {
    try {
      const auto data = QuickData();
      return data ? data->Type() : empty;
    } catch (const std::exception& error) {
      ServiceLocator::Log()->Error("[FoodTruck] Cannot read the quick notification: {0}",
                                   error.what());
      return empty;
    }
  }
  const DateTime now = TrustedUtcNow();
  int ready = 0, toDo = 0, cooking = 0;
  for (const auto& recipe : cachedContext->status->Recipes) {
    if (recipe.InProgress()) {
      ++cooking;
      if (recipe.IsCompleted(now)) ++ready;
    } else if (recipe.CanBeFulfilled()) {
      ++toDo;
    }
  }
  if (ready > 0) return recipeReady;
  if (toDo > 0) return recipeToDo;
  return cooking > 0 ? recipeInProgress : empty;
}

// Can be true only in the legacy home mode, and with a dish ready or a recipe to start; the checks
// after that decide whether the player is already past needing the hint.
bool FoodTruckController::Evaluate() {
  const auto layout = data::RemoteConfig()->SyncTreskLayoutConfig();
  const auto type = GetNotificationType();
  if (!layout || !layout->IsHomeModeLegacy() ||
      (type != FoodTruckNotificationTypes::recipeReady &&
       type != FoodTruckNotificationTypes::recipeToDo))
    return false;
  if (cachedContext) {
    const auto config = Config();
    const auto limit = config ? cachedContext->status->ElementOf(config->balloonLimit) : nullptr;
    // Turns false once the truck named by balloonLimit is Ready. A missing configuration or a
    // truck not in the status sets no limit, so the result is true.
    return !(limit && limit->truckData && limit->truckData->Status() == TruckStatus::Ready);
  }
  try {
    const auto data = QuickData();
    return data && !data->unlocked && data->Type() != FoodTruckNotificationTypes::empty;
  } catch (const std::exception& error) {
    ServiceLocator::Log()->Error("[FoodTruck] Cannot read the quick notification: {0}",
                                 error.what());
    return false;
  }
}

}  // namespace tresk::food_truck
