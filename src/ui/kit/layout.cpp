/*
 * Builds the kit's rows, columns, grids, scrolls and backed boxes by putting layout groups and
 * size requests on nodes, and holds the components that keep a fixed-size area fitted to its room.
 * In a fitted area, ShrinkToFit on the room drives the work: it lets a FittedShape choose the
 * grid's columns and the area's size, then scales the area. A change of the room's rectangle, of
 * the area's, or a new measuring of the grid leads back to that same Refresh. These components
 * find each other by position, grid in area in room, so that nesting must be kept. HeldPlace is
 * separate: it gives a slot a height that leaves out a piece rising from it.
 */
#include "ui/kit/layout.h"

#include <algorithm>

#include "platform/engine/canvas/canvas.h"
#include "platform/engine/canvas/mask.h"
#include "platform/engine/layout/fitters.h"
#include "platform/engine/layout/grid_layout_group.h"
#include "platform/engine/layout/layout.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/layout/linear_layout_group.h"
#include "platform/engine/layout/wrap_column_layout_group.h"
#include "ui/kit/building.h"
#include "ui/scroll/scroll_decorations.h"

namespace tresk::kit {
namespace {

using namespace detail;

// Both sizes are controlled, so the group sets its children's widths and heights from what they
// ask for. Sharing out the length evenly is left to AsRow and AsColumn, each along its own axis.
LinearLayout SettingsOf(const LineOptions& options) {
  return {.spacing = options.gap,
          .padding = options.padding,
          .alignment = options.align,
          .controlWidth = true,
          .controlHeight = true};
}

void SpanColumn(const Node& node) {
  if (IsColumn(node.Parent())) node.GetOrAdd<LayoutElement>().SetFlexibleWidth(1);
}

/// The scale at which `size` shows whole in `room`, at most 1.
float ScaleToFit(Vector2 room, Vector2 size) {
  // An empty size would divide by zero and gives 0. A size of 400 by 400 in a room of 600 by 300
  // gives min(1.5, 0.75) = 0.75.
  if (size.x <= 0 || size.y <= 0) return 0;
  return std::clamp(std::min(room.x / size.x, room.y / size.y), 0.f, 1.f);
}

/// Gives the grid on its object, in a `FitArea`, the columns that show it largest in the area's
/// room, and the area the grid's size with its margin. It chooses as the grid is measured, before
/// the grid's own layout reads its columns: its object's components hold it before the grid.
class FittedShape : public Component, public ILayoutElement {
 public:
  std::vector<int> columns;
  float margin = 0;

  // Tries each count of columns in turn. Four cells of 150 by 170 with gaps of 10 and no margin
  // measure 310 by 350 in two columns and 630 by 170 in four. A room of 640 by 200 shows the first
  // at 0.57 and the second at 1, so it takes four; a room of 400 by 400 takes two.
  void Choose(Vector2 room) {
    const Node& grid = GetNode();
    const Node area = grid.Parent();
    const auto layout = grid.Get<GridLayoutGroup>();
    if (!area || !layout || columns.empty()) return;
    int cells = 0;
    for (const Node& child : grid.ChildrenView()) {
      const auto element = child.Get<LayoutElement>();
      // Counts just the cells that take a place: hidden children and those that ignore the layout
      // would make the shape too large.
      if (child.ActiveSelf() && !(element && element->Enabled() && element->IgnoreLayout())) {
        ++cells;
      }
    }
    // An empty grid is measured as one cell, which also keeps the clamp below valid, its upper
    // bound never under 1.
    cells = std::max(cells, 1);
    const Vector2 cell = layout->CellSize(), gap = layout->Spacing();
    // There is one gap fewer than there are cells: 4 cells of 150 with gaps of 10 take 4 * 160 -
    // 10 = 630.
    const auto extent = [](int count, float length, float spacing) {
      return static_cast<float>(count) * (length + spacing) - spacing;
    };
    int chosen = 0;
    Vector2 size;
    // Below any real scale, so the first count is taken even where the room is empty and its scale
    // is 0.
    float best = -1;
    for (const int count : columns) {
      // No more columns than cells: a count of 4 with three cells is tried as 3, without an empty
      // column.
      const int across = std::clamp(count, 1, cells);
      // Rounds up, so that a part-filled row counts: 5 cells in 2 columns take 3 rows.
      const int down = (cells + across - 1) / across;
      const Vector2 shape{extent(across, cell.x, gap.x) + 2 * margin,
                          extent(down, cell.y, gap.y) + 2 * margin};
      const float scale = ScaleToFit(room, shape);
      // The small step keeps the earlier count when two scales are equal but for rounding, or both
      // are capped at 1.
      if (scale > best + 1e-4f) best = scale, chosen = across, size = shape;
    }
    layout->SetConstraint(GridConstraint::FixedColumnCount, chosen);
    // The new size may bring FittedInItsRoom back here through Refresh. That pass sees the same
    // room and cells, so it settles on the same shape.
    area.SetSize(size);
  }

