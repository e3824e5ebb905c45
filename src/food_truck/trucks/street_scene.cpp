#include "food_truck/trucks/street_views.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/canvas/mask.h"
#include "ui/kit/kit.h"

namespace tresk::food_truck {
namespace {

constexpr float kFairGround = 130;

ThemedSprite Themed(Handle<Image> image, const std::string& sprite) {
  return {image, sprite, sprite + "_xmas"};
}

/// One of the fair's cooks, standing on the ground at the cell's foot, under the bunting.
FattyBoy Cook(Node fair, std::string name, Vector2 corner, float across) {
  const auto root = kit::Area(fair, name, {140, 190}).At(corner, {across, 0});
  FattyBoy boy{.name = std::move(name), .rootObject = root.node};
  boy.body =
      Themed(kit::Picture(root, "Body", "food_truck/cook_body", 120).At(anchor::kBottom, {0, 0}),
             "food_truck/cook_body");
  boy.head =
      Themed(kit::Picture(root, "Head", "food_truck/cook_head", 80).At(anchor::kBottom, {0, 88}),
             "food_truck/cook_head");
  boy.eyebrows.Add(kit::Picture(root, "Eyebrows", "food_truck/cook_eyebrows", 40)
                       .At(anchor::kBottom, {0, 140})
                       .node);
  boy.hands =
      Themed(kit::Picture(root, "Hands", "food_truck/cook_hands", 140).At(anchor::kBottom, {0, 70}),
             "food_truck/cook_hands");
  return boy;
}

/// The cooks wave once as the fair comes into view.
AnimatorController FairAnimations(const List<FattyBoy>& boys) {
  Clip wave;
  for (const auto& boy : boys) {
    if (boy.hands.image) {
      wave.Add(
          anim::Rotate(0).To(-8, 0.25f).To(8, 0.5f).To(0, 0.25f).Of(boy.hands.image->GetNode()));
    }
  }
  return AnimatorController().State("Wave", std::move(wave));
}

}  // namespace

FoodTruckParallaxBackground& BuildParallaxBackground(Node area, Handle<ListView> list) {
  auto& parallax = area.Add<FoodTruckParallaxBackground>();
  area.Add<RectMask>();
  parallax.scroller = list;
  parallax.sky = kit::Picture(area, "Sky", "food_truck/fill").Fill();
  parallax.defaultSkyColor = Color::Hex(0xaee3ff);
  parallax.xmasSkyColor = Color::Hex(0x35457a);
  // Hidden but in winter, so that nothing draws it ahead of a screen that will not show it.
  parallax.snow = kit::Picture(area, "Snow", "food_truck/snow").Fill().Hidden().node;
  // From the farthest, which moves least, to the nearest; each starts lowered by its whole
  // movement, so that at the street's foot it stands where it was drawn.
  const struct {
    const char* name;
    const char* sprite;
    float rise;
    float height;
    float ratio;
    uint32_t colour;
    uint32_t winter;
  } strips[] = {
      {"CityFar", "food_truck/city_far", 370, 170, 40, 0xb7c6dc, 0x8fa3c4},
      {"CityNear", "food_truck/city_near", 300, 170, 80, 0xe0b283, 0x6e5a8a},
      {"HillsFar", "food_truck/hills_far", 220, 120, 130, 0x7cc16a, 0xc9d8e6},
      {"HillsNear", "food_truck/hills_near", 140, 110, 190, 0x3f8f3a, 0xb8cadc},
  };
  ThemedSprite* pictures[] = {&parallax.cityFar, &parallax.cityNear, &parallax.hillsFar,
                              &parallax.hillsNear};
  ThemedColour* fillers[] = {&parallax.cityFarFiller, &parallax.cityNearFiller,
                             &parallax.hillsFarFiller, &parallax.hillsNearFiller};
  for (int index = 0; index < 4; ++index) {
    const auto& it = strips[index];
    const auto layer = kit::Layer(area, it.name).Fill();
    const auto picture = kit::Picture(layer, "Picture", it.sprite);
    picture.Size(0, it.height).DockBottom({.bottom = it.rise});
    // Below the strip down to the foot, and on below it for the lowered layers.
    const auto filler = kit::Picture(layer, "Filler", "food_truck/fill");
    filler.Size(0, it.rise + 400).DockBottom({.bottom = -400});
    *pictures[index] = Themed(picture, it.sprite);
    *fillers[index] = {filler, Color::Hex(it.colour), Color::Hex(it.winter)};
    if (index == 2) {
      for (const float across : {-200.f, 180.f}) {
        parallax.trees.Add(kit::Picture(layer, "Tree", "food_truck/tree", 64)
                               .At(anchor::kBottom, {across, it.rise + 40})
                               .node);
      }
    }
    layer.node.SetAnchoredPosition({0, -it.ratio});
    parallax.layers.Add({.rect = layer.node, .ratio = it.ratio});
  }
  return parallax;
}

void BuildFairCell(Node node) {
  auto& fair = node.Add<FoodTruckFairCellView>();
  fair.defaultBottom = "food_truck/fair_bottom";
  fair.xmasBottom = "food_truck/fair_bottom_xmas";
  fair.defaultFlag = "food_truck/flag";
  fair.xmasFlag = "food_truck/flag_xmas";
  const auto ground = kit::Picture(node, "Bottom", fair.defaultBottom);
  fair.bottom = ground.Size(0, kFairGround).DockBottom();
  fair.flags.Add(kit::Picture(node, "Flag", fair.defaultFlag, 720).At(anchor::kTop, {0, -8}));
  // Between the cooks, under the bunting.
  const auto middle = kit::Column(node, "Fair", {.gap = kit::kTight}).At(anchor::kBottom, {0, 24});
  kit::Title(middle, "Welcome", "FoodTruck_Title");
  const auto row = kit::Row(middle, "Attractions", {.gap = kit::kGap});
  for (const char* sprite : {"🎡", "🎪", "🎠"})
    kit::Icon(row, "Attraction", {.sprite = sprite, .size = 72});
  fair.fattyBoys.Add(Cook(node, "CookLeft", anchor::kBottomLeft, 10));
  fair.fattyBoys.Add(Cook(node, "CookRight", anchor::kBottomRight, -10));
  fair.animator = node.Add<Animator>(FairAnimations(fair.fattyBoys));
}

}  // namespace tresk::food_truck
