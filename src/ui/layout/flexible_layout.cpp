/*
 * Lays out children in rows in two steps: `BuildRows` deals the active ones out in order, then
 * `PlaceRow` positions each row from the top down. Both read `containerSize_`, which `SetLayout`
 * refreshes first and `Update` compares to notice a resize. A child's own change of size or
 * activity does not start a new layout.
 */
#include "ui/layout/flexible_layout.h"

namespace tresk::ui {
namespace {

bool IsActive(const Node& element) { return element && element.ActiveSelf(); }

}  // namespace

void FlexibleLayout::LayoutRow::AddElement(const Node& rt) {
  Elements.Add(rt);
  Height = std::max(Height, rt.Size().y);
  Width += rt.Size().x;
}

void FlexibleLayout::Update() {
  if (GetContainerSize() != containerSize_) SetLayout();
}

void FlexibleLayout::SetLayout() {
  containerSize_ = GetContainerSize();
  const List<LayoutRow> rows = BuildRows();
  const float height =
      rows.Sum(&LayoutRow::Height) + spacing.y * static_cast<float>(rows.Count() - 1);
  // Heights run downwards as negative numbers: with 300 of room, rows of 100 and an `anchor.y` of
  // 0.5, the first row starts 100 below the padding.
  float top = -padding.top - (containerSize_.y - height) * (1 - anchor.y);
  for (const LayoutRow& row : rows) {
    PlaceRow(row, top);
    top -= row.Height + spacing.y;
  }
}

List<FlexibleLayout::LayoutRow> FlexibleLayout::BuildRows() const {
  const List<Node> candidates = transforms_.Where(IsActive);
  List<KeepTogether> pending = keepTogether;
  List<LayoutRow> rows;
  for (const Node& element : candidates) {
    float need = spacing.x + element.Size().x;
    const int group =
        pending.FindLastIndex([&](const auto& each) { return each.elements.Contains(element); });
    if (group >= 0) {
      // The first member met asks room for its active partners too and uses the group up, so later
      // members count only themselves.
      for (const Node& partner : pending.RemoveAt(group).elements.Where(IsActive)) {
        if (partner != element)
          need += partner.Size().x + (partner == candidates.Last() ? 0 : spacing.x);
      }
    }
    const bool fits = !rows.IsEmpty() && rows.Last().Width + need <= containerSize_.x &&
                      (maxColumns < 1 || rows.Last().Elements.Count() < maxColumns);
    // A new row takes its element untested, so one wider than the container still gets placed.
    if (!fits) rows.Add({});
    rows.Last().AddElement(element);
  }
  return rows;
}

void FlexibleLayout::PlaceRow(const LayoutRow& row, float top) const {
  const float extent = row.Width + spacing.x * static_cast<float>(row.Elements.Count() - 1);
  float x = padding.left + (containerSize_.x - extent) * anchor.x;
  for (const Node& element : row.Elements) {
    const Vector2 size = element.Size();
    // Centres the element in its row: 30 high in a row of 50 sits 10 below the row's top.
    element.Place(tresk::anchor::kTopLeft, {x, top + (size.y - row.Height) / 2}, size);
    x += size.x + spacing.x;
  }
}

}  // namespace tresk::ui
