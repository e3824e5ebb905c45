#pragma once

#include <string>

#include "platform/engine/scroll/list_view.h"

namespace tresk::ui {

/// All of `AbstractPlayerLeaderboardScroller` that does not depend on its types.
class PlayerLeaderboardSource : public Component, public IListSource {
 public:
  Handle<ListView> scroller;
  CellTemplate prefab;
  /// Shown while the list is empty.
  Node noData;
  /// Glides to the player's own row after every `Fill`.
  bool scrollToEntryOnReload = false;
  float scrollAnimationTime = 0;

  float GetCellViewSize(ListView&, int) override { return prefab.size; }

  void Awake() override;
  void LateUpdate() override;

 protected:
  static bool IsCurrentUser(const std::string& userId);
  /// -1 when the player is not listed.
  virtual int OwnRow() const = 0;

  bool dirty = false;
  float lastPosition = 0;
};

/// Shows a ranking in a `ListView`, and keeps its place when it is filled again. A `TData` has a
/// `userId`; a `TElement` is the `ListCell` that `prefab` builds.
template <class TData, class TElement>
class AbstractPlayerLeaderboardScroller : public PlayerLeaderboardSource {
 public:
  virtual void Fill(List<TData> entries) {
    data = std::move(entries);
    if (noData) noData.SetActive(data.IsEmpty());
    dirty = true;
  }

  int GetNumberOfCells(ListView&) override { return data.Count(); }
  Handle<ListCell> GetCellView(ListView& list, int dataIndex) override {
    // The list may scroll once more between a shorter `Fill` and its reload.
    if (!data.HasIndex(dataIndex)) return {};
    const Handle<TElement> cell = list.GetCellView<TElement>(prefab);
    FillCellView(data[dataIndex], *cell, dataIndex % 2 == 0, IsCurrentUser(data[dataIndex].userId));
    return cell;
  }

 protected:
  virtual void FillCellView(const TData& entry, TElement& cellView, bool alternate,
                            bool highlight) = 0;

  List<TData> data;

 private:
  int OwnRow() const override {
    return data.FindIndex([](const TData& entry) { return IsCurrentUser(entry.userId); });
  }
};

}  // namespace tresk::ui
