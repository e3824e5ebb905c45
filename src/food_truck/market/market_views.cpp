/*
 * Fills the market's panel and popups from the controller's context and passes the player's taps
 * back to it. A fill copies slots, texts and icons into the views and sets countdowns; a tap
 * starts a coroutine that awaits the controller and, on success, flies the goods or opens the next
 * screen. The market panel and the offers popup also subscribe to context changes while enabled,
 * so their Fill runs repeatedly and has to be repeatable. Scheduled jobs refresh or leave a screen
 * when a hire or commission ends. Slot views keep their last data, because taps and animations
 * read it after the fill.
 */
#include "food_truck/market/market_views.h"

#include <algorithm>

#include "food_truck/food_truck_controller.h"
#include "food_truck/market/market_controller.h"
#include "food_truck/strips/ingredient_cell.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "foundation/time/now_provider.h"
#include "ftue/steps/ftue_controller.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/duration_text.h"
#include "platform/base/format.h"
#include "platform/base/random.h"
#include "platform/engine/services/localization.h"
#include "store/catalogue/price_labels.h"
#include "store/currency/currency_panel.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "ui/effects/fade_over_time.h"
#include "ui/kit/kit.h"
#include "ui/time/scheduler.h"
#include "ui/time/timer_controller.h"

namespace tresk::food_truck {
namespace {

// The job for the end of a commission is filed under this tag, which lets OnDisable cancel it
// without keeping a handle.
constexpr char kMainPanelTag[] = "Scheduler_FoodTruckMarketMainPanel";
constexpr char kOfferPanelTag[] = "Scheduler_MarketAssistantOfferPanel";

Handle<FoodTruckMarketController> Market() { return ServiceLocator::FoodTruckMarketController(); }

// Accepts an empty handle, so the fills can pass a timer that a screen does not have.
void CountDown(const Handle<ui::TimerController>& timer, DateTime until) {
  if (!timer) return;
  timer->Initialize(until, {}, true);
  timer->StartTimer();
}

/// Once the screen on top is in, as a panel must not open while another does.
Promise<> OpenWhenIn(std::string panel) {
  // The name is taken by value because the coroutine outlives the call: a reference could dangle
  // once it has been suspended. If the wait fails, nothing is opened.
  if (!co_await navigation::WaitUntilIn()) co_return;
  co_await ServiceLocator::Navigator()->Open(std::move(panel));
}

void Open(std::string panel) { OpenWhenIn(std::move(panel)).Forget(); }

/// The bought ingredients fly from the slot's icon.
void FlyBought(const IngredientData& ingredient, const Handle<Image>& from) {
  const auto trucks = ServiceLocator::FoodTruckController();
  const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
  if (!trucks || !gains) return;
  // The animation counts from the total read here to that total plus the purchase: with 40 in
  // stock and 5 bought, from 40 to 45. If either controller is absent the animation is skipped,
  // and the purchase is not affected.
  const int64_t total = trucks->GetIngredientsTotalNum();
  gains->Enqueue({.currency = data::CurrencyType::FoodTruckIngredient,
                  .oldValue = total,
                  .newValue = total + ingredient.quantity,
                  .source = from ? from->GetNode() : Node(),
                  .resourceIds = List<std::string>{ShortIngredientId(ingredient.id)},
                  .forceAnimation = true});
}

}  // namespace

// --- Slots ---

void FoodTruckMarketSlotFiller::Fill(const MarketSlotData& data, const ui::IconSet& iconSet) {
  // The data and icons are kept, as a later redraw or tap has no context at hand.
  data_ = data;
  icons_ = iconSet;
  RefreshCellView();
}

void FoodTruckMarketSlotFiller::RefreshCellView() {
  // Nothing to draw before the first fill.
  if (!data_) return;
  const auto status = data_->status;
  Show(activeState, status == MarketSlotData::Status::Active);
  Show(inactiveState, status == MarketSlotData::Status::Inactive);
  Show(disabledState, status == MarketSlotData::Status::Disabled);
  // A closed slot was made from its id and status alone, so its opening price is looked up in the
  // configuration again. A Disabled slot needs nothing beyond its face.
  if (status == MarketSlotData::Status::Inactive) {
    const auto config = FoodTruckGenericConfig::Market();
    const MarketSlotConfig* slot = nullptr;
    for (int i = 0; config && i < config->slots.Count(); ++i) {
      if (config->slots[i].id == data_->id) slot = &config->slots[i];
    }
    if (slot) {
      if (slotCurrencyPanel) {
        // Exactly one of the two prices is on: the store's for a slot with a purchasable, the
        // currency's otherwise. The store's price arrives later, and the redraw does not wait for
        // it.
        slotCurrencyPanel->GetNode().SetActive(!slot->IsPaid());
        if (!slot->IsPaid()) slotCurrencyPanel->SetCurrency(slot->Cost());
      }
      if (skuPriceSetter) {
        skuPriceSetter->GetNode().SetActive(slot->IsPaid());
        if (slot->IsPaid()) skuPriceSetter->Refresh(slot->purchasable).Forget();
      }
    }
    Show(buttonContainer, false);
  } else if (status == MarketSlotData::Status::Active) {
    const bool bought = data_->purchased;
    if (icon) {
      // Icons are looked up by the short form of the ingredient's id. A bought slot keeps its
      // icon, in the purchased colour, while the quantity, price and button give way to the sold
      // label.
      icon->SetSprite(icons_[ShortIngredientId(data_->ingredient.id)]);
      icon->color = bought ? purchasedColor : Color::White();
    }
    if (qty) {
      qty->SetText(Format("x{0}", data_->ingredient.quantity));
      qty->GetNode().SetActive(!bought);
    }
    if (currencyPanel) {
      currencyPanel->GetNode().SetActive(!bought);
      currencyPanel->SetCurrency(data_->Cost());
    }
    Show(buttonContainer, !bought);
    if (button) button->SetInteractable(!bought);
    Show(soldLabel, bought);
  }
}

void FoodTruckMarketSlotFiller::OnBuySlotButton() {
  if (data_) Buy().Forget();
}

Promise<> FoodTruckMarketSlotFiller::Buy() {
  // A copy, because the purchase may change the context and refill this view while it is awaited;
  // the animation has to show what was bought, not what came after. The status is likewise noted
  // before the call.
  const auto slot = *data_;
  const bool active = slot.status == MarketSlotData::Status::Active;
  // A refusal has been told already, by the shortage popup or a toast.
  const auto bought = co_await Settled(Market()->BuySlot(slot));
  // Opening an Inactive slot takes the same path but brings no ingredients, so nothing flies then.
  if (bought && active) FlyBought(slot.ingredient, icon);
}

void MarketAssistantSlotFiller::OnBuySlotButton() {
  if (data_) BuyOffer().Forget();
}

Promise<> MarketAssistantSlotFiller::BuyOffer() {
  const auto offer = *data_;
  const auto bought = co_await Settled(Market()->PurchaseOffer(offer.id, offer.ingredient));
  // Two conditions: the call has to settle with a result, and that result has to be true.
  if (bought && bought.Value()) FlyBought(offer.ingredient, icon);
}

// --- The market ---

void FoodTruckMarketFiller::OnEnable() {
  // Later changes of the context reach Fill through this subscription. OnDisable must undo it, or
  // the controller would go on filling a panel that is off.
  if (const auto market = Market())
    market->onContextDataChanged.Subscribe(this, &FoodTruckMarketFiller::Fill);
}

void FoodTruckMarketFiller::OnDisable() {
  if (const auto market = Market()) market->onContextDataChanged.Unsubscribe(this);
  // Cancels the refresh planned for the end of a commission; the next fill plans it again.
  if (const auto scheduler = ServiceLocator::Scheduler()) scheduler->Unschedule(kMainPanelTag);
}

void FoodTruckMarketFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto market = context.As<FoodTruckMarketContext>();
  // Without the offers, the slots would be those of an earlier visit, or empty cards: also when
  // the market is read again in vain while the screen shows it.
  Show(renew, static_cast<bool>(market));
  // The reload screen and the renew row exclude each other. A context that is empty or of another
  // kind counts as no market.
  Show(reloadScreen, !market);
  if (!market) {
    for (const auto& slot : slots) {
      if (slot) slot->GetNode().SetActive(false);
    }
    Show(mainAssistantSection, false);
    return;
  }
  const auto slotsNow = market->marketData.Slots();
  // Icons that are not loaded yet give an empty set, so the slots still get their texts and
  // prices.
  const auto icons = market->ingredientsGraphics.ValueOrDefault();
  for (int i = 0; i < slots.Count(); ++i) {
    // A view beyond the configured slots has nothing to show.
    slots[i]->GetNode().SetActive(i < slotsNow.Count());
    if (i < slotsNow.Count()) slots[i]->Fill(slotsNow[i], icons);
  }
  const auto config = FoodTruckGenericConfig::Market();
  // Without a configuration Slots() was empty as well, so the slot views are hidden by now; the
  // refresh price and countdown keep what they had.
  if (config) {
    if (refreshButton) refreshButton->SetCurrency(config->RefreshCost());
    if (timer) {
      // The next renewal is the last one plus the configured delay: 08:00 and "6h" count down to
      // 14:00.
      CountDown(timer, market->marketData.LastRefresh() + ParseDuration(config->refreshDelay));
      // Fill runs again at every change of the context. Removing the old subscription first keeps
      // one handler, where several would reload the market several times at zero.
      timer->OnEndTimer.Unsubscribe(this);
      timer->OnEndTimer.Subscribe(this, &FoodTruckMarketFiller::OnTimerEnd);
    }
  }
  // While the assistant's data is still to be loaded, its section stays as it is: hidden after
  // building, or as the last fill left it.
  if (market->marketAssistantData) FillAssistant(*market->marketAssistantData);
}

