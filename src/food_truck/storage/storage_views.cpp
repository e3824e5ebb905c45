/*
 * Shows the truck's ingredients in a recycled list of rows, with the total held against the
 * capacity, and lets the player drop some of them. The panel's Fill hands the context to the
 * scroll, which reloads in LateUpdate and then fills each row from its start index, cell by cell.
 * When the controller reports a change, the panel rewrites the total and refreshes the active rows
 * without a reload. A cell opens the balloon and the delete popup with its own context, so both
 * work on the ingredient it shows.
 */
#include "food_truck/storage/storage_views.h"

#include <cmath>

#include "food_truck/food_truck_controller.h"
#include "foundation/services/loading_cover.h"
#include "navigation/balloons/balloon_panel.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/engine/services/localization.h"
#include "ui/format/formatter.h"
#include "ui/kit/kit.h"
#include "ui/stock/stock.h"

namespace tresk::food_truck {
namespace {

Handle<FoodTruckController> Controller() { return ServiceLocator::FoodTruckController(); }

// The quantity is a copy taken at this moment. It goes stale when the stock changes, until
// RefreshCellView reads the controller again.
Ref<SingleIngredientContext> CellOf(const IngredientConfig& config, const ui::IconSet& icons) {
  auto context = MakeRef<SingleIngredientContext>();
  context->config = config;
  context->data = Controller()->GetIngredient(config.id);
  context->sprite = icons[config.id];
  return context;
}

}  // namespace

// A null context leaves the cell as it was. UpdateData comes through here as well, so a change of
// quantity redraws the whole cell.
void FoodTruckStorageElementFiller::Fill(Ref<SingleIngredientContext> context) {
  if (!context) return;
  context_ = std::move(context);
  if (icon && context_->sprite) icon->SetSprite(context_->sprite);
  if (name) name->SetText(context_->config.Name());
  if (value) value->SetText(ui::CoreMotraFormatter::FormatNumber(context_->data.quantity));
  // Named after its ingredient, as the recycled cell shows another one each time.
  GetNode().SetName(context_->config.id);
}

// Writes into the context the cell already holds, the same object that it passes to the balloon
// and the delete popup, rather than making a new one.
void FoodTruckStorageElementFiller::UpdateData(const IngredientData& newData) {
  if (!context_) return;
  context_->data = newData;
  Fill(context_);
}

void FoodTruckStorageElementFiller::OpenIngredientDeletePopup() {
  if (!context_) return;
  // The popup could only offer 0 here, so the player gets a toast instead of a popup whose Drop
  // can't be enabled.
  if (context_->data.quantity < 1) {
    kit::ShowToast("FoodTruck_NoIngredientsToDrop", "Non hai ingredienti di questo tipo");
    return;
  }
  ServiceLocator::Navigator()->Open(kFoodStorageDeletePopup, context_).Forget();
}

void FoodTruckStorageElementFiller::OpenBalloonPopup() {
  if (!context_ || !icon) return;
  // The ingredient travels inside the balloon's context, and FoodTruckStorageBalloonFiller unwraps
  // it again.
  ServiceLocator::Navigator()
      ->Open(kFoodStorageBalloonPanel, MakeRef<navigation::BalloonPanelContext>(
                                           icon->GetNode(), Vector2(0.5f, 1),
                                           Optional<navigation::BalloonPanelContext::BalloonAxis>(),
                                           Node(), Optional<Vector2>(), context_))
      .Forget();
}

// Cell k shows ingredient startIndex + k. With 8 ingredients and three cells, the row that starts
// at 6 shows 6 and 7 and hides its third cell. Without a config every cell is hidden.
void FoodTruckStorageScrollElement::Fill(Ref<FoodTruckContext> context, int startIndex) {
  context_ = std::move(context);
  const auto config = FoodTruckGenericConfig::Current();
  const auto icons = context_ ? context_->ingredientsGraphics.ValueOrDefault() : ui::IconSet();
  for (int k = 0; k < singleIngredient.Count(); ++k) {
    const int index = startIndex + k;
    const bool shown = config && index < config->ingredients.Count();
    // Set on every fill, in both directions: a recycled row may have hidden this cell when it was
    // the last, short row.
    singleIngredient[k]->GetNode().SetActive(shown);
    if (shown) singleIngredient[k]->Fill(CellOf(config->ingredients[index], icons));
  }
}

// Reads only the quantities again; which ingredient each cell shows is settled by Fill. Hidden
// cells are skipped, as they may still hold the ingredient of an earlier row.
void FoodTruckStorageScrollElement::RefreshCellView() {
  if (!context_) return;
  for (const auto& cell : singleIngredient) {
    if (cell->GetNode().ActiveSelf() && !cell->GetContentId().empty())
      cell->UpdateData(Controller()->GetIngredient(cell->GetContentId()));
  }
}

void FoodTruckStorageScroll::Awake() {
  if (targetScroll) targetScroll->SetSource(this);
}

// Only marks the list. The reload waits for LateUpdate, so several fills in one frame cost a
// single reload.
void FoodTruckStorageScroll::Fill(Ref<FoodTruckContext> context) {
  context_ = std::move(context);
  dirty_ = true;
}

void FoodTruckStorageScroll::UpdateContent() {
  if (targetScroll) targetScroll->RefreshActiveCellViews();
}

void FoodTruckStorageScroll::LateUpdate() {
  // The exchange reads and clears the mark in one step, so the frames that follow do nothing until
  // the next Fill.
  if (!std::exchange(dirty_, false) || !targetScroll) return;
  targetScroll->ReloadData(0);
}

// Rounds up, so that a short last row gets its own cell: 7 ingredients at 3 per row give (7 + 2) /
// 3 = 3 rows. The minimum of 1 keeps a zero elementsPerRow from dividing by zero.
int FoodTruckStorageScroll::GetNumberOfCells(ListView&) {
  const auto config = FoodTruckGenericConfig::Current();
  if (!context_ || !config || config->ingredients.IsEmpty()) return 0;
  const int perRow = std::max(elementsPerRow, 1);
  return (config->ingredients.Count() + perRow - 1) / perRow;
}

float FoodTruckStorageScroll::GetCellViewSize(ListView&, int) { return row.size; }

// Turns the row's index into that of its first ingredient: at 3 per row, row 2 starts at 6. The
// minimum of 1 must match the one in GetNumberOfCells, or rows and ingredients drift apart.
Handle<ListCell> FoodTruckStorageScroll::GetCellView(ListView& list, int dataIndex) {
  const auto cell = list.GetCellView<FoodTruckStorageScrollElement>(row);
  if (cell) cell->Fill(context_, dataIndex * std::max(elementsPerRow, 1));
  return cell;
}

// Listens only while enabled. Changes made while the panel is off are not heard.
void FoodTruckStoragePanelFiller::OnEnable() {
  if (const auto controller = Controller())
    controller->onContextDataChanged.Subscribe(this,
                                               &FoodTruckStoragePanelFiller::OnContextUpdated);
}

void FoodTruckStoragePanelFiller::OnDisable() {
  if (const auto controller = Controller()) controller->onContextDataChanged.Unsubscribe(this);
}

void FoodTruckStoragePanelFiller::Fill(Ref<FoodTruckContext> context) {
  if (!context) return;
  if (scroll) scroll->Fill(context);
  StorageFill(context);
}

// The total comes from the controller and the capacity from the context's status; without a status
// the text stays as it is.
void FoodTruckStoragePanelFiller::StorageFill(const Ref<FoodTruckContext>& context) {
  if (!capacity || !context || !context->status) return;
  const int64_t total = Controller()->GetIngredientsTotalNum();
  capacity->SetText(Format(Localization::TextOr("FoodTruck_Capacity", "Capienza {0}/{1}"), total,
                           context->status->StorageCapacity));
  // Only a total above the capacity takes the full colour: 50 of 50 keeps the default one, 51 of
  // 50 does not.
  capacity->color = total > context->status->StorageCapacity ? fullColor : defaultColor;
}

// A context of another type leaves the capacity alone, but the rows are refreshed all the same,
// since they read the controller and not this context.
void FoodTruckStoragePanelFiller::OnContextUpdated(Ref<navigation::IPanelContext> context) {
  if (const auto truck = context.As<FoodTruckContext>()) StorageFill(truck);
  if (scroll) scroll->UpdateContent();
}

// Takes the ingredient wrapped in a balloon's context, as the cell sends it, or given directly.
// Without a name key or a config the texts stay untouched.
void FoodTruckStorageBalloonFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto balloon = context.As<navigation::BalloonPanelContext>();
  const auto ingredient = balloon ? balloon->Context.As<SingleIngredientContext>()
                                  : context.As<SingleIngredientContext>();
  const auto config = FoodTruckGenericConfig::Current();
  if (!ingredient || ingredient->config.nameKey.empty() || !config) return;
  if (mName) mName->SetText(ingredient->config.Name());
  const std::string where = ingredient->config.TableNameKey();
  if (table)
    table->SetText(Format(
        Localization::TextOr(config->ingredientsAvailableKey, config->ingredientsAvailableKey),
        Localization::TextOr(where, where)));
}

