/*
 * Implements three kinds of ingredient prize and the tiles that draw them. A prize names its
 * fields to an archive, clones itself and, through Made, has the factory create its element from
 * the template found under its key. The element's Fill then takes the prize and shows it; the
 * single ingredient's element also loads its icon and queues the flight of its gain. The Build
 * functions lay out the tiles and wire the handles that the elements use.
 */
#include "food_truck/strips/ingredient_prizes.h"

#include "food_truck/food_truck_records.h"
#include "food_truck/strips/ingredient_cell.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/engine/services/localization.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "store/prizes/prize_tiles.h"
#include "ui/kit/kit.h"

namespace tresk::food_truck {
namespace {

// T gives both the key and the exact type that the factory receives. The prize is wrapped in a Ref
// from its address, so it must be a counted object, such as MakeRef makes, and not one on the
// stack. With no template the error is logged and the caller gets a null handle.
template <class T>
Handle<store::ExtendedPrizeElement> Made(T& prize, const store::ExtendedPrizeTemplates& templates,
                                         store::ExtendedPrizeElementFactory& factory, Node parent) {
  const Template build = templates.GetPrefab(T::kKey);
  if (!build) {
    ServiceLocator::Log()->Error("Cannot find prefab for the prize {0}", T::kKey);
    return nullptr;
  }
  return factory.Create(build, Ref<T>(&prize), std::move(parent));
}

}  // namespace

// The quoted names are the keys in the data, so renaming one breaks the match with existing data.
void FoodTruckIngredientPrize::Fields(Archive& field) {
  ExtendedPrizeBase::Fields(field);
  field("ingredientId", ingredientId);
}

Handle<store::ExtendedPrizeElement> FoodTruckIngredientPrize::CreateElement(
    const store::ExtendedPrizeTemplates& templates, store::ExtendedPrizeElementFactory& factory,
    Node parent) {
  return Made(*this, templates, factory, std::move(parent));
}

// Copies this class's own field and leaves the rest to PopulateClonedBase. A new field needs its
// line here too, or the clones lose it.
Ref<data::IExtendedPrize> FoodTruckIngredientPrize::Clone() const {
  auto copy = MakeRef<FoodTruckIngredientPrize>();
  copy->ingredientId = ingredientId;
  return PopulateClonedBase(copy);
}

// The type must match as well as the id: a race prize of the same ingredient fails the cast and
// stays apart.
bool FoodTruckIngredientPrize::CanAggregate(const data::IExtendedPrize& other) const {
  const auto* same = dynamic_cast<const FoodTruckIngredientPrize*>(&other);
  return same && same->ingredientId == ingredientId;
}

void RandomIngredientPrizeConfig::Fields(Archive& field) {
  field("set", set);
  field("quantity", quantity);
}

// The name is what stands before the first '|', or the whole set if there is none. Set "abc|d"
// with quantity 2 gives the key "FoodTruckIngredient_Rarity_abc_p"; quantity 1 ends in "s", and 0
// takes "p" too. A key with no translation is shown as it is.
std::string RandomIngredientPrizeConfig::Describe() const {
  const std::string name = set.substr(0, set.find('|'));
  const std::string key =
      Format("FoodTruckIngredient_Rarity_{0}_{1}", name, quantity == 1 ? "s" : "p");
  return Format("{0} {1}", quantity, Localization::TextOr(key, key));
}

void FoodTruckRandomIngredientPrize::Fields(Archive& field) {
  ExtendedPrizeBase::Fields(field);
  field("ingredients", ingredients->items);
}

Handle<store::ExtendedPrizeElement> FoodTruckRandomIngredientPrize::CreateElement(
    const store::ExtendedPrizeTemplates& templates, store::ExtendedPrizeElementFactory& factory,
    Node parent) {
  return Made(*this, templates, factory, std::move(parent));
}

// Copies the Ref and not the list, so a change to the items shows in the original and its clones
// alike.
Ref<data::IExtendedPrize> FoodTruckRandomIngredientPrize::Clone() const {
  auto copy = MakeRef<FoodTruckRandomIngredientPrize>();
  copy->ingredients = ingredients;
  return PopulateClonedBase(copy);
}

void FoodTruckRaceIngredientPrize::Fields(Archive& field) {
  ExtendedPrizeBase::Fields(field);
  field("ingredientId", ingredientId);
}

Handle<store::ExtendedPrizeElement> FoodTruckRaceIngredientPrize::CreateElement(
    const store::ExtendedPrizeTemplates& templates, store::ExtendedPrizeElementFactory& factory,
    Node parent) {
  return Made(*this, templates, factory, std::move(parent));
}

Ref<data::IExtendedPrize> FoodTruckRaceIngredientPrize::Clone() const {
  auto copy = MakeRef<FoodTruckRaceIngredientPrize>();
  copy->ingredientId = ingredientId;
  return PopulateClonedBase(copy);
}

// Two race prizes match by id; a plain ingredient prize with that id does not.
bool FoodTruckRaceIngredientPrize::CanAggregate(const data::IExtendedPrize& other) const {
  const auto* same = dynamic_cast<const FoodTruckRaceIngredientPrize*>(&other);
  return same && same->ingredientId == ingredientId;
}

// Cancels the icon load of the previous prize, then takes a new source, since a cancelled one
// would stop the new load too. A prize of another type gets the base's part and no icon load.
void FoodTruckIngredientPrizeElement::Fill(Ref<data::IExtendedPrize> newPrize) {
  ExtendedPrizeElement::Fill(newPrize);
  cancel.Cancel();
  cancel = CancellationTokenSource();
  if (const auto ingredient = newPrize.As<FoodTruckIngredientPrize>())
    ShowIcon(ingredient->ingredientId, cancel.Token()).Forget();
}

// Without the token check, a slow load for the former prize could put its icon over the newer one.
// The icon is tested after the wait, as the tile may have changed by then.
Promise<> FoodTruckIngredientPrizeElement::ShowIcon(std::string ingredientId,
                                                    CancellationToken token) {
  const auto icons = co_await FoodTruckIngredientIconsProvider::GetRemoteIconSet();
  if (token.IsCancellationRequested() || !icon) co_return;
  icon->SetSprite(icons[ingredientId]);
}

Optional<store::ExtendedPrizeElement::Source> FoodTruckIngredientPrizeElement::CGASource() {
  return Source{data::CurrencyType::FoodTruckIngredient, icon ? icon->GetNode() : GetNode()};
}

// Sends the quantity as the value and the id as the one resource: 3 of an ingredient is a value of
// 3 with a single id, hence one flying icon. Without a controller nothing is queued.
void FoodTruckIngredientPrizeElement::CustomCurrencyGainedAnimation() {
  const auto ingredient = prize.As<FoodTruckIngredientPrize>();
  const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
  if (!ingredient || !gains) return;
  gains->Enqueue({.currency = data::CurrencyType::FoodTruckIngredient,
                  .newValue = ingredient->Quantity(),
                  .source = icon ? icon->GetNode() : GetNode(),
                  .resourceIds = List<std::string>{ingredient->ingredientId},
                  .forceAnimation = true});
}

// Entries are joined by commas, each as Describe words it. The text is set after the base's Fill,
// so that it is the one that stands.
void FoodTruckRandomIngredientPrizeElement::Fill(Ref<data::IExtendedPrize> newPrize) {
  ExtendedPrizeElement::Fill(newPrize);
  const auto random = newPrize.As<FoodTruckRandomIngredientPrize>();
  if (!random || !value) return;
  value->SetText(Join(", ", random->Ingredients().Select(&RandomIngredientPrizeConfig::Describe)));
}

// Without this icon handle ShowIcon would return with nothing set, and the gain would fly from the
// tile's own node.
void BuildIngredientPrizeTile(Node node) {
  const auto [element, tile] = store::AddPrizeTile<FoodTruckIngredientPrizeElement>(node, "🥫");
  element.icon = tile.icon;
  element.format = "x{0}";
}

void BuildRandomIngredientPrizeTile(Node node) {
  store::AddPrizeTile<FoodTruckRandomIngredientPrizeElement>(node, "🧺");
}

// This element has no icon handle, so the tile keeps the icon it is built with.
void BuildRaceIngredientPrizeTile(Node node) {
  auto& element = store::AddPrizeTile<FoodTruckRaceIngredientPrizeElement>(node, "🍔").element;
  element.format = "x{0}";
}

}  // namespace tresk::food_truck