void FoodTruckMarketFiller::OnTimerEnd() {
  // The offers are renewed by the server at the end of the countdown: read them again.
  if (const auto market = Market()) market->ReloadMarket();
}

void FoodTruckMarketFiller::Refresh() {
  if (const auto market = Market()) market->RefreshMarket();
}

// Two sources decide what shows: the controller says whether the section appears at all, the
// data's status which body it has. With the status disabled no body is shown, even if the section
// is.
void FoodTruckMarketFiller::FillAssistant(const MarketAssistantData& data) {
  const auto market = Market();
  const bool enabled = market && market->AssistantEnabled();
  Show(mainAssistantSection, enabled);
  if (enabled) {
    if (const auto steps = ServiceLocator::FTUEController())
      steps->SetStep("MARKET_ASSISTANT_FTUE_00", true).Forget();
  }
  const auto status = data.GetMarketAssistantStatus();
  // The timer serves three statuses: the hire's end while no commission runs, and the commission's
  // end while one is in progress or completed.
  if (mainTimer)
    mainTimer->GetNode().SetActive(status != MarketAssistantStatus::none &&
                                   status != MarketAssistantStatus::disabled);
  Show(noOrderSection, status == MarketAssistantStatus::none);
  Show(awaitingOrderSection, status == MarketAssistantStatus::noCommission);
  Show(orderInProgressSection, status == MarketAssistantStatus::CommissionInProgress);
  Show(orderCompletedSection, status == MarketAssistantStatus::CommissionCompleted);
  if (orderInProgressTimerLabel)
    orderInProgressTimerLabel->GetNode().SetActive(status ==
                                                   MarketAssistantStatus::CommissionInProgress);
  const auto config = FoodTruckGenericConfig::Current();
  if (status == MarketAssistantStatus::CommissionInProgress) {
    // At least 1 here, since a commission with nothing left to buy has the status
    // CommissionCompleted. Of three offers with one bought, 2 are left and the plural is used.
    const int left = data.offer.RemainingOffers();
    const auto ingredient = config ? config->GetIngredientConfig(data.offer.ingredientId)
                                   : Optional<IngredientConfig>();
    // An ingredient that the configuration does not know is shown by its id.
    const std::string name = ingredient ? ingredient->Name() : data.offer.ingredientId;
    if (orderInProgressText)
      orderInProgressText->SetText(Format(
          left <= 1 ? Localization::TextOr("MarketAssistant_Market_OrderInProgressLabel_Singular",
                                           "Hai ancora <color=#009349>{0}</color> commissione per "
                                           "<color=#009349>{1}</color> disponibile!")
                    : Localization::TextOr("MarketAssistant_Market_OrderInProgressLabel_Plural",
                                           "Hai ancora <color=#009349>{0}</color> commissioni per "
                                           "<color=#009349>{1}</color> disponibili!"),
          left, name));
    if (orderInProgressTimerLabel)
      orderInProgressTimerLabel->SetText(
          left <= 1
              ? Localization::TextOr("MarketAssistant_Market_OrderInProgressTimerLabel_Singular",
                                     "Scade tra:")
              : Localization::TextOr("MarketAssistant_Market_OrderInProgressTimerLabel_Plural",
                                     "Scadranno tra:"));
  }
  const auto scheduler = ServiceLocator::Scheduler();
  const auto assistant = FoodTruckMarketController::AssistantConfig();
  // With no commission running, the hire's own end is what counts: the timer runs to it, and the
  // assistant is read again then.
  if (status == MarketAssistantStatus::noCommission) {
    if (scheduler && market)
      scheduler->At(data.End(), {market, &FoodTruckMarketController::ForceRefreshAssistantContext});
    CountDown(mainTimer, data.End());
  } else if (status == MarketAssistantStatus::CommissionInProgress ||
             status == MarketAssistantStatus::CommissionCompleted) {
    // A completed commission is timed too, as a new order has to wait until it expires. The
    // refresh is planned for the true end, while the timer aims at the delayed time, which is
    // earlier: with an end at 14:00 and a delay of 60 seconds it reaches zero at 13:59.
    if (scheduler && market)
      scheduler->At(data.offer.End(),
                    {market, &FoodTruckMarketController::ForceRefreshAssistantContext},
                    kMainPanelTag);
    CountDown(mainTimer,
              assistant ? assistant->GetDelayedTime(data.offer.End()) : data.offer.End());
  }
}

