#pragma once

#include <compare>
#include <string_view>

namespace tresk {

/// One of the named layers that everything is drawn in; a later layer covers an earlier one.
class SortingLayer {
 public:
  static constexpr std::string_view kNames[] = {"Background", "Default", "Table",    "Cards",
                                                "BasePanel",  "Popup",   "Over All", "Overlay"};

  SortingLayer() = default;
  /// An unknown name is a logged error, and gives "Default".
  SortingLayer(std::string_view name);
  SortingLayer(const char* name) : SortingLayer(std::string_view(name)) {}

  std::string_view Name() const { return kNames[index_]; }
  auto operator<=>(const SortingLayer&) const = default;

 private:
  int index_ = 1;
};

/// A place in the draw order. Among equals the farther is drawn first, then the earlier in the
/// tree.
struct Sorting {
  SortingLayer layer;
  int order = 0;

  auto operator<=>(const Sorting&) const = default;
};

}  // namespace tresk
