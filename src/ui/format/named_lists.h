#pragma once

#include <string>
#include <string_view>

#include "platform/base/list.h"
#include "platform/engine/math/color.h"

namespace tresk::ui {

template <class T>
struct Named {
  std::string name;
  T data;
};

/// Values by name, with one for every other name. Of two entries with one name the first counts.
template <class T>
struct NamedList {
  const T& operator[](std::string_view name) const {
    const int index = data.FindIndex([&](const Named<T>& entry) { return entry.name == name; });
    return index < 0 ? defaultValue : data[index].data;
  }

  T defaultValue;
  List<Named<T>> data;
};

using NamedString = Named<std::string>;
using StringList = NamedList<std::string>;
using NamedColor = Named<Color>;
using ColorList = NamedList<Color>;

struct StringContainer {
  const std::string& ToString() const { return content; }

  std::string content;
};

}  // namespace tresk::ui
