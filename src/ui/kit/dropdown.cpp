/*
 * Runs a drop-down field and its list. Dropdown builds the field and ties a tap on it to Toggle;
 * Open then builds a fresh list under the root canvas, and Close destroys it, so the list's node
 * also tells whether it is open. A tapped row goes through Choose to Set, which checks the index,
 * refreshes the caption and raises the event. ClearOptions and AddOptions change the choice
 * without an event.
 */
#include "ui/kit/dropdown.h"

#include <algorithm>

#include "navigation/back_button/back_button_listeners.h"
#include "platform/base/errors.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/input/pointer_events.h"
#include "ui/kit/building.h"
#include "ui/kit/buttons.h"
#include "ui/kit/layout.h"
#include "ui/kit/pictures.h"

namespace tresk::kit {
namespace {

using namespace detail;

constexpr float kRowHeight = 76, kListPadding = 8;
/// More than that many options scroll.
constexpr int kRowsShown = 7;

/// The clear cover behind an open list: a tap on it closes the list.
class CloseOnTap : public Component, public IClickHandler {
 public:
  Handle<DropdownControl> dropdown;

  void OnPointerClick(PointerEvent&) override {
    if (dropdown) dropdown->Close();
  }
};

/// Where the list is drawn: just over the layer that the dropdown is drawn in.
Sorting AboveCanvasOf(const Node& node) {
  // Climbs past canvases that neither sort for themselves nor are the root, since their own
  // sorting doesn't decide where they are drawn. The layer is kept and only the order raised: a
  // field in a canvas of order 20 gets a list of order 120.
  Handle<Canvas> canvas = node.GetInParent<Canvas>();
  while (canvas && !canvas->overrideSorting && !canvas->IsRoot())
    canvas = canvas->GetNode().Parent().GetInParent<Canvas>();
  Sorting sorting = canvas ? canvas->sorting : Sorting{};
  sorting.order += 100;
  return sorting;
}

}  // namespace

std::string DropdownControl::ChosenText() const {
  // The upper bound matters too: the options are public and can shrink without the index being
  // changed.
  if (value_ < 0 || value_ >= static_cast<int>(options.size())) return {};
  return options[static_cast<std::size_t>(value_)];
}

void DropdownControl::ClearOptions() {
  options.clear();
  value_ = -1;
  RefreshShownValue();
}

void DropdownControl::AddOptions(const std::vector<std::string>& texts) {
  const bool hadNone = options.empty();
  options.insert(options.end(), texts.begin(), texts.end());
  // The first texts given to an empty dropdown choose index 0, so clearing and refilling goes back
  // to the first. Adding to texts already there leaves the choice alone, even when it is none.
  if (hadNone && !options.empty() && value_ < 0) value_ = 0;
  RefreshShownValue();
}

void DropdownControl::Set(int value, bool notify) {
  if (value < 0 || value >= static_cast<int>(options.size())) value = -1;
  // Compared after the index is checked: with three options and none chosen, 7 becomes -1, which
  // is no change and raises nothing.
  const bool changed = value != value_;
  value_ = value;
  RefreshShownValue();
  // Raised last, so that listeners find the new value and caption in place.
  if (changed && notify) onValueChanged.Raise(value_);
}

void DropdownControl::RefreshShownValue() {
  // The component may be enabled before Dropdown has given it a caption.
  if (caption) caption->SetText(ChosenText());
}

void DropdownControl::Choose(int index) {
  // Closed first, so the list is gone before any listener hears of the choice.
  Close();
  SetValue(index);
}

void DropdownControl::Close() {
  if (!list_) return;
  // Gives the back key back at once, not at the frame's end.
  list_.SetActive(false);
  // The handle is cleared as well, so that IsOpen is false at once and the list can be opened
  // again in the same frame. It also makes a second Close, as from OnDisable and then OnDestroy,
  // do nothing.
  list_.Destroy();
  list_ = {};
}

void DropdownControl::Open() {
  // A second list would overwrite the handle to the first, which could then no longer be closed.
  if (list_ || options.empty() || !GetNode().ActiveInHierarchy()) return;
  const Handle<Canvas> within = GetNode().GetInParent<Canvas>();
  if (!within) return;
  const Node root = within->RootCanvas()->GetNode();

  // Hung from the root canvas and not from the field, so that the cover spans the whole canvas and
  // takes taps anywhere beside the list.
  list_ = Box(root.AddChild(GetNode().Name() + "List")).Fill();
  auto& canvas = list_.Add<Canvas>(AboveCanvasOf(GetNode()));
  canvas.overrideSorting = true;
  const Box cover = Layer(list_, "Cover");
  cover.Add<Graphic>();
  cover.Add<CloseOnTap>().dropdown = Handle<DropdownControl>(*this);
  // The back key closes the list before it reaches the screen beneath.
  list_.Add<navigation::BackButtonMotraEventListener>().action.Subscribe(this, [this] { Close(); });

  const int count = static_cast<int>(options.size());
  const int shown = std::min(count, kRowsShown);
  // Three options make 3 * 76 + 16 = 244. From seven on it stays at 548, of which the scrolling
  // part gets 532.
  const float height = static_cast<float>(shown) * kRowHeight + 2 * kListPadding;
  // World rectangles, with y at the lower edge; the list's height is in local units and has to be
  // scaled before it is compared with them.
  const Rect face = GetNode().WorldRect();
  const Rect screen = root.WorldRect();
  // Below the field where it fits, else above it.
  const bool below = face.y - height * GetNode().WorldScale().y >= screen.y;
  // Both points are in the cover's own space, so their difference is the card's offset from the
  // cover's edge. If the cover's top is at 960 and the field's bottom at 300, the card hangs 660
  // below the top and touches the field.
  const Vector2 edge = cover.node.WorldToLocal(face.At(below ? anchor::kBottom : anchor::kTop));
  const Vector2 pin = cover.node.LocalRect().At(below ? anchor::kTop : anchor::kBottom);

  const Box card = Card(cover, "Options", {.gap = 0, .padding = Insets::All(kListPadding)})
                       .Size(GetNode().Size().x, height)
                       .At(below ? anchor::kTop : anchor::kBottom, edge - pin);
  Node rows = card;
  if (count > shown)
    rows = ScrollList(card, "Scroll", {.gap = 0}).Height(height - 2 * kListPadding);
  for (int index = 0; index < count; ++index) {
    // Named as it reads, so that "LevelList/Debug" finds it.
    const Box row = Row(rows, options[static_cast<std::size_t>(index)],
                        {.padding = {.left = 18, .right = 18, .bottom = 6}, .align = anchor::kLeft})
                        .Height(kRowHeight);
    if (index == value_) Paint(row, "ui/kit/row_gold");
    Body(row, "Label", Literal(options[static_cast<std::size_t>(index)]),
         {.align = Align::Left, .oneLine = true})
        .Grow();
    // The index is captured by value, as the loop has moved on by the time of a tap. It also tells
    // apart two options that read the same.
    Tappable(row, {this, [this, index] { Choose(index); }});
  }
}

PieceOf<DropdownControl> Dropdown(Node parent, std::string name, const DropdownOptions& options) {
  const Node node = MakeWide(parent, std::move(name), 84);
  node.Add<Image>("ui/kit/field");
  SetSurface(node, Surface::Paper);
  auto& dropdown = node.Add<DropdownControl>();
  const Box line =
      Row(node, "Line", {.gap = kTight}).Fill({.left = 20, .right = 14, .top = 4, .bottom = 4});
  dropdown.caption = Body(line, "Caption", {}, {.align = Align::Left, .oneLine = true}).Grow();
  Glyph(line, "Arrow", "down", {.size = 40});
  // The reference captured is to the component itself, not to a local of this function, so it
  // holds for as long as the component lives.
  Tappable(node, {dropdown, [&dropdown] { dropdown.Toggle(); }});
  // The options must be in place before the value, or Set would turn any index into -1. The
  // listener is added last and isn't told of the starting value.
  dropdown.options = options.options;
  dropdown.SetValueWithoutNotify(options.value);
  if (options.onChange) dropdown.onValueChanged.Subscribe(options.onChange);
  return {node, dropdown};
}

}  // namespace tresk::kit
