#pragma once

#include <string>

#include "platform/engine/scene/template.h"

namespace tresk {
class Image;
class Text;
}  // namespace tresk
namespace tresk::ui {
class AnimatorProxy;
}

namespace tresk::match {

struct TablePreview : Component {
  Handle<Image> preview;
  Node shadowL;
  Node shadowR;
};

/// A strip with a piece of each felt that the player can choose.
class TablesPreviews : public Component {
 public:
  void Awake() override;

  Template previewObject;
};

/// Lets a tutorial highlight a part of the table.
class TableTutorialElement : public Component {
 public:
  void Enable(bool v);

  Handle<ui::AnimatorProxy> elementAnimator;
  std::string visibleKey = "visible";
};

struct TableInviteHolder : Component {
  /// The invite screens write the table's mode here.
  Handle<Text> mode;
};

void BuildTablesPreviews(Node strip);

}  // namespace tresk::match
