#include "ui/kit/frames.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "navigation/back_button/back_button_listeners.h"
#include "navigation/navigator.h"
#include "navigation/panels/panel.h"
#include "navigation/screens.h"
#include "platform/base/static.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/layout/layout_element.h"
#include "ui/kit/building.h"
#include "ui/kit/displays.h"
#include "ui/kit/layout.h"
#include "ui/kit/motion.h"
#include "ui/layout/anchoring.h"
#include "ui/screen/container_manager.h"

namespace tresk::kit {
namespace {

using namespace detail;

class Stacked;
const Static<std::vector<Handle<Stacked>>> showing;

/// Sorts the frames that are showing in the order in which they appeared. One that comes in again
/// under panels that stay open over it, as a screen that a popup covers takes new data, keeps its
/// place below theirs.
class Stacked : public Component {
 public:
  Stacked(Handle<Canvas> canvas, bool popup) : canvas_(std::move(canvas)), popup_(popup) {}

  void OnEnable() override {
    std::erase_if(*showing, [this](const Handle<Stacked>& frame) {
      return !frame || frame.Get() == this || !frame->IsActiveAndEnabled();
    });
    const List<std::string> visible = VisiblePanels();
    const int place = PlaceIn(visible);
    const auto above = std::ranges::find_if(*showing, [&](const Handle<Stacked>& frame) {
      return place >= 0 && frame->PlaceIn(visible) > place;
    });
    showing->insert(above, Handle<Stacked>(this));
    Sorting next{"BasePanel"};
    for (const auto& frame : *showing) {
      if (frame->popup_) next.layer = "Popup";
      next.order += kOrdersPerFrame;
      frame->canvas_->sorting = next;
    }
  }

 private:
  // Leaves room for a screen's own inner canvases.
  static constexpr int kOrdersPerFrame = 10;

  static List<std::string> VisiblePanels() {
    const auto navigator = ServiceLocator::Navigator();
    return navigator ? navigator->GetCurrentVisiblePanels() : List<std::string>();
  }
  /// The place among the navigator's visible panels of the one that holds this frame; -1 for one
  /// that is still coming in, which goes on top.
  int PlaceIn(const List<std::string>& visible) const {
    for (Node node = GetNode(); node; node = node.Parent()) {
      if (node.Get<navigation::AbstractPanel>()) {
        if (const int place = visible.IndexOf(node.Name()); place >= 0) return place;
      }
    }
    return -1;
  }

  Handle<Canvas> canvas_;
  bool popup_;
};

/// Keeps a popup's card, with what stands out of it (its ribbon, its close button), whole within
/// its room and in the middle of it: the room, whose middle it shrinks about, grows smaller where
/// it is short of the card. The card itself is left to its entrance, which scales it.
class KeptInRoom : public Component {
 public:
  explicit KeptInRoom(Node card) : card_(std::move(card)) {}

  void LateUpdate() override {
    const Node& room = GetNode();
    const float world = card_.WorldScale().y;
    if (!card_.ActiveInHierarchy() || world <= 0) return;
    Rect whole = card_.WorldRect();
    for (const Node& child : card_.Children()) {
      if (child.ActiveSelf()) whole = whole.Union(child.WorldRect());
    }
    // In the room's units, as at the card's own size.
    const Vector2 size = whole.Size() / world;
    const float middle = (whole.Center().y - card_.Position().y) / world;
    const Vector2 space = room.Size() - Vector2{2 * kMargin, 2 * kMargin};
    if (size.x <= 0 || size.y <= 0 || space.x <= 0 || space.y <= 0) return;
    const float fit = std::clamp(std::min(space.x / size.x, space.y / size.y), 0.01f, 1.f);
    if (std::abs(room.LocalScale().y - fit) > 0.002f) room.SetLocalScale(fit);
    if (std::abs(card_.AnchoredPosition().y + middle) > 0.5f) {
      card_.SetAnchoredPosition({card_.AnchoredPosition().x, -middle});
    }
  }

