#pragma once

#include "platform/engine/math/color.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Animator;
class Button;
class Image;
class Text;
}  // namespace tresk

namespace tresk::ui {

/// One layout of a native advertisement. The ad service fills its texts and pictures.
struct NativeAdElements {
  Node container;
  Handle<Button> containerButton;
  Handle<Image> background;
  Handle<Image> buttonImage;
  Handle<Text> adHeadline;
  Handle<Text> callToActionText;
  Handle<Text> networkName;
  Handle<Image> adIcon;
  Handle<Image> networkIcon;
  List<Color> backgroundColors;
  List<Color> buttonColors;
};

/// Shows a native advertisement. Each new one takes the next of the layouts, in random colours.
class NativeAdObject : public Component {
 public:
  List<NativeAdElements> variants;
  Node container;
  /// With the bool "Visible".
  Handle<Animator> animator;

  void RandomVariant(int increment);
  void Show();
  void Hide(bool destroy);

  void Awake() override { RandomVariant(1); }

 private:
  Task<> DestroyOnceHidden();
};

}  // namespace tresk::ui
