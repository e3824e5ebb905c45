/*
 * Keeps one cached market context, made of the slots, the ingredient icons and the assistant's
 * state, in step with the server while the player renews the market, buys slots and hires the
 * assistant. A successful action writes the server's answer into that context, or drops it and
 * reads it anew, then raises `onContextDataChanged` for the listeners. Several failures are
 * followed by a second read, because the server may have acted although its answer was lost.
 * Separately, once the app has opened, the inventory's updates are filtered for ingredients and
 * passed on as an event.
 */
#include "food_truck/market/market_controller.h"

#include "analytics/analytics_manager.h"
#include "app/app_initializer.h"
#include "data/config/tresk_config.h"
#include "data/services/inventory.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "food_truck/food_truck_controller.h"
#include "food_truck/food_truck_operations.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "foundation/time/now_provider.h"
#include "ftue/locks/locked_features.h"
#include "navigation/tutorials/multi_scene_tutorial.h"
#include "platform/base/duration_text.h"
#include "platform/base/format.h"
#include "platform/net/api_errors.h"
#include "store/catalogue/tresk_korvex_purchasing_service.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "ui/kit/labels.h"

namespace tresk::food_truck {
namespace {

void ConnectionToast() { kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE..."); }

// A null error is logged as "failed", so a caller can pass on whatever it holds.
void LogFailure(const ErrorPtr& error) {
  ServiceLocator::Log()->Error("[FoodTruckMarket] {0}", error ? error->Message() : "failed");
}

// Can be null, so test the result before sending an event.
analytics::AnalyticsManagerV3* Analytics() { return ServiceLocator::Analytics().Get(); }

/// The toast of a refused call of the assistant.
void AssistantToast(bool purchase, int errorCode) {
  const auto toast = [](const char* key, const char* fallback) { kit::ShowToast(key, fallback); };
  if (errorCode == 10)
    return toast("MarketAssistant_Toast_AssistantNotActive", "L'assistente non è assunto");
  // Apart from 10, a code has its text only for its own kind of call: 30 after a purchase is an
  // expired offer, while 30 after an order matches nothing and ends in the connection toast.
  if (purchase) {
    if (errorCode == 30)
      return toast("MarketAssistant_Toast_OfferExpired", "La commissione è scaduta");
    if (errorCode == 40)
      return toast("MarketAssistant_Toast_OfferInvalid", "La commissione non è valida");
    if (errorCode == 45)
      return toast("MarketAssistant_Toast_OfferPurchased", "Hai già acquistato questa offerta");
    if (errorCode == 101)
      return toast("MarketAssistant_Toast_FreeAssistant", "Hai già usato il periodo di prova");
  } else {
    if (errorCode == 22)
      return toast("MarketAssistant_Toast_BlockedIngredient",
                   "Non hai sbloccato questo ingrediente");
    if (errorCode == 20)
      return toast("MarketAssistant_Toast_OfferAlreadyActive", "C'è già una commissione attiva");
  }
  ConnectionToast();
}

/// The hours of a hire, within a day, as the analytics report it.
int HoursOf(const MarketAssistantData& status) { return (status.End() - status.Start()).Hours(); }

}  // namespace

// Null while no configuration service is registered, so callers test it before they read a field.
Ref<MarketAssistantConfig> FoodTruckMarketController::AssistantConfig() {
  const auto config = Services::GetIfRegistered<data::ITreskKorvexConfig>();
  return config ? config->Sync<MarketAssistantConfig>() : nullptr;
}

void FoodTruckMarketController::Inject(Container&) { Init(); }

// Puts the wiring off until the app has opened, since the inventory is looked up only then.
void FoodTruckMarketController::Init() {
  if (const auto initializer = ServiceLocator::AppInitializer())
    initializer->OpenAppDone.Subscribe(this,
                                       &FoodTruckMarketController::AppInitializerOnOpenAppDone);
}

void FoodTruckMarketController::AppInitializerOnOpenAppDone() {
  // Without the flag, a second raise of `OpenAppDone` would subscribe the handlers again, and one
  // inventory change could be announced twice.
  if (initialized_) return;
  const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>();
  // The flag is still false here, so a later raise can do the wiring once the inventory is
  // registered.
  if (!inventory) return;
  inventory->InventoryUpdated.Subscribe(this, &FoodTruckMarketController::OnInventoryUpdate);
  // The food truck's controller hears of the ingredients that came, which ends a drop's wait.
  onIngredientsObtained.Subscribe(ServiceLocator::FoodTruckController(),
                                  &FoodTruckController::OnIngredientsObtained);
  initialized_ = true;
}

// All three requests are made before the first is awaited, so that their waits can overlap. If one
// of them throws, the coroutine ends there and no half-filled context is returned.
Promise<Ref<FoodTruckMarketContext>> FoodTruckMarketController::DoGetContext(
    Ref<navigation::NoArgs>) {
  auto context = MakeRef<FoodTruckMarketContext>();
  auto market = FoodTruckGetMarket();
  auto icons = FoodTruckIngredientIconsProvider::GetRemoteIconSet();
  auto assistant = FoodMarketAssistant_GetStatus();
  context->marketData = (co_await market).market;
  context->ingredientsGraphics = co_await icons;
  context->marketAssistantData = co_await assistant;
  // Warms the store's prices that the locked paid slots show.
  if (const auto purchasing = store::Purchasing())
    co_await purchasing->GetActivePurchasables({"Market"}, false, "24h");
  co_return context;
}

// Tops up the cached context before handing it out: each of the three parts is fetched again on
// its own when it is stale or empty, and the others are kept.
navigation::ContextPromise FoodTruckMarketController::GetContext(
    Ref<navigation::IPanelContextProviderArgs> args) {
  const auto base = co_await CachingPanelContextProvider::GetContext(args);
  const auto context = base.As<FoodTruckMarketContext>();
  if (!context) throw InvalidOperationError("The market's context is of another type");
  const auto config = FoodTruckGenericConfig::Market();
  // Both sides are in UTC. With a delay of four hours and a last refresh at 10:00, a call at 14:00
  // still keeps the slots and one at 14:01 reads them again. Without a market configuration the
  // age is not checked.
  if (config &&
      context->marketData.LastRefresh().ToUniversalTime() + ParseDuration(config->refreshDelay) <
          TrustedUtcNow())
    context->marketData = (co_await FoodTruckGetMarket()).market;
  if (!context->ingredientsGraphics)
    context->ingredientsGraphics = co_await FoodTruckIngredientIconsProvider::GetRemoteIconSet();
  // `ForceRefreshAssistantContext` empties this field on purpose, to have the assistant alone read
  // again here.
  if (!context->marketAssistantData) {
    context->marketAssistantData = co_await FoodMarketAssistant_GetStatus();
    ServiceLocator::Log()->Error("Refresh context");
  }
  co_return Ref<navigation::IPanelContext>(context);
}

// Without a current user the answer is false, so callers stop just as they do when the funds are
// short.
bool FoodTruckMarketController::CheckCurrency(const data::Currency& price) const {
  const auto user = data::CurrentUser();
  return user && user->CheckCurrency(price, true);
}

// Returns before the renewal is done; its outcome reaches the screen through
// `onContextDataChanged`. Without a configuration there is no price to check, so nothing is
// called.
void FoodTruckMarketController::RefreshMarket() {
  const auto config = FoodTruckGenericConfig::Market();
  if (!config || !CheckCurrency(config->RefreshCost())) return;
  Reload().Forget();
}

Task<> FoodTruckMarketController::Reload() {
  {
    // The inner block ends the cover's life before `Changed()` runs, so listeners are told after
    // it is gone.
    LoadingCover cover;
    // `Settled` gives a failure back as a value, so the failure branch can await a second read,
    // which a catch block may not do in C++.
    const auto answer = co_await Settled(FoodTruckRefreshMarket());
    if (answer) {
      if (cachedContext) cachedContext->marketData = answer.Value().market;
      if (const auto analytics = Analytics())
        analytics->SendEvent_StreetfoodMarketrefresh(answer.Value().userTransaction);
    } else {
      LogFailure(answer.Error());
      ConnectionToast();
      // A lost answer may have renewed it all the same: the server's market, read again, shows
      // the new offers, where a purchase would buy one that the market does not show.
      const auto reloaded = co_await Settled(FoodTruckGetMarket());
      if (reloaded && cachedContext) cachedContext->marketData = reloaded.Value().market;
    }
  }
  Changed();
}

void FoodTruckMarketController::ReloadMarket() {
  // The controller comes in as a parameter, not a capture: a coroutine's frame keeps its
  // parameters across the awaits, while a lambda's captures die with the temporary lambda at the
  // end of this statement. The reference also keeps the controller alive until the read is over.
  [](Ref<FoodTruckMarketController> self) -> Task<> {
    LoadingCover cover;
    const auto answer = co_await Settled(FoodTruckGetMarket());
    // A failed read stays silent: the old slots remain and no event is raised.
    if (!answer || !self->cachedContext) co_return;
    self->cachedContext->marketData = answer.Value().market;
    self->Changed();
  }(Ref<FoodTruckMarketController>(this))
                                                 .Forget();
}

// Covers three cases: an active slot sells its content for currency, a locked paid slot is bought
// through the store, and another locked slot is opened for currency. It returns normally only
// after a purchase that went through; every other outcome is thrown.
Promise<> FoodTruckMarketController::BuySlot(Optional<MarketSlotData> selectedSlot) {
  if (!selectedSlot) throw InvalidOperationError("Selected Slot Null");
  const auto config = FoodTruckGenericConfig::Market();
  const MarketSlotConfig* slot = nullptr;
  // A missing configuration matches nothing and ends in the throw below. If two entries share an
  // id, the last one wins.
  for (int i = 0; config && i < config->slots.Count(); ++i) {
    if (config->slots[i].id == selectedSlot->id) slot = &config->slots[i];
  }
  if (!slot) throw InvalidOperationError("The slot is not in the market");
  // A copy, so that nothing after the awaits depends on a pointer into the configuration's list.
  const MarketSlotConfig configured = *slot;
  const bool active = selectedSlot->status == MarketSlotData::Status::Active;
  // An active slot carries its own price; a locked one is priced by the configuration.
  const data::Currency price = active ? selectedSlot->Cost() : configured.Cost();
  // Only a locked paid slot skips the check, as the store takes its payment. An active slot is
  // checked even when its configuration is a paid one, because its content costs currency.
  if ((active || !configured.IsPaid()) && !CheckCurrency(price))
    throw InvalidOperationError("Not Enough Currency");
  LoadingCover cover;
  Optional<FoodTruckMarketData> market;
  Optional<data::InventoryDelta> delta;
  // The handlers only set these flags, and the work that follows a failure comes after the try
  // block, because C++ forbids `co_await` inside a catch handler.
  bool behind = false;
  bool failed = false;
  bool storeBought = false;
  try {
    if (active) {
      const auto answer = co_await FoodTruckMarketBuySlotContent(selectedSlot->id);
      market = answer.market;
      delta = answer.userTransaction;
    } else if (configured.IsPaid()) {
      co_await Shared<store::ProductOrVirtualGoodPurchaserSO>().PurchaseAsync(
          configured.purchasable, true, "");
      storeBought = true;
    } else {
      const auto answer = co_await FoodTruckMarketBuySlot();
      market = answer.market;
      delta = answer.userTransaction;
    }
  } catch (const store::PurchaseFailedError&) {
    // The store has told the player what was lacking, or the payment was declined.
    store::LogPurchaseFailure(ErrorPtr::Current());
    // Leaving here keeps a store failure apart from the general handler, so it brings no
    // connection toast and no second read.
    throw;
  } catch (const std::exception&) {
    // A slot that the server has sold or opened already, by a call whose answer was lost: the
    // market here is behind the server's, and is read again.
    const ErrorPtr error = ErrorPtr::Current();
    const auto* refused = error.As<net::ApiResponseException>();
    // 409 is HTTP's Conflict. An error that is no API response leaves `refused` null and counts as
    // an ordinary failure, as does another status such as 500.
    behind = refused && refused->StatusCode() == 409;
    if (!behind) {
      LogFailure(error);
      ConnectionToast();
      failed = true;
    } else {
      ServiceLocator::Log()->Warning("[FoodTruckMarket] {0}", error->Message());
    }
  }
  if (failed) {
    // A locked slot's open whose answer was lost may have opened it all the same, and the server
    // opens the next locked slot at each call: the market is read again, so that the slot shows
    // open, where the tap made again would open the one after it at its own price; a market that
    // cannot be read shows the reload screen.
    if (!active) {
      // Dropped first, since `GetContext` would otherwise hand back the cached slots for as long
      // as their refresh delay has not passed.
      InvalidateCachedContext();
      const auto reloaded = co_await Settled(GetContext());
      if (!reloaded)
        ServiceLocator::Log()->Warning("[FoodTruckMarket] The market was not read again: {0}",
                                       reloaded.Error()->Message());
      Changed();
    }
    throw InvalidOperationError("Purchase Error");
  }
  if (behind) {
    // Not settled: if this read fails as well, its own error leaves the method and the event below
    // is not raised.
    const auto reloaded = co_await FoodTruckGetMarket();
    if (cachedContext) cachedContext->marketData = reloaded.market;
    Changed();
    // Thrown although the market is now up to date, so that the caller does not take this call for
    // a purchase.
    throw InvalidOperationError(active ? "The slot was sold already"
                                       : "The slot was opened already");
  }
  if (storeBought) {
    // The slot is bought: a market that cannot be read after it is the reload's failure, which
    // the panel shows with its reload screen, not the purchase's.
    InvalidateCachedContext();
    const auto reloaded = co_await Settled(GetContext());
    if (!reloaded)
      ServiceLocator::Log()->Warning("[FoodTruckMarket] The market was not read again: {0}",
                                     reloaded.Error()->Message());
  }
  // `market` is empty after a store purchase, so the context that was just read again stays as it
  // is.
  if (cachedContext && market) cachedContext->marketData = *market;
  Changed();
  // Content is reported as a currency conversion, an opened slot as a virtual good. After a store
  // purchase `delta` is empty, and the event is sent with it so.
  if (const auto analytics = Analytics()) {
    if (active) {
      analytics->SendEvent_EconomyConvert("foodmarket", analytics::FeatureCtxType::streetfood,
                                          delta);
    } else {
      analytics->SendEvent_VirtualgoodGet(selectedSlot->id, "foodtruck_mkt_slot", 1, delta, {});
    }
  }
}

// Picks the entries whose key contains "ingredients" and keeps the key whole as the id: an update
// with "currency.ingredients.flour" at 3 and "currency.coins" at 50 gives one entry,
// "currency.ingredients.flour" with 3.
void FoodTruckMarketController::OnInventoryUpdate(const data::InventoryUpdate& update) {
  List<IngredientData> obtained;
  for (const auto& [key, amount] : update.currencies) {
    if (key.find("ingredients") != std::string::npos)
      obtained.Add(IngredientData::Create(key, amount));
  }
  // Listeners never get an empty list from here.
  if (!obtained.IsEmpty()) onIngredientsObtained.Raise(obtained);
}

// The order matters: a feature lock beats everything, then a running hire keeps the assistant
// shown even when the configuration has it switched off, and only then does the configuration
// decide.
bool FoodTruckMarketController::AssistantEnabled() const {
  if (ftue::LockedFeaturesConfig::IsLocked("foodTruckMarketAssistant")) return false;
  if (cachedContext && cachedContext->marketAssistantData &&
      cachedContext->marketAssistantData->IsAssistantActive())
    return true;
  const auto config = AssistantConfig();
  return config && config->enabled;
}

// False until a context with the assistant's state is cached. With a `freeTimeMax` of 1, a
// `freeTimeUsed` of 0 offers the trial and 1 does not.
bool FoodTruckMarketController::AssistantTrial() const {
  const auto config = AssistantConfig();
  return cachedContext && cachedContext->marketAssistantData && config &&
         cachedContext->marketAssistantData->freeTimeUsed < config->freeTimeMax;
}

// The user's id is part of the key, so players who share a device each keep their own last offer.
std::string FoodTruckMarketController::AssistantLastOfferKey() const {
  return Format(kLastOfferSeenKey, data::CurrentUserId());
}

std::string FoodTruckMarketController::LastOfferSeen() const {
  return SelectablePrefs::GetString(AssistantLastOfferKey(), "");
}

void FoodTruckMarketController::SetLastOfferSeen(const std::string& value) {
  SelectablePrefs::SetString(AssistantLastOfferKey(), value);
}

// Clears the assistant's part alone, which makes `GetContext` fetch it; the slots are read again
// only if they are stale.
void FoodTruckMarketController::ForceRefreshAssistantContext() {
  if (cachedContext) cachedContext->marketAssistantData.Reset();
  GetContext()
      .Then(this,
            [this](const Ref<navigation::IPanelContext>& context) {
              onContextDataChanged.Raise(context);
            })
      .Forget();
}

// Has three outcomes: true when bought, false when the server refused and a toast has told the
// player, and an exception when the price cannot be paid or the call failed. Callers need to
// handle the last two separately.
Promise<bool> FoodTruckMarketController::PurchaseOffer(std::string offerId,
                                                       Optional<IngredientData>) {
  if (!cachedContext || !cachedContext->marketAssistantData)
    throw InvalidOperationError("Assistant - No Context");
  // The trial's id is neither looked up nor priced, so it can be started while the list of offers
  // is empty.
  if (offerId != "FREE_ASSISTANT") {
    const MarketAssistantOfferData* offer = nullptr;
    for (const auto& each : cachedContext->marketAssistantData->offer.offers) {
      if (each.offerId == offerId) offer = &each;
    }
    // An unknown offer throws the same error as a shortage, but `CheckCurrency` is not reached for
    // it.
    if (!offer || !CheckCurrency(offer->Cost()))
      throw InvalidOperationError("Not Enough Currencies");
  }
  LoadingCover cover;
  const auto answer = co_await Settled(FoodMarketAssistant_PurchaseOffer(offerId));
  if (!answer) {
    LogFailure(answer.Error());
    // A lost answer may have sold it all the same: the assistant's offers, read again, show it
    // bought, where a purchase could only be refused.
    InvalidateCachedContext();
    // The outcome of this read is left aside on purpose: the caller gets the purchase's own error
    // either way.
    co_await Settled(GetContext());
    Changed();
    answer.Error().Throw();
  }
  const auto bought = answer.Value();
  // A refusal is a proper answer with an error code, so the cached state is left alone and nothing
  // is read again.
  if (!bought.result) {
    AssistantToast(true, bought.errorCode);
    co_return false;
  }
  if (const auto analytics = Analytics()) {
    if (offerId == "FREE_ASSISTANT") {
      analytics->SendEvent_StreetfoodActivateassistant(offerId, HoursOf(bought.status));
    } else {
      analytics->SendEvent_EconomyConvert(
          "Assistant_" + offerId, analytics::FeatureCtxType::streetfood, bought.userTransaction);
    }
  }
  if (cachedContext) cachedContext->marketAssistantData = bought.status;
  Changed();
  co_return true;
}

// The store's purchase brings no assistant state back, so the whole context is read again
// afterwards to find the hire.
Promise<> FoodTruckMarketController::PurchaseAssistantPackage(std::string shortCode) {
  LoadingCover cover;
  // Reads the context before any payment, so that a market that cannot be reached stops the
  // purchase here.
  if (!(co_await GetContext()).As<FoodTruckMarketContext>())
    throw InvalidOperationError("Purchase Assistant - no ctx");
  co_await Shared<store::ProductOrVirtualGoodPurchaserSO>().PurchaseAsync(shortCode, true, "");
  // Without this the assistant's old state would come back, as `GetContext` fetches it only when
  // it is empty.
  InvalidateCachedContext();
  const auto reloaded = (co_await GetContext()).As<FoodTruckMarketContext>();
  if (!reloaded) throw InvalidOperationError("Purchase Assistant - no updated ctx");
  // The hire is reported only once the server shows it active, because its hours are computed from
  // that state.
  if (reloaded->marketAssistantData && reloaded->marketAssistantData->IsAssistantActive()) {
    if (const auto analytics = Analytics())
      analytics->SendEvent_StreetfoodActivateassistant(shortCode,
                                                       HoursOf(*reloaded->marketAssistantData));
  }
  Changed();
}

// True means that there are offers to show, false that the server refused the order and a toast
// was shown; other failures are thrown.
Promise<bool> FoodTruckMarketController::CreateOffers(std::string ingredientId) {
  if (const auto analytics = Analytics())
    analytics->SendEvent_LogDebug("Try Create Offer for " + ingredientId);
  LoadingCover cover;
  if (!(co_await GetContext()).As<FoodTruckMarketContext>())
    throw InvalidOperationError("Purchase Assistant - no ctx");
  const auto answer = co_await Settled(FoodMarketAssistant_CreateOffer(ingredientId));
  if (!answer) {
    LogFailure(answer.Error());
    // A lost answer may have placed the order all the same: the assistant, read again, holds its
    // offers, which are shown, where a second order could only be refused.
    InvalidateCachedContext();
    const auto reloaded = co_await Settled(GetContext());
    Changed();
    // A failed read and an assistant without offers are treated alike: both go on to throw the
    // order's first error.
    const auto market = reloaded ? reloaded.Value().As<FoodTruckMarketContext>() : nullptr;
    if (market && market->marketAssistantData &&
        !market->marketAssistantData->offer.offers.IsEmpty())
      co_return true;
    answer.Error().Throw();
  }
  const auto created = answer.Value();
  if (!created.result) {
    AssistantToast(false, created.errorCode);
    co_return false;
  }
  if (const auto analytics = Analytics())
    analytics->SendEvent_StreetfoodGetassistantoffers(
        ingredientId,
        created.status.offer.offers.Select([](const auto& offer) { return offer.offerId; }));
  // Replaces the assistant's part alone; the slots and icons stay.
  if (cachedContext) cachedContext->marketAssistantData = created.status;
  Changed();
  co_return true;
}

bool MarketAssistantFatRaceFTUECondition::Evaluate() {
  const auto market = ServiceLocator::FoodTruckMarketController();
  return market && market->AssistantEnabled();
}

bool MarketAssistantFoodTruckFTUECondition::Evaluate() {
  const auto market = ServiceLocator::FoodTruckMarketController();
  if (!market || !market->AssistantEnabled()) return false;
  // With no tutorial set, or one that names no reward, there is nothing to wait for.
  if (!foodTruckFTUEController || foodTruckFTUEController->tutorialSeenReward.empty()) return true;
  const auto user = data::CurrentUser();
  // The rewards are compared as a count: with a `repeat` of 2, one reward is not enough and two
  // are. Without a user the condition is false.
  return user && user->HasReward(foodTruckFTUEController->tutorialSeenReward) >=
                     foodTruckFTUEController->repeat;
}

}  // namespace tresk::food_truck
