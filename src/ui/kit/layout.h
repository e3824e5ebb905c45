#pragma once

#include <string>
#include <vector>

#include "platform/engine/scroll/list_view.h"
#include "ui/kit/piece.h"
#include "ui/kit/theme.h"

namespace tresk::kit {

struct LineOptions {
  float gap = kGap;
  Insets padding;
  /// Where the children gather: an `anchor` point.
  Vector2 align = anchor::kCenter;
  /// Gives every child the same share of the length.
  bool even = false;
};

/// Left to right. In a column it takes the whole width, as do columns, cards, bars and fields.
Box Row(Node parent, std::string name, const LineOptions& options = {});
/// Top to bottom.
Box Column(Node parent, std::string name, const LineOptions& options = {});
/// Makes a row or a column of an object that exists, such as the root of a template.
Box AsRow(Node node, const LineOptions& options = {});
Box AsColumn(Node node, const LineOptions& options = {});

/// Top to bottom, going on in another column to the right with the piece that would pass the
/// height its parent gives it.
Box WrapColumn(Node parent, std::string name, float gap = kGap);

struct GridOptions {
  Vector2 cell{150, 170};
  /// 0 for as many as fit.
  int columns = 0;
  float gap = kGap;
};
Box Grid(Node parent, std::string name, const GridOptions& options = {});

struct FitGridOptions {
  Vector2 cell{150, 170};
  float gap = kGap;
  /// The counts of columns that it may take: the room chooses the one that shows the cells
  /// largest, the first of equals. {2, 4} lays four cells out two by two where the room is about
  /// square, and in a row where it is wide and low.
  std::vector<int> columns{2};
  /// Kept clear around the grid, within the area.
  float margin = 0;
};
/// A grid in the middle of a `FitArea`, which takes the grid's size and the margin around it: the
/// area shows whole in its room, smaller where that is short, in the shape of `columns` that shows
/// it largest there, and takes another shape as its room, its cells or their number change.
Box FitGrid(Box area, std::string name, const FitGridOptions& options = {});

/// An empty rectangle whose children place themselves.
Box Area(Node parent, std::string name, Vector2 size);
/// An area of that size, shown whole in the spare room of its column, as a scroll would take it:
/// where the room is short it grows smaller in the middle of it, never larger. `spread` lets it
/// take the window's width, less its margins, where that is wider than the column, as a tablet's:
/// its column stands in the middle of the window.
Box FitArea(Node parent, std::string name, Vector2 size, bool spread = false);
/// An empty object that fills its parent.
Box Layer(Node parent, std::string name);
/// Takes up the spare room of its row or column.
Box Spacer(Node parent);
/// A fixed distance in a row or column.
Box Space(Node parent, float length);
Box Divider(Node parent);

// Columns with a background.

/// Raised cream paper.
Box Card(Node parent, std::string name, const LineOptions& options = {});
/// A hollow in paper.
Box Well(Node parent, std::string name, const LineOptions& options = {});
/// Dark and translucent, over felt or a picture.
Box Glass(Node parent, std::string name, const LineOptions& options = {});

/// Makes `slot`, a column, hold its place at the height that its child `content` has without
/// `rising`, a piece inside it: the content stands on the slot's bottom at its own height, so that
/// it grows upwards over what stands above while `rising` shows, as an opening drawer does.
void RiseFrom(Box slot, Node content, Node rising);

struct ScrollOptions {
  bool horizontal = false;
  float gap = 12;
  Insets padding;
  /// Off for a carousel that runs on to the edges of the window, past its column.
  bool clip = true;
  /// Rows that fill less than the list stand in its middle.
  bool centred = false;
};
/// A column or row that scrolls. It takes the spare room of its column; in a popup, which has
/// none, give it a `Height`.
PieceOf<ScrollRect> ScrollList(Node parent, std::string name, const ScrollOptions& options = {});
/// The same for long lists, whose rows come from a source and are reused.
PieceOf<ListView> RecyclingList(Node parent, std::string name, const ScrollOptions& options = {});

}  // namespace tresk::kit
