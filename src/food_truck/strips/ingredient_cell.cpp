/*
 * Fills the cell that shows one ingredient and the icons that fly when ingredients are gained, and
 * builds the nodes of both. The Fill overloads that take an id look it up in the current config
 * and end in the one that takes a config, which does the drawing. Icons come at once from the
 * provider's held set if there is one; otherwise a coroutine waits for the remote set and puts the
 * sprites in later.
 */
#include "food_truck/strips/ingredient_cell.h"

#include <algorithm>

#include "foundation/services/service_locator.h"
#include "navigation/tutorials/multi_scene_tutorial.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "ui/currency_gain/gain_flight.h"
#include "ui/kit/kit.h"

namespace tresk::food_truck {

// An empty config returns after the badge is hidden, so the former icon, text and `current` stay.
void FoodTruckSingleIngredientFiller::Fill(const Optional<IngredientConfig>& config,
                                           const std::string& textValue, int multiplier) {
  // Cells are filled again: one that showed 3 and now gets 1 would otherwise keep its "x3".
  if (multiplierContainer) multiplierContainer.SetActive(false);
  if (!config) return;
  // Set before any icon is asked for, as ShowWhenLoaded compares its id with this after the wait.
  current = config->id;
  if (ingredientName) ingredientName->SetText(textValue);
  if (ingredientIcon) {
    if (const auto& held = FoodTruckIngredientIconsProvider::Held()) {
      ingredientIcon->SetSprite((*held)[current]);
    } else {
      ShowWhenLoaded(current).Forget();
    }
  }
  // A multiplier of 1 shows no badge; 3 reads "x3".
  if (multiplier >= 2 && multiplierContainer) {
    if (multiplierLabel) multiplierLabel->SetText(Format("x{0}", multiplier));
    multiplierContainer.SetLocalScale(1);
    multiplierContainer.SetActive(true);
  }
}

// Takes the id by value, since `current` may change during the wait.
Promise<> FoodTruckSingleIngredientFiller::ShowWhenLoaded(std::string id) {
  const auto icons = co_await FoodTruckIngredientIconsProvider::GetRemoteIconSet();
  // A cell filled again meanwhile keeps its newer icon.
  if (current == id && ingredientIcon) ingredientIcon->SetSprite(icons[id]);
}

// The text stands in the name's place, for example a quantity.
void FoodTruckSingleIngredientFiller::Fill(const std::string& ingredientId,
                                           const std::string& textValue) {
  const auto config = Config();
  if (ingredientId.empty() || !config) return;
  Fill(config->GetIngredientConfig(ingredientId), textValue, 1);
}

// An unknown id returns before the badge is touched, unlike in the overload above.
void FoodTruckSingleIngredientFiller::Fill(const std::string& ingredientId, int multiplier) {
  const auto config = Config();
  if (ingredientId.empty() || !config) return;
  const auto ingredient = config->GetIngredientConfig(ingredientId);
  if (!ingredient) return;
  Fill(ingredient, ingredient->Name(), multiplier);
}

// The id already shown returns at once, so a text or badge set by another overload stays.
void FoodTruckSingleIngredientFiller::Fill(const std::string& ingredientId) {
  const auto config = Config();
  if (ingredientId.empty() || ingredientId == current || !config) return;
  const auto ingredient = config->GetIngredientConfig(ingredientId);
  if (!ingredient) return;
  Fill(ingredient, ingredient->Name(), 1);
}

// The images' parents are handed over as the icons: each image sits in a numbered holder.
void IngredientGainedAnimation::SetupAnimation() {
  SetDeltaLabel();
  SetContainer();
  SetCollision();
  SetIcons(images.Select([](const Handle<Image>& image) { return image->GetNode().Parent(); }));
  SetupIcons(Parameters().resourceIds.ValueOrDefault());
}

// With 2 ids and 5 images, holders 2 to 4 are hidden. Ids beyond the images are dropped.
void IngredientGainedAnimation::SetupIcons(const List<std::string>& ids) {
  for (int i = 0; i < images.Count(); ++i) {
    if (i >= ids.Count()) images[i]->GetNode().Parent().SetActive(false);
  }
  if (const auto& held = FoodTruckIngredientIconsProvider::Held()) {
    for (int i = 0; i < std::min(ids.Count(), images.Count()); ++i)
      images[i]->SetSprite((*held)[ids[i]]);
    return;
  }
  FillWhenLoaded(ids).Forget();
}

// Owns its copy of the ids, because the caller's list may be gone after the wait.
Promise<> IngredientGainedAnimation::FillWhenLoaded(List<std::string> ids) {
  const auto icons = co_await FoodTruckIngredientIconsProvider::GetRemoteIconSet();
  for (int i = 0; i < std::min(ids.Count(), images.Count()); ++i) {
    if (images[i]) images[i]->SetSprite(icons[ids[i]]);
  }
}

// Compares numbers, so "10" follows "2". A name that is no number counts as 0, and equal ones keep
// their order.
void IngredientGainedAnimation::SortIcons() {
  std::stable_sort(images.begin(), images.end(), [](const auto& a, const auto& b) {
    const auto number = [](const Handle<Image>& image) {
      return TryParseInt(image->GetNode().Parent().Name()).ValueOr(0);
    };
    return number(a) < number(b);
  });
}

bool FoodTruckUserInfoCondition::Evaluate() {
  return tutorialController && tutorialController->IsCompleted();
}

// The badge hangs on the icon's corner and starts hidden; Fill replaces its "x2" before showing
// it.
void BuildSingleIngredientCell(Node node, float size) {
  kit::AsColumn(node, {.gap = kit::kTight});
  auto& filler = node.Add<FoodTruckSingleIngredientFiller>();
  const auto icon = kit::Icon(node, "Icon", {.size = size});
  filler.ingredientIcon = icon;
  filler.ingredientName = kit::Caption(node, "Name");
  const auto badge = kit::Tag(icon.node, "Multiplier", kit::Literal("x2"), kit::Hue::Gold);
  badge.At(anchor::kTopRight);
  filler.multiplierLabel = badge;
  filler.multiplierContainer = badge.node;
  badge.node.SetActive(false);
}

// The holders are named "0" to "4", which SortIcons can read, and five is the most ingredients one
// flight shows.
void BuildIngredientGain(Node gain) {
  ui::CoverForGain(gain);
  auto& animation = gain.Add<IngredientGainedAnimation>();
  animation.content = gain.AddChild("Content");
  List<Node> icons;
  for (int i = 0; i < 5; ++i) {
    const Node icon = animation.content.AddChild(Format("{0}", i));
    icon.SetAnchors({0, 0}, {0, 0});
    animation.images.Add(kit::Icon(icon, "Icon", {.sprite = "🥫", .size = 72}));
    icons.Add(icon);
  }
  ui::BuildGainFlight(gain, animation, icons);
}

}  // namespace tresk::food_truck
