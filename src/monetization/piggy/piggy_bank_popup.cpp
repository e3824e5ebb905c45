/*
 * Runs the popup that shows one piggy's savings and breaks it open, by a purchase, for free or by
 * taps. Entering waits for the piggy manager, builds the piggy's view and then loads its data;
 * from there currentState and interactable decide in FillUI which nodes show. A purchase pays
 * first and then plays the break, while the free and tapped ways play the break first and then
 * make the open call. Both routes prepare a delta of the user beforehand, apply it afterwards and
 * end in ShowGains, which raises piggyOpened for home and the store.
 */
#include "monetization/piggy/piggy_bank_popup.h"

#include "cloud/i_user_manager.h"
#include "data/user/user_sources.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "ftue/interactive/interactive_tutorial.h"
#include "match/end_game/tresk_transaction_info.h"
#include "monetization/piggy/piggy_config.h"
#include "monetization/piggy/piggy_manager.h"
#include "monetization/piggy/piggy_views.h"
#include "navigation/navigator.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/engine/services/localization.h"
#include "store/catalogue/price_labels.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "store/panel/store_controller_proxy.h"
#include "ui/kit/labels.h"

namespace tresk::monetization {
namespace {

// Passing this fails the entry, while passing kOpenTimeout makes OpenCall treat the connection as
// lost.
constexpr float kReadyTimeout = 1;
constexpr float kOpenTimeout = 30;

// Whole numbers with the culture's group separators: 12500 reads 12,500 in an English culture.
std::string Amount(int64_t value) { return Format(Culture::Current(), "{0:n0}", value); }

Ref<data::TreskUser> Snapshot() {
  const auto user = data::CurrentUser();
  return user ? user->Snapshot() : nullptr;
}

match::TreskTransactionInfo PrepareDelta() {
  const auto user = Snapshot();
  return user ? match::TreskTransactionInfo::PrepareDelta(*user) : match::TreskTransactionInfo();
}

// Works on its own copy and returns it, so the caller's prepared delta is unchanged. Without a
// user the delta comes back as it was given.
match::TreskTransactionInfo ApplyDelta(match::TreskTransactionInfo delta) {
  const auto user = data::CurrentUser();
  if (user) delta.ApplyDelta(*user);
  return delta;
}

}  // namespace

void PiggyBankPopup::Awake() {
  AnimatedNavPanel::Awake();
  purchaser_ = GetNode().Get<store::ProductOrVirtualGoodPurchaser>();
  // Home's piggy and the store's area show the new piggy at once.
  piggyOpened.Subscribe(this, &PiggyBankPopup::OnPiggyOpened);
}

void PiggyBankPopup::OnPiggyOpened(const cloud::PiggyBank& piggy) {
  Shared<PiggyEventsController>().InvokePiggyOpened(piggy);
  Shared<store::StoreControllerProxy>().OnPiggyBrokeSuccessfully();
}

Promise<> PiggyBankPopup::OnEnter() {
  Show(spinner, true);
  // Null when the popup is opened without NavParams, which later means the default piggy, open to
  // purchase.
  params_ = navigationParameters.As<NavParams>();
  // A failed entry is logged here and goes no further, so the spinner is hidden whether or not the
  // piggy could be loaded.
  const auto entered = co_await Settled(Enter());
  if (!entered) LogException(entered.Error());
  Show(spinner, false);
}

Promise<> PiggyBankPopup::Enter() {
  auto& manager = Shared<PiggyManager>();
  const auto timer = ServiceLocator::PromiseTimer();
  co_await timer->WaitUntil(this, [&manager](TimeData time) {
    // Readiness is tested before the time, so a manager that becomes ready on a late frame still
    // passes.
    if (manager.IsReady()) return true;
    if (time.elapsedTime > kReadyTimeout) throw TimeoutError("The piggies are not ready");
    return false;
  });
  // Comes before Fill, which needs the currentPiggyId and the piggyController set here.
  InstantiatePiggy();
  co_await Fill();
  co_await AnimatedNavPanel::OnEnter();
  if (piggyController) piggyController->SetMoving();
  if (params_ && params_->tutorial) {
    const std::string price =
        priceSetter && priceSetter->priceText ? priceSetter->priceText->GetText() : std::string();
    if (tutorialPiggyPriceLabel) {
      tutorialPiggyPriceLabel->SetText(Localization::Text(tutorialPriceKey, price));
    }
    ServiceLocator::Log()->Debug("Piggy tutorial active {0}", params_->tutorial);
    if (tutorialController) {
      tutorialController->GetNode().SetActive(true);
      tutorialController->StartTutorial();
    }
  }
}

Promise<> PiggyBankPopup::OnExit() {
  if (tutorialController) {
    tutorialController->StopTutorial();
    tutorialController->GetNode().SetActive(false);
  }
  return AnimatedNavPanel::OnExit();
}

// Both lookups are checked before any member is written, so a failure leaves piggyConfigData and
// piggyBank as the matching pair they were.
Promise<> PiggyBankPopup::Fill() {
  const auto piggy = co_await ServiceLocator::UserManager()->GetPiggyBank(currentPiggyId);
  if (!piggy) throw InvalidOperationError("No piggy " + currentPiggyId);
  const auto config = Shared<PiggyManager>().GetPiggyConfigById(currentPiggyId);
  if (!config) throw InvalidOperationError("No configuration of the piggy " + currentPiggyId);
  piggyConfigData = config;
  piggyBank = *piggy;
  const std::string shortCode = config->GetVirtualGood(piggyBank);
  if (priceSetter) priceSetter->SetPrice(shortCode).Forget();
  if (piggyController) piggyController->Set(*config, piggyBank);
  if (nextLeagueFlag) {
    const auto user = ServiceLocator::UserManager()->CurrentUser();
    // Shown when the player's league is no longer the one the piggy belongs to; hidden when there
    // is no user.
    Show(nextLeagueFlag, user && user->league.CurrentLeague() != piggyBank.League());
  }
  // Sets currentState, which SetFull and FillUI below read, so it has to run before them.
  SetState(piggyBank, *config);
  SetFull(config->IsFull(piggyBank));
  // Not awaited: the popup can enter while the store item is still being fetched.
  if (!config->realPriceDiscounts.IsEmpty()) ShowRealPrice(shortCode).Forget();
  FillUI();
  if (piggyInfoPanel) piggyInfoPanel->Fill(MakeRef<PiggyInfoContext>(config, piggyBank));
  hits = 0;
}

Promise<> PiggyBankPopup::ShowRealPrice(std::string shortCode) {
  const auto entry =
      co_await Shared<store::ProductOrVirtualGoodPurchaserSO>().GetStoreItem(shortCode);
  // Tested after the wait, since the view may have been replaced or destroyed meanwhile.
  if (!entry || !entry->product || !piggyController || !piggyConfigData) co_return;
  const float price = static_cast<float>(entry->product->localizedPrice.ToDouble());
  // The store price is scaled up by the good's increment: a price of 4 with an increment of 1.25
  // shows as 5.00, with the culture's decimal sign.
  piggyController->SetPriceDiscount(
      Format(Culture::Current(), "{0:0.00}", price * piggyConfigData->GetIncrement(shortCode)));
}

void PiggyBankPopup::InstantiatePiggy() {
  RunGuarded([this] {
    auto& manager = Shared<PiggyManager>();
    auto replace = [&](const std::string& id, const Template& given) {
      if (piggyController) piggyController->GetNode().Destroy();
      piggyController = {};
      // Stays empty if no asset is found for the id. The check after the guarded block then names
      // the wanted piggy, so Fill can still load its data without a view.
      currentPiggyId.clear();
      Template build = given;
      if (!build) {
        const auto* asset = manager.GetPiggyAssetById(id);
        if (!asset) throw InvalidOperationError("No pictures of the piggy " + id);
        build = asset->bigPiggy;
      }
      currentPiggyId = id;
      piggyController = Instantiate<PiggyController>(build, piggyContainer, "BigPiggy");
    };
    if (params_) {
      if (params_->disabled) {
        ServiceLocator::Log()->Debug("Interactable state {0} navParam state {1}", interactable,
                                     params_->disabled);
      }
      interactable = !params_->disabled;
      if (!params_->piggyId.empty()) {
        // A view already built for this piggy is kept when the popup is entered again, and a
        // template given with the same id is then not used.
        if (params_->piggyId != currentPiggyId || !piggyController) {
          replace(params_->piggyId, params_->piggyTemplate);
        }
        // Leaves the lambda, not the method: the check for an empty id below still runs.
        return;
      }
    } else {
      interactable = true;
    }
    if (currentPiggyId != defaultPiggyName || !piggyController) replace(defaultPiggyName, {});
  });
  if (currentPiggyId.empty())
    currentPiggyId = params_ && !params_->piggyId.empty() ? params_->piggyId : defaultPiggyName;
}

void PiggyBankPopup::SetState(const cloud::PiggyBank& pig, const PiggyConfigData& config) {
  // Filling starts over from one of these two states, whatever state an earlier break left behind.
  // The other states are set by the steps that open the piggy.
  currentState = interactable ? State::Purchasable : State::Locked;
  if (savedCoins) savedCoins->SetText(Amount(pig.coins));
  if (savedTokens) savedTokens->SetText(Amount(pig.tokens));
  if (maxCoins) maxCoins->SetText(Amount(config.GetCoins(pig).capacity));
  if (maxTokens) maxTokens->SetText(Amount(config.GetTokens(pig).capacity));
}

// Clears the nodes that FillUI shows again by state. The spinner, the league flag and the full
// text are left out, because other methods set them.
void PiggyBankPopup::HideUI() {
  for (const Node& node :
       {touchText, savedText, savedCoinsObj, savedTokensObj, maxCurrenciesContainer, purchaseButton,
        freeButton, infoButton, piggyButton, collectedText, closeButton, hiddenCloseButton}) {
    Show(node, false);
  }
  if (piggyController) Show(piggyController->freeRibbon, false);
}

void PiggyBankPopup::FillUI() {
  AnimatedNavPanel::FillUI();
  HideUI();
  auto summary = [this] {
    for (const Node& node :
         {savedText, savedCoinsObj, savedTokensObj, maxCurrenciesContainer, infoButton}) {
      Show(node, true);
    }
  };
  const auto view = piggyController;
  // A popup opened as disabled gets the locked layout whatever its state, so neither the purchase
  // nor the free button appears.
  if (!interactable || currentState == State::Locked) {
    summary();
    Show(closeButton, true);
    if (view) view->Move();
  } else if (currentState == State::Purchasable) {
    summary();
    Show(closeButton, true);
    Show(purchaseButton, true);
    if (view) view->Move();
  } else if (currentState == State::Free) {
    summary();
    Show(closeButton, true);
    Show(freeButton, true);
    if (view) {
      Show(view->freeRibbon, true);
      view->Move();
    }
  } else if (currentState == State::Openable) {
    // A break that the popup plays by itself, as a purchase's, takes no taps: they would open
    // the piggy that comes after the broken one.
    Show(touchText, hits < maxHits);
    Show(piggyButton, hits < maxHits);
    if (view) view->ReadyToBreak();
  } else {
    // The amount nodes stay, now for the gains, and hiddenCloseButton takes the place of the usual
    // close button.
    for (const Node& node : {collectedText, savedCoinsObj, savedTokensObj, hiddenCloseButton}) {
      Show(node, true);
    }
  }
  if (piggyConfigData) SetFull(piggyConfigData->IsFull(piggyBank));
}

void PiggyBankPopup::SetFull(bool full) {
  // A piggy being broken or already opened is not called full, even if its data still says so.
  Show(fullPiggyText, full && currentState != State::Openable && currentState != State::Opened);
}

// The piggy passed in is the one to keep from now on, so what was won comes separately as coins
// and tokens. The state changes before FillUI, which would otherwise draw the layout of the break.
void PiggyBankPopup::ShowGains(const cloud::PiggyBank& piggy, int64_t coins, int64_t tokens) {
  currentState = State::Opened;
  FillUI();
  piggyOpened.RaiseGuarded(piggy);
  if (savedCoins) savedCoins->SetText(Amount(coins));
  if (savedTokens) savedTokens->SetText(Amount(tokens));
}

Promise<> PiggyBankPopup::Purchase() {
  // Once the break has begun the state is Openable, so a further purchase tap does nothing.
  if (!interactable || currentState != State::Purchasable || !purchaser_) co_return;
  Show(spinner, true);
  const auto bought = co_await Settled(BreakAfterPurchase());
  if (!bought && bought.Error().As<DestroyedObjectError>()) {
    // The popup was closed and taken apart on the way: what a purchase paid stays paid, and
    // home hears of the new piggy from the piggies' manager.
    LogException(bought.Error());
  } else if (!bought) {
    // A declined or refused payment is the player's choice or the store's, and changes nothing.
    ServiceLocator::Log()->Warning("[Piggy] {0}", bought.Error().Message());
  }
  Show(spinner, false);
}

Promise<> PiggyBankPopup::BreakAfterPurchase() {
  // Prepared before the payment, so that what the purchase grants counts as a gain.
  const auto before = PrepareDelta();
  const auto users = ServiceLocator::UserManager();
  const auto piggy = co_await users->GetPiggyBank(currentPiggyId);
  if (!piggy || !piggyConfigData) throw InvalidOperationError("No piggy to buy");
  // A declined payment throws here, so the state, the cache and the layout below stay untouched
  // and Purchase logs the message.
  co_await purchaser_->PurchaseInternal(piggyConfigData->GetVirtualGood(*piggy), true);
  // Without this the next lookup could return the piggy that was just broken instead of its
  // successor.
  users->ClearCachedPiggy({});
  const auto fresh = co_await users->GetPiggyBank(currentPiggyId);
  currentState = State::Openable;
  // At the cap FillUI hides the tap target, and HitPiggy starts no hit.
  hits = maxHits;
  FillUI();
  Show(spinner, false);
  if (piggyController) co_await piggyController->Break();
  const auto gains = ApplyDelta(before);
  // If the lookup gave no new piggy, the one already shown is kept.
  piggyBank = fresh.ValueOr(piggyBank);
  ShowGains(piggyBank, gains.coins.ValueOr(0), gains.tokens.ValueOr(0));
}

// Bars taps by the same full hit count as a purchase, but the opening itself is requested after
// the break has played.
void PiggyBankPopup::OpenForFree() {
  currentState = State::Openable;
  hits = maxHits;
  FillUI();
  BreakAndOpen().Forget();
}

Promise<> PiggyBankPopup::BreakAndOpen() {
  if (piggyController) co_await piggyController->Break();
  co_await OpenCall();
}

void PiggyBankPopup::HitPiggy(Vector2 screenPoint) {
  Show(touchText, false);
  if (hits >= maxHits) {
    hits = 0;
    return;
  }
  Hit(screenPoint).Forget();
}

Promise<> PiggyBankPopup::Hit(Vector2 screenPoint) {
  if (piggyController) {
    // A hit whose animation fails is logged and still counts.
    const auto played = co_await Settled(piggyController->Hit(screenPoint));
    if (!played) LogException(played.Error());
  }
  // With maxHits at 3, the first two hits return here and the third goes on. Testing for
  // inequality rather than for less means that an overlapping fourth hit returns too, so the break
  // does not start twice.
  if (++hits != maxHits) co_return;
  Show(piggyButton, false);
  if (piggyController) co_await piggyController->Break();
  co_await OpenCall();
}

Promise<> PiggyBankPopup::OpenCall() {
  Show(touchText, false);
  const auto before = PrepareDelta();
  const auto users = ServiceLocator::UserManager();
  // The layout during a break has no close button, so it is shown here to give a way out while the
  // call is pending.
  Show(closeButton, true);
  // A ticket for this call: Cancel or a newer OpenCall raises the counter. If this one took 1 and
  // Cancel makes it 2, the next check ends the wait.
  const int mine = ++cancellation_;
  auto call = users->OpenPiggyBank(currentPiggyId);
  const auto timer = ServiceLocator::PromiseTimer();
  co_await timer->WaitUntil(this, [this, call, mine](TimeData time) {
    return call.State() != PromiseState::Pending || cancellation_ != mine ||
           time.elapsedTime >= kOpenTimeout;
  });
  // A cancelled call counts as lost even if its answer has arrived. The request itself is not
  // stopped here; its answer is just not used.
  const bool lost = cancellation_ != mine || call.State() == PromiseState::Pending;
  if (lost) {
    kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE...");
    GoBack();
    co_return;
  }
  // The call has settled by now, so this does not wait for the network; it turns a failure into a
  // value to log before closing.
  const auto answer = co_await Settled(call);
  if (!answer) {
    LogException(answer.Error());
    GoBack();
    co_return;
  }
  // An answer without a redemption ends here: no gains are shown, piggyBank is kept and
  // piggyOpened is not raised.
  if (!answer.Value().Redeemed) co_return;
  const auto gains = ApplyDelta(before);
  piggyBank = answer.Value().Data;
  ShowGains(piggyBank, gains.coins.ValueOr(0), gains.tokens.ValueOr(0));
}

void PiggyBankPopup::Cancel() { ++cancellation_; }

void PiggyBankPopup::GoBack() {
  if (!Navigator()->IsNavigating()) BackFromHere();
}

void PiggyBankPopup::OpenInfoPopup() {
  if (!piggyConfigData || Navigator()->IsNavigating()) return;
  Navigator()
      ->Open(kPiggyInfoPopup, MakeRef<PiggyInfoContext>(piggyConfigData, piggyBank))
      .Forget();
}

// Redraws the layout for testState without touching the piggy's data or the hit count.
void PiggyBankPopup::TestSetUI() {
  currentState = testState;
  FillUI();
}

void OpenPiggyTutorialAction::Execute() {
  const auto navigator = ServiceLocator::Navigator();
  if (!navigator || navigator->IsNavigating()) return;
  auto params = MakeRef<PiggyBankPopup::NavParams>();
  // The piggyId stays empty, which makes InstantiatePiggy choose defaultPiggyName.
  params->tutorial = true;
  navigator->Open(kPiggyBankPopup, MakeRef<navigation::NavigationParametersWrapper>(params))
      .Forget();
}

}  // namespace tresk::monetization
