/*
 * Companions of a list view: one pads its ends so that the first and last cells can reach the
 * middle, one passes on its snaps, and a function builds an unseen list.
 */
#include "ui/lists/list_companions.h"

#include "platform/base/numbers.h"
#include "platform/engine/canvas/canvas_group.h"

namespace tresk::ui {

void EnhancedScrollerPadToCenter::Start() {
  // Kept before the first `Apply`, which writes to the same field.
  originalPadding_ = scroller->padding;
  scroller->onSourceChanged.Subscribe(this, &EnhancedScrollerPadToCenter::Apply);
  scroller->onScrolled.Subscribe(this, [this] {
    if (scroller->NumberOfCells() > 0) scrollPosition_ = scroller->NormalizedScrollPosition();
  });
  Apply();
}

void EnhancedScrollerPadToCenter::Apply() {
  const int count = scroller->NumberOfCells();
  if (count == 0) return;
  // Half the room the cell leaves: a view of 500 and a cell of 200 give 150. A cell larger than
  // the view gives 0.
  const auto margin = [this](int dataIndex) {
    const float spare =
        scroller->ViewportSize() - scroller->Source()->GetCellViewSize(*scroller, dataIndex);
    return static_cast<float>(Round(std::max(spare / 2, 0.f)));
  };
  // Starts from the original padding each time, or the margins would add up with every call.
  Insets& padding = scroller->padding = originalPadding_;
  (scroller->IsHorizontal() ? padding.left : padding.top) += margin(0);
  (scroller->IsHorizontal() ? padding.right : padding.bottom) += margin(count - 1);
  scroller->ReloadData(scrollPosition_);
}

void EnhancedScrollerSnapListener::OnEnable() {
  subscription_ =
      scroller->onSnapped.Subscribe(this, [this](int row) { onScrollerSnapped.Raise(row); });
}

void EnhancedScrollerSnapListener::OnEndDrag(PointerEvent&) {
  // Snaps only when the list is at rest on release.
  if (snapOnEndDrag && Approximately(scroller->LinearVelocity(), 0)) scroller->Snap();
}

Handle<ListView> AddMeasuringList(Node list) {
  const Node measuring = list.AddChild("Measuring").Stretch();
  auto& unseen = measuring.Add<CanvasGroup>(0.0f);
  unseen.blocksRaycasts = false;
  unseen.interactable = false;
  return measuring.Add<ListView>();
}

}  // namespace tresk::ui
