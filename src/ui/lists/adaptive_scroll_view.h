#pragma once

#include "platform/engine/scroll/scroll_rect.h"

namespace tresk::ui {

/// All of `AdaptiveScrollView` that does not depend on the type of its entries.
class AdaptiveRows : public Component {
 public:
  /// Between two rows.
  float padding = 0;
  /// How many views are recycled together; two for a grid.
  int movingElements = 1;
  /// Two entries side by side.
  bool grid = false;
  /// An optional footer, which hangs from the last row.
  Node toBottom;

  /// Takes the content's children as its views. It does so by itself when it wakes.
  void Init();
  /// These fill the views again: from the first entry, or around one that is brought to the middle.
  void ResetElements(bool resetPosition);
  void ResetElements(int center);
  void SetLayout();
  Vector2 GetContentSize() const;
  bool ShowBottom() const;

  void Awake() override;
  void Update() override;

 private:
  struct Element {
    Node row;
    int index = 0;
  };

  virtual int EntryCount() const = 0;
  virtual void FillRow(const Node& row, int index) = 0;

  int Axis() const { return scroll_->horizontal ? 0 : 1; }
  /// The sign of the way in which the rows follow each other: right, or down.
  float Forward() const { return scroll_->horizontal ? 1 : -1; }
  float Pitch() const { return gridSize_ + padding; }
  int LineOf(int index) const { return grid ? index / 2 : index; }
  void SetAlongAxis(const Node& node, float anchoredPosition) const;

  void Bind(Element& element, int index);
  void BindFrom(int first);
  void Place(const Element& element) const;
  void PlaceFooter() const;

  /// How far the middle of a row is into the view, from its top or left edge.
  float ElementPosition(const Element& element) const;
  bool HaveToMoveDown() const;
  bool HaveToMoveUp() const;
  /// Hands views from one end to the entries beyond the other; 1 is towards the last entry.
  void Move(int direction);

  Handle<ScrollRect> scroll_;
  List<Element> elements_;  // by index
  float gridSize_ = 0;
  float lastScrolled_ = 0;
  int direction_ = 0;
};

/// On a scroll view whose content holds a fixed set of row views, a few more than fill the view:
/// shows any number of entries in them. Content and rows have their pivot at the top, or the left.
/// Each view is named after its entry's index, in nine digits.
template <class T>
class AdaptiveScrollView : public AdaptiveRows {
 public:
  /// Reset the elements after changing it.
  List<T> data;

 protected:
  virtual void SetItem(Node row, const T& entry) = 0;

 private:
  int EntryCount() const final { return data.Count(); }
  void FillRow(const Node& row, int index) final { SetItem(row, data[index]); }
};

}  // namespace tresk::ui
