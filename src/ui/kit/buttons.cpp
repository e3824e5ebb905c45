/*
 * Builds the kit's buttons and plays its sounds. The makers lay out a row or column with its label
 * and icon, then pass it to `Tappable`, which adds the control, the tap sound and a `ButtonLook`.
 * Buttons with a coloured face go through `Raise`, which also tells the look its parts and hue, so
 * that it can turn them grey. The sound switch is one flag shared by the whole program.
 */
#include "ui/kit/buttons.h"

#include "platform/base/static.h"
#include "platform/engine/audio/speakers.h"
#include "platform/engine/graphics/effects.h"
#include "ui/kit/building.h"
#include "ui/kit/layout.h"

namespace tresk::kit {
namespace {

using namespace detail;

// Read at the moment of playing, so buttons built earlier follow a later change too.
const Static<bool> soundsEnabled([] { return true; });

/// Shows a button's state on its whole piece.
class ButtonLook : public Component {
 public:
  explicit ButtonLook(tresk::Button& button) {
    button.onStateChanged.Subscribe(this, &ButtonLook::Show);
  }

  /// For a button that has a face: it is drawn in this hue, or in grey.
  void SetFace(ButtonParts parts, Hue hue) {
    parts_ = std::move(parts);
    hue_ = hue;
  }

 private:
  void Show(ControlState state) {
    Sink(state == ControlState::Pressed);
    const bool disabled = state == ControlState::Disabled;
    // Repaints on entering or leaving the disabled state, not on each change. Without a face, as
    // in a link or menu button, the look does no more than sink.
    if (disabled != disabled_ && parts_.face) Colour(disabled ? Hue::Grey : hue_);
    disabled_ = disabled;
  }

  void Sink(bool pressed) {
    constexpr float kSunk = 0.96f;
    const Node& node = GetNode();
    // `restScale_` holds the scale from before the press and also marks that the node is sunk. A
    // second press report therefore cannot take the sunk scale for the resting one and shrink the
    // node further.
    if (pressed && !restScale_) {
      restScale_ = node.LocalScale();
      node.SetLocalScale(*restScale_ * kSunk);
    } else if (!pressed && restScale_) {
      // An animation may have taken over meanwhile.
      if (node.LocalScale() == *restScale_ * kSunk) node.SetLocalScale(*restScale_);
      // Cleared even when the scale was left to an animation, so that the next press measures
      // anew. A node pressed at 1 goes to 0.96 and returns to 1; if something set it to 1.2
      // meanwhile, it stays at 1.2.
      restScale_ = {};
    }
  }

  void Colour(Hue hue) const {
    parts_.face->SetSprite(SpriteOf("ui/kit/button", hue));
    if (!parts_.label) return;
    parts_.label->outline.color = OutlineOf(hue);
    // Takes the new hue but keeps the shadow's own transparency.
    parts_.label->shadow.color = OutlineOf(hue).WithAlpha(parts_.label->shadow.color.a);
  }

