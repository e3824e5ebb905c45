#pragma once

#include <string>

#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/template.h"

// What a seasonal skin changes, by id, and where a screen lets it make those changes.
namespace tresk::ui {

struct SkinUIImageData {
  std::string id;
  Ref<Sprite> sprite;
  Color color;
};

struct SkinUIInstantiateObject {
  std::string id;
  Template obj;
};

struct SkinUIHandlerAddTransform {
  std::string id;
  Node transform;
};

struct SkinUIHandlerHideObject {
  std::string id;
  List<Node> obj;
};

struct SkinUIHandlerImageTypeData {
  std::string id;
  List<Handle<Image>> images;
};

struct SkinUI : RefCounted {
  List<SkinUIInstantiateObject> addObjects;
  List<std::string> hideObjects;
};

struct SkinUIHomeButton : SkinUI {
  /// May be empty.
  virtual Template GetSeasonalityHomeButtonPrefab() const { return homeButtonPrefab; }

  Template homeButtonPrefab;
};

}  // namespace tresk::ui
