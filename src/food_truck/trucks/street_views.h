#pragma once

#include <string>

#include "platform/base/list.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/layout.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scroll/list_view.h"

namespace tresk {
class Animator;
}

// What surrounds the trucks: the landscape that scrolls slower behind them and the fair at their
// foot, each with a usual look and a winter one that the configuration chooses.
namespace tresk::food_truck {

/// A picture of the street's art with a usual sprite and a winter one.
struct ThemedSprite {
  Handle<Image> image;
  std::string defaultSprite;
  std::string xmasSprite;

  void Apply(bool winter) const;
};

/// A plain fill with a usual colour and a winter one.
struct ThemedColour {
  Handle<Image> image;
  Color defaultColor;
  Color xmasColor;

  void Apply(bool winter) const;
};

/// Whether the street wears its winter look, as the configuration says.
bool UseWinterLook();

/// One layer of the landscape: it rises `ratio` canvas units over the whole scroll range, from
/// where it stood at the start.
struct ParallaxLayer {
  Node rect;
  float ratio = 0;
  float DefaultY = 0;
};

/// The landscape behind the street. It follows its list, and the farther a layer the less it moves.
class FoodTruckParallaxBackground : public Component {
 public:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void SetTheme(bool winter);

  /// The list's normalized scroll position.
  float amount = 0;
  /// The recycling list it follows; else the scroll view.
  Handle<ListView> scroller;
  Handle<ScrollRect> scrollRect;
  List<ParallaxLayer> layers;

  Handle<Image> sky;
  Color defaultSkyColor;
  Color xmasSkyColor;
  ThemedSprite cityFar;
  ThemedSprite cityNear;
  ThemedSprite hillsFar;
  ThemedSprite hillsNear;
  ThemedColour cityFarFiller;
  ThemedColour cityNearFiller;
  ThemedColour hillsFarFiller;
  ThemedColour hillsNearFiller;
  List<Node> trees;
  Node snow;

 private:
  void OnListScrolled(float position);
  void OnScrollChanged(Vector2 normalized);
  bool started_ = false;
};

/// One of the fair's cooks: each part has its winter sprite, and the eyebrows show only in the
/// usual look, under the toque.
struct FattyBoy {
  std::string name;
  Node rootObject;
  ThemedSprite body;
  ThemedSprite head;
  ThemedSprite hands;
  List<Node> eyebrows;
};

/// The fair at the street's foot.
class FoodTruckFairCellView : public ListCell {
 public:
  void Start() override;
  void SetTheme(bool winter);

  Handle<Animator> animator;
  Handle<Image> bottom;
  std::string defaultBottom;
  std::string xmasBottom;
  List<FattyBoy> fattyBoys;
  List<Handle<Image>> flags;
  std::string defaultFlag;
  std::string xmasFlag;
};

/// Shrinks the street, on a screen too short for it, so that a truck stands whole over the fair:
/// the street keeps its place and shows more of itself, the landscape behind it unchanged. It fits
/// as the layout sizes it, also while the screen is hidden, so that what is drawn ahead of the
/// screen is drawn at the size it shows.
class FoodTruckStreetFit : public Component, public ILayoutSelfController {
 public:
  void SetLayout(int /*axis*/) override { Fit(); }
  void LateUpdate() override { Fit(); }
  /// The layout gave the parent its room: the first frame draws the street at its scale already.
  void OnRectChanged() override { Fit(); }

  /// The height that the street needs to show whole.
  float needed = 0;
  /// It shrinks no further, however short the screen.
  float smallest = 0.6f;

 private:
  void Fit();

  float scale_ = 1;
  Vector2 room_;
};

/// The landscape behind the street, over the whole of `area`, following `list`.
FoodTruckParallaxBackground& BuildParallaxBackground(Node area, Handle<ListView> list);
void BuildFairCell(Node node);

}  // namespace tresk::food_truck
