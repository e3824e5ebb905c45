/*
 * Builds switches, checkboxes, sliders, text fields and tab bars from the kit's layout pieces and
 * the engine's controls. Each builder assembles the visible parts, connects them to the control,
 * and returns the control together with its node. `Toggle` and `Checkbox` share a touchable row,
 * and `Tabs` adds pages and a controller to the bar that `Segments` makes. Controls that can be
 * disabled by the caller fade through a canvas group.
 */
#include "ui/kit/controls.h"

#include "platform/base/clock.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/canvas/mask.h"
#include "ui/kit/building.h"
#include "ui/kit/buttons.h"
#include "ui/kit/layout.h"

namespace tresk::kit {
namespace {

using namespace detail;

/// Slides a switch's knob after its toggle. It polls, as a toggle may be set without notice.
class SwitchLook : public Component {
 public:
  // `LateUpdate` uses these three without a check, so the builder has to fill them in right after
  // adding the component.
  Handle<tresk::Toggle> toggle;
  Handle<Image> onTrack;
  Node knob;

  // Forgets the last position, so that a switch shown again jumps to its state instead of sliding
  // from an old one.
  void OnEnable() override { shown_ = {}; }

  void LateUpdate() override {
    constexpr float kSeconds = 0.12f, kTravel = 24;
    const float target = toggle->IsOn() ? 1 : 0;
    if (shown_ == target) return;
    // The first frame takes the target directly. After that a full slide lasts 0.12 seconds in
    // unscaled time, so it also runs while the game is paused; at 60 frames per second that is
    // about 0.14 a frame.
    shown_ = shown_ ? MoveTowards(*shown_, target, Clock::UnscaledDeltaTime() / kSeconds) : target;
    // The lit track lies over the unlit one and fades in as the knob moves from -24 to 24.
    onTrack->color.a = *shown_;
    knob.SetAnchoredPosition({Lerp(-kTravel, kTravel, *shown_), -1});
  }

