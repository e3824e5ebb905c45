#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/engine/animation/ease.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/scroll/scroll_rect.h"

namespace tresk {

class ListView;

/// One kind of row. Rows are reused among the templates of one identifier.
struct CellTemplate {
  std::string cellIdentifier;
  /// Adds a `ListCell` to the object, unless the row needs nothing more than a plain one.
  Template build;
  /// Along the list, for sources whose rows of this kind are all alike.
  float size = 100;
};

/// A row of a `ListView`. It is deactivated when it leaves the view and comes back for other data.
class ListCell : public Component {
 public:
  int DataIndex() const { return dataIndex_; }
  /// Whether it stands for an entry now.
  bool IsShown() const { return shown_; }
  const std::string& CellIdentifier() const { return cellIdentifier_; }

  /// Draws its data again, for `ListView::RefreshActiveCellViews`.
  virtual void RefreshCellView() {}

 private:
  friend class ListView;

  std::string cellIdentifier_;
  int dataIndex_ = -1;
  bool shown_ = false;
};

class IListSource {
 public:
  virtual ~IListSource() = default;

  virtual int GetNumberOfCells(ListView& list) = 0;
  /// Along the list. Asked of every row at each reload, and never while scrolling.
  virtual float GetCellViewSize(ListView& list, int dataIndex) = 0;
  /// Fills and returns a row from `list.GetCellView`. An empty answer leaves a gap.
  virtual Handle<ListCell> GetCellView(ListView& list, int dataIndex) = 0;
};

struct ListJump {
  /// The point of the row at `cellOffset` comes to the point of the view at `scrollerOffset`;
  /// 0 is the top or left edge and 1 the other.
  float scrollerOffset = 0;
  float cellOffset = 0;
  /// Counts the gaps on both sides as part of the row.
  bool useSpacing = true;
  float seconds = 0;
  Ease ease = Ease::InOutSine;
  /// Also when a press or another jump cuts it short.
  Action<> onComplete;
};

/// A scroll view over any number of rows, of which only those in view exist. It makes its own
/// content, mask and touch area. Positions are canvas units from the top, or from the left.
class ListView : public ScrollRect {
 public:
  enum class Orientation { Vertical, Horizontal };

  explicit ListView(Orientation orientation = Orientation::Vertical);

  /// Both take effect at the next reload.
  float spacing = 0;
  Insets padding;
  /// Rows that fill less than the view stand in its middle, not at its start.
  bool centreShort = false;
  /// Whether it settles on a row, as `snap` says, whenever it slows below `snapVelocityThreshold`.
  bool snapping = false;
  float snapVelocityThreshold = 250;
  ListJump snap{
      .scrollerOffset = 0.5f, .cellOffset = 0.5f, .seconds = 0.25f, .ease = Ease::OutCubic};

  /// With the scroll position, late in the frame: a reload that is put back raises nothing between.
  Event<float> onScrolled;
  Event<> onSourceChanged;
  /// With the data index.
  Event<int> onSnapped;
  Event<ListCell&> onCellCreated;
  /// When a row has come into view, and before one that left is deactivated; see `IsShown`.
  Event<ListCell&> onCellVisibilityChanged;

  const Handle<IListSource>& Source() const { return source_; }
  /// It is read late in this frame, unless `ReloadData` comes first.
  void SetSource(Handle<IListSource> source);
  /// Asks the source for everything again, and shows that share of the scroll range.
  void ReloadData(float normalizedPosition = 0);
  /// The same, staying at the same distance from the start.
  void ReloadInPlace();
  void RefreshActiveCellViews();
  /// Whether it has been loaded at all.
  bool IsInitialized() const { return !starts_.empty(); }

  /// For the source: a row of that kind, reused if one is free.
  Handle<ListCell> GetCellView(const CellTemplate& kind);
  template <class T>
  Handle<T> GetCellView(const CellTemplate& kind) {
    return GetCellView(kind).Cast<T>();
  }
  /// Empty when the row is out of view.
  Handle<ListCell> CellAt(int dataIndex) const;
  List<Handle<ListCell>> ActiveCells() const;

  bool IsHorizontal() const { return axis_ == 0; }
  /// As the source gives it now.
  int NumberOfCells();
  float ViewportSize() const { return Viewport().Size()[axis_]; }
  /// The greatest scroll position.
  float ScrollSize() const;
  float ScrollPosition() const;
  void SetScrollPosition(float position);
  /// From 0 at the start to 1 at the end.
  float NormalizedScrollPosition() const;
  float LinearVelocity() const { return velocity[axis_]; }
  /// The row at a position, or the nearest one; -1 in an empty list.
  int DataIndexAt(float position) const;

  void JumpToDataIndex(int dataIndex, ListJump jump = {});
  bool IsJumping() const { return jump_.HasValue(); }
  void Snap();

  void Awake() override { MakeContent(); }
  void OnDisable() override;
  void LateUpdate() override;
  void OnInitializePotentialDrag(PointerEvent& event) override;
  void OnBeginDrag(PointerEvent& event) override;
  void OnScroll(PointerEvent& event) override;

 private:
  struct Jump {
    int dataIndex;
    ListJump how;
    float from;
    float elapsed = 0;
  };

  void MakeContent();
  void Measure();
  int RowCount() const { return std::max(static_cast<int>(starts_.size()) - 1, 0); }
  float RowStart(int dataIndex) const { return starts_[static_cast<std::size_t>(dataIndex)]; }
  float RowSize(int dataIndex) const;

  void ShowRowsInView();
  Handle<ListCell> ShowRow(int dataIndex);
  void Place(const Node& row, int dataIndex) const;
  void Recycle(Handle<ListCell> cell);
  void RecycleAll();

  float JumpTarget(const Jump& jump) const;
  void AdvanceJump(float seconds);
  void EndJump();

  int axis_;
  Handle<IListSource> source_;
  bool reloadDue_ = false;
  bool showing_ = false;
  std::vector<float> starts_;  // of each row, and of the one that would follow the last
  float measuredSpacing_ = 0;
  std::deque<Handle<ListCell>> shown_;
  int firstShown_ = 0;
  std::vector<Handle<ListCell>> free_;
  Optional<Jump> jump_;
  bool snapDue_ = false;
};

}  // namespace tresk
