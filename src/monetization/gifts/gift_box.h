#pragma once

#include "platform/engine/graphics/image.h"
#include "platform/engine/graphics/material.h"
#include "platform/engine/math/color.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Animator;
}

namespace tresk::monetization {

/// A wrapped box that the tournaments of the special events show: closed, waiting to be opened,
/// or open, and greyed while it cannot be won.
class GiftBox : public Component {
 public:
  enum class Status { NONE = 0, READY_TO_OPEN = 1, OPEN = 2 };

  void OnEnable() override;
  void SetGreyscale(bool enabled);
  void SetOpened(bool value);
  /// Closes the box, then plays the status's own motion.
  void SetAnimationStatus(Status status);

  Handle<Animator> animator;
  Ref<Material> greyscaleMaterial;
  Color greyscaleColor = Color::White();
  float greyscaleAmount = 1;
  bool opened = false;
  Handle<Image> closedImage;
  Handle<Image> openedImage;
};

/// A gift box under `parent`, in the friend's wrapping or the club's.
GiftBox& BuildGiftBox(Node parent, std::string name, bool club = false, float size = 160);

}  // namespace tresk::monetization