void FoodTruckStorageDeletePopupFiller::Start() {
  if (quantityField)
    quantityField->onValueChanged.Subscribe(
        this, [this](const std::string&) { ValidateQuantityField(); });
}

// The text is reset without notice, so ValidateQuantityField doesn't run; that is why the button
// is switched off here by hand.
void FoodTruckStorageDeletePopupFiller::Clear() {
  quantity = 0;
  context_ = nullptr;
  if (dropButton) dropButton->SetInteractable(false);
  if (quantityField) quantityField->SetTextWithoutNotify("0");
}

// Clears before the null check, so that a popup opened without an ingredient doesn't keep the
// previous one's amount.
void FoodTruckStorageDeletePopupFiller::Fill(Ref<SingleIngredientContext> context) {
  Clear();
  if (!context) return;
  context_ = std::move(context);
  if (resourceNameText) resourceNameText->SetText(context_->config.Name());
  if (resourceIcon && context_->sprite) resourceIcon->SetSprite(context_->sprite);
}

// Keeps an amount between 0 and what the context says is held: with 5 held, 8 becomes 5 and -1
// becomes 0. Without a context nothing is held, so the answer is 0. The held quantity must not be
// negative, as std::clamp needs its bounds in order.
int FoodTruckStorageDeletePopupFiller::Bounded(int value) const {
  const int64_t owned = context_ ? context_->data.quantity : 0;
  return static_cast<int>(std::clamp<int64_t>(value, 0, owned));
}