void FoodTruckMarketFiller::NoOrderButtonOnClick() {
  const auto market = Market();
  // With a trial on offer the player is led to its rules first, otherwise straight to the
  // packages.
  Open(market && market->AssistantTrial() ? kMarketAssistantInfoPopup : kMarketAssistantIAPPopup);
}

// --- The assistant's popups ---

void MarketAssistantInfoFiller::Fill(Ref<FoodTruckMarketContext> context) {
  // The context is just a condition here; what the popup says comes from the controller and the
  // configuration.
  if (!context) return;
  const auto market = Market();
  const bool trial = market && market->AssistantTrial();
  for (const auto& node : enableForTrial) Show(node, trial);
  const auto config = FoodTruckMarketController::AssistantConfig();
  // Without a configuration the durations are empty strings, and the texts appear with a gap
  // instead of a number.
  const std::string length = config ? config->freeTimeDuration : std::string();
  if (balloonLabel)
    balloonLabel->SetText(Format(
        Localization::TextOr("MarketAssistant_AssistantInfo_TrialBalloon",
                             "Una volta iniziata la prova avrai <color=#009349>{0}</color> per "
                             "effettuare una commissione.\nUna volta scaduta, la prova "
                             "<color=#009349>non è recuperabile</color>."),
        length));
  if (ruleB)
    ruleB->SetText(Format(Localization::TextOr("MarketAssistant_AssistantInfo_RuleB",
                                               "Le offerte create dall'assistente hanno una durata "
                                               "di <color=#009349>{0}</color> ore al momento "
                                               "dell'acquisto;"),
                          config ? config->offerDuration : std::string()));
}

