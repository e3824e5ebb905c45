/*
 * Lays out a popup panel as a paper balloon with a pointer, and hands the parts to a
 * `BalloonPanel`. The panel gets its own canvas, then a screen layer with a dimmer that goes back
 * when tapped, and the paper on top of it. Four rails around the paper tell the panel where the
 * pointer may slide on each side. The returned paper is where the caller puts its content.
 */
#include "navigation/back_button/back_button_listeners.h"
#include "navigation/balloons/balloon_panel.h"
#include "navigation/screens.h"
#include "platform/engine/canvas/canvas.h"
#include "ui/kit/kit.h"
#include "ui/stock/stock.h"

namespace tresk::ui {
namespace {

using navigation::BalloonPanel;
using navigation::GoesBack;

// The pointer's tip reaches this far out of the paper, and keeps this far from its corners.
// At the bottom it sits deeper, to cover the paper's lip.
constexpr float kReach = 21, kBottomReach = 12, kCorner = 44;

// Makes an invisible line along one edge, from anchor `from` to anchor `to`. Both offsets share
// `outward`, so the rail has no thickness, and `inset` shortens it at each end. The left rail runs
// 21 outside the edge, from 44 above the bottom corner to 44 below the top one.
Node Rail(const Node& balloon, std::string name, Vector2 from, Vector2 to, Vector2 outward) {
  const Node rail = kit::Layer(balloon, std::move(name)).Fill();
  const Vector2 inset = (to - from) * kCorner;
  rail.SetAnchors(from, to);
  rail.SetOffsets(outward + inset, outward - inset);
  return rail;
}

}  // namespace

Node BalloonFrame(const Node& panel, float width) {
  using namespace anchor;
  auto& balloon = panel.Add<BalloonPanel>();
  auto& canvas = panel.GetOrAdd<Canvas>();
  canvas.overrideSorting = true;
  canvas.sorting = {"Popup", 500};

  const Node screen = kit::Layer(panel, "Screen");
  navigation::ShowWithoutAnimation(panel, screen);
  kit::Appear(screen, kit::Entrance::Fade);
  screen.Add<navigation::BackButtonNavigationListener>();
  const auto outside = kit::Dimmer(screen);
  outside->color.a /= 3;
  outside.node.SetName("Outside");
  outside.Add<Button>().onClick.Subscribe(GoesBack());

  const auto paper = kit::Balloon(screen, "Balloon", width);
  // The paper takes taps itself, so that one beside its content does not fall through to "Outside"
  // and close the balloon.
  paper.node.Get<Image>()->raycastTarget = true;
  balloon.balloon = paper.node;
  balloon.pointer = paper.tail;
  // Unturned, the pointer points down, so its bottom is the tip. With the pivot there, the
  // rotations below turn it about the tip: -90 points it left, 180 up.
  balloon.pointer.SetPivot(kBottom);
  balloon.pointerConfig = {
      .left = {.rail = Rail(paper, "LeftRail", kBottomLeft, kTopLeft, {-kReach, 0}),
               .zRotation = -90},
      .right = {.rail = Rail(paper, "RightRail", kBottomRight, kTopRight, {kReach, 0}),
                .zRotation = 90},
      .top = {.rail = Rail(paper, "TopRail", kTopLeft, kTopRight, {0, kReach}), .zRotation = 180},
      .bottom = {.rail = Rail(paper, "BottomRail", kBottomLeft, kBottomRight, {0, -kBottomReach})}};
  balloon.viewport = kit::Layer(screen, "Viewport").Fill(Insets::All(kit::kTight));
  balloon.positionOffset = {kit::kWide, kit::kWide};
  balloon.onOrientationChanged =
      BalloonPanel::OrientationChangedBehavior::RepositionIfTargetInViewport;
  balloon.usesLayout = true;
  return paper;
}

}  // namespace tresk::ui
