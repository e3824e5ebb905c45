/*
 * Two grids derive their cells from the room a container gives them. `UltimateGridLayout` takes
 * its shape from the child count, then its cell size from the shape; `SetLayout` redoes both for
 * each axis before it places the children. What it reports to the layout around it comes from its
 * setter fields alone, not from the children. `AdaptiveGridLayout` leaves placing to its base and
 * only corrects the cell size in each late update.
 */
#include "ui/layout/grid_layouts.h"

#include "platform/base/numbers.h"

namespace tresk::ui {

void UltimateGridLayout::CalculateAlongAxis(int axis) {
  SetLayoutInput(
      axis, axis == 0 ? LayoutSizes{minWidthSetter, preferredWidthSetter, flexibleWidthSetter}
                      : LayoutSizes{minHeightSetter, preferredHeightSetter, flexibleHeightSetter});
}

void UltimateGridLayout::Shape() {
  // A `double`, so that the divisions below keep their fraction for the rounding up: 7 children in
  // 2 fixed rows give 3.5, hence 4 columns. A uniform grid of 7 becomes 3 by 3.
  const double count = GetNode().ChildCount();
  switch (elementArrangement) {
    case ElementArrangement::Uniform:
      rows = columns = CeilToInt(std::sqrt(count));
      break;
    case ElementArrangement::FixedRows:
      rows = std::max(rows, 1);
      columns = CeilToInt(count / rows);
      break;
    case ElementArrangement::FixedColumns:
      columns = std::max(columns, 1);
      rows = CeilToInt(count / columns);
      break;
  }
  const Vector2 room = Padding().Shrink((container ? container : GetNode()).LocalRect()).Size();
  cellSize = (room - spacing * 2) / Vector2{static_cast<float>(columns), static_cast<float>(rows)};
}

// The axis along which consecutive children follow each other: 0 fills row by row, 1 column by
// column. The `bool` results convert to these numbers.
int UltimateGridLayout::LineAxis() const {
  if (elementArrangement == ElementArrangement::Uniform)
    return fillPriority == FillPriority::Vertical;
  return elementArrangement == ElementArrangement::FixedColumns;
}

void UltimateGridLayout::SetLayout(int axis) {
  const List<Node> children = LaidOutChildren();
  // Without children the shape could have 0 columns or rows, and the remainder below would divide
  // by zero.
  if (children.IsEmpty()) return;
  Shape();
  const bool along = axis == LineAxis();
  const int lineLength = LineAxis() == 0 ? columns : rows;
  const int leftOver = children.Count() % lineLength;
  for (int i = 0; i < children.Count(); ++i) {
    const auto cell = static_cast<float>(along ? i % lineLength : i / lineLength);
    float position = StartPadding(axis) + cell * (cellSize + spacing)[axis];
    // With 7 children in lines of 4, `leftOver` is 3, so children 4 to 6 move by half a cell. A
    // full last line gives 0, and no index reaches the bound.
    if (along && centerElements && i >= children.Count() - leftOver) {
      position += cellSize[axis] * static_cast<float>(lineLength - leftOver) / 2;
    }
    SetChildAlongAxis(children[i], axis, position, cellSize[axis]);
  }
}

void AdaptiveGridLayout::LateUpdate() {
  const GridLayout grid = Settings();
  // A flexible grid has no fixed count to divide by, and a count below 1 would spoil the division.
  if (grid.constraint == GridConstraint::Flexible || grid.constraintCount < 1) return;
  const int axis = grid.constraint == GridConstraint::FixedColumnCount ? 0 : 1;
  const float room = (container ? container : GetNode()).Size()[axis] - TotalPadding(axis);
  Vector2 cell = grid.cellSize;
  // A room of 300 with 3 columns and a spacing of 10 gives cells 90 wide. The other axis keeps its
  // set size.
  cell[axis] = room / static_cast<float>(grid.constraintCount) - grid.spacing[axis];
  SetCellSize(cell);
}

}  // namespace tresk::ui