// The button's handler returns at once; the request goes on in the coroutine.
void MarketAssistantInfoFiller::OnstartTrial() { Trial().Forget(); }

Promise<> MarketAssistantInfoFiller::Trial() {
  // The cover stays until the market is back: a tap on Start as the popup goes would ask again.
  const LoadingCover cover;
  const auto started = co_await Settled(Market()->StartTrial());
  // The market is opened after a confirmed start. On a refusal this popup stays as it is, and the
  // cover goes with the end of the coroutine.
  if (started && started.Value()) co_await OpenWhenIn(kFoodMarketPanel);
}

void MarketAssistantIAPButtonFiller::Fill(const MarketAssistantShortCodesConfig& config) {
  // Kept for OnClick, which needs the short code when the button is tapped.
  currentConfig_ = config;
  if (quantity) quantity->SetText(config.Duration());
  if (price) price->Refresh(config.shortCode).Forget();
}

void MarketAssistantIAPButtonFiller::OnClick() {
  // A button that was never given a package ignores taps.
  if (currentConfig_) Hire(currentConfig_->shortCode).Forget();
}

Promise<> MarketAssistantIAPButtonFiller::Hire(std::string shortCode) {
  // The cover stays until the market is back: a tap on Hire as the popup goes would buy again.
  const LoadingCover cover;
  const auto hired = co_await Settled(Market()->PurchaseAssistantPackage(std::move(shortCode)));
  // A settled purchase is enough here; unlike in Trial, no value is looked at.
  if (hired) co_await OpenWhenIn(kFoodMarketPanel);
}

