/*
 * Shows a long list through a fixed set of row views. `Init` collects the views, the resets bind
 * them to a run of consecutive entries, and `Update` watches the scroll position and lets `Move`
 * hand views from one end to the other. `elements_` stays sorted by entry index, so its first and
 * last elements are the edges of what is bound; both the move tests and `Move` depend on that.
 */
#include "ui/lists/adaptive_scroll_view.h"

#include "platform/base/format.h"

namespace tresk::ui {
namespace {

constexpr int kMaxMovesPerFrame = 5;
// Of a row: how far past the view's edge its middle must be before it is recycled.
constexpr float kExtra = 0.6f;
// Of the content's breadth, for each of a grid's two lanes.
constexpr float kLane = 0.48f;

std::string RowName(int index) { return ToText(index, "000000000"); }

}  // namespace

void AdaptiveRows::Awake() {
  if (!scroll_) Init();
  SetLayout();
}

// Gives the views the indices 0, 1, 2 and so on in child order, and hides those beyond the
// entries, but fills none. The first view's size along the axis stands for every row, so rows must
// be equally long.
void AdaptiveRows::Init() {
  scroll_ = GetNode().Get<ScrollRect>();
  elements_.Clear();
  for (const Node& row : scroll_->content.Children()) {
    row.SetName(RowName(elements_.Count()));
    if (elements_.Count() >= EntryCount()) row.SetActive(false);
    elements_.Add({row, elements_.Count()});
  }
  if (!elements_.IsEmpty()) gridSize_ = elements_.First().row.SizeDelta()[Axis()];
}

void AdaptiveRows::Bind(Element& element, int index) {
  const bool exists = index >= 0 && index < EntryCount();
  // The index is stored even where no entry exists: the view is hidden, yet keeps its place in the
  // order.
  element.index = index;
  element.row.SetName(RowName(index));
  element.row.SetActive(exists);
  if (exists) FillRow(element.row, index);
}

void AdaptiveRows::BindFrom(int first) {
  for (int i = 0; i < elements_.Count(); ++i) Bind(elements_[i], first + i);
  scroll_->content.SetSizeDelta(GetContentSize());
  SetLayout();
}

void AdaptiveRows::SetAlongAxis(const Node& node, float anchoredPosition) const {
  Vector2 position = node.AnchoredPosition();
  position[Axis()] = anchoredPosition;
  node.SetAnchoredPosition(position);
}

void AdaptiveRows::ResetElements(bool resetPosition) {
  if (!scroll_) Init();
  BindFrom(0);
  if (resetPosition) SetAlongAxis(scroll_->content, 0);
  // Where it stays scrolled, the views catch up from the first entry.
  direction_ = 1;
}

void AdaptiveRows::ResetElements(int center) {
  if (!scroll_) Init();
  const int half = elements_.Count() / 2;
  // Chooses the first entry so that the bound run stays within the list. With 10 views and 100
  // entries, entry 50 starts it at 45, entry 2 at 0 and entry 98 at 90.
  BindFrom((center < half ? half : std::min(center, EntryCount() - half)) - half);
  const float view = scroll_->Viewport().Size()[Axis()];
  const float start = Pitch() * static_cast<float>(LineOf(center)) + (gridSize_ - view) / 2;
  const float farthest = std::max(scroll_->content.Size()[Axis()] - view, 0.f);
  SetAlongAxis(scroll_->content, -Forward() * std::clamp(start, 0.f, farthest));
}

bool AdaptiveRows::ShowBottom() const {
  return toBottom && toBottom.Children().Any(&Node::ActiveSelf);
}

Vector2 AdaptiveRows::GetContentSize() const {
  // Rounds up, so 7 entries make 4 lines and the last one is half empty.
  const int lines = grid ? (EntryCount() + 1) / 2 : EntryCount();
  Vector2 size = scroll_->content.SizeDelta();
  size[Axis()] = Pitch() * static_cast<float>(lines);
  if (lines > 0 && ShowBottom()) size[Axis()] += toBottom.Size()[Axis()];
  return size;
}

void AdaptiveRows::SetLayout() {
  for (const Element& element : elements_) Place(element);
  if (toBottom) PlaceFooter();
}

void AdaptiveRows::Place(const Element& element) const {
  const int across = 1 - Axis();
  // The even entries take the left column, or the upper row.
  const bool lowLane = (element.index % 2 == 0) == (Axis() == 1);
  Vector2 low = element.row.AnchorMin();
  Vector2 high = element.row.AnchorMax();
  // In a grid the lanes span 0 to 0.48 and 0.52 to 1, which leaves a gap between them; otherwise a
  // row spans the whole breadth.
  low[across] = grid && !lowLane ? 1 - kLane : 0;
  high[across] = grid && lowLane ? kLane : 1;
  element.row.SetAnchors(low, high);
  Vector3 position = element.row.LocalPosition();
  (Axis() == 0 ? position.x : position.y) =
      Forward() * Pitch() * static_cast<float>(LineOf(element.index));
  element.row.SetLocalPosition(position);
}

// The footer becomes a child of the last entry's view and so scrolls with it. While no view holds
// that entry it is hidden, as its parent may by then show another one. An empty list puts it on
// the scroll view's own object.
void AdaptiveRows::PlaceFooter() const {
  const bool empty = EntryCount() == 0;
  const auto last =
      elements_.Find([this](const Element& each) { return each.index == EntryCount() - 1; });
  toBottom.SetActive(empty || last);
  if (!empty && !last) return;
  toBottom.SetParent(empty ? GetNode() : last->row);
  SetAlongAxis(toBottom, empty ? toBottom.Size()[Axis()] : 0);
}

float AdaptiveRows::ElementPosition(const Element& element) const {
  const Node view = scroll_->Viewport();
  const Vector2 middle = view.WorldToLocal(element.row.WorldRect().Center());
  return Forward() * (middle - view.LocalRect().At(anchor::kTopLeft))[Axis()];
}

bool AdaptiveRows::HaveToMoveDown() const {
  // The innermost view of the group that would move, so the whole group has left once this one
  // has. For rows of 100 its middle must be 60 past the edge, which puts the row itself 10
  // outside.
  const auto leaving = elements_.At(movingElements - 1);
  return leaving && elements_.Last().index < EntryCount() - 1 &&
         ElementPosition(*leaving) < -kExtra * gridSize_;
}

bool AdaptiveRows::HaveToMoveUp() const {
  const auto leaving = elements_.At(elements_.Count() - movingElements);
  return leaving && elements_.First().index >= 1 &&
         ElementPosition(*leaving) > scroll_->Viewport().Size()[Axis()] + kExtra * gridSize_;
}

void AdaptiveRows::Update() {
  if (EntryCount() == 0) return;
  // Grows towards the last entry for both axes, whichever sign the content's position has.
  const float scrolled = -Forward() * scroll_->content.AnchoredPosition()[Axis()];
  const float delta = scrolled - std::exchange(lastScrolled_, scrolled);
  // The direction outlasts the movement, so that the views catch up after a fast fling.
  if (delta != 0) direction_ = delta > 0 ? 1 : -1;
  const int limit = std::min(kMaxMovesPerFrame, elements_.Count() - 1);
  for (int moves = 0; moves < limit && direction_ != 0; ++moves) {
    // Each `Move` lays the views out anew, so this test reads fresh positions on every pass.
    if (!(direction_ > 0 ? HaveToMoveDown() : HaveToMoveUp())) return;
    Move(direction_);
  }
}

void AdaptiveRows::Move(int direction) {
  const int count = elements_.Count();
  // Read before the loop, because `Bind` overwrites the indices. With views on 0 to 11 and two
  // moving together, a step down gives the views of 0 and 1 the entries 12 and 13.
  const int edge = (direction > 0 ? elements_.Last() : elements_.First()).index;
  for (int i = 0; i < movingElements; ++i) {
    Bind(elements_[direction > 0 ? i : count - 1 - i], edge + direction * (i + 1));
  }
  elements_ = elements_.OrderBy(&Element::index);
  SetLayout();
}

}  // namespace tresk::ui
