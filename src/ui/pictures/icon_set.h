/*
 * Looks sprites up by comparing the name with every entry in turn, so the cost of each lookup
 * grows with the list.
 */
#pragma once

#include <string>
#include <string_view>

#include "platform/base/list.h"
#include "platform/engine/graphics/sprite.h"

namespace tresk::ui {

/// Sprites by name, with one for every other name.
struct IconSet {
  struct NamedIcon {
    std::string name;
    Ref<Sprite> icon;
  };

  Ref<Sprite> operator[](std::string_view name) const {
    // Of several entries with the same name the first wins; `GetAll` gives them all in list order.
    return GetAll(name).At(0).ValueOr(defaultIcon);
  }
  bool Exists(std::string_view name) const { return !GetAll(name).IsEmpty(); }
  List<Ref<Sprite>> GetAll(std::string_view name) const {
    return icons.Where([&](const NamedIcon& entry) { return entry.name == name; })
        .Select(&NamedIcon::icon);
  }

  Ref<Sprite> defaultIcon;
  List<NamedIcon> icons;
};

}  // namespace tresk::ui
