#pragma once

#include "platform/engine/layout/grid_layout_group.h"

namespace tresk::ui {

/// Fits all its children into a container: it works out both the grid's shape and the cells' size.
/// Hidden children count for the shape. Call `SetDirty` after changing a setting.
class UltimateGridLayout : public LayoutGroup {
 public:
  /// Fixed rows are filled one after another, and so are fixed columns.
  enum class ElementArrangement { Uniform, FixedRows, FixedColumns };
  enum class FillPriority { Horizontal, Vertical };

  /// Its own object when unset.
  Node container;
  ElementArrangement elementArrangement = ElementArrangement::Uniform;
  /// For a uniform grid.
  FillPriority fillPriority = FillPriority::Horizontal;
  /// The one that is not fixed is worked out, like `cellSize`.
  int rows = 1;
  int columns = 1;
  Vector2 cellSize;
  Vector2 spacing;
  /// Centres a last line that is not full.
  bool centerElements = false;

  /// What it asks of the layout around it.
  float minWidthSetter = 0;
  float minHeightSetter = 0;
  float preferredWidthSetter = 0;
  float preferredHeightSetter = 0;
  float flexibleWidthSetter = 0;
  float flexibleHeightSetter = 0;

  void SetLayout(int axis) override;

 protected:
  void CalculateAlongAxis(int axis) override;

 private:
  void Shape();
  int LineAxis() const;
};

/// A grid of fixed columns, or rows, whose cells stretch to fill a container.
class AdaptiveGridLayout : public GridLayoutGroup {
 public:
  using GridLayoutGroup::GridLayoutGroup;

  /// Its own object when unset.
  Node container;

  void LateUpdate() override;
};

}  // namespace tresk::ui