void MarketAssistantIAPFiller::Fill(Ref<navigation::IPanelContext>) {
  const auto config = FoodTruckMarketController::AssistantConfig();
  // With two purchasables the third button is hidden; with five, the first three are offered.
  // Without a configuration the count is 0 and every button is hidden.
  const int count = config ? std::min(buttons.Count(), config->purchasables.Count()) : 0;
  for (int i = 0; i < buttons.Count(); ++i) {
    buttons[i]->GetNode().SetActive(i < count);
    if (i < count) buttons[i]->Fill(config->purchasables[i]);
  }
}

void MarketAssistantSelectIngredientPopupFiller::Fill(Ref<FoodTruckMarketContext> context) {
  const auto assistant = FoodTruckMarketController::AssistantConfig();
  // Written before the check below, so the label is set even when the ingredients cannot be shown.
  if (bottomLabel)
    bottomLabel->SetText(
        Format(Localization::TextOr("MarketAssistant_SelectIngredient_BalloonLabel",
                                    "La commissione durerà <color=#009349>{0} ore</color>."),
               assistant ? assistant->offerDuration : std::string()));
  const auto config = FoodTruckGenericConfig::Current();
  if (!context || !context->marketAssistantData || !config) return;
  // Counts down the hire, as that is the time left in which to place an order.
  CountDown(timer, context->marketAssistantData->End());
  List<Ref<SingleIngredientContext>> entries;
  const auto icons = context->ingredientsGraphics.ValueOrDefault();
  for (const auto& ingredient : config->ingredients) {
    // A choice carries everything a tap needs: the configuration, the player's stock, the icon and
    // the lock. The later steps do not go back to the market's context.
    auto entry = MakeRef<SingleIngredientContext>();
    entry->config = ingredient;
    entry->data = ServiceLocator::FoodTruckController()->GetIngredient(ingredient.id);
    entry->sprite = icons[ingredient.id];
    entry->locked = context->marketAssistantData->IsIngredientLocked(ingredient.id);
    entries.Add(entry);
  }
  // Sorts by rarity, then unlocked before locked; the stable sort keeps the configuration's order
  // among equals. A locked A and an unlocked B of the same rarity, with an unlocked C of a higher
  // one, come out as B, A, C.
  std::stable_sort(entries.begin(), entries.end(), [&](const auto& a, const auto& b) {
    const auto ra = config->GetIngredientRarity(a->config.id),
               rb = config->GetIngredientRarity(b->config.id);
    if (ra != rb) return ra < rb;
    return !a->locked && b->locked;
  });
  for (int i = 0; i < choices.Count(); ++i) {
    auto& choice = choices[i];
    const bool shown = i < entries.Count();
    choice.button->GetNode().SetActive(shown);
    if (!shown) continue;
    choice.context = entries[i];
    choice.button->GetNode().SetName(entries[i]->config.id);
    if (choice.icon) {
      choice.icon->SetSprite(entries[i]->sprite);
      choice.icon->color = entries[i]->locked ? Color{1, 1, 1, 0.4f} : Color::White();
    }
    Show(choice.lockImage, entries[i]->locked);
    if (choice.name) choice.name->SetText(entries[i]->config.Name());
    if (choice.tableName) {
      const std::string where = entries[i]->config.TableNameKey();
      // The keys serve as their own fallback, so a missing translation shows the key instead of an
      // empty balloon.
      choice.tableName->SetText(Format(
          Localization::TextOr(config->ingredientsAvailableKey, config->ingredientsAvailableKey),
          Localization::TextOr(where, where)));
    }
    // Shown, at no size until it is chosen.
    if (choice.selected) {
      choice.selected.SetActive(true);
      choice.selected.SetLocalScale(0);
    }
  }
  // Clearing the flag forces the sweep over the choices, so that marks and balloons from an
  // earlier visit are reset. The popup then starts with nothing chosen.
  anySelected_ = false;
  SetSelectedIngredient(nullptr);
}