void FoodTruckStorageDeletePopupFiller::ValidateQuantityField() {
  if (!quantityField) return;
  // Text that isn't a number counts as 0, which also switches Drop off.
  quantity = Bounded(TryParseInt(quantityField->GetText()).ValueOr(0));
  // Written back without notice, since this method is itself the answer to a change of the text
  // and would otherwise call itself again.
  quantityField->SetTextWithoutNotify(Format("{0}", quantity));
  if (dropButton) dropButton->SetInteractable(quantity != 0);
}

void FoodTruckStorageDeletePopupFiller::AddQuantity(int value) {
  quantity = Bounded(quantity + value);
  // Set with notice, unlike the other writes to this field, so that ValidateQuantityField also
  // updates the Drop button.
  if (quantityField) quantityField->SetText(Format("{0}", quantity));
}

void FoodTruckStorageDeletePopupFiller::DropResource() {
  if (!context_) return;
  // The field's text is what counts; the stored quantity serves only a popup without a field. An
  // amount below 1 drops nothing and closes the popup.
  const int amount = quantityField ? TryParseInt(quantityField->GetText()).ValueOr(0) : quantity;
  if (amount < 1) {
    kit::ShowToast("FoodTruck_DropZero", "Seleziona una quantità valida");
    ServiceLocator::Navigator()->Back().Forget();
    return;
  }
  Drop(context_->config.id, amount).Forget();
}

// The id is taken by value because the coroutine outlives its caller, and Clear or a new Fill may
// replace the context while the drop is pending.
Promise<> FoodTruckStorageDeletePopupFiller::Drop(std::string id, int amount) {
  // The cover stays while the popup closes: a tap on Drop as it goes would drop as many again. Its
  // wait shows on Drop, clear of the popup's words.
  const auto cover = LoadingCover::On(dropButton ? dropButton->GetNode() : Node());
  const auto dropped = co_await Settled(Controller()->DropResource(std::move(id), amount));
  // A failed drop leaves the popup open.
  if (dropped) co_await navigation::CloseItsPanel(*this);
}

