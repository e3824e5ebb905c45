/*
 * Shows a data source as a scrolling list and keeps active objects just for the rows in view.
 * Measure asks the source for the sizes and stores where each row starts; ShowRowsInView then
 * compares the scroll position with these starts, recycles rows that left and asks the source for
 * those that entered. The shown rows are one unbroken run of data indices from firstShown_, and
 * recycled ones wait in free_. LateUpdate applies a due reload, then a jump, then the base class's
 * motion, and updates the rows last.
 */
#include "platform/engine/scroll/list_view.h"

#include <algorithm>

#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/engine/canvas/mask.h"
#include "platform/engine/graphics/graphic.h"
#include "platform/engine/layout/layout.h"

namespace tresk {

ListView::ListView(Orientation orientation) : axis_(orientation == Orientation::Vertical ? 1 : 0) {
  horizontal = IsHorizontal();
  vertical = !horizontal;
  onValueChanged.Subscribe(this, [this] { onScrolled.Raise(ScrollPosition()); });
}

void ListView::SetSource(Handle<IListSource> source) {
  source_ = std::move(source);
  reloadDue_ = true;
  onSourceChanged.Raise();
}

void ListView::ReloadData(float normalizedPosition) {
  Measure();
  SetScrollPosition(normalizedPosition * ScrollSize());
}

void ListView::ReloadInPlace() {
  Measure();
  // Measuring leaves the content where it was, so this is the old position, now clamped to the new
  // range: from 600 it falls to 350 if that is all there is left to scroll.
  SetScrollPosition(ScrollPosition());
}

void ListView::RefreshActiveCellViews() {
  // Walks a copy of the shown rows, so a row may reload the list from its refresh.
  for (const Handle<ListCell>& cell : ActiveCells()) cell->RefreshCellView();
}

Handle<ListCell> ListView::GetCellView(const CellTemplate& kind) {
  std::erase(free_, nullptr);
  const auto found = std::ranges::find_if(
      free_, [&](const auto& cell) { return cell->cellIdentifier_ == kind.cellIdentifier; });
  if (found != free_.end()) {
    const Handle<ListCell> cell = *found;
    // Taken off the free list before it is activated, so nothing that the activation sets off can
    // be given the same row.
    free_.erase(found);
    cell->GetNode().SetActive(true);
    return cell;
  }
  MakeContent();
  auto& cell = Instantiate(kind.build, content, kind.cellIdentifier).GetOrAdd<ListCell>();
  cell.cellIdentifier_ = kind.cellIdentifier;
  onCellCreated.Raise(cell);
  return cell;
}

Handle<ListCell> ListView::CellAt(int dataIndex) const {
  const int place = dataIndex - firstShown_;
  return place >= 0 && place < std::ssize(shown_) ? shown_[static_cast<std::size_t>(place)]
                                                  : nullptr;
}

List<Handle<ListCell>> ListView::ActiveCells() const {
  List<Handle<ListCell>> cells;
  for (const Handle<ListCell>& cell : shown_) {
    if (cell) cells.Add(cell);
  }
  return cells;
}

int ListView::NumberOfCells() { return source_ ? source_->GetNumberOfCells(*this) : 0; }

float ListView::ScrollSize() const {
  return content ? std::max(content.Size()[axis_] - ViewportSize(), 0.f) : 0;
}

float ListView::ScrollPosition() const {
  if (!content) return 0;
  return IsHorizontal() ? -content.AnchoredPosition().x : content.AnchoredPosition().y;
}

void ListView::SetScrollPosition(float position) {
  MakeContent();
  position = std::max(0.f, std::min(position, ScrollSize()));
  content.SetAnchoredPosition(IsHorizontal() ? Vector2{-position, 0} : Vector2{0, position});
  ShowRowsInView();
}

float ListView::NormalizedScrollPosition() const {
  return InverseLerp(0, ScrollSize(), ScrollPosition());
}

int ListView::DataIndexAt(float position) const {
  if (RowCount() == 0) return -1;
  // Finds the last row that starts at or before the position, with the border between two rows in
  // the middle of their gap. Rows of 100 with a spacing of 10 start at 0 and 110: position 104
  // still gives row 0, and 105 gives row 1. The clamp covers the padding at both ends.
  const auto next = std::ranges::upper_bound(starts_, position + measuredSpacing_ / 2);
  return std::clamp(static_cast<int>(next - starts_.begin()) - 1, 0, RowCount() - 1);
}

void ListView::JumpToDataIndex(int dataIndex, ListJump jump) {
  if (reloadDue_) ReloadInPlace();
  EndJump();
  StopMovement();
  snapDue_ = false;
  jump_ = Jump{dataIndex, std::move(jump), ScrollPosition()};
  // A disabled list gets no LateUpdate to carry the jump on, so it is given the whole duration and
  // finishes here. A duration of 0 finishes at once in either case.
  AdvanceJump(IsActiveAndEnabled() ? 0 : jump_->how.seconds);
}

void ListView::Snap() {
  snapDue_ = false;
  const int dataIndex = DataIndexAt(ScrollPosition() + ViewportSize() * snap.scrollerOffset);
  if (dataIndex < 0) return;
  ListJump jump = snap;
  // Replaces any onComplete set on `snap`. As a jump that is cut short also completes, onSnapped
  // is raised then too.
  jump.onComplete = {this, [this, dataIndex] { onSnapped.Raise(dataIndex); }};
  JumpToDataIndex(dataIndex, std::move(jump));
}

void ListView::OnDisable() {
  ScrollRect::OnDisable();
  if (jump_) AdvanceJump(jump_->how.seconds);
}

void ListView::LateUpdate() {
  if (reloadDue_) ReloadInPlace();
  if (jump_) AdvanceJump(Clock::UnscaledDeltaTime());
  ScrollRect::LateUpdate();
  const bool settling = !IsDragging() && !IsWheeling() && !jump_;
  if (snapping && snapDue_ && settling && std::abs(LinearVelocity()) <= snapVelocityThreshold)
    Snap();
  ShowRowsInView();
}

void ListView::OnInitializePotentialDrag(PointerEvent& event) {
  ScrollRect::OnInitializePotentialDrag(event);
  // A snapping list lets the jump run on through a mere press: only a drag or the wheel makes a
  // new snap due, so a jump ended here could leave it resting between rows.
  if (!snapping) EndJump();
}

void ListView::OnBeginDrag(PointerEvent& event) {
  ScrollRect::OnBeginDrag(event);
  EndJump();
  snapDue_ = true;
}

void ListView::OnScroll(PointerEvent& event) {
  ScrollRect::OnScroll(event);
  EndJump();
  snapDue_ = true;
}

void ListView::MakeContent() {
  if (content) return;
  const Node view = Viewport();
  view.GetOrAdd<RectMask>();
  view.GetOrAdd<Graphic>();
  content = view.AddChild("Content");
  content.SetAsFirstSibling();
  content.SetAnchors(IsHorizontal() ? anchor::kBottomLeft : anchor::kTopLeft,
                     IsHorizontal() ? anchor::kTopLeft : anchor::kTopRight);
  // With this pivot and the anchors on the starting edge, the anchored position is the scroll
  // offset itself, and a change of size grows the content away from the start.
  content.SetPivot(anchor::kTopLeft);
  content.SetOffsets({}, {});
}

void ListView::Measure() {
  MakeContent();
  // Cleared before the source is asked, so a SetSource made during the measuring still brings
  // another reload.
  reloadDue_ = false;
  RecycleAll();
  // The view's own size may still be waiting for a layout.
  Layout::Flush();

  const int count = NumberOfCells();
  std::vector<float> starts;
  double position = IsHorizontal() ? padding.left : padding.top;
  for (int dataIndex = 0; dataIndex < count; ++dataIndex) {
    starts.push_back(static_cast<float>(position));
    position += std::max(source_->GetCellViewSize(*this, dataIndex), 0.f) + spacing;
  }
  // One start more than there are rows, so that each row's size follows from the next start.
  // Padding of 10, spacing of 5 and sizes 100 and 50 give 10, 115, 170, and the content ends at
  // 170 - 5 + 10 = 175. Centred in a view of 275, all starts move by 50.
  starts.push_back(static_cast<float>(position));
  if (centreShort) {
    const double end =
        position - (count > 0 ? spacing : 0) + (IsHorizontal() ? padding.right : padding.bottom);
    const auto room = static_cast<float>(std::max(0.0, ViewportSize() - end) / 2);
    for (float& start : starts) start += room;
  }
  starts_ = std::move(starts);
  // Kept beside the starts, because `spacing` may change before the next reload and RowSize must
  // subtract the gap that was measured.
  measuredSpacing_ = spacing;

  Vector2 size;
  size[axis_] = starts_.back() - (count > 0 ? spacing : 0) +
                (IsHorizontal() ? padding.right : padding.bottom);
  content.SetSizeDelta(size);
}

float ListView::RowSize(int dataIndex) const {
  return RowStart(dataIndex + 1) - RowStart(dataIndex) - measuredSpacing_;
}

// A row or a listener may reload or scroll the list from in here; the next frame catches up then.
void ListView::ShowRowsInView() {
  // The flag turns away nested calls. RecycleAll clears it, so a reload from inside a callback
  // also ends the filling loop below, whose range is then out of date. With rows 5 to 8 shown and
  // 7 to 10 in view, 5 and 6 are recycled and 9 and 10 appended.
  if (RowCount() == 0 || !source_ || std::exchange(showing_, true)) return;
  const int first = DataIndexAt(ScrollPosition());
  const int last = DataIndexAt(ScrollPosition() + ViewportSize());
  const auto nextShown = [this] { return firstShown_ + static_cast<int>(shown_.size()); };

  while (!shown_.empty() && firstShown_ < first) {
    const Handle<ListCell> cell = shown_.front();
    shown_.pop_front();
    ++firstShown_;
    Recycle(cell);
  }
  while (!shown_.empty() && nextShown() > last + 1) {
    const Handle<ListCell> cell = shown_.back();
    shown_.pop_back();
    Recycle(cell);
  }
  // Nothing shown has stayed in view, as after a long jump, so the run starts afresh.
  if (shown_.empty()) firstShown_ = first;
  while (showing_ && (firstShown_ > first || nextShown() <= last)) {
    const bool before = firstShown_ > first;
    const Handle<ListCell> cell = ShowRow(before ? firstShown_ - 1 : nextShown());
    if (!showing_) return Recycle(cell);
    if (before) --firstShown_;
    // An empty answer is stored too, or the places in shown_ would no longer match the data
    // indices.
    shown_.insert(before ? shown_.begin() : shown_.end(), cell);
    if (cell) onCellVisibilityChanged.RaiseGuarded(*cell);
  }
  showing_ = false;
}

Handle<ListCell> ListView::ShowRow(int dataIndex) {
  Handle<ListCell> cell;
  RunCallback([&] {
    // The data may have shrunk since the last reload, with the next one due later in this frame.
    if (dataIndex < NumberOfCells()) cell = source_->GetCellView(*this, dataIndex);
  });
  // The source may have reloaded a shorter list meanwhile, and this index would then lie outside
  // the starts.
  if (!cell || dataIndex >= RowCount()) return cell;
  cell->dataIndex_ = dataIndex;
  cell->shown_ = true;
  Place(cell->GetNode(), dataIndex);
  return cell;
}

void ListView::Place(const Node& row, int dataIndex) const {
  const float start = RowStart(dataIndex);
  const float end = start + RowSize(dataIndex);
  row.SetAnchors(content.AnchorMin(), content.AnchorMax());
  if (IsHorizontal()) return row.SetOffsets({start, padding.bottom}, {end, -padding.top});
  // Heights run upwards while positions run down: a row from 115 to 165 has its lower edge at -165
  // and its upper at -115.
  row.SetOffsets({padding.left, -end}, {-padding.right, -start});
}

void ListView::Recycle(Handle<ListCell> cell) {
  if (!cell) return;
  cell->shown_ = false;
  onCellVisibilityChanged.RaiseGuarded(*cell);
  // The listener may have destroyed the row.
  if (!cell) return;
  cell->GetNode().SetActive(false);
  free_.push_back(std::move(cell));
}

void ListView::RecycleAll() {
  showing_ = false;
  for (const Handle<ListCell>& cell : std::exchange(shown_, {})) Recycle(cell);
}

float ListView::JumpTarget(const Jump& jump) const {
  if (RowCount() == 0) return 0;
  const int dataIndex = std::clamp(jump.dataIndex, 0, RowCount() - 1);
  const float gap = jump.how.useSpacing ? measuredSpacing_ : 0;
  // For a row of 100 at 110 with gaps of 10 counted in, the middle is 110 - 10 + 120 * 0.5 = 160.
  // Brought to the middle of a view of 100, that scrolls to 110, if the range goes so far.
  const float point =
      RowStart(dataIndex) - gap + (RowSize(dataIndex) + 2 * gap) * jump.how.cellOffset;
  return std::clamp(point - ViewportSize() * jump.how.scrollerOffset, 0.f, ScrollSize());
}

void ListView::AdvanceJump(float seconds) {
  jump_->elapsed += seconds;
  const bool done = jump_->elapsed >= jump_->how.seconds;
  const float progress = done ? 1 : Evaluate(jump_->how.ease, jump_->elapsed / jump_->how.seconds);
  const float target = JumpTarget(*jump_);
  SetScrollPosition(done ? target : LerpUnclamped(jump_->from, target, progress));
  if (done) EndJump();
}

void ListView::EndJump() {
  // The jump is cleared before its callback runs, so the callback may start another.
  if (jump_) std::exchange(jump_, {})->how.onComplete.InvokeIfSet();
}

}  // namespace tresk