void MarketAssistantSelectIngredientPopupFiller::OnChoiceClicked(int index) {
  // A cell without a context has not been given an ingredient yet.
  if (index < 0 || index >= choices.Count() || !choices[index].context) return;
  auto& choice = choices[index];
  // A tap on a locked ingredient leaves the selection alone and explains the lock in its balloon.
  if (!choice.context->locked) return SetSelectedIngredient(choice.context);
  if (choice.balloon) choice.balloon->FadeIn();
}

void MarketAssistantSelectIngredientPopupFiller::SetSelectedIngredient(
    Ref<SingleIngredientContext> context) {
  // Locked ingredients are kept out here as well, so OnConfirmSelection can order whatever is
  // selected without testing the lock again.
  if (context && context->locked) return;
  const std::string target = context ? context->config.id : std::string();
  // Tapping the chosen ingredient again skips the sweep, so its mark does not start over. The
  // large icon below does pop again.
  if (!anySelected_ || !selection_ || selection_->config.id != target) {
    for (auto& choice : choices) UpdateSelection(choice, target);
  }
  anySelected_ = true;
  selection_ = std::move(context);
  if (!selectedIngredientIcon) return;
  const Node icon = selectedIngredientIcon->GetNode();
  // The previous sequence may still be running; two of them would pull the same icon to different
  // sizes.
  if (iconPop_) iconPop_.Pause();
  iconPop_ = tween::NewSequence();
  if (selection_) {
    icon.SetActive(true);
    selectedIngredientIcon->SetSprite(selection_->sprite);
    // Overshoots to 1.1 and settles at 1, in 0.35 seconds altogether.
    iconPop_.Append(tween::Scale(icon, 1.1f, 0.25f).SetEase(Ease::OutSine));
    iconPop_.Append(tween::Scale(icon, 1, 0.1f).SetEase(Ease::InSine));
    return;
  }
  iconPop_.Append(tween::Scale(icon, 0, 0.2f).SetEase(Ease::Linear));
  // The sprite is dropped after the shrink, so the icon does not vanish at once. The selection is
  // tested again because an ingredient may have been chosen during those 0.2 seconds.
  iconPop_.OnComplete(this, [this] {
    if (selectedIngredientIcon && !selection_) selectedIngredientIcon->SetSprite(Ref<Sprite>());
  });
}

