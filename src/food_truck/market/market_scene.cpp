/*
 * Builds the node trees of the market panel and the assistant's four popups, and registers them
 * with the application. A builder adds a filler to its screen, creates the widgets and stores
 * their handles in the filler's fields; it reads no market data itself. The fillers later write
 * prices, texts and icons through those handles and choose which parts are visible, so parts that
 * depend on a state are built hidden or left for the fill to switch. The numbers of slots, offers,
 * packages and ingredients that can be shown are fixed here, as the fillers reuse these views and
 * create none. Market slots and assistant offers share one card builder.
 */
#include "food_truck/market/market_controller.h"
#include "food_truck/market/market_views.h"
#include "navigation/fillers/null_context_handler.h"
#include "navigation/screens.h"
#include "store/catalogue/price_labels.h"
#include "store/currency/currency_panel.h"
#include "ui/kit/kit.h"
#include "ui/stock/stock.h"
#include "ui/time/timer_controller.h"

namespace tresk::food_truck {
namespace {

// Two rows of the three-column grid. The filler hides the views beyond the configured slots; a
// seventh configured slot would have no view.
constexpr int kSlotViews = 6;
// Offers past the third have no view either; with fewer, the filler hides the spare cards.
constexpr int kOfferViews = 3;
// The filler shows as many packages as there are both buttons here and purchasables in the
// configuration.
constexpr int kPackages = 3;

// The setter writes the store's price into the value text of its own currency panel, so the panel
// must exist by the time ItemPrice returns.
Handle<store::SingleItemPriceSetter> StorePriceOf(Node parent) {
  const auto setter = store::ItemPrice(parent, "StorePrice");
  setter->priceText = setter->currencyPanel->value;
  return setter;
}

/// A slot of the market, or an offer of the assistant: the offer, the price to open it, its lock.
template <class Filler>
void BuildSlot(Node parent, std::string name) {
  // The filler sits on the card's own node, and the card is added as the parent's last child.
  // Callers rely on both when they fetch the filler back with Children().Last(), so nothing may be
  // added to the parent after the card. Filler has to provide the fields of
  // FoodTruckMarketSlotFiller, which are filled in below.
  const auto card = kit::Card(parent, std::move(name), {.gap = kit::kTight});
  auto& slot = card.node.Add<Filler>();
  const auto active = kit::Column(card, "Active", {.gap = 4});
  slot.activeState = active.node;
  slot.icon = kit::Icon(active, "Icon", {.sprite = "🥫", .size = 72});
  slot.qty = kit::Heading(active, "Quantity");
  // Both this button and OpenSlot below call the same handler. The handler passes the slot on with
  // its status, which tells buying an ingredient from opening a slot.
  const auto buy = kit::Button(
      active, "BuySlot",
      {.hue = kit::Hue::Gold, .small = true, .onClick = {slot, &Filler::OnBuySlotButton}});
  slot.button = buy;
  // The container is the button's own node, and the price is its child: hiding the container takes
  // the price along.
  slot.buttonContainer = buy.node;
  slot.currencyPanel = store::AmountPanel(buy.node, "Price", "coin");
  slot.soldLabel = kit::Tag(active, "Sold", "FoodTruck_MarketSold", kit::Hue::Grey).node;
  const auto inactive = kit::Column(card, "Inactive", {.gap = 4});
  slot.inactiveState = inactive.node;
  kit::Glyph(inactive, "Lock", "lock", {.size = 56});
  const auto open = kit::Button(inactive, "OpenSlot",
                                {.label = "FoodTruck_MarketOpenSlot",
                                 .hue = kit::Hue::Gold,
                                 .small = true,
                                 .onClick = {slot, &Filler::OnBuySlotButton}});
  // A closed slot has two prices, one in currency and one from the store. RefreshCellView shows
  // one of them, depending on whether the slot is configured with a purchasable.
  slot.slotCurrencyPanel = store::AmountPanel(inactive, "SlotPrice", "token");
  slot.skuPriceSetter = StorePriceOf(inactive);
  (void)open;
  const auto disabled = kit::Column(card, "Disabled", {.gap = 4});
  slot.disabledState = disabled.node;
  kit::Glyph(disabled, "Lock", "lock", {.size = 56});
  kit::Caption(disabled, "Locked", "FoodTruck_MarketLocked");
  // The three faces start hidden, so an unfilled card shows none of them; RefreshCellView then
  // turns on the one that matches the status.
  for (const Node& face : {active.node, inactive.node, disabled.node}) face.SetActive(false);
}

// Stacks four alternative bodies under one heading and timer. FillAssistant shows the body that
// matches the assistant's status, so a new status needs a body here and a line there.
void BuildAssistantSection(Node parent, FoodTruckMarketFiller& filler) {
  const auto section = kit::Card(parent, "Assistant", {.gap = kit::kTight});
  filler.mainAssistantSection = section.node;
  const auto head = kit::Row(section, "Head", {.gap = kit::kGap});
  kit::Icon(head, "Assistant", {.sprite = "🧑‍🍳", .size = 80});
  kit::Heading(head, "Title", "MarketAssistant_Market_Title");
  // A commission's label introduces the timer, and stands beside it.
  const auto timer = kit::Row(section, "Timer", {.gap = kit::kTight});
  filler.orderInProgressTimerLabel = kit::Caption(timer, "TimerLabel");
  filler.mainTimer = kit::Countdown(timer, "MainTimer");
  const auto noOrder = kit::Column(section, "NoOrder", {.gap = kit::kTight});
  filler.noOrderSection = noOrder.node;
  kit::Body(noOrder, "Text", "MarketAssistant_Market_NoOrder");
  // The click goes through the filler because its target varies: the trial's popup or the
  // packages. The buttons of the other bodies have a fixed target and open it directly.
  kit::Button(noOrder, "HireAssistant",
              {.label = "MarketAssistant_Market_Hire",
               .small = true,
               .onClick = {filler, &FoodTruckMarketFiller::NoOrderButtonOnClick}});
  const auto awaiting = kit::Column(section, "AwaitingOrder", {.gap = kit::kTight});
  filler.awaitingOrderSection = awaiting.node;
  kit::Body(awaiting, "Text", "MarketAssistant_Market_AwaitingOrder");
  kit::Button(awaiting, "PlaceOrder",
              {.label = "MarketAssistant_Market_Order",
               .small = true,
               .onClick = navigation::Opens(kMarketAssistantSelectIngredientPopup)});
  const auto progress = kit::Column(section, "OrderInProgress", {.gap = kit::kTight});
  filler.orderInProgressSection = progress.node;
  filler.orderInProgressText = kit::Body(progress, "Text");
  kit::Button(progress, "SeeOffers",
              {.label = "MarketAssistant_Market_SeeOffers",
               .small = true,
               .onClick = navigation::Opens(kMarketAssistantOffersPopup)});
  const auto completed = kit::Column(section, "OrderCompleted", {.gap = kit::kTight});
  filler.orderCompletedSection = completed.node;
  kit::Body(completed, "Text", "MarketAssistant_Market_OrderCompleted");
  // Hidden until FillAssistant runs. The market can be shown before the assistant's data is
  // loaded, and the section must not appear with empty texts meanwhile.
  for (const Node& part :
       {section.node, noOrder.node, awaiting.node, progress.node, completed.node})
    part.SetActive(false);
}

void BuildMarketPanel(Node panel) {
  auto& filler = navigation::AddFiller<FoodTruckMarketFiller>(panel);
  const auto frame = kit::PanelFrame(panel, {.title = "FoodTruck_MarketTitle"});
  const auto list = kit::ScrollList(frame, "List", {});
  list.Grow();
  const auto column = kit::Column(list, "Column", {.padding = Insets::All(kit::kGap)});
  const auto renew = kit::Row(column, "Renew", {.gap = kit::kTight});
  // The whole row is kept, so that the countdown and the refresh button disappear together when
  // there is no market to show.
  filler.renew = renew.node;
  const auto countdown = kit::Countdown(renew, "Timer", "FoodTruck_MarketRenew");
  filler.timer = countdown;
  const auto refresh = kit::Button(renew, "RefreshMarket",
                                   {.label = "FoodTruck_MarketRefresh",
                                    .hue = kit::Hue::Gold,
                                    .small = true,
                                    .onClick = {filler, &FoodTruckMarketFiller::Refresh}});
  // The field holds the price panel inside the button, not the button itself: the filler uses it
  // to write the refresh cost.
  filler.refreshButton = store::AmountPanel(refresh.node, "Price", "token");
  const auto grid =
      kit::Grid(column, "Slots", {.cell = {200, 250}, .columns = 3, .gap = kit::kGap});
  for (int i = 0; i < kSlotViews; ++i) {
    BuildSlot<FoodTruckMarketSlotFiller>(grid, "Slot_" + std::to_string(i));
    // BuildSlot returns nothing, so the filler is taken from the card that was just added. The
    // order of this list is the order in which the market's slots are handed out.
    filler.slots.Add(grid.node.Children().Last().Get<FoodTruckMarketSlotFiller>());
  }
  BuildAssistantSection(column, filler);
  // Without the market's offers the screen offers another try in their place.
  filler.reloadScreen = ui::AddReloadScreen(panel, frame.screen).reloadScreen;
}

void BuildInfoPopup(Node popup) {
  auto& filler = navigation::AddFiller<MarketAssistantInfoFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "MarketAssistant_AssistantInfo_Title"});
  kit::Icon(card, "Assistant", {.sprite = "🧑‍🍳", .size = 120});
  kit::Body(card, "RuleA", "MarketAssistant_AssistantInfo_RuleA");
  filler.ruleB = kit::Body(card, "RuleB");
  filler.balloonLabel = kit::Caption(card, "TrialBalloon");
  // The label and the start button are listed together, so both vanish when no trial is on offer.
  // The button to buy stays in either case.
  filler.enableForTrial.Add(filler.balloonLabel->GetNode());
  const auto trial = kit::Button(card, "StartTrial",
                                 {.label = "MarketAssistant_AssistantInfo_StartTrial",
                                  .onClick = {filler, &MarketAssistantInfoFiller::OnstartTrial}});
  filler.enableForTrial.Add(trial.node);
  kit::SecondaryButton(card, "BuyAssistant",
                       {.label = "MarketAssistant_AssistantInfo_Buy",
                        .onClick = navigation::Opens(kMarketAssistantIAPPopup)});
}

