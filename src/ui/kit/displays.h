#pragma once

#include <string>

#include "platform/engine/controls/slider.h"
#include "ui/kit/buttons.h"

namespace tresk::ui {
class TimerController;
}

namespace tresk::kit {

/// A label, which the piece converts to, and the picture that goes with it.
struct AmountParts : Handle<Text> {
  Handle<Image> icon;
};

/// An icon and a number side by side: a price, a stake, a prize. `icon` is for `SpriteNamed`.
Piece<AmountParts> Amount(Node parent, std::string name, std::string_view icon = "coin",
                          const Words& words = {});

struct ChipOptions {
  std::string icon = "coin";
  float width = 200;
  /// When set, the chip is a button with a plus sign.
  Action<> onAdd;
};
/// A balance, as the top bar shows it.
Piece<AmountParts> CurrencyChip(Node parent, std::string name, const ChipOptions& options = {});

struct TileOptions {
  std::string icon;
  Words amount;
  float size = 150;
};
Piece<AmountParts> PrizeTile(Node parent, std::string name, const TileOptions& options = {});

/// A red count on the top right corner of its parent. It pops in whenever it is activated.
Label Badge(Node parent, std::string name = "Badge", const Words& words = {});
/// A word on a coloured pill: "New", "-50%".
Label Tag(Node parent, std::string name, const Words& words = {}, Hue hue = Hue::Red);
/// A title on a red ribbon.
Label Ribbon(Node parent, std::string name, const Words& words = {});

struct ProgressOptions {
  Hue hue = Hue::Green;
  float value = 0;
};
struct ProgressParts : Handle<tresk::Slider> {
  /// Over the bar; empty at first.
  Handle<Text> label;
};
/// A slider from 0 to 1 that takes no touches.
Piece<ProgressParts> ProgressBar(Node parent, std::string name,
                                 const ProgressOptions& options = {});

struct CountdownParts : Handle<ui::TimerController> {
  Handle<Text> label;
};
/// A clock and the time that its timer has left. `format` is the key of a text around "{0}".
Piece<CountdownParts> Countdown(Node parent, std::string name, std::string format = {});

struct RowOptions {
  /// The player's own row, or the chosen one.
  bool highlighted = false;
  float height = 104;
  Action<> onClick;
};
/// A row of a list, on paper; the handle is its background. It grows if its children need that.
PieceOf<Image> ListRow(Node parent, std::string name, const RowOptions& options = {});
/// The same for the root of a row template.
PieceOf<Image> AsListRow(Node node, const RowOptions& options = {});
void Highlight(Image& row, bool highlighted);

struct TwoLineParts {
  Handle<Text> title;
  Handle<Text> detail;
};
/// A name over a smaller line, taking the spare width of its row.
Piece<TwoLineParts> TwoLines(Node parent, std::string name, const Words& title = {},
                             const Words& detail = {});

struct EmptyOptions {
  std::string icon = "cards";
  Words title;
  Words message;
};
/// What a list shows when it has nothing. It is a column: a button may be added to it.
Piece<TwoLineParts> EmptyState(Node parent, std::string name, const EmptyOptions& options);

}  // namespace tresk::kit