void MarketAssistantSelectIngredientPopupFiller::UpdateSelection(Choice& choice,
                                                                 const std::string& id) {
  if (!choice.context) return;
  const bool on = choice.context->config.id == id;
  // A locked choice has no mark to move; it just loses its balloon when the sweep looks for
  // another ingredient.
  if (choice.context->locked) {
    if (!on && choice.balloon) choice.balloon->FadeOut();
    return;
  }
  if (!choice.selected) return;
  // Stops a mark that is still growing or shrinking, so that a quick change of mind runs on from
  // its present size.
  if (choice.mark) choice.mark.Pause();
  if (on) choice.selected.SetActive(true);
  choice.mark = on ? tween::Scale(choice.selected, 1, 0.3f).SetEase(Ease::OutBack)
                   : tween::Scale(choice.selected, 0, 0.2f).SetEase(Ease::Linear);
}

void MarketAssistantSelectIngredientPopupFiller::OnConfirmSelection() {
  if (!selection_) {
    kit::ShowToast("MarketAssistant_SelectIngredient_Toast",
                   "Devi prima selezionare un ingrediente!");
    return;
  }
  Create(selection_->config.id).Forget();
}

Promise<> MarketAssistantSelectIngredientPopupFiller::Create(std::string ingredientId) {
  // The cover stays until the offers are in: a tap on Confirm as the popup goes would order again.
  const LoadingCover cover;
  const auto created = co_await Settled(Market()->CreateOffers(std::move(ingredientId)));
  // Only a confirmed order leads on to the offers; otherwise the popup stays with its selection,
  // ready for another try.
  if (created && created.Value()) co_await OpenWhenIn(kMarketAssistantOffersPopup);
}

void MarketAssistantOffersPopupFiller::OnEnable() {
  // A purchase changes the context while the popup is open, and this is how the bought offer gets
  // redrawn.
  if (const auto market = Market())
    market->onContextDataChanged.Subscribe(this, &MarketAssistantOffersPopupFiller::Fill);
}

void MarketAssistantOffersPopupFiller::OnDisable() {
  if (const auto market = Market()) market->onContextDataChanged.Unsubscribe(this);
  // Without this, the job planned in Fill would open the market panel after the popup has been
  // closed.
  if (const auto scheduler = ServiceLocator::Scheduler()) scheduler->Unschedule(kOfferPanelTag);
}

void MarketAssistantOffersPopupFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto market = context.As<FoodTruckMarketContext>();
  if (!market || !market->marketAssistantData) return;
  const auto& data = *market->marketAssistantData;
  if (mainTimer) {
    // The commission may run longer than the hire. Once the hire is over its timer is hidden,
    // while the balloon's timer goes on counting.
    mainTimer->GetNode().SetActive(TrustedUtcNow() < data.End());
    CountDown(mainTimer, data.End());
  }
  if (const auto scheduler = ServiceLocator::Scheduler()) {
    scheduler->At(data.offer.End(),
                  {this,
                   [] {
                     // The cached context still holds the commission that has just ended, so it is
                     // invalidated before the market panel is opened.
                     if (const auto controller = Market()) controller->InvalidateCachedContext();
                     Open(kFoodMarketPanel);
                   }},
                  kOfferPanelTag);
  }
  const auto assistant = FoodTruckMarketController::AssistantConfig();
  // As on the market panel, the countdown shown aims at a time before the true end by the
  // configured delay.
  CountDown(balloonTimer,
            assistant ? assistant->GetDelayedTime(data.offer.End()) : data.offer.End());
  if (balloonText)
    balloonText->SetText(
        data.offer.CommissionCompleted()
            ? Localization::TextOr(
                  "MarketAssistant_OfferPopup_CompletedLabel",
                  "Hai acquistato tutte le commissioni disponibili per ora.\nPotrai "
                  "creare un nuovo ordine quando quello attuale sarà scaduto.")
            : Localization::TextOr(
                  "MarketAssistant_OfferPopup_BalloonLabel",
                  "Ecco i tuoi ingredient!\nSaranno disponibili fino alla scadenza "
                  "della commissione attuale."));
  // A new commission is marked as seen, and its offers move in.
  const std::string seen = data.offer.End().ToString();
  bool animate = false;
  if (const auto controller = Market(); controller && controller->LastOfferSeen() != seen) {
    // Recorded at once, so the next fill, after a purchase for instance, finds the commission seen
    // and does not start the rings again.
    controller->SetLastOfferSeen(seen);
    animate = true;
  }
  const auto offers = data.offer.SlotOffers();
  const auto icons = market->ingredientsGraphics.ValueOrDefault();
  for (int i = 0; i < slots.Count(); ++i) {
    slots[i]->GetNode().SetActive(i < offers.Count());
    if (i < offers.Count()) slots[i]->Fill(offers[i], icons, animate);
  }
  // Comes after the fills, as Animate needs the slots' data and their pending flag.
  if (animate) AnimateOffers().Forget();
}

