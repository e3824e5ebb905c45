#pragma once

#include "platform/engine/layout/layout_group.h"

namespace tresk {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

struct GridLayout {
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Insets padding;
  Vector2 alignment = anchor::kTop;
  /// `Flexible` fits as many cells as there is room for.
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;
  /// The corner of the first cell, and the axis along which the next ones follow.
  Vector2 startCorner = anchor::kTopLeft;
  int startAxis = 0;

  bool operator==(const GridLayout&) const = default;
};

/// Gives all children the same size and puts them in rows and columns.
class GridLayoutGroup : public LayoutGroup {
 public:
  explicit GridLayoutGroup(const GridLayout& settings = {})
      : LayoutGroup(settings.padding, settings.alignment), settings_(settings) {}

  GridLayout Settings() const;
  void Configure(const GridLayout& settings);
  Vector2 CellSize() const { return settings_.cellSize; }
  void SetCellSize(Vector2 size) { Change(settings_.cellSize, size); }
  Vector2 Spacing() const { return settings_.spacing; }
  void SetSpacing(Vector2 spacing) { Change(settings_.spacing, spacing); }
  void SetConstraint(GridConstraint constraint, int count);

  void SetLayout(int axis) override;
  void CopyTo(Node copy) const override { copy.GetOrAdd<GridLayoutGroup>().Configure(Settings()); }

 protected:
  void CalculateAlongAxis(int axis) override;

 private:
  /// The columns, for axis 0, or the rows that the grid has room or orders for.
  int Capacity(int axis) const;
  /// The lines that the children need when each holds `cellsPerLine`.
  int LinesOf(int cellsPerLine) const;
  float Extent(int axis, int cells) const;

  GridLayout settings_;
};

}  // namespace tresk
