/*
 * Switches the street's art between its two looks, moves the landscape with the scroll and shrinks
 * the street to its parent's room. The scroll handlers only store the latest amount; LateUpdate
 * turns it into layer positions. The landscape and the fair each read the configured look once, in
 * Start, so a later change needs another SetTheme.
 */
#include "food_truck/trucks/street_views.h"

#include <algorithm>

#include "food_truck/food_truck_records.h"
#include "platform/engine/animation/animator.h"

namespace tresk::food_truck {

void ThemedSprite::Apply(bool winter) const {
  const std::string& name = winter ? xmasSprite : defaultSprite;
  // An empty name leaves the sprite as it is.
  if (image && !name.empty()) image->SetSprite(name);
}

void ThemedColour::Apply(bool winter) const {
  if (image) image->color = winter ? xmasColor : defaultColor;
}

bool UseWinterLook() {
  const auto config = FoodTruckGenericConfig::Current();
  // Without a configuration the usual look applies.
  return config && config->useChristmasLayout;
}

// --- The landscape ---

void FoodTruckParallaxBackground::Start() {
  SetTheme(UseWinterLook());
  for (auto& layer : layers) {
    // Taken before any scroll offset is applied, or the offset would count twice; started_ holds
    // LateUpdate back until then.
    if (layer.rect) layer.DefaultY = layer.rect.AnchoredPosition().y;
  }
  started_ = true;
}

void FoodTruckParallaxBackground::SetTheme(bool winter) {
  if (sky) sky->color = winter ? xmasSkyColor : defaultSkyColor;
  for (const auto* filler : {&cityFarFiller, &cityNearFiller, &hillsFarFiller, &hillsNearFiller})
    filler->Apply(winter);
  for (const auto* picture : {&hillsFar, &hillsNear, &cityFar, &cityNear}) picture->Apply(winter);
  for (const Node& tree : trees) {
    if (tree) tree.SetActive(!winter);
  }
  if (snow) snow.SetActive(winter);
}

void FoodTruckParallaxBackground::OnEnable() {
  // The list wins when both sources are set.
  if (scroller) {
    scroller->onScrolled.Subscribe(this, &FoodTruckParallaxBackground::OnListScrolled);
  } else if (scrollRect) {
    scrollRect->onValueChanged.Subscribe(this, &FoodTruckParallaxBackground::OnScrollChanged);
  }
}

void FoodTruckParallaxBackground::OnDisable() {
  if (scroller) scroller->onScrolled.Unsubscribe(this);
  if (scrollRect) scrollRect->onValueChanged.Unsubscribe(this);
}

void FoodTruckParallaxBackground::OnListScrolled(float) {
  if (scroller) amount = scroller->NormalizedScrollPosition();
}

void FoodTruckParallaxBackground::OnScrollChanged(Vector2 normalized) { amount = normalized.y; }

void FoodTruckParallaxBackground::LateUpdate() {
  if (!started_) return;
  for (const auto& layer : layers) {
    if (!layer.rect) continue;
    const Vector2 at = layer.rect.AnchoredPosition();
    // A layer lowered by its ratio of 40 starts at -40, so an amount of 0.5 puts it at -20 and 1
    // at 0.
    const float y = layer.DefaultY + amount * layer.ratio;
    if (at.y != y) layer.rect.SetAnchoredPosition({at.x, y});
  }
}

void FoodTruckStreetFit::Fit() {
  const Node node = GetNode();
  const Node parent = node.Parent();
  if (!parent || needed <= 0) return;
  const Vector2 room = parent.Size();
  // With 1120 needed, a room 840 high gives 0.75; one 560 high gives 0.5, raised to the default
  // floor of 0.6.
  const float scale = std::clamp(room.y / needed, smallest, 1.f);
  if (scale == scale_ && room == room_) return;
  scale_ = scale;
  room_ = room;
  // Over the parent's whole rectangle once shrunk, about its middle.
  const Vector2 beyond = room * (1 / scale - 1) / 2;
  // At 0.75 in a room of 900 by 840, beyond is 150 by 140: the node grows to 1200 by 1120, and the
  // scale brings it back to the room's size.
  node.SetPivot({0.5f, 0.5f});
  node.SetOffsets(-beyond, beyond);
  node.SetLocalScale(scale);
}

// --- The fair ---

void FoodTruckFairCellView::Start() { SetTheme(UseWinterLook()); }

void FoodTruckFairCellView::SetTheme(bool winter) {
  if (bottom) bottom->SetSprite(winter ? xmasBottom : defaultBottom);
  for (const auto& boy : fattyBoys) {
    for (const auto* part : {&boy.body, &boy.head, &boy.hands}) part->Apply(winter);
    for (const Node& eyebrow : boy.eyebrows) {
      if (eyebrow) eyebrow.SetActive(!winter);
    }
  }
  for (const auto& flag : flags) {
    if (flag) flag->SetSprite(winter ? xmasFlag : defaultFlag);
  }
}

}  // namespace tresk::food_truck
