/*
 * Builds the pieces that show things: amounts, badges, ribbons, bars, countdowns and list rows.
 * Each builder hangs a node under the parent, paints it and returns it with handles to the texts,
 * pictures or controls inside, through which the caller changes them later. Badge, Tag and Ribbon
 * share one plate, and ListRow leaves its work to AsListRow. Children are made in the order in
 * which they are to stand or overlap, so moving a statement can change the look.
 */
#include "ui/kit/displays.h"

#include "platform/engine/canvas/view.h"
#include "platform/engine/layout/layout_element.h"
#include "ui/kit/building.h"
#include "ui/kit/layout.h"
#include "ui/kit/motion.h"
#include "ui/time/timer_views.h"

namespace tresk::kit {
namespace {

using namespace detail;

/// Lettering on a sprite that grows with it. The piece is the whole plate.
Label Plate(const Node& parent, std::string name, const Words& words, std::string_view sprite,
            float fontSize, Color outline, Insets padding, float height) {
  // The label pairs the plate's node with the inner text: placing or sizing it moves the whole
  // sprite, while setting its text reaches the lettering.
  const Box plate = CompactRow(parent, std::move(name), {.padding = padding}).Height(height);
  Paint(plate, sprite);
  return {plate, Lettering(plate, "Label", words, fontSize, outline)};
}

// Shared by AsListRow and Highlight, so that a row built highlighted and one highlighted later
// look the same.
std::string_view RowSprite(bool highlighted) {
  return highlighted ? "ui/kit/row_gold" : "ui/kit/row";
}

}  // namespace

Piece<AmountParts> Amount(Node parent, std::string name, std::string_view icon,
                          const Words& words) {
  const Box row = CompactRow(parent, std::move(name), {.gap = kTight});
  // Made ahead of the return, whose braces are evaluated from left to right: written there, the
  // icon would come after the number in the row.
  const auto picture = Icon(row, "Icon", {std::string(icon), 46});
  return {row, {Number(row, "Value", words), picture}};
}

Piece<AmountParts> CurrencyChip(Node parent, std::string name, const ChipOptions& options) {
  const Node chip = MakeFixed(parent, std::move(name), {options.width, 64});
  PaintOver(chip, "Plate", "ui/kit/chip", {.left = 16, .top = 4, .bottom = 4});
  const auto icon = Icon(chip, "Icon", {options.icon, 66}).At(anchor::kLeft, {-2, 0});
  // The insets keep the number off the pictures: the plus is 46 wide and 5 in from the right, so
  // it takes 51 of the 54 kept for it. Without a plus, 18 is enough.
  const Label value =
      Lettering(chip, "Value", {}, 30)
          .Fill({.left = 68, .right = options.onAdd ? 54.f : 18.f, .top = 4, .bottom = 4});
  if (options.onAdd) {
    Icon(chip, "Plus", {"ui/kit/plus", 46}).At(anchor::kRight, {-5, 0});
    Tappable(chip, options.onAdd);
  }
  return {chip, {value, icon}};
}

Piece<AmountParts> PrizeTile(Node parent, std::string name, const TileOptions& options) {
  // Every main measure follows from the size. At 150 the tile is 150 by 169.5; the icon starts
  // 13.5 down and is 99 high, so it ends at 112.5, just where the 45 high amount, 12 above the
  // bottom, begins.
  const float size = options.size;
  const Node tile = MakeFixed(parent, std::move(name), {size, size * 1.13f});
  Paint(tile, "ui/kit/tile");
  SetSurface(tile, Surface::Paper);
  const auto icon =
      Icon(tile, "Icon", {options.icon, size * 0.66f}).At(anchor::kTop, {0, -size * 0.09f});
  const Label amount = Number(tile, "Amount", options.amount)
                           .Height(size * 0.3f)
                           .DockBottom({.left = 10, .right = 10, .bottom = size * 0.08f});
  amount->SetFontSize(size * 0.22f);
  amount->SetBestFit(size * 0.12f);
  return {tile, {amount, icon}};
}

Label Badge(Node parent, std::string name, const Words& words) {
  // The offset pushes the badge 10 beyond the corner both ways, so it overhangs its parent.
  const Label badge = Plate(parent, std::move(name), words, "ui/kit/badge", 23, OutlineOf(Hue::Red),
                            Insets::Symmetric(12, 0), 40)
                          .At(anchor::kTopRight, {10, 10});
  Appear(badge);
  return badge;
}

Label Tag(Node parent, std::string name, const Words& words, Hue hue) {
  // One hue picks both the sprite and the outline, which keeps the two matched.
  return Plate(parent, std::move(name), words, SpriteOf("ui/kit/tag", hue), 23, OutlineOf(hue),
               {.left = 16, .right = 16, .bottom = 2}, 40);
}

Label Ribbon(Node parent, std::string name, const Words& words) {
  // With 20 of padding below and 4 above, the middle of the lettering's room lies 8 above the
  // middle of the plate.
  const Label ribbon =
      Plate(parent, std::move(name), words, "ui/kit/ribbon", 42, OutlineOf(Hue::Red),
            {.left = 58, .right = 58, .top = 4, .bottom = 20}, 100);
  Prefer(ribbon, {440, 0});
  return ribbon;
}

Piece<ProgressParts> ProgressBar(Node parent, std::string name, const ProgressOptions& options) {
  const Node bar = MakeWide(parent, std::move(name), 36);
  // The track comes before the label, which therefore lies over it.
  auto& slider = AddTrack(bar, bar, options.hue);
  slider.SetInteractable(false);
  slider.SetValue(options.value);
  return {bar, {slider, Lettering(bar, "Label", {}, 22).Fill()}};
}

Piece<CountdownParts> Countdown(Node parent, std::string name, std::string format) {
  const Box chip =
      CompactRow(parent, std::move(name), {.gap = kTight, .padding = {.left = 12, .right = 22}})
          .Height(56);
  Paint(chip, "ui/kit/chip");
  Icon(chip, "Clock", {"clock", 40});
  const Label label = Lettering(chip, "Time", {}, 26);
  // Lives until the function returns, so both components are added and given their fields within
  // it.
  const BuildScope wiring;
  auto& timer = Node(chip).Add<ui::TimerController>();
  auto& updater = Node(chip).Add<ui::TimerTextUpdater>();
  // The updater joins the two handles that are returned: it has the timer to read and the label to
  // write, so a caller only has to deal with the timer.
  updater.timerController = timer;
  updater.text = label;
  updater.format = std::move(format);
  updater.useTimerTextDays = true;
  return {chip, {timer, label}};
}

PieceOf<Image> AsListRow(Node node, const RowOptions& options) {
  AsRow(node,
        {.padding = {.left = 20, .right = 20, .top = 10, .bottom = 14}, .align = anchor::kLeft});
  // A minimum and not a fixed height, which lets taller children stretch the row. A template's
  // root may have a layout element already; that one is then used.
  node.GetOrAdd<LayoutElement>().SetMinHeight(options.height);
  node.SetSize({kReferenceResolution.x - 2 * kMargin, options.height});
  SetSurface(node, Surface::Paper);
  auto& background = node.Add<Image>(RowSprite(options.highlighted));
  if (options.onClick) Tappable(node, options.onClick);
  // The image is handed back because Highlight needs it to swap the sprite.
  return {node, background};
}

PieceOf<Image> ListRow(Node parent, std::string name, const RowOptions& options) {
  return AsListRow(Make(parent, std::move(name)), options);
}

void Highlight(Image& row, bool highlighted) { row.SetSprite(RowSprite(highlighted)); }

Piece<TwoLineParts> TwoLines(Node parent, std::string name, const Words& title,
                             const Words& detail) {
  const Box column = Column(parent, std::move(name), {.gap = 0});
  // Only in a row is the spare space width; in a column, growing would take height instead.
  if (IsRow(parent)) column.Grow();
  return {column,
          {Number(column, "Title", title, {.align = Align::Left}),
           Caption(column, "Detail", detail, {.tone = Tone::Muted, .align = Align::Left})}};
}

Piece<TwoLineParts> EmptyState(Node parent, std::string name, const EmptyOptions& options) {
  const Box column =
      Column(parent, std::move(name), {.gap = kTight, .padding = Insets::All(kWide)});
  // A few times as it shows: a screen that only waits for the player is still.
  Bob(Icon(column, "Icon", {options.icon, 140}), 8, 3);
  // Title and message follow the icon, and a button that the caller adds afterwards comes below
  // them.
  return {column,
          {Heading(column, "Title", options.title),
           Body(column, "Message", options.message, {.tone = Tone::Muted})}};
}

}  // namespace tresk::kit