Promise<> MarketAssistantOffersPopupFiller::AnimateOffers() {
  // Waits for the transition to finish, a frame at a time, so the delays start counting when the
  // popup is in.
  const auto navigator = ServiceLocator::Navigator();
  while (navigator && navigator->IsNavigating()) co_await DelayFrames(1);
  Random delays = Random::Shared().Fork();
  for (const auto& slot : slots) {
    // Each slot draws its own delay, so the rings do not pulse together. Draws between 0 and 1
    // give 2 to 4 seconds: 0.5 gives 2 + 2 * 0.5 = 3.
    if (slot) slot->Animate(2 + 2 * static_cast<float>(delays.NextDouble()));
  }
}

void MarketAssistantSlotFiller::Fill(const MarketSlotData& data, const ui::IconSet& iconSet,
                                     bool shouldAnimate) {
  // Until its ring has been started: the fills that follow find the commission seen.
  if (shouldAnimate) toAnimate_ = true;
  FoodTruckMarketSlotFiller::Fill(data, iconSet);
}

void MarketAssistantSlotFiller::RefreshCellView() {
  // The ordinary slot is drawn first; the ring then takes the same sprite as the icon it lies
  // over.
  FoodTruckMarketSlotFiller::RefreshCellView();
  if (!loopImage || !data_) return;
  loopImage->SetSprite(icons_[ShortIngredientId(data_->ingredient.id)]);
  // A fill that finds the commission seen leaves a ring that is on its way.
  if (data_->Purchased()) {
    // Buying an offer ends its ring at once, whether it is still waiting for its delay or already
    // growing.
    if (loop_) loop_.Pause();
    loopImage->GetNode().SetActive(false);
  }
}

void MarketAssistantSlotFiller::Animate(float delay) {
  // A ring runs once for a new commission: the pending flag is used up here, and a bought offer
  // gets no ring.
  if (!loopImage || !data_ || data_->Purchased() || !toAnimate_) return;
  toAnimate_ = false;
  const Node ring = loopImage->GetNode();
  if (loop_) loop_.Pause();
  ring.SetActive(false);
  // An earlier run ends at scale 1.6 and fully transparent, so size and colour are reset before
  // the ring is shown again.
  ring.SetLocalScale(1);
  loopImage->color = Color::White();
  // With a delay of 2.5 seconds the ring appears at 2.5, grows and fades together for 0.8, and is
  // switched off at 3.3. Join is what makes the fade run alongside the growth instead of after it.
  loop_ = tween::NewSequence()
              .AppendInterval(delay)
              .AppendCallback(this, [ring] { ring.SetActive(true); })
              .Append(tween::Scale(ring, 1.6f, 0.8f).SetEase(Ease::OutSine))
              .Join(tween::FadeGraphic(*loopImage, 0, 0.8f))
              .AppendCallback(this, [ring] { ring.SetActive(false); });
}

}  // namespace tresk::food_truck
