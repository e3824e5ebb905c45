#pragma once

#include "platform/engine/layout/layout_group.h"

namespace tresk::ui {

struct WrappingLayout {
  Vector2 spacing;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;
  /// Along which the lines are filled; 0 is x.
  int StartAxis = 0;

  bool operator==(const WrappingLayout&) const = default;
};

/// A layout group that wraps its children into lines, and shares out each line like a row does.
/// Along the lines it asks its parent for what its last line needs.
class FlexibleLayoutGroup : public LayoutGroup {
 public:
  explicit FlexibleLayoutGroup(const WrappingLayout& settings = {}) : settings_(settings) {}

  const WrappingLayout& Settings() const { return settings_; }
  void Configure(const WrappingLayout& settings) { Change(settings_, settings); }

  void SetLayout(int axis) override;

 protected:
  void CalculateAlongAxis(int axis) override;

 private:
  struct Line {
    List<Node> rectChildren;
    LayoutSizes totals[2];
  };

  bool Controls(int axis) const;
  LayoutSizes GetChildSizes(const Node& child, int axis) const;
  /// Returns the size that the child has in the end.
  float PlaceInCell(const Node& child, int axis, float position, float size) const;
  void BuildLines(int axis);
  void MeasureAcross(int axis);
  void PlaceAlong(const Line& line, int axis) const;
  void PlaceAcross(int axis);

  WrappingLayout settings_;
  List<Line> lines_;
};

}  // namespace tresk::ui
