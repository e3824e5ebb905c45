#pragma once

#include "platform/engine/layout/layout_group.h"

namespace tresk {

struct LinearLayout {
  float spacing = 0;
  Insets padding;
  Vector2 alignment = anchor::kCenter;
  /// Whether the group sizes its children from what they ask for. If not, they keep their sizes.
  bool controlWidth = false;
  bool controlHeight = false;
  /// Whether every child takes a share of the spare room, as if it were flexible.
  bool expandWidth = false;
  bool expandHeight = false;
  bool reverse = false;

  bool operator==(const LinearLayout&) const = default;
};

/// Puts the children one after another along an axis. Short of room they shrink from their
/// preferred sizes towards their minimum; spare room goes to the flexible ones.
class LinearLayoutGroup : public LayoutGroup {
 public:
  LinearLayout Settings() const;
  void Configure(const LinearLayout& settings);
  float Spacing() const { return settings_.spacing; }
  void SetSpacing(float spacing) { Change(settings_.spacing, spacing); }

  void SetLayout(int axis) override;

 protected:
  LinearLayoutGroup(int mainAxis, const LinearLayout& settings)
      : LayoutGroup(settings.padding, settings.alignment),
        mainAxis_(mainAxis),
        settings_(settings) {}

  void CalculateAlongAxis(int axis) override;
  /// For a group that is sometimes a row and sometimes a column; before it is measured.
  void TurnTo(int mainAxis) { mainAxis_ = mainAxis; }

 private:
  bool Controls(int axis) const;
  LayoutSizes ChildSizes(const Node& child, int axis) const;
  void PlaceInCell(const Node& child, int axis, float position, float size) const;
  void SetMainAxis();
  void SetCrossAxis();

  int mainAxis_;
  LinearLayout settings_;
};

/// Left to right.
class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  explicit HorizontalLayoutGroup(const LinearLayout& settings = {})
      : LinearLayoutGroup(0, settings) {}

  void CopyTo(Node copy) const override {
    copy.GetOrAdd<HorizontalLayoutGroup>().Configure(Settings());
  }
};

/// Top to bottom.
class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  explicit VerticalLayoutGroup(const LinearLayout& settings = {})
      : LinearLayoutGroup(1, settings) {}

  void CopyTo(Node copy) const override {
    copy.GetOrAdd<VerticalLayoutGroup>().Configure(Settings());
  }
};

}  // namespace tresk