 private:
  Optional<float> shown_;
};

void FadeWhenDisabled(Selectable& control) {
  // The group dims the control's node with everything beneath it, label and icon included.
  auto& group = control.GetNode().GetOrAdd<CanvasGroup>();
  control.onStateChanged.Subscribe(group, [&group](ControlState state) {
    group.alpha = state == ControlState::Disabled ? 0.5f : 1;
  });
}

PieceOf<tresk::Toggle> ToggleRow(const Node& parent, std::string name,
                                 const ToggleOptions& options) {
  const LineOptions line{.padding = Insets::Symmetric(0, kTight)};
  // With a label the row spans its parent; without one it shrinks to the control, so that empty
  // space beside it does not react to touches.
  const Box row = options.label ? Row(parent, std::move(name), line)
                                : CompactRow(parent, std::move(name), line);
  // Blank, but it makes the whole row touchable, not just the switch or the box.
  row.Add<Graphic>();
  auto& toggle = row.Add<tresk::Toggle>(options.on);
  // The starting value was already given to the constructor, so setting it up does not reach this
  // callback.
  if (options.onChange) toggle.onValueChanged.Subscribe(options.onChange);
  toggle.onStateChanged.Subscribe([](ControlState state) {
    if (state == ControlState::Pressed) PlaySound("tap");
  });
  FadeWhenDisabled(toggle);
  return {row, toggle};
}

void AddToggleLabel(const Node& row, const ToggleOptions& options) {
  if (!options.icon.empty()) Glyph(row, "Icon", options.icon, {.size = 44});
  if (!options.label) return;
  const Label label = Body(row, "Label", options.label, {.align = Align::Left});
  // In a column the row is wide, and the growing label pushes whatever follows it to the far edge.
  // That is how a switch ends up on the right.
  if (IsColumn(row.Parent())) label.Grow();
}

}  // namespace

PieceOf<tresk::Toggle> Toggle(Node parent, std::string name, const ToggleOptions& options) {
  const auto toggle = ToggleRow(parent, std::move(name), options);
  // Children stand in the order they are added: here the label comes before the switch, while a
  // checkbox has its box first.
  AddToggleLabel(toggle, options);
  const auto track = Picture(toggle, "Switch", "ui/kit/switch_off");
  auto& look = track.Add<SwitchLook>();
  look.toggle = toggle;
  // Painted before the knob is added, so that the knob is drawn on top.
  look.onTrack = PaintOver(track, "On", "ui/kit/switch_on");
  look.knob = Picture(track, "Knob", "ui/kit/knob");
  return toggle;
}

PieceOf<tresk::Toggle> Checkbox(Node parent, std::string name, const ToggleOptions& options) {
  const auto toggle = ToggleRow(parent, std::move(name), options);
  const auto box = Picture(toggle, "Box", "ui/kit/field").Size(60, 60);
  const auto tick = Icon(box, "Tick", {"ui/icons/check", 46});
  tick->color = ColorOf(Tone::Good, Surface::Paper);
  // Set by hand, because the toggle received its value before it had a checkmark to show.
  tick.node.SetActive(options.on);
  toggle->checkmark = tick;
  AddToggleLabel(toggle, options);
  return toggle;
}

// The slider sits on `owner`, not on the bar, so the area that takes touches can be larger than
// what is drawn. The fill lies in a groove 4 inside the track, which leaves the track's rim
// visible.
tresk::Slider& detail::AddTrack(const Node& owner, const Node& track, Hue hue) {
  Paint(track, "ui/kit/track");
  const Box groove = Layer(track, "Groove").Fill(Insets::All(4));
  auto& slider = owner.Add<tresk::Slider>();
  slider.fillRect = PaintOver(groove, "Fill", SpriteOf("ui/kit/fill", hue)).GetNode();
  return slider;
}

PieceOf<tresk::Slider> Slider(Node parent, std::string name, const SliderOptions& options) {
  const Node node = MakeWide(parent, std::move(name), 72);
  node.Add<Graphic>();
  auto& slider = AddTrack(node, Layer(node, "Track").Fill(Insets::Symmetric(8, 18)), Hue::Gold);
  // Inset further than the track, 28 against 8, because the knob is 64 wide and centred on its
  // position; otherwise it would hang far over the ends.
  const Box rail = Layer(node, "Rail").Fill(Insets::Symmetric(28, 0));
  const auto knob = Picture(rail, "Knob", "ui/kit/knob").Size(64, 64);
  slider.handleRect = knob;
  slider.wholeNumbers = options.wholeNumbers;
  slider.SetRange(options.min, options.max);
  // Follows the range it must lie in and precedes the subscription, so that building the slider
  // does not call `onChange`.
  slider.SetValue(options.value);
  if (options.onChange) slider.onValueChanged.Subscribe(options.onChange);
  FadeWhenDisabled(slider);
  return {node, slider};
}

PieceOf<InputField> TextField(Node parent, std::string name, const FieldOptions& options) {
  const Node node =
      MakeWide(parent, std::move(name), 44 + 37.f * static_cast<float>(options.lines));
  node.Add<Image>("ui/kit/field");
  SetSurface(node, Surface::Paper);
  const Box window = Layer(node, "Window").Fill({.left = 20, .right = 20, .top = 16, .bottom = 12});
  window.Add<RectMask>();

  auto& field = node.Add<InputField>();
  // Has to be set before the two texts are made, as `line` reads it for their alignment and
  // wrapping.
  field.multiLine = options.lines > 1;
  const auto line = [&](std::string part, const Words& words, Tone tone) {
    const Label label = Body(window, std::move(part), words, {.tone = tone}).Fill({.left = 2});
    label->SetAlignment(field.multiLine ? anchor::kTopLeft : anchor::kLeft);
    label->SetWrap(field.multiLine);
    return label;
  };
  const Label placeholder = line("Placeholder", options.placeholder, Tone::Muted);
  placeholder->color.a = 0.7f;
  field.placeholder = placeholder;
  field.textComponent = line("Text", {}, Tone::Normal);
  field.characterLimit = options.limit;
  if (options.onChange)
    field.onValueChanged.Subscribe(
        field, [notify = options.onChange](const std::string& text) { notify(text); });
  FadeWhenDisabled(field);
  return {node, field};
}

// `buttons` and `marks` run parallel to `tabs`, so one index serves all three. Nothing here
// selects a segment: the marks start hidden and the caller shows them.
Piece<SegmentParts> Segments(Node parent, std::string name, const std::vector<Tab>& tabs) {
  const Box bar =
      Row(parent, std::move(name),
          {.gap = 0, .padding = {.left = 6, .right = 6, .top = 6, .bottom = 3}, .even = true})
          .Height(84);
  // Asks for 200 a tab, so three tabs wish for 600, yet a narrow parent may still squeeze the bar.
  Prefer(bar, {200 * static_cast<float>(tabs.size()), 0});
  Paint(bar, "ui/kit/tabs");
  SegmentParts parts;
  for (const Tab& tab : tabs) {
    const Box segment =
        Row(bar, tab.name, {.padding = {.left = 12, .right = 12, .bottom = 8}}).Height(75);
    // Made before the lettering, so that the gold lies beneath the words.
    const Node mark = PaintOver(segment, "Mark", SpriteOf("ui/kit/button", Hue::Gold)).GetNode();
    mark.SetActive(false);
    Lettering(segment, "Label", tab.label, 28, OutlineOf(Hue::Wood));
    parts.buttons.Add(Tappable(segment));
    parts.marks.Add(mark);
  }
  return {bar, parts};
}

Piece<TabsParts> Tabs(Node parent, std::string name, const std::vector<Tab>& tabs) {
  const auto segments = Segments(parent, std::move(name), tabs);
  auto& controller = segments.Add<ui::TabsController>();
  controller.defaultTabOnEnable = true;
  controller.tabsOn = segments.marks;
  for (const Tab& tab : tabs) {
    // The count before this tab's page is added equals the tab's own index: 0 for the first, 1 for
    // the second. Adding the page earlier would shift each button to the next page.
    const int index = controller.tabsContents.Count();
    segments.buttons[index]->onClick.Subscribe(
        controller, [&controller, index] { controller.SelectTab(index); });
    controller.tabsContents.Add(
        Column(parent, tab.name + "Page", {.align = anchor::kTop}).Grow().Hidden());
  }
  // Read after the loop, when the list of pages is complete.
  return {segments, {controller, controller.tabsContents}};
}

}  // namespace tresk::kit
