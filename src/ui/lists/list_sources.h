#pragma once

#include "platform/engine/scroll/list_view.h"

// Sources that stand between a `ListView` and the real one, and change what it shows.
namespace tresk::ui {

/// A row that knows its own length; a source whose rows are all alike takes `CellTemplate::size`.
class EnhancedScrollerCellViewWithSize : public ListCell {
 public:
  float size = 0;
};

/// Passes every question on.
class EnhancedScrollerDelegateWrapper : public Component, public IListSource {
 public:
  Handle<IListSource> delegate;

  int GetNumberOfCells(ListView& list) override { return delegate->GetNumberOfCells(list); }
  float GetCellViewSize(ListView& list, int dataIndex) override {
    return delegate->GetCellViewSize(list, dataIndex);
  }
  Handle<ListCell> GetCellView(ListView& list, int dataIndex) override {
    return delegate->GetCellView(list, dataIndex);
  }
};

/// Makes itself the list's source when it wakes.
class EnhancedScrollerSelfAssigningDelegateWrapper : public EnhancedScrollerDelegateWrapper {
 public:
  Handle<ListView> scroller;

  void Awake() override { scroller->SetSource(this); }
};

/// The last row first.
class EnhancedScrollerReversedScroll : public EnhancedScrollerDelegateWrapper {
 public:
  int ReverseIndex(ListView& list, int dataIndex) { return GetNumberOfCells(list) - 1 - dataIndex; }

  float GetCellViewSize(ListView& list, int dataIndex) override {
    return delegate->GetCellViewSize(list, ReverseIndex(list, dataIndex));
  }
  Handle<ListCell> GetCellView(ListView& list, int dataIndex) override {
    return delegate->GetCellView(list, ReverseIndex(list, dataIndex));
  }
};

/// The base of those that put rows of one more kind after the real ones.
class TrailingRowsSource : public EnhancedScrollerDelegateWrapper {
 public:
  float GetCellViewSize(ListView& list, int dataIndex) final;
  Handle<ListCell> GetCellView(ListView& list, int dataIndex) final;

 private:
  virtual const CellTemplate& TrailingRow() const = 0;
};

/// Fills a list that is shorter than its view with blank rows.
class EnhancedScrollerFillWithDefault : public TrailingRowsSource {
 public:
  CellTemplate defaultCellPrefab;

  int GetMinCellsToFill(const ListView& list) const;
  int GetNumberOfCells(ListView& list) override;

 private:
  const CellTemplate& TrailingRow() const override { return defaultCellPrefab; }
};

class IEnhancedScrollerPagedDelegate : public IListSource {
 public:
  virtual bool CanLoadMore() const = 0;
};

/// Ends with a row that asks for more, while its `IEnhancedScrollerPagedDelegate` has more.
class EnhancedScrollerPagedScroll : public TrailingRowsSource {
 public:
  CellTemplate loadMoreButtonPrefab;

  int Offset() const;
  int GetNumberOfCells(ListView& list) override {
    return delegate->GetNumberOfCells(list) + Offset();
  }

 private:
  const CellTemplate& TrailingRow() const override { return loadMoreButtonPrefab; }
};

}  // namespace tresk::ui
