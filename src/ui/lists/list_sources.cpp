/*
 * Works out how many extra rows follow the delegate's own, and answers for those rows from one
 * template.
 */
#include "ui/lists/list_sources.h"

#include "platform/base/numbers.h"

namespace tresk::ui {

float TrailingRowsSource::GetCellViewSize(ListView& list, int dataIndex) {
  // The delegate's count marks the border, since the source's own count already includes the extra
  // rows.
  if (dataIndex >= delegate->GetNumberOfCells(list)) return TrailingRow().size;
  return delegate->GetCellViewSize(list, dataIndex);
}

Handle<ListCell> TrailingRowsSource::GetCellView(ListView& list, int dataIndex) {
  if (dataIndex >= delegate->GetNumberOfCells(list)) return list.GetCellView(TrailingRow());
  return delegate->GetCellView(list, dataIndex);
}

int EnhancedScrollerFillWithDefault::GetMinCellsToFill(const ListView& list) const {
  // Rounds up: a view of 500 with rows of 120 needs 5. A size of zero or less asks for none, which
  // also avoids the division.
  return defaultCellPrefab.size > 0 ? CeilToInt(list.ViewportSize() / defaultCellPrefab.size) : 0;
}

int EnhancedScrollerFillWithDefault::GetNumberOfCells(ListView& list) {
  return std::max(GetMinCellsToFill(list), delegate->GetNumberOfCells(list));
}

int EnhancedScrollerPagedScroll::Offset() const {
  return delegate.Cast<IEnhancedScrollerPagedDelegate>()->CanLoadMore() ? 1 : 0;
}

}  // namespace tresk::ui