 private:
  Node card_;
};

/// The part of a frame that is active while it shows.
Node AddScreen(const Node& root, const Optional<Sorting>& sorting, bool popup) {
  root.Stretch();
  SetSurface(root, Surface::Dark);
  auto& canvas = root.GetOrAdd<Canvas>();
  canvas.overrideSorting = true;
  const Node screen = Layer(root, "Screen").Hidden();
  if (sorting) {
    canvas.sorting = *sorting;
  } else {
    screen.Add<Stacked>(canvas, popup);
  }
  return screen;
}

/// Fades the screen while `body` makes its entrance.
Animator& Animate(const Node& screen, const Node& body, Entrance entrance, bool visible) {
  Clip enter = EnterClip(entrance, body);
  enter.Add(anim::Active(true).Of(screen));
  enter.Add(anim::Alpha(0).To(1, 0.15f).Of(screen));
  Clip leave = LeaveClip(entrance, body);
  const float seconds = leave.Length();
  leave.Add(anim::Alpha().To(0, seconds).Of(screen));
  leave.Add(anim::Active(true).Set(false, seconds).Of(screen));
  auto& animator =
      screen.Parent().Add<Animator>(AnimatorController()
                                        .Bool("Visible", visible)
                                        .Bool("Animate", true)
                                        .Switch("Visible", enter, leave, "Animate", false));
  animator.unscaledTime = true;
  return animator;
}

/// The way out of a screen, by its button and by the back key.
ButtonPiece WayOut(const Node& parent, std::string name, IconButtonOptions options) {
  if (!options.onClick) options.onClick = navigation::GoesBack();
  const ButtonPiece button = IconButton(parent, std::move(name), options);
  button.Add<navigation::BackButtonMotraEventListener>().action.Subscribe(*button, [button] {
    if (button->IsInteractable()) button->onClick.Raise();
  });
  return button;
}

Frame Popup(const Node& root, const PopupOptions& options, bool onPaper) {
  FrameParts parts{.screen = AddScreen(root, options.sorting, true)};
  const auto dimmer = Dimmer(parts.screen);
  if (options.deepDim) dimmer->color = color::kDeepDim;
  // Keeps the back key from whatever lies behind, while there is no button to take it.
  parts.screen.Add<navigation::BackButtonMotraEventListener>();
  const float top = options.title ? 96 : options.closable ? 76 : 60;
  // Above the banner, the card stands in a room of its own that keeps clear of it.
  const bool kept = options.aboveBanner || options.keptWhole;
  const Node room = kept ? Layer(parts.screen, "Room").node : parts.screen;
  const Box card =
      Column(room, "Card", {.padding = {.left = 56, .right = 56, .top = top, .bottom = 62}})
          .Width(options.width);
  if (options.clearOfToast) card.At(anchor::kCenter, {0, kToastRoom / 2});
  if (options.aboveBanner) room.Add<ui::NewContainerManager>();
  if (kept) room.Add<KeptInRoom>(card.node);
  if (onPaper) {
    card.Add<Image>("ui/kit/popup");
    SetSurface(card, Surface::Paper);
  }
  // Made first, so that the ribbon and the button lie over it.
  const Box column = Column(card, "Body", {.gap = 22});
  if (options.title) {
    parts.title =
        Ribbon(card, "Title", options.title).Width(options.width - 160).At(anchor::kTop, {0, 22});
  }
  if (options.closable) {
    parts.close = WayOut(card, "Close", {"close", Hue::Red, 76, options.onClose})
                      .At(anchor::kTopRight, {2, 8});
  }
  parts.animator = Animate(parts.screen, card, Entrance::Pop, options.visible);
  return {root, parts, column};
}

Box Bar(const Node& parent, std::string name, std::string_view sprite, float height,
        const LineOptions& line, Insets shadow) {
  const Box bar = Row(parent, std::move(name), line).Height(height);
  SetSurface(bar, Surface::Dark);
  PaintOver(bar, "Wood", sprite, shadow).raycastTarget = true;
  return bar;
}

/// Keeps a balloon's tail on the edge that faces its target, as the balloon's pointer stands
/// above or below it, and slides it along that edge over the target's middle, within the balloon.
class TailToward : public Component {
 public:
  Handle<ui::AnchorToRectTrasform> pointer;
  bool below = false;
  Node target;

