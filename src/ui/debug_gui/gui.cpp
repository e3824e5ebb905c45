/*
 * Turns immediate-mode calls, made anew each frame, into lasting UI nodes. The layer's late update
 * runs one pass for each enabled behaviour; in it, a call looks at the slot under the current
 * group's cursor, reuses it if kind and key agree, or else rebuilds from there. Containers push a
 * group of slots on the pass's stack and pop it at their end, which destroys what the pass did not
 * reach. Input goes the other way: widget events are left on the slot's control between passes,
 * and the matching call takes them in the next one.
 */
#include "ui/debug_gui/gui.h"

#include <optional>
#include <vector>

#include "platform/base/static.h"
#include "platform/base/text.h"
#include "platform/base/type_name.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/input/pointer_events.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "platform/engine/text/text.h"
#include "ui/kit/kit.h"

namespace tresk::ui {
namespace {

enum class Kind {
  Area,
  Window,
  Panel,
  Horizontal,
  Scroll,
  Space,
  Button,
  Label,
  Box,
  Toggle,
  Slider
};

/// What a tap or a drag left on a control for the next pass to read.
class GUIControl : public Component {
 public:
  void Press() { pressed = true; }
  void Change(bool on) { toggled = on; }
  void Slide(float value) { slid = value; }

  // Set by widget events and cleared by the call that reads them, so one tap counts once. Two
  // changes before a pass leave the later one.
  bool pressed = false;
  std::optional<bool> toggled;
  std::optional<float> slid;
};

/// Makes a window follow the finger that drags it.
class GUIWindowDrag : public Component, public IDragHandler {
 public:
  /// Where the finger took hold, so that the window does not jump by the drag's threshold.
  void OnInitializePotentialDrag(PointerEvent& event) override {
    event.useDragThreshold = true;
    const Vector3 at = GetNode().LocalPosition();
    // With the window at (10, -20) and the finger at (30, -50), the grip is (20, -30). A finger at
    // (60, -50) then puts the window at (40, -20).
    grab_ = event.PositionIn(GetNode().Parent()) - Vector2{at.x, at.y};
  }
  void OnDrag(PointerEvent& event) override {
    // A drag that began on a button must not press it on release.
    event.eligibleForClick = false;
    const Vector2 to = event.PositionIn(GetNode().Parent()) - grab_;
    GetNode().SetLocalPosition({to.x, to.y, GetNode().LocalPosition().z});
    moved = true;
  }

  bool moved = false;