void BuildIAPPopup(Node popup) {
  auto& filler = navigation::AddFiller<MarketAssistantIAPFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "MarketAssistant_IAP_Title"});
  const auto row = kit::Row(card, "Packages", {.gap = kit::kGap, .even = true});
  for (int i = 0; i < kPackages; ++i) {
    const auto box = kit::Column(row, "Package_" + std::to_string(i), {.gap = kit::kTight});
    // The filler is on the box, so switching off its node hides the icon, duration, price and
    // button of a package at once.
    auto& button = box.node.Add<MarketAssistantIAPButtonFiller>();
    kit::Icon(box, "Assistant", {.sprite = "🧑‍🍳", .size = 72});
    button.quantity = kit::Heading(box, "Duration");
    // A package is sold for money: the store's price text, not a currency panel.
    const auto price = kit::Body(box, "Price");
    auto& setter = price.node.Add<store::SingleItemPriceSetter>();
    setter.priceText = price;
    button.price = setter;
    kit::Button(box, "Hire",
                {.label = "MarketAssistant_Market_Hire",
                 .hue = kit::Hue::Gold,
                 .small = true,
                 .onClick = {button, &MarketAssistantIAPButtonFiller::OnClick}});
    filler.buttons.Add(button);
  }
}

void BuildSelectIngredientPopup(Node popup) {
  auto& filler = navigation::AddFiller<MarketAssistantSelectIngredientPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "MarketAssistant_SelectIngredient_Title"});
  filler.timer = kit::Countdown(card, "Timer");
  const auto grid =
      kit::Grid(card, "Ingredients", {.cell = {140, 140}, .columns = 4, .gap = kit::kTight});
  // Three rows of four cells. The filler hands out ingredients in sorted order, so with 14 of them
  // the last two of that order would not be shown.
  for (int i = 0; i < 12; ++i) {
    const auto cell = kit::Area(grid, "Ingredient", {140, 140});
    MarketAssistantSelectIngredientPopupFiller::Choice choice;
    // The handler keeps the index by value and finds the choice in the filler's list when tapped.
    // A reference to the local choice would be left dangling, since the list receives its own copy
    // at the end of the pass.
    const int index = i;
    choice.button =
        kit::Tappable(cell.node, {filler, [&filler, index] { filler.OnChoiceClicked(index); }});
    const auto column = kit::Column(cell, "Column", {.gap = 2});
    column.Fill();
    choice.icon = kit::Icon(column, "Icon", {.sprite = "🥫", .size = 64});
    choice.name = kit::Caption(column, "Name");
    choice.selected =
        kit::Glyph(cell, "Selected", "check", {.size = 36}).At(anchor::kTopRight).node;
    choice.lockImage = kit::Glyph(cell, "Lock", "lock", {.size = 36}).At(anchor::kTopLeft).node;
    // Narrow enough to stay within the card over a cell at either edge.
    const auto balloon = kit::LockBalloon(cell.node, anchor::kTop, {0, 90}, 260);
    // The fade shows and hides the balloon on a locked cell; its message is filled with the place
    // where the ingredient becomes available.
    choice.balloon = balloon.fade;
    choice.tableName = balloon.message;
    filler.choices.Add(choice);
  }
  const auto row = kit::Row(card, "Selection", {.gap = kit::kGap});
  filler.selectedIngredientIcon = kit::Icon(row, "SelectedIcon", {.size = 72});
  filler.bottomLabel = kit::Caption(row, "BottomLabel");
  kit::Button(
      card, "ConfirmSelection",
      {.label = "MarketAssistant_SelectIngredient_Confirm",
       .onClick = {filler, &MarketAssistantSelectIngredientPopupFiller::OnConfirmSelection}});
}