  void CalculateLayoutInput(int axis) override;
  // It asks for no size of its own. It is a layout element only to be called while the grid is
  // measured.
  LayoutSizes GetLayoutSizes(int) override { return {}; }
  void CopyTo(Node copy) const override {
    auto& shape = copy.GetOrAdd<FittedShape>();
    shape.columns = columns, shape.margin = margin;
  }
};

/// Scales its one child, of a fixed size, to fit its own rectangle whole, at most at its size.
class ShrinkToFit : public Component {
 public:
  void OnEnable() override { Refresh(); }
  void OnRectChanged() override { Refresh(); }
  void CopyTo(Node copy) const override { copy.GetOrAdd<ShrinkToFit>(); }

  // Only the first child is fitted. Shapes choose first, since that may change the child's size,
  // which is read after. The scale is set outright, not multiplied onto the former one, so
  // repeated calls do not add up.
  void Refresh() {
    const Node& node = GetNode();
    if (node.ChildCount() == 0) return;
    const Node child = node.Child(0);
    const Vector2 room = Room();
    for (const Node& inner : child.ChildrenView()) {
      if (const auto shape = inner.Get<FittedShape>(); shape && inner.ActiveSelf()) {
        shape->Choose(room);
      }
    }
    const Vector2 size = child.Size();
    // A child without a size keeps its scale, instead of vanishing at 0.
    if (size.x > 0 && size.y > 0) child.SetLocalScale(ScaleToFit(room, size));
  }

 protected:
  virtual Vector2 Room() const { return GetNode().Size(); }
};

/// On the child of a `ShrinkToFit`: given a size anew, as a grid of taller cells, it is fitted
/// again at once, where it kept the scale of its former size and stood out of its room.
class FittedInItsRoom : public Component {
 public:
  void OnRectChanged() override {
    if (const auto fit = GetNode().Parent().Get<ShrinkToFit>()) fit->Refresh();
  }
  void CopyTo(Node copy) const override { copy.GetOrAdd<FittedInItsRoom>(); }
};

/// The same, over the sides of its column to the window's margins, where the window is wider than
/// the column.
class SpreadToFit : public ShrinkToFit {
 public:
  void Update() override {
    // The window can change its width while this rectangle stays as it is, and then no
    // OnRectChanged comes; so the width is compared on every update.
    if (WindowWidth() != seen_) Refresh();
  }
  void CopyTo(Node copy) const override { copy.GetOrAdd<SpreadToFit>(); }

 protected:
  Vector2 Room() const override {
    // Noted here, where the width is used, so that any Refresh, whatever caused it, also brings
    // Update up to date.
    seen_ = WindowWidth();
    const Vector2 own = GetNode().Size();
    // Only the width spreads. With a margin of 20, a column of 700 in a window of 1200 gives 1160;
    // in a narrow window its own width stands.
    return {std::max(own.x, seen_ - 2 * kMargin), own.y};
  }

 private:
  float WindowWidth() const {
    const auto canvas = GetNode().GetInParent<Canvas>();
    const auto root = canvas ? canvas->RootCanvas() : nullptr;
    // Without a canvas the width is 0, and Room falls back on the object's own.
    return root ? root->GetNode().Size().x : 0;
  }

  // Mutable because Room is const. No window has the width -1, so the first Update refreshes.
  mutable float seen_ = -1;
};

void FittedShape::CalculateLayoutInput(int axis) {
  // Once per measuring is enough, and the width comes first. It goes through the room's Refresh
  // and not straight to Choose, so that the area's scale is renewed along with its shape.
  if (axis != 0) return;
  const Node area = GetNode().Parent();
  if (const auto room = area ? area.Parent().Get<ShrinkToFit>() : nullptr) room->Refresh();
}

/// Asks of its column the height of `content` less that of `rising` while that shows within it.
class HeldPlace : public Component, public ILayoutElement {
 public:
  Node content;
  Node rising;

  LayoutSizes GetLayoutSizes(int axis) override {
    if (axis == 0 || !content) return {};
    float height = Layout::PreferredSize(content, 1);
    // A content of 500 with a `rising` of 180 in sight asks for 320. Once `rising` is hidden, the
    // content measures without it and nothing is taken off.
    if (Shows(rising)) height -= Layout::PreferredSize(rising, 1);
    height = std::max(height, 0.f);
    // Equal minimum and preferred heights with no flexible share keep the column from squeezing or
    // stretching the slot.
    return {.min = height, .preferred = height, .flexible = 0};
  }
  /// Above a `LayoutElement`'s, which the kit adds for widths.
  int LayoutPriority() const override { return 2; }
  void CopyTo(Node copy) const override {
    auto& place = copy.GetOrAdd<HeldPlace>();
    place.content = content, place.rising = rising;
  }