  void LateUpdate() override {
    const Node tail = GetNode();
    const bool under = below != (pointer && pointer->Flipped());
    if (!placed_ || under != under_) {
      place::At(tail, under ? anchor::kTop : anchor::kBottom, {0, under ? 12.f : -12.f});
      tail.SetLocalRotation(under ? 180 : 0);
      placed_ = true;
      under_ = under;
    }
    if (!target || !target.ActiveInHierarchy()) return;
    const Rect card = tail.Parent().WorldRect();
    const Rect own = tail.WorldRect();
    const Rect aim = target.WorldRect();
    const float half = own.width / 2;
    const float middle = std::clamp(aim.x + aim.width / 2, card.x + half,
                                    std::max(card.x + half, card.XMax() - half));
    if (std::abs(middle - (own.x + half)) <= 0.5f) return;
    Vector3 at = tail.Position();
    at.x += middle - (own.x + half);
    tail.SetPosition(at);
  }

 private:
  bool placed_ = false;
  bool under_ = false;
};

}  // namespace

Frame PopupCard(Node popup, const PopupOptions& options) { return Popup(popup, options, true); }

Frame Overlay(Node popup, const PopupOptions& options) { return Popup(popup, options, false); }

Frame PanelFrame(Node panel, const PanelOptions& options) {
  FrameParts parts{.screen = AddScreen(panel, options.sorting, false)};
  if (options.backdrop.empty()) {
    // Clear, but it still keeps touches from what lies below.
    Layer(parts.screen, "Backdrop").node.Add<Image>(Color::White().WithAlpha(0));
  } else {
    // Under the banner's room too, where a screen that keeps clear of the banner ends.
    const Node underBanner = Layer(parts.screen, "UnderTheBanner");
    underBanner.Add<ui::InverseContainerManager>().source = parts.screen;
    Backdrop(underBanner, options.backdrop);
  }

  // In a wide window the column keeps the width that it was designed for.
  const Box column = AsColumn(parts.screen.AddChild("Body"),
                              {.padding = Insets::All(kMargin), .align = anchor::kTop});
  const float halfWidth = kReferenceResolution.x / 2;
  column.node.SetAnchors(anchor::kBottom, anchor::kTop);
  column.node.SetOffsets({-halfWidth, 0}, {halfWidth, options.bar ? -kTopBarHeight : 0});

  if (options.bar) {
    parts.bar = TopBar(parts.screen);
    parts.close = WayOut(parts.bar, "Back", {.icon = "back", .onClick = options.onBack});
    parts.title = Title(parts.bar, "Title", options.title, {.align = Align::Left}).Grow();
  }
  parts.animator = Animate(parts.screen, column, Entrance::FromBottom, options.visible);
  return {panel, parts, column};
}

Box TopBar(Node parent, std::string name) {
  return Bar(parent, std::move(name), "ui/kit/bar", kTopBarHeight,
             {.padding = {.left = kGap, .right = kGap, .bottom = 4}, .align = anchor::kLeft},
             {.bottom = -14})
      .DockTop();
}

Box BottomBar(Node parent, std::string name, float height) {
  return Bar(parent, std::move(name), "ui/kit/footer", height,
             {.gap = kTight, .padding = {.left = kGap, .right = kGap, .top = 10}, .even = true},
             {.top = -14})
      .DockBottom();
}

Piece<BalloonParts> Balloon(Node parent, std::string name, float width) {
  const Box card = Card(parent, std::move(name), {.gap = kTight}).Width(width);
  return {card, {Picture(card, "Tail", "ui/kit/balloon_tail").At(anchor::kBottom, {0, -12})}};
}

void PointAt(const Piece<BalloonParts>& balloon, Node subject, const PointingOptions& options) {
  auto& pointer = balloon.node.Add<ui::AnchorToRectTrasform>();
  pointer.target = subject;
  pointer.attachPivot = {options.along, options.below ? 0.f : 1.f};
  pointer.attachPosition = {options.shift, options.below ? -options.gap : options.gap};
  pointer.within = options.within;
  balloon.node.SetPivot({options.along, options.below ? 1.f : 0.f});
  auto& tail = balloon.tail.Add<TailToward>();
  tail.pointer = pointer;
  tail.below = options.below;
  tail.target = options.tailOver ? options.tailOver : subject;
}

}  // namespace tresk::kit