  ButtonParts parts_;
  Hue hue_ = Hue::Green;
  bool disabled_ = false;
  Optional<Vector2> restScale_;
};

Handle<Image> AddSymbol(const Node& button, const std::string& icon, float size) {
  if (icon.empty()) return {};
  // The kit's own icon wins when there is one by that name; otherwise the name is passed on
  // unchanged.
  const std::string glyph = "ui/icons/" + icon;
  const auto symbol = Icon(button, "Icon", {Sprite::Find(glyph) ? glyph : icon, size});
  symbol.Add<Shadow>(color::kOutline.WithAlpha(0.4f), Vector2{0, -2.5f});
  return symbol;
}

// The face is added before `Tappable`, which takes the node's existing graphic as its target and
// would otherwise add a blank one.
ButtonPiece Raise(const Node& node, Hue hue, const Action<>& onClick, Handle<Text> label,
                  Handle<Image> icon) {
  auto& face = node.Add<Image>(SpriteOf("ui/kit/button", hue));
  const ButtonParts parts{Tappable(node, onClick), face, std::move(label), std::move(icon)};
  // The grey sprite already shows the disabled state, so no tint is laid over it.
  parts->disabledTint = Color::White();
  // `Tappable` has just added the look, so it is there to be found.
  node.Get<ButtonLook>()->SetFace(parts, hue);
  return {node, parts};
}

}  // namespace

// Reads the face's sprite and type, so it needs a button that has a face. The copy is taken now: a
// later change of hue does not reach it.
void WaitsOn(const ButtonPiece& button, float size) {
  // Over the face's bottom edge, as the words stand.
  constexpr Vector2 kAboveTheEdge{0, 5};
  const Node wait = button.node.AddChild("Wait");
  place::Fill(wait, {});
  auto& face = wait.Add<Image>(button.face->GetSprite());
  face.SetType(button.face->Type());
  face.raycastTarget = false;
  const Node spinner = Spinner(wait, "Spinner", size).At(anchor::kCenter, kAboveTheEdge);
  if (const Node dots = spinner.Find("Dots")) {
    // Outlined as the button's words are, to read on every hue.
    dots.Get<Image>()->color = Color::White();
    dots.Add<Outline>(button.label ? button.label->outline.color : color::kOutline, 2.f);
  }
  // Stays hidden until something activates it.
  wait.SetActive(false);
}

// A node without a graphic gets a blank one, so that it can receive touches. Call this once for a
// node, as each call adds another button and look.
Handle<tresk::Button> Tappable(Node node, const Action<>& onClick) {
  auto& graphic = node.GetOrAdd<Graphic>();
  graphic.raycastTarget = true;
  auto& button = node.Add<tresk::Button>();
  button.targetGraphic = graphic;
  button.pressedTint = {0.88f, 0.88f, 0.88f};
  button.onClick.Subscribe([] { PlaySound("tap"); });
  if (onClick) button.onClick.Subscribe(onClick);
  node.Add<ButtonLook>(button);
  return button;
}

ButtonPiece Button(Node parent, std::string name, const ButtonOptions& options) {
  const bool small = options.small;
  const float side = small ? 20 : 32;
  const Box row = CompactRow(parent, std::move(name),
                             {.gap = 10, .padding = {.left = side, .right = side, .bottom = 11}})
                      .Height(small ? 72 : 96);
  // A short label still gives a button of 280, or 140 when small; longer content widens it.
  Prefer(row, {small ? 140.f : 280.f, 0});
  const auto icon = AddSymbol(row, options.icon, small ? 36 : 46);
  const Hue hue = options.hue.ValueOr(Hue::Green);
  const Label label = Lettering(row, "Label", options.label, small ? 27 : 36, OutlineOf(hue));
  return Raise(row, hue, options.onClick, label, icon);
}

ButtonPiece SecondaryButton(Node parent, std::string name, ButtonOptions options) {
  // The options are taken by value so that the missing hue can be filled in here. A hue that the
  // caller chose, even green, is kept.
  options.hue = options.hue.ValueOr(Hue::Blue);
  return Button(parent, std::move(name), options);
}

ButtonPiece LinkButton(Node parent, std::string name, const ButtonOptions& options) {
  const Box link = CompactRow(parent, std::move(name), {.padding = Insets::Symmetric(kTight, 12)});
  const Label label = (options.small ? Caption : Body)(link, "Label", options.label,
                                                       {.tone = Tone::Gold, .oneLine = true});
  // The line hangs on the label, not on the padded row, and so is as wide as the words.
  const Box underline = Area(label, "Underline", {0, 2}).DockBottom();
  underline.Add<Image>(label->color);
  const auto button = Tappable(link, options.onClick);
  // Replaces the blank graphic set by `Tappable`: the tint shows on the words while the whole
  // padded row takes touches.
  button->targetGraphic = label;
  return {link, {button, {}, label, {}}};
}

ButtonPiece IconButton(Node parent, std::string name, const IconButtonOptions& options) {
  constexpr float kLeastTouchSize = 96;
  const Box row = Row(parent, std::move(name), {.padding = {.bottom = 10}})
                      .Size(options.size, options.size + 4);
  const auto button = Raise(row, options.hue, options.onClick, {},
                            AddSymbol(row, options.icon, options.size * 0.56f));
  // Widens the touch area of small buttons to 96 without changing their look. A size of 84 gets a
  // margin of 6 on each side, and from 96 up the margin is 0.
  button.face->touchMargin = std::max(kLeastTouchSize - options.size, 0.f) / 2;
  return button;
}

ButtonPiece MenuButton(Node parent, std::string name, const MenuButtonOptions& options) {
  const Box column = Column(parent, std::move(name), {.gap = 0});
  const auto icon = Icon(column, "Icon", {options.icon, options.size});
  const Label label = Lettering(column, "Label", options.label, 24);
  // A row decides the widths of its own children. Elsewhere the width follows the picture: 96
  // gives 134.4, which leaves room for the caption.
  if (!IsRow(parent)) column.Width(options.size * 1.4f);
  const auto button = Tappable(column, options.onClick);
  button->targetGraphic = icon;
  return {column, {button, {}, label, icon}};
}

void PlaySound(std::string_view name) {
  if (*soundsEnabled) Speakers::Play({"ui/sounds/" + std::string(name)}, 1, false);
}

void SetSoundsEnabled(bool enabled) { *soundsEnabled = enabled; }

bool SoundsEnabled() { return *soundsEnabled; }

}  // namespace tresk::kit
