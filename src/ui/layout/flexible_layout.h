#pragma once

#include "platform/engine/scene/component.h"

namespace tresk::ui {

/// Wraps the children that it had when it woke into rows, at their own sizes. It stands outside the
/// automatic layout, and works when it is enabled and whenever its size changes.
class FlexibleLayout : public Component {
 public:
  /// Children that must share a row.
  struct KeepTogether {
    List<Node> elements;
  };

  Insets padding;
  Vector2 spacing;
  /// Where the rows gather: one of the `anchor` points.
  Vector2 anchor = tresk::anchor::kTopLeft;
  /// Zero is no limit.
  int maxColumns = 0;
  List<KeepTogether> keepTogether;

  Vector2 GetContainerSize() const { return padding.Shrink(GetNode().LocalRect()).Size(); }
  void SetLayout();

  void Awake() override { transforms_ = GetNode().Children(); }
  void OnEnable() override { SetLayout(); }
  void Update() override;

 private:
  struct LayoutRow {
    void AddElement(const Node& rt);

    List<Node> Elements;
    float Height = 0;
    /// Without the spacing.
    float Width = 0;
  };

  List<LayoutRow> BuildRows() const;
  void PlaceRow(const LayoutRow& row, float top) const;

  List<Node> transforms_;
  Vector2 containerSize_;
};

}  // namespace tresk::ui
