#pragma once

#include <string>

#include "platform/base/action.h"
#include "platform/engine/scene/node.h"

namespace tresk {
class Graphic;
}

namespace tresk::ui {

/// An invisible button over a whole page. It takes taps only while its `raycastTarget` is set.
Handle<Graphic> AddTapOverlay(const Node& page, std::string name, const Action<>& onTap);

/// At most one copy of a page, which follows it and is drawn over its neighbours.
class FrontCopy {
 public:
  /// Keeps the copy when it is of that page already. All its children are shown.
  void Show(const Node& page, const Node& viewport);
  void Clear();

  const Node& Copy() const { return selectedClone_; }

 private:
  Node selectedRt_;
  Node selectedClone_;
};

}  // namespace tresk::ui
