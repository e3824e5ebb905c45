/*
 * Shows ingredients before and after a match: a strip for the table in the middle of the chooser,
 * a popup with what that table can give, and a strip with what the match gave. A listener on the
 * chooser's place drives the first strip through OnUnsnap, SetTable and OnSnap, in that order, and
 * the strip's info button opens the popup for the same table. `generation_` ties a pending icon
 * load to the table that started it. Both strips start hidden and stay so while the feature is off
 * or locked.
 */
#include "food_truck/strips/ingredient_strips.h"

#include "data/config/tresk_config.h"
#include "ftue/locks/locked_features.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "navigation/slots.h"
#include "platform/base/format.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/services/localization.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "ui/format/formatter.h"
#include "ui/kit/kit.h"

namespace tresk::food_truck {
namespace {

/// The chooser's strip is as tall as its info button.
constexpr float kStripHeight = 44;

// The config is tested first because it can be null before it is loaded.
bool Open() {
  const auto config = FoodTruckGenericConfig::Current();
  return config && config->enabled && !ftue::LockedFeaturesConfig::IsLocked("foodTruck");
}

}  // namespace

void FoodTruckEndMatchIngredients::Fields(Archive& field) {
  field("gained", gained);
  field("storageBefore", storageBefore);
  field("storageAfter", storageAfter);
}

// A single entry with no id and a quantity of -1 also stands for an empty gain. Without this test
// the strip would open on a cell with no ingredient.
bool FoodTruckEndMatchIngredients::Nothing() const {
  return gained.IsEmpty() ||
         (gained.Count() == 1 && gained[0].id.empty() && gained[0].quantity == -1);
}

// Empty when no table is set or the table has no config. Callers still have to check the lists,
// which may be empty.
Optional<data::FoodTruckTableIngredients>
FoodTruckChooseTableIngredientsFiller::IngredientsOfTable() const {
  if (currentTable.empty()) return {};
  const auto table = data::RemoteConfig()->SyncTableConfig(currentTable);
  if (!table) return {};
  return table->foodTruckIngredients;
}

// Hides everything first, so that each early return leaves nothing of the former table on show.
void FoodTruckChooseTableIngredientsFiller::OnSnap(int) {
  if (infoButton) infoButton->GetNode().SetActive(false);
  if (strip) strip.SetActive(false);
  if (!Open()) return;
  const auto ingredients = IngredientsOfTable();
  if (!ingredients) return;
  // New ingredients win over the full list: with new {a} and all {a, b, c}, the strip shows just
  // a.
  const auto& ids = ingredients->newIngredients.IsEmpty() ? ingredients->ingredients
                                                          : ingredients->newIngredients;
  if (label) {
    // The table's own label comes first, then the one for new ingredients, then the common one. A
    // key without a translation is shown as it is.
    const std::string key =
        !ingredients->overrideChooseLabel.empty() ? ingredients->overrideChooseLabel
        : !ingredients->newIngredients.IsEmpty()  ? "FoodTruck_ChooseTable_NewResources"
                                                  : "FoodTruck_ChooseTable_CommonResources";
    label->SetText(Localization::TextOr(key, key));
  }
  // A table that gives nothing shows no strip: its slots would stand empty.
  if (ingredients->max <= 0 || ids.IsEmpty()) return;
  // Two quick snaps may take 5 and 6: when the load of 5 ends it finds 6 and leaves the strip
  // alone.
  const int generation = ++generation_;
  if (const auto& held = FoodTruckIngredientIconsProvider::Held()) {
    FillIcons(ids, *held);
  } else {
    // `ids` refers into the local `ingredients`, which ends with this call; LoadIcons takes the
    // list by value and so keeps its own.
    LoadIcons(ids, generation).Forget();
  }
}

Promise<> FoodTruckChooseTableIngredientsFiller::LoadIcons(List<std::string> ids, int generation) {
  const auto icons = co_await FoodTruckIngredientIconsProvider::GetRemoteIconSet();
  // A later table, or a page left meanwhile, keeps its own strip.
  if (generation == generation_) FillIcons(ids, icons);
}

// Fills as many slots as there are ids and hides the rest; with 3 slots and 5 ids the last two ids
// are left out. The strip is shown last, once its sprites are in place.
void FoodTruckChooseTableIngredientsFiller::FillIcons(const List<std::string>& ids,
                                                      const ui::IconSet& iconSet) {
  for (int i = 0; i < icons.Count(); ++i) {
    if (!icons[i]) continue;
    icons[i]->GetNode().SetActive(i < ids.Count());
    if (i < ids.Count()) icons[i]->SetSprite(iconSet[ids[i]]);
  }
  if (infoButton) infoButton->GetNode().SetActive(true);
  if (strip) strip.SetActive(true);
}

// Raising the generation drops a pending load, which could otherwise bring the strip back after
// the table has left. The table is cleared too, so a new one has to be set after this call and not
// before.
void FoodTruckChooseTableIngredientsFiller::OnUnsnap(int) {
  ++generation_;
  currentTable.clear();
  if (strip && strip.ActiveInHierarchy()) strip.SetActive(false);
}

// Passes on the table's whole record, and asks for its full list to have entries: the popup shows
// all that can be won, even when the strip shows just the new ones.
void FoodTruckChooseTableIngredientsFiller::InfoButtonClicked() {
  const auto ingredients = IngredientsOfTable();
  if (!ingredients || ingredients->ingredients.IsEmpty()) return;
  auto context = MakeRef<FoodTruckTableIngredientsContext>();
  context->ingredients = *ingredients;
  ServiceLocator::Navigator()->Open(kFoodTruckIngredientsPopup, context).Forget();
}

// Sorts the table's ingredients into sections, section i taking the members of configured set i.
// An ingredient in no set is not listed, and one in two sets appears under both. Sets beyond the
// number of sections are not shown.
void FoodTruckChooseTableIngredientsPopupFiller::Fill(
    Ref<FoodTruckTableIngredientsContext> context) {
  const auto config = FoodTruckGenericConfig::Current();
  if (!context || !config) return;
  const auto& table = context->ingredients;
  // The promise is capped by the list: a maximum of 5 with 3 ingredients listed says 3.
  if (label)
    label->SetText(Format(Localization::TextOr("FoodTruck_ChooseTable_Popup",
                                               "Giocando a questo tavolo puoi ottenere fino a {0} "
                                               "degli ingredienti elencati:"),
                          std::min(table.max, table.ingredients.Count())));
  for (int i = 0; i < sections.Count(); ++i) {
    auto& section = sections[i];
    const bool hasSet = i < config->ingredientSets.Count();
    if (section.header) section.header.SetActive(hasSet);
    if (section.grid) section.grid.SetActive(hasSet);
    // Sections without a set were hidden just above; going on would index past the configured
    // sets.
    if (!hasSet) continue;
    const auto& set = config->ingredientSets[i];
    const auto members = set.Set();
    const auto ids =
        table.ingredients.Where([&](const std::string& id) { return members.Contains(id); });
    if (section.headerText)
      section.headerText->SetText(Localization::TextOr(set.nameKey, set.nameKey));
    // A set with no ingredient from this table hides its header as well, so no title stands over
    // an empty grid.
    if (section.header) section.header.SetActive(!ids.IsEmpty());
    if (section.grid) section.grid.SetActive(!ids.IsEmpty());
    // Cells from an earlier Fill are used again: with 4 cells and 2 ids, the first two are filled
    // and the others hidden.
    for (int c = 0; c < section.ingredientsFillers.Count(); ++c) {
      section.ingredientsFillers[c]->GetNode().SetActive(c < ids.Count());
      if (c < ids.Count()) section.ingredientsFillers[c]->Fill(ids[c], 1);
    }
    // Makes just the cells that are lacking: 2 cells and 5 ids add numbers 2, 3 and 4. The start
    // is read once, so adding to the list inside the loop does not shift the count. The new cells
    // stay in the section for the next Fill.
    for (int c = section.ingredientsFillers.Count(); c < ids.Count() && prefab; ++c) {
      const Node cell = Instantiate(prefab, section.grid, ids[c]);
      const auto filler = cell.Get<FoodTruckSingleIngredientFiller>();
      if (!filler) continue;
      filler->Fill(ids[c], 1);
      section.ingredientsFillers.Add(filler);
    }
  }
}

// Returning before the node is switched on leaves the strip hidden as it was built, which is how a
// match without a gain shows nothing.
void FoodTruckEndMatchIngredientsFiller::Fill(const Optional<FoodTruckEndMatchIngredients>& data) {
  if (!data || !Open() || data->Nothing()) return;
  GetNode().SetActive(true);
  if (ingredientContainer) ingredientContainer.SetActive(true);
  const bool full = data->StorageFull();
  if (storageFull) storageFull.SetActive(full);
  // A full storage shows its message alone: the cells are hidden and no gain is queued.
  if (full) {
    for (const auto& cell : ingredientFillers) cell->GetNode().SetActive(false);
    return;
  }
  // Sums the entries that have a cell: 2 of one and 1 of another fly as one gain of 3 with two
  // ids. Entries beyond the cells add neither quantity nor id.
  int64_t total = 0;
  List<std::string> ids;
  for (int i = 0; i < ingredientFillers.Count(); ++i) {
    const bool shown = i < data->gained.Count();
    ingredientFillers[i]->GetNode().SetActive(shown);
    if (!shown) continue;
    const auto& entry = data->gained[i];
    ingredientFillers[i]->GetNode().SetName(entry.id);
    // Uses the overload with a text, so the quantity takes the place of the name: 3 reads "x3" in
    // the default format.
    ingredientFillers[i]->Fill(
        entry.id, Format(Localization::TextOr("FoodTruck_EndMatch_QuantityFormat", "x{0}"),
                         ui::CoreMotraFormatter::FormatNumber(entry.quantity)));
    total += entry.quantity;
    ids.Add(entry.id);
  }
  if (const auto gains = ServiceLocator::CurrencyGainedAnimationsController()) {
    gains->Enqueue({.currency = data::CurrencyType::FoodTruckIngredient,
                    .newValue = total,
                    .source = CGASource ? CGASource : GetNode(),
                    .resourceIds = ids,
                    .forceAnimation = true});
  }
}

// Three slots are the most ingredients the strip can show. It is built hidden, and FillIcons shows
// it once a table has something to give.
FoodTruckChooseTableIngredientsFiller& BuildChooseTableStrip(Node place) {
  const auto strip = kit::Row(place, "FoodTruckStrip", {.gap = kit::kTight});
  auto& filler = strip.node.Add<FoodTruckChooseTableIngredientsFiller>();
  filler.strip = strip.node;
  filler.label = kit::Caption(strip, "Label", {}, {.oneLine = true});
  for (int i = 0; i < 3; ++i)
    filler.icons.Add(kit::Icon(strip, "Ingredient", {.sprite = "🥫", .size = 40}));
  filler.infoButton = kit::IconButton(
      strip, "FoodTruckIngredientsInfo",
      {.icon = "info",
       .hue = kit::Hue::Blue,
       .size = kStripHeight,
       .onClick = {filler, &FoodTruckChooseTableIngredientsFiller::InfoButtonClicked}});
  strip.node.SetActive(false);
  return filler;
}

void BuildChooserStrip(Node place) {
  auto& filler = BuildChooseTableStrip(place);
  // The place keeps the strip's height while the strip hides, so that the tables and the arrows
  // stay put as one that gives nothing comes to the middle; it grows to hold whatever else its
  // table shows there beside the strip.
  place.GetOrAdd<LayoutElement>().SetMinHeight(kStripHeight);
  kit::place::Fix(filler.strip, 1, kStripHeight);
  // Another part of the card may have added the component already; using it again keeps the
  // listeners it holds.
  auto parts = place.Get<navigation::TableCardParts>();
  if (!parts) parts = place.Add<navigation::TableCardParts>();
  parts->listeners.push_back(
      [strip = Handle<FoodTruckChooseTableIngredientsFiller>(filler)](const std::string& tableId) {
        // The listener belongs to the place and may outlive the strip, so it holds a Handle and
        // tests it on each call.
        if (!strip) return;
        // Comes first even when a new table follows, to end the former table's load and clear its
        // id. An empty id stops here and leaves the strip hidden. The argument is ignored by both
        // OnUnsnap and OnSnap.
        strip->OnUnsnap(0);
        if (tableId.empty()) return;
        strip->SetTable(tableId);
        strip->OnSnap(0);
      });
}

// Builds three sections, so up to three ingredient sets can be shown. Their grids start without
// cells; Fill makes them from `prefab` as a table needs them and keeps them afterwards.
void BuildIngredientsPopup(Node popup) {
  auto& filler = navigation::AddFiller<FoodTruckChooseTableIngredientsPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "FoodTruck_IngredientsPopupTitle"});
  filler.label = kit::Body(card, "Label");
  filler.prefab = [](Node node) { BuildSingleIngredientCell(node, 72); };
  for (int i = 0; i < 3; ++i) {
    FoodTruckChooseTableIngredientsPopupFiller::Section section;
    const auto header = kit::Heading(card, "Header");
    section.header = header.node;
    section.headerText = header;
    section.grid = kit::Row(card, "Grid", {.gap = kit::kGap}).node;
    filler.sections.Add(section);
  }
}

// Unlike the popup, this strip has its three cells built ahead, and Fill makes no more.
// `CGASource` is the strip itself, so the gain flies from there.
void BuildEndMatchStrip(Node place) {
  const auto strip = kit::Row(place, "FoodTruckEndStrip", {.gap = kit::kGap});
  auto& filler = strip.node.Add<FoodTruckEndMatchIngredientsFiller>();
  filler.CGASource = strip.node;
  const auto cells = kit::Row(strip, "Ingredients", {.gap = kit::kGap});
  filler.ingredientContainer = cells.node;
  for (int i = 0; i < 3; ++i) {
    const Node cell = cells.node.AddChild("Ingredient");
    BuildSingleIngredientCell(cell, 64);
    filler.ingredientFillers.Add(cell.Get<FoodTruckSingleIngredientFiller>());
  }
  filler.storageFull = kit::Body(strip, "StorageFull", "FoodTruck_EndMatch_StorageFull").node;
  filler.storageFull.SetActive(false);
  strip.node.SetActive(false);
}

}  // namespace tresk::food_truck