 private:
  Vector2 grab_;
};

struct Group;

struct Slot {
  Kind kind = Kind::Label;
  /// What must be the same for the control to be kept: its kind's options.
  std::string key;
  Node node;
  Handle<GUIControl> control;
  Handle<Text> text;
  Handle<tresk::Selectable> selectable;
  Handle<tresk::Toggle> toggle;
  Handle<tresk::Slider> slider;
  Handle<GUIWindowDrag> drag;
  Ref<Group> group;
  std::string shown;
};

struct Group : RefCounted {
  Node content;
  std::vector<Slot> slots;
  // The slot that the next call will try; those before it were used in this pass.
  size_t cursor = 0;
  /// Its labels keep to one line.
  bool row = false;
};

// The state that `GUI` calls share. It is set afresh for each behaviour, so colour, scale or
// disabling never leaks from one into the next.
struct Pass {
  std::vector<Ref<Group>> stack;
  // Points into the parent group's vector. Calls inside the window fill the window's own group, so
  // that vector does not grow while it is open.
  Slot* window = nullptr;
  Handle<GUILayer> layer;
  bool enabled = true;
  std::optional<Color> labelColor;
  float scale = 1;
};

const Static<Pass> pass;
const Static<std::vector<Handle<GUIBehaviour>>> behaviours;

std::string NodeName(std::string_view label) {
  std::string name = Replace(std::string(label), "/", "_");
  return name.empty() ? "Control" : name;
}

Group& Current() {
  if (pass->stack.empty()) throw InvalidOperationError("GUI calls belong in a pass");
  return *pass->stack.back();
}

/// The control at the cursor if it is of that kind, else a new one in place of it and all after.
template <class Build>
Slot& Take(Kind kind, std::string key, Build build) {
  // The key holds what a kept control cannot change, not a button's caption, so a new caption
  // keeps the node. With slots Label, Button, Box, a pass that starts with Button destroys all
  // three and builds anew. The reference returned lasts until the group's next new slot, as the
  // vector may move.
  Group& group = Current();
  if (group.cursor < group.slots.size()) {
    Slot& found = group.slots[group.cursor];
    if (found.kind == kind && found.key == key) return group.slots[group.cursor++];
    for (size_t i = group.cursor; i < group.slots.size(); ++i) group.slots[i].node.Destroy();
    group.slots.resize(group.cursor);
  }
  Slot slot{.kind = kind, .key = std::move(key)};
  {
    BuildScope scope;
    build(group.content, slot);
    // The builder must have set the node. If it added a control for its event handlers, that same
    // one is found here.
    slot.control = slot.node.GetOrAdd<GUIControl>();
  }
  group.slots.push_back(std::move(slot));
  return group.slots[group.cursor++];
}

// Ends a group's pass: slots past the cursor were not asked for this time, so their nodes go. The
// cursor returns to the start for the next pass.
void Trim(Group& group) {
  for (size_t i = group.cursor; i < group.slots.size(); ++i) group.slots[i].node.Destroy();
  group.slots.resize(group.cursor);
  group.cursor = 0;
}

void Push(Slot& slot) {
  slot.group->cursor = 0;
  pass->stack.push_back(slot.group);
}

void Pop() {
  // The bottom group is the behaviour's root, which `RunPass` trims itself, so an end call may not
  // pop it.
  if (pass->stack.size() < 2) throw InvalidOperationError("A GUI group ends that never began");
  Trim(*pass->stack.back());
  pass->stack.pop_back();
}

void SetShown(Slot& slot, std::string_view text) {
  if (slot.shown == text) return;
  slot.shown = std::string(text);
  slot.node.SetName(NodeName(text));
  if (slot.text) slot.text->SetText(Text::Literal(text));
}

void Interactable(Slot& slot) {
  if (slot.selectable && slot.selectable->Interactable() != pass->enabled) {
    slot.selectable->SetInteractable(pass->enabled);
  }
}

/// Pins the top left corner of an area or a window at `rect`, which the scale multiplies.
void Place(const Node& node, Rect rect) {
  const float scale = pass->scale;
  node.SetAnchors(anchor::kTopLeft, anchor::kTopLeft);
  node.SetPivot(anchor::kTopLeft);
  kit::place::Fix(node, 0, rect.width);
  kit::place::Fix(node, 1, rect.height);
  node.SetLocalScale(scale);
  // Canvas y runs up, the rect's runs down. At scale 2 a rect at (10, 20) lands at (20, -40); its
  // size is left unscaled, since the node's own scale doubles it.
  node.SetAnchoredPosition({rect.x * scale, -rect.y * scale});
}

// The name is the key, so another title makes another window, while a new rect just moves the kept
// one.
Slot& BeginPlaced(Kind kind, Rect rect, std::string_view name, std::string_view title) {
  Slot& slot = Take(kind, std::string(name), [&](Node parent, Slot& made) {
    made.group = MakeRef<Group>();
    if (kind == Kind::Window) {
      const auto box = kit::Glass(
          parent, NodeName(name),
          {.gap = kit::kTight, .padding = {.left = 12, .right = 12, .top = 10, .bottom = 12}});
      made.node = box.node;
      if (!title.empty()) {
        kit::Caption(box, "Title", kit::Literal(Text::Literal(title)), {.tone = kit::Tone::Gold});
      }
      made.group->content = kit::Column(box, "Content", {.gap = kit::kTight}).Grow();
    } else {
      made.node = kit::Column(parent, "Area", {.gap = kit::kTight, .align = anchor::kTopLeft});
      made.group->content = made.node;
    }
    made.node.GetOrAdd<LayoutElement>().SetIgnoreLayout(true);
  });
  // For the pass after a drag the dragged place stands and is returned by `BeginWindow`. A caller
  // that does not pass it back sees the window return to its old rect in a later pass.
  const bool moved = slot.drag && std::exchange(slot.drag->moved, false);
  if (!moved) Place(slot.node, rect);
  Push(slot);
  return slot;
}

/// A small button whose taps the slot's control counts.
void MakeButton(Node parent, Slot& made, std::string_view label, kit::Hue hue) {
  const auto button =
      kit::Button(parent, NodeName(label),
                  {.label = kit::Literal(Text::Literal(label)), .hue = hue, .small = true});
  made.node = button.node;
  made.text = button.label;
  made.selectable = Handle<tresk::Selectable>(button.Get());
  made.shown = std::string(label);
  auto& control = made.node.GetOrAdd<GUIControl>();
  button->onClick.Subscribe(control, &GUIControl::Press);
}

// The inverse of `Place`: at scale 2, (20, -40) reads back as (10, 20).
Rect PlacedRect(const Slot& slot) {
  const Vector2 at = slot.node.AnchoredPosition() / pass->scale;
  const Vector2 size = slot.node.Size();
  return {at.x, -at.y, size.x, size.y};
}

}  // namespace

void GUIBehaviour::OnEnable() {
  auto& all = *behaviours;
  if (std::find(all.begin(), all.end(), Handle<GUIBehaviour>(this)) == all.end()) {
    all.push_back(Handle<GUIBehaviour>(this));
  }
}

void GUIBehaviour::OnDisable() {
  auto& all = *behaviours;
  std::erase(all, Handle<GUIBehaviour>(this));
}

bool GUI::Enabled() { return pass->enabled; }
void GUI::SetEnabled(bool enabled) { pass->enabled = enabled; }
Color GUI::LabelColor() { return pass->labelColor.value_or(Color::White()); }
void GUI::SetLabelColor(Color color) { pass->labelColor = color; }
float GUI::Scale() { return pass->scale; }
// `PlacedRect` divides by the scale, so zero and below become 1.
void GUI::SetScale(float scale) { pass->scale = scale > 0 ? scale : 1; }

Vector2 GUI::ScreenSize() { return pass->layer ? pass->layer->content.Size() : Vector2{720, 1280}; }

void GUI::BeginArea(Rect rect) { BeginPlaced(Kind::Area, rect, "Area", {}); }
void GUI::EndArea() { Pop(); }

Rect GUI::BeginWindow(int id, Rect rect, std::string_view title) {
  const std::string name = title.empty() ? Format("Window{0}", id) : std::string(title);
  Slot& slot = BeginPlaced(Kind::Window, rect, name, title);
  pass->window = &slot;
  return PlacedRect(slot);
}

void GUI::EndWindow() {
  pass->window = nullptr;
  Pop();
}

void GUI::DragWindow() {
  if (!pass->window) throw InvalidOperationError("DragWindow belongs inside a window");
  Slot& window = *pass->window;
  if (!window.drag) window.drag = window.node.GetOrAdd<GUIWindowDrag>();
}

void GUI::BeginPanel(bool fill) {
  Slot& slot = Take(Kind::Panel, fill ? "fill" : "", [&](Node parent, Slot& made) {
    made.group = MakeRef<Group>();
    const auto panel = kit::Glass(
        parent, "Panel",
        {.gap = kit::kTight, .padding = {.left = 12, .right = 12, .top = 10, .bottom = 12}});
    if (fill) panel.Grow();
    made.node = panel.node;
    made.group->content = made.node;
  });
  Push(slot);
}

void GUI::EndPanel() { Pop(); }

void GUI::BeginHorizontal(bool even) {
  Slot& slot = Take(Kind::Horizontal, even ? "even" : "", [&](Node parent, Slot& made) {
    made.group = MakeRef<Group>();
    made.node =
        kit::Row(parent, "Horizontal", {.gap = kit::kTight, .align = anchor::kLeft, .even = even});
    made.group->content = made.node;
    made.group->row = true;
  });
  Push(slot);
}

void GUI::EndHorizontal() { Pop(); }

void GUI::BeginScrollView(Vector2& scroll, float height) {
  // The height is part of the key, so a changed one rebuilds the view, starting from the caller's
  // offset. For a kept view the content's own position wins and is written back.
  Slot& slot = Take(Kind::Scroll, Format("{0}", height), [&](Node parent, Slot& made) {
    made.group = MakeRef<Group>();
    const auto list = kit::ScrollList(parent, "ScrollView", {.gap = kit::kTight});
    if (height > 0) list.Height(height);
    made.node = list.node;
    made.group->content = list.content;
    list.content.SetAnchoredPosition(scroll);
  });
  scroll = slot.group->content.AnchoredPosition();
  Push(slot);
}

void GUI::EndScrollView() { Pop(); }

void GUI::FlexibleSpace() {
  Take(Kind::Space, {}, [](Node parent, Slot& made) { made.node = kit::Spacer(parent).node; });
}

bool GUI::Button(std::string_view label) {
  Slot& slot = Take(Kind::Button, {}, [&](Node parent, Slot& made) {
    MakeButton(parent, made, label, kit::Hue::Wood);
  });
  SetShown(slot, label);
  Interactable(slot);
  // A tap is cleared even while disabled, so it cannot fire once controls are enabled again.
  return std::exchange(slot.control->pressed, false) && pass->enabled;
}

void GUI::Label(std::string_view text, GUIStyle style) {
  const bool large = style == GUIStyle::Large;
  Slot& slot = Take(Kind::Label, large ? "large" : "", [&](Node parent, Slot& made) {
    const auto words = kit::Literal(Text::Literal(text));
    const auto label =
        large ? kit::Heading(parent, NodeName(text), words, {.oneLine = true})
              : kit::Caption(parent, NodeName(text), words, {.align = kit::Align::Left});
    made.node = label.node;
    made.text = label;
    made.shown = std::string(text);
  });
  SetShown(slot, text);
  if (pass->labelColor && slot.text->color != *pass->labelColor) {
    slot.text->color = *pass->labelColor;
    slot.text->SetVerticesDirty();
  }
}

void GUI::Box(std::string_view text) {
  Slot& slot = Take(Kind::Box, {}, [&](Node parent, Slot& made) {
    const auto box = kit::Glass(parent, "Box", {.padding = Insets::Symmetric(10, 8)});
    made.node = box.node;
    made.text =
        kit::Caption(box, "Text", kit::Literal(Text::Literal(text)), {.align = kit::Align::Left});
    made.shown = std::string(text);
  });
  // Not `SetShown`, which would also rename the node after a whole block of text.
  if (slot.shown != text) {
    slot.shown = std::string(text);
    slot.text->SetText(Text::Literal(text));
  }
}

bool GUI::Toggle(bool value, std::string_view label, bool asButton) {
  // With the state in the key, a flip rebuilds this button and all that follow it in the group.
  // Off and tapped, it returns true; if the caller passes that in next time, "button off" no
  // longer matches "button on".
  if (asButton) {
    // A button that shows its state by its colour: the other state is another control.
    Slot& slot =
        Take(Kind::Toggle, value ? "button on" : "button off", [&](Node parent, Slot& made) {
          MakeButton(parent, made, label, value ? kit::Hue::Blue : kit::Hue::Wood);
        });
    SetShown(slot, label);
    Interactable(slot);
    return std::exchange(slot.control->pressed, false) && pass->enabled ? !value : value;
  }
  Slot& slot = Take(Kind::Toggle, "box", [&](Node parent, Slot& made) {
    const auto toggle = kit::Checkbox(parent, NodeName(label),
                                      {.label = kit::Literal(Text::Literal(label)), .on = value});
    made.node = toggle.node;
    made.toggle = toggle;
    made.selectable = Handle<tresk::Selectable>(toggle.Get());
    made.text = toggle.node.GetInChildren<Text>(Inactive::Include);
    made.shown = std::string(label);
    auto& control = made.node.GetOrAdd<GUIControl>();
    toggle->onValueChanged.Subscribe(control, &GUIControl::Change);
  });
  SetShown(slot, label);
  Interactable(slot);
  // The player's change goes first; syncing to the caller's value before reading it would undo it
  // on screen. The sync is without notice, so that it does not come back as a change.
  if (const auto changed = std::exchange(slot.control->toggled, std::nullopt)) return *changed;
  if (slot.toggle->IsOn() != value) slot.toggle->SetIsOnWithoutNotify(value);
  return value;
}

float GUI::HorizontalSlider(float value, float min, float max) {
  Slot& slot = Take(Kind::Slider, Format("{0} {1}", min, max), [&](Node parent, Slot& made) {
    const auto slider = kit::Slider(parent, "Slider", {.min = min, .max = max, .value = value});
    made.node = slider.node;
    made.slider = slider;
    made.selectable = Handle<tresk::Selectable>(slider.Get());
    auto& control = made.node.GetOrAdd<GUIControl>();
    slider->onValueChanged.Subscribe(control, &GUIControl::Slide);
  });
  Interactable(slot);
  if (const auto slid = std::exchange(slot.control->slid, std::nullopt)) return *slid;
  if (slot.slider->Value() != value) slot.slider->SetValueWithoutNotify(value);
  return value;
}

namespace {

struct Root {
  Handle<GUIBehaviour> behaviour;
  Ref<Group> group;
};

const Static<std::vector<Root>> roots;

void RunPass(GUILayer& layer, Root& root) {
  Pass& state = *pass;
  state = Pass{.layer = Handle<GUILayer>(&layer)};
  root.group->cursor = 0;
  state.stack.push_back(root.group);
  // If `OnGUI` throws, groups may be left open. Closing them resets their cursors and drops the
  // controls that were not reached, which a later full pass builds again.
  RunGuarded([&] { root.behaviour->OnGUI(); });
  // A pass that failed half-way closes what it opened.
  while (state.stack.size() > 1) Pop();
  Trim(*root.group);
  state = Pass{};
}

}  // namespace

void GUILayer::LateUpdate() {
  auto& all = *roots;
  // Nothing is drawn, or asked to draw, for a player who is not a developer.
  if (!content.ActiveInHierarchy()) return;
  // Disabling a behaviour destroys its controls, so enabling it again builds them from nothing.
  std::erase_if(all, [](const Root& root) {
    const bool gone = !root.behaviour || !root.behaviour->IsActiveAndEnabled();
    if (gone) root.group->content.Destroy();
    return gone;
  });
  // A copy, because an `OnGUI` may enable or disable behaviours and so change the list; the check
  // below skips one that has gone since.
  const std::vector<Handle<GUIBehaviour>> drawing = *behaviours;
  for (const auto& behaviour : drawing) {
    if (!behaviour || !behaviour->IsActiveAndEnabled()) continue;
    auto found = std::find_if(all.begin(), all.end(),
                              [&](const Root& root) { return root.behaviour == behaviour; });
    if (found == all.end()) {
      Root root{behaviour, MakeRef<Group>()};
      BuildScope scope;
      const GUIBehaviour& drawer = *behaviour;
      const Node layer = kit::Layer(content, ShortTypeName(typeid(drawer))).node;
      root.group->content = kit::AsColumn(layer, {.gap = kit::kTight, .align = anchor::kTopLeft});
      all.push_back(root);
      // Adding may have moved the vector, so the iterator is taken again.
      found = all.end() - 1;
    }
    RunPass(*this, *found);
  }
}

void GUILayer::OnDestroy() {
  // The roots are static and outlive the layer; left in the list, they would hold groups whose
  // nodes are gone.
  for (const Root& root : *roots) root.group->content.Destroy();
  roots->clear();
}

}  // namespace tresk::ui