namespace {

void BuildStorageCell(Node node) {
  kit::AsColumn(node, {.gap = 4});
  auto& cell = node.Add<FoodTruckStorageElementFiller>();
  const auto icon = kit::Icon(node, "Icon", {.sprite = "🥫", .size = 72});
  cell.icon = icon;
  // The taps are bound to the cell and not to an ingredient, so after recycling they act on the
  // one shown now.
  kit::Tappable(icon.node, {cell, &FoodTruckStorageElementFiller::OpenBalloonPopup});
  cell.name = kit::Caption(node, "Name");
  const auto row = kit::Row(node, "Held", {.gap = kit::kTight});
  cell.value = kit::Heading(row, "Value");
  kit::IconButton(row, "Drop",
                  {.icon = "trash",
                   .hue = kit::Hue::Red,
                   .size = 44,
                   .onClick = {cell, &FoodTruckStorageElementFiller::OpenIngredientDeletePopup}});
}

void BuildStorageRow(Node node) {
  auto& row = node.Add<FoodTruckStorageScrollElement>();
  const auto line = kit::AsRow(node, {.gap = kit::kGap, .even = true});
  // The number of cells has to agree with elementsPerRow, which spaces the rows' start indexes. If
  // that were 4, the next row would start at 4 and ingredient 3 would appear nowhere.
  for (int i = 0; i < 3; ++i) {
    const Node cell = line.node.AddChild("Ingredient");
    BuildStorageCell(cell);
    row.singleIngredient.Add(cell.Get<FoodTruckStorageElementFiller>());
  }
}

void BuildStoragePanel(Node panel) {
  auto& filler = navigation::AddFiller<FoodTruckStoragePanelFiller>(panel);
  const auto frame = kit::PanelFrame(panel, {.title = "FoodTruck_Storage"});
  filler.capacity = kit::Heading(frame, "Capacity");
  const auto list = kit::RecyclingList(frame, "Ingredients", {.gap = kit::kGap});
  list.Grow();
  auto& scroll = list.node.Add<FoodTruckStorageScroll>();
  scroll.targetScroll = list;
  // GetCellView asks the list for rows by this description, and GetCellViewSize gives its size for
  // every row, so the size must fit what BuildStorageRow lays out.
  scroll.row = {.cellIdentifier = "Row", .build = BuildStorageRow, .size = 210};
  filler.scroll = scroll;
}

void BuildDeletePopup(Node popup) {
  auto& filler = navigation::AddFiller<FoodTruckStorageDeletePopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "FoodTruck_DropTitle"});
  filler.resourceIcon = kit::Icon(card, "Icon", {.sprite = "🥫", .size = 120});
  filler.resourceNameText = kit::Heading(card, "Name");
  kit::Body(card, "Message", "FoodTruck_DropMessage");
  const auto row = kit::Row(card, "Quantity");
  // The lambdas hold the filler by reference, so it must live as long as the buttons; both belong
  // to this popup.
  kit::IconButton(row, "Less",
                  {.icon = "minus", .onClick = {filler, [&filler] { filler.AddQuantity(-1); }}});
  filler.quantityField = kit::TextField(row, "QuantityField").Width(160);
  kit::IconButton(row, "More",
                  {.icon = "plus", .onClick = {filler, [&filler] { filler.AddQuantity(1); }}});
  const auto drop =
      kit::Button(card, "DropButton",
                  {.label = "FoodTruck_DropButton",
                   .hue = kit::Hue::Red,
                   .onClick = {filler, &FoodTruckStorageDeletePopupFiller::DropResource}});
  kit::WaitsOn(drop);
  filler.dropButton = drop;
}

void BuildBalloonPanel(Node panel) {
  const Node paper = ui::BalloonFrame(panel, 380);
  auto& filler = navigation::AddFiller<FoodTruckStorageBalloonFiller>(panel);
  filler.mName = kit::Heading(paper, "Name");
  filler.table = kit::Body(paper, "Tables");
}

}  // namespace

// Only the panel names the controller as its provider. The delete popup and the balloon are given
// their context by the cell that opens them.
void InstallStorage(AppBuilder& app) {
  navigation::AddScreen(app, kFoodStoragePanel, BuildStoragePanel,
                        {.provider = navigation::ProviderOf<FoodTruckController>()});
  navigation::AddPopup(app, kFoodStorageDeletePopup, BuildDeletePopup);
  navigation::AddPopup(app, kFoodStorageBalloonPanel, BuildBalloonPanel);
}

}  // namespace tresk::food_truck