void BuildOffersPopup(Node popup) {
  auto& filler = navigation::AddFiller<MarketAssistantOffersPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "MarketAssistant_OfferPopup_Title"});
  filler.mainTimer = kit::Countdown(card, "MainTimer");
  filler.balloonText = kit::Body(card, "Balloon");
  filler.balloonTimer = kit::Countdown(card, "BalloonTimer");
  const auto row = kit::Row(card, "Offers", {.gap = kit::kGap, .even = true});
  for (int i = 0; i < kOfferViews; ++i) {
    BuildSlot<MarketAssistantSlotFiller>(row, "Offer_" + std::to_string(i));
    const auto slot = row.node.Children().Last().Get<MarketAssistantSlotFiller>();
    // Over the icon, out of the column's layout.
    const auto ring = kit::Icon(slot->icon->GetNode(), "Loop", {.size = 72}).Fill();
    // The ring grows to 1.6 times its size, from 72 to about 115, and so reaches past the icon. As
    // a raycast target it would catch taps meant for what lies beneath.
    ring.node.Get<Image>()->raycastTarget = false;
    // Stays off until Animate switches it on for an offer of a new commission.
    ring.node.SetActive(false);
    slot->loopImage = ring;
    filler.slots.Add(slot);
  }
}

}  // namespace

// The five screens share one provider, so their fillers are given the context of the same
// controller. The names registered here are the ones the buttons above and the fillers open.
void InstallMarketScreens(AppBuilder& app) {
  const auto provider = navigation::ProviderOf<FoodTruckMarketController>();
  navigation::AddScreen(app, kFoodMarketPanel, BuildMarketPanel, {.provider = provider});
  navigation::AddPopup(app, kMarketAssistantInfoPopup, BuildInfoPopup, {.provider = provider});
  navigation::AddPopup(app, kMarketAssistantIAPPopup, BuildIAPPopup, {.provider = provider});
  navigation::AddPopup(app, kMarketAssistantSelectIngredientPopup, BuildSelectIngredientPopup,
                       {.provider = provider});
  navigation::AddPopup(app, kMarketAssistantOffersPopup, BuildOffersPopup, {.provider = provider});
}

}  // namespace tresk::food_truck