 private:
  bool Shows(Node node) const {
    // Climbs from `rising` to the content, and any hidden object on the way hides it. Ending
    // without meeting the content, as with an empty `rising` or one that stands elsewhere, also
    // counts as not showing.
    for (; node && node != content; node = node.Parent()) {
      if (!node.ActiveSelf()) return false;
    }
    return static_cast<bool>(node);
  }
};

/// Takes all the room there is, in a layout or outside one.
Node MakeRoomy(const Node& parent, std::string name) {
  const Node node = parent.AddChild(std::move(name)).Stretch();
  node.Add<LayoutElement>(LayoutSizes{.flexible = 1}, LayoutSizes{.flexible = 1});
  return node;
}

Box Backed(const Node& parent, std::string name, LineOptions options, std::string_view sprite,
           Surface surface) {
  // Padding of zero on all sides means not given, so a caller who wants none cannot ask for it
  // this way.
  if (options.padding == Insets{})
    options.padding = {.left = 20, .right = 20, .top = 18, .bottom = 22};
  const Box box = Column(parent, std::move(name), options);
  box.Add<Image>(sprite);
  // Labels read the surface as they are made, so it is set before the box is handed out to be
  // filled.
  SetSurface(box, surface);
  return box;
}

}  // namespace

Box AsRow(Node node, const LineOptions& options) {
  LinearLayout settings = SettingsOf(options);
  settings.expandWidth = options.even;
  node.Add<HorizontalLayoutGroup>(settings);
  SpanColumn(node);
  return node;
}

Box AsColumn(Node node, const LineOptions& options) {
  LinearLayout settings = SettingsOf(options);
  settings.expandHeight = options.even;
  node.Add<VerticalLayoutGroup>(settings);
  SpanColumn(node);
  return node;
}

Box Row(Node parent, std::string name, const LineOptions& options) {
  return AsRow(Make(parent, std::move(name)), options);
}

Box Column(Node parent, std::string name, const LineOptions& options) {
  return AsColumn(Make(parent, std::move(name)), options);
}

Box detail::CompactRow(const Node& parent, std::string name, const LineOptions& options) {
  const Box row = Row(parent, std::move(name), options);
  // Row has just let the new row span its column, under this same condition, so the element is
  // there. Setting the share back to 0 leaves the row at its content's width.
  if (IsColumn(parent)) row.node.Get<LayoutElement>()->SetFlexibleWidth(0);
  return row;
}

Box WrapColumn(Node parent, std::string name, float gap) {
  const Node node = Make(parent, std::move(name));
  node.Add<WrapColumnLayoutGroup>(gap);
  return node;
}

Box Grid(Node parent, std::string name, const GridOptions& options) {
  const Node node = Make(parent, std::move(name));
  node.Add<GridLayoutGroup>(GridLayout{.cellSize = options.cell,
                                       .spacing = {options.gap, options.gap},
                                       .constraint = options.columns > 0
                                                         ? GridConstraint::FixedColumnCount
                                                         : GridConstraint::Flexible,
                                       .constraintCount = std::max(options.columns, 1)});
  SpanColumn(node);
  return node;
}

Box FitGrid(Box area, std::string name, const FitGridOptions& options) {
  const Node node = Make(area, std::move(name));
  // Must stay ahead of the GridLayoutGroup: added after it, it would choose the columns when the
  // group had already read them.
  auto& shape = node.Add<FittedShape>();
  shape.columns = options.columns;
  shape.margin = options.margin;
  // The first count serves until a shape is chosen. It also stays if `area` does not come from
  // FitArea, as no ShrinkToFit is then found to do the choosing.
  node.Add<GridLayoutGroup>(GridLayout{
      .cellSize = options.cell,
      .spacing = {options.gap, options.gap},
      .constraint = GridConstraint::FixedColumnCount,
      .constraintCount = options.columns.empty() ? 1 : std::max(options.columns.front(), 1)});
  place::At(node, anchor::kCenter, {});
  return node;
}

Box Area(Node parent, std::string name, Vector2 size) {
  return MakeFixed(parent, std::move(name), size);
}

// Two objects share the work: the room takes what space the layout gives, and the area inside
// keeps its nominal size and is only scaled. Its pivot in the middle makes it shrink evenly
// towards the centre. The caller gets the area, so children are laid out in unscaled units.
Box FitArea(Node parent, std::string name, Vector2 size, bool spread) {
  const Node room = MakeRoomy(parent, name + "Room");
  const Node area = room.AddChild(std::move(name));
  area.SetAnchors(anchor::kCenter, anchor::kCenter);
  area.SetPivot(anchor::kCenter);
  area.SetSize(size);
  area.SetAnchoredPosition({});
  // The fitter comes after the area is made and sized, since Refresh does nothing without a child.
  spread ? room.Add<SpreadToFit>() : room.Add<ShrinkToFit>();
  area.Add<FittedInItsRoom>();
  return area;
}

void RiseFrom(Box slot, Node content, Node rising) {
  // Out of the slot's own layout, which would hang it from the slot's top, and stretched along its
  // bottom edge at the height that it asks for.
  content.GetOrAdd<LayoutElement>().SetIgnoreLayout(true);
  content.SetAnchors({0, 0}, {1, 0});
  content.SetPivot({0.5f, 0});
  // With the anchors at both sides, a width of 0 here means exactly the slot's width.
  content.SetSizeDelta({0, content.SizeDelta().y});
  content.SetAnchoredPosition({});
  content.GetOrAdd<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
  // The content no longer counts in the slot's own layout, so this component asks for the height
  // in its place.
  auto& place = slot.node.Add<HeldPlace>();
  place.content = content;
  place.rising = rising;
}

Box Layer(Node parent, std::string name) { return Box(parent.AddChild(std::move(name))).Fill(); }

Box Spacer(Node parent) { return Box(parent.AddChild("Spacer")).Grow(); }

Box Space(Node parent, float length) {
  // The length runs along the parent's direction, across it the size is 0. Any parent that is not
  // a row gets a vertical space.
  return Area(parent, "Space", IsRow(parent) ? Vector2{length, 0} : Vector2{0, length});
}

Box Divider(Node parent) {
  const Node node = MakeWide(parent, "Divider", 3);
  node.Add<Image>(ColorOf(Tone::Muted, SurfaceOf(parent)).WithAlpha(0.25f)).raycastTarget = false;
  return node;
}

Box Card(Node parent, std::string name, const LineOptions& options) {
  return Backed(parent, std::move(name), options, "ui/kit/paper", Surface::Paper);
}

Box Well(Node parent, std::string name, const LineOptions& options) {
  return Backed(parent, std::move(name), options, "ui/kit/well", Surface::Paper);
}

Box Glass(Node parent, std::string name, const LineOptions& options) {
  // The dark surface gives labels inside their outline and shadow, which those on a `Card` or a
  // `Well` go without.
  return Backed(parent, std::move(name), options, "ui/kit/glass", Surface::Dark);
}

PieceOf<ScrollRect> ScrollList(Node parent, std::string name, const ScrollOptions& options) {
  const Node node = MakeRoomy(parent, std::move(name));
  node.Add<Graphic>();  // so that a drag may start between the rows
  if (options.clip) node.Add<RectMask>();

  const Node content = node.AddChild("Content");
  const Vector2 start = options.horizontal ? anchor::kLeft : anchor::kTop;
  const LineOptions line{.gap = options.gap,
                         .padding = options.padding,
                         .align = options.centred ? anchor::kCenter : start};
  if (options.horizontal) {
    // The fitter works along the scrolling axis alone. Across it, the anchors below stretch the
    // content to the list's own size.
    AsRow(content, line).Add<ContentSizeFitter>(FitMode::PreferredSize, FitMode::Unconstrained);
    content.SetAnchors(anchor::kBottomLeft, anchor::kTopLeft);
  } else {
    AsColumn(content, line).Add<ContentSizeFitter>(FitMode::Unconstrained, FitMode::PreferredSize);
    content.SetAnchors(anchor::kTopLeft, anchor::kTopRight);
  }
  // With the pivot at the starting edge, content that grows does so towards the far end, and its
  // first row stays put.
  content.SetPivot(start);
  // Set after the anchors and the pivot, so that the content lies flush with the edges they name.
  content.SetOffsets({}, {});

  ScrollRect& scroll =
      options.centred ? node.Add<ui::CenteredScrollRect>() : node.Add<ScrollRect>();
  scroll.content = content;
  scroll.horizontal = options.horizontal;
  scroll.vertical = !options.horizontal;
  return {node, scroll, content};
}

PieceOf<ListView> RecyclingList(Node parent, std::string name, const ScrollOptions& options) {
  using enum ListView::Orientation;
  const Node node = MakeRoomy(parent, std::move(name));
  auto& list = node.Add<ListView>(options.horizontal ? Horizontal : Vertical);
  // No content object or layout group is made here: gap, padding and centring go to the list's own
  // fields.
  list.spacing = options.gap;
  list.padding = options.padding;
  list.centreShort = options.centred;
  return {node, list};
}

}  // namespace tresk::kit
