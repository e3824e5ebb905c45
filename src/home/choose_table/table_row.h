#pragma once

#include "home/choose_table/choose_table_controller.h"
#include "platform/engine/scene/component.h"

namespace tresk::home {

/// Scales a row that runs across the whole window to the room that its slot in a column leaves, so
/// that the tables grow with the window. The row and its foot fill the slot, unless one element
/// would then take more than `widthShare` of the window's width; then they keep together in the
/// middle of the slot, and the room to spare goes above and below them. The slot must be centred
/// in the window.
class RowFit : public Component {
 public:
  /// Children of the slot, and the window that the row spans.
  Node row;
  Node window;
  /// In the row's own units.
  float height = 0;
  float elementWidth = 0;
  float widthShare = 0;
  /// The row's empty band under its elements, which its foot may take.
  float bandBelow = 0;
  /// Once the row has a new scale or width, which moves its middle.
  Action<> onFitted;

  /// A child of the slot that lies under the row, `gap` below its elements in the slot's units,
  /// and whose height may change as it fills: the row fits again whenever it does.
  void SetFoot(Node foot, float gap);
  void Fit();

  void OnEnable() override { Fit(); }
  void OnRectChanged() override { Fit(); }

 private:
  Node foot_;
  float footGap_ = 0;
};

/// A row of tables across a screen, for the screen to make scroll. It takes up the spare room of
/// its column.
struct TableRow {
  static constexpr Vector2 kCardSize{ChooseTableController::scrollElementWidthP, 624};
  static constexpr float kGap = 28;
  static constexpr float kHeight = 680;
  /// From a card's top to the top of its name, under the tags of its corners.
  static constexpr float kNameTop = 226;
  /// From a card's top, and from its side, to the tags of its corners.
  static constexpr float kTagsInset = 28;

  Node view;
  Node content;
  /// The card that follows the last table; hidden at first.
  Node comingSoon;
  Handle<RowFit> fit;
};
TableRow AddTableRow(const Node& column, const Node& screen);

}  // namespace tresk::home
