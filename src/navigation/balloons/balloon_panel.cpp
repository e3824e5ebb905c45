/*
 * Places a popup beside a target, inside a viewport, and keeps its pointer on the target. Enter
 * fills the gaps in the request through ProcessContext, raises OnEnter so that the content is
 * there, then positions the balloon, at once or after a layout pass. SetPosition applies what
 * GetMaxIntersectionPosition finds, and may run again when the screen is resized. Both read
 * currentContext_, which is set in Enter and cleared in Exit, so the balloon must not be
 * positioned outside that span.
 */
#include "navigation/balloons/balloon_panel.h"

#include "foundation/logging/simple_logger.h"
#include "navigation/balloons/balloon_geometry.h"
#include "navigation/navigator.h"
#include "platform/base/numbers.h"
#include "platform/engine/layout/layout.h"
#include "platform/engine/services/screen.h"

namespace tresk::navigation {

// The clamp matters because the part across the axis serves both as a position on the rail and as
// the pointer's anchor.
BalloonPanelContext::BalloonPanelContext(Node target, Vector2 preferredPosition,
                                         Optional<BalloonAxis> axis, Node viewport,
                                         Optional<Vector2> positionOffset,
                                         Ref<IPanelContext> context)
    : Target(std::move(target)),
      PreferredPosition{Clamp01(preferredPosition.x), Clamp01(preferredPosition.y)},
      Axis(axis),
      Viewport(std::move(viewport)),
      PositionOffset(positionOffset),
      Context(std::move(context)) {}

// Side 0 is the low end of the axis and 1 the high end. It names the edge of the balloon that
// faces the target, so LEFT, which is 1, picks the right rail: a balloon left of its target points
// with its right edge.
const BalloonPanel::PointerConfig& BalloonPanel::PointerConfigs::At(BalloonAxis axis,
                                                                    int side) const {
  if (axis == BalloonAxis::Horizontal) return side == 0 ? left : right;
  return side == 0 ? bottom : top;
}

Promise<> BalloonPanel::Enter(Ref<IPanelContext> context, NavigationArgs args) {
  const auto request = context.As<BalloonPanelContext>();
  if (!request) {
    ServiceLocator::Log()->Error("Panel context is not BalloonPanelContext: {0}",
                                 TypeNameOf(context));
    throw ArgumentError("Panel context is not BalloonPanelContext");
  }
  if (!ProcessContext(*request)) {
    throw ArgumentError("Context or local parameters not setup correctly");
  }
  currentContext_ = request;
  GetNode().SetActive(true);
  OnEnter.RaiseGuarded(request->Context);
  if (!usesLayout) SetPosition();
  // It is the entrance that activates the balloon, so the wait for that runs beside it.
  const Promise<> entered = Panel::Enter(request->Context, args);
  if (usesLayout) PlaceOnceActive(request).Forget();
  co_await entered;
}

// The context goes first: this ends a PlaceOnceActive that is still waiting and makes a later
// resize return early.
Promise<> BalloonPanel::Exit(NavigationArgs args) {
  currentContext_ = nullptr;
  return Panel::Exit(std::move(args));
}

void BalloonPanel::OrientationManager_OrientationChanged() {
  const auto navigator = ServiceLocator::Navigator();
  if (!currentContext_ || !navigator->IsOpen(ID()) || navigator->locked) return;
  using enum OrientationChangedBehavior;
  const OrientationChangedBehavior behavior = *currentContext_->OnOrientationChanged;
  if (behavior == DoNothing) return;
  const Node& target = currentContext_->Target;
  // An absent target counts as out of view. RepositionIfTargetInViewport then falls through to
  // BackFrom, just as Close does.
  const bool inView =
      target && currentContext_->Viewport.WorldRect().Contains(target.Position().XY());
  if (behavior == Reposition || (behavior == RepositionIfTargetInViewport && inView)) {
    return SetPosition();
  }
  navigator->BackFrom(ID());
}

void BalloonPanel::Awake() {
  // The canvases take the new size in the frame that follows.
  Screen::Resized().Subscribe(this, [this] {
    return DelayFrames(2).Then(
        Action<>(this, &BalloonPanel::OrientationManager_OrientationChanged));
  });
}

// Fills the absent fields in the caller's own object, so a context that is opened again keeps the
// values from its first use. False means that a rail or the viewport is missing, and Enter then
// throws before it activates the panel.
bool BalloonPanel::ProcessContext(BalloonPanelContext& context) const {
  if (!context.Axis) context.Axis = axis;
  if (!pointerConfig.At(*context.Axis, 0).rail || !pointerConfig.At(*context.Axis, 1).rail) {
    ServiceLocator::Log()->Error(
        "Requested {0} axis, but at least one {0} pointer rail is null",
        *context.Axis == BalloonAxis::Horizontal ? "Horizontal" : "Vertical");
    return false;
  }
  if (!context.Viewport) context.Viewport = viewport;
  if (!context.Viewport) {
    ServiceLocator::Log()->Error("Viewport not set, cannot position balloon panel");
    return false;
  }
  if (!context.PositionOffset) context.PositionOffset = positionOffset;
  float& side = context.PreferredPosition[static_cast<int>(*context.Axis)];
  // The side must be exactly 0 or 1, since it later picks a rail: 0.8 becomes 1.
  side = static_cast<float>(RoundToInt(side));
  if (!context.OnOrientationChanged) context.OnOrientationChanged = onOrientationChanged;
  return true;
}

// Comparing with the context it was started for, and not just with null, ends this wait also when
// the panel has been entered again with another request.
Task<> BalloonPanel::PlaceOnceActive(Ref<BalloonPanelContext> context) {
  while (currentContext_ == context && !balloon.ActiveInHierarchy()) co_await NextFrame();
  if (currentContext_ != context) co_return;
  Layout::RebuildNow(balloon);
  SetPosition();
}

void BalloonPanel::SetPosition() {
  const auto [pivot, slide, side] = GetMaxIntersectionPosition();
  detail::MovePivotTo(balloon, pivot + slide);

  const PointerConfig& config = pointerConfig.At(*currentContext_->Axis, side);
  Vector2 anchor = currentContext_->PreferredPosition;
  // The anchor lies on the rail's edge opposite the one aimed at the target: the left rail, side
  // 0, gets x = 1.
  anchor[static_cast<int>(*currentContext_->Axis)] = static_cast<float>(1 - side);
  pointer.SetParent(config.rail, true);
  pointer.SetLocalScale(config.scale);
  pointer.SetLocalRotation(config.zRotation);
  pointer.SetAnchors(anchor, anchor);
  // The balloon moved by the slide, so the pointer moves back by as much to stay on the target.
  // The slide is in world units and has to be turned into the balloon's own: at a scale of 2, a
  // slide of 30 gives -15.
  pointer.SetAnchoredPosition(-balloon.WorldMatrix().Inverse().ApplyToVector(slide));
}

// The preferred side, unless more of the balloon shows on the other.
BalloonPanel::Placement BalloonPanel::GetMaxIntersectionPosition() const {
  const BalloonPanelContext& context = *currentContext_;
  const int along = static_cast<int>(*context.Axis), across = 1 - along;
  const float onRail = context.PreferredPosition[across];
  const int preferredSide = RoundToInt(context.PreferredPosition[along]);
  const Affine toWorld = balloon.WorldMatrix();
  const Vector2 size = balloon.WorldRect().Size();
  const Vector2 cornerToPivot = size * balloon.Pivot();
  const Rect view = context.Viewport.WorldRect();

  // This is the result when neither side overlaps the view: the balloon stays where it is, unslid.
  Placement best{balloon.Position().XY(), {}, preferredSide};
  float bestArea = -1;
  for (const int side : {preferredSide, 1 - preferredSide}) {
    const Rect rail = detail::BoundsIn(balloon, pointerConfig.At(*context.Axis, side).rail);
    Vector2 tip, away;
    tip[along] = static_cast<float>(side);
    tip[across] = onRail;
    away[along] = side == 0 ? 1 : -1;
    Vector2 point = context.Target.Position().XY();
    if (context.ClearOf) {
      const Rect clear = context.ClearOf.WorldRect();
      point[along] = side == 0 ? clear.Max()[along] : clear.Min()[along];
    }
    // Solves for the pivot that puts the rail's tip on the point, then adds the gap, directed away
    // from the target.
    const Vector2 pivot = point - toWorld.ApplyToVector(rail.At(tip)) +
                          toWorld.ApplyToVector(*context.PositionOffset) * away;
    const Rect candidate = Rect::FromMinMax(pivot - cornerToPivot, pivot - cornerToPivot + size);
    if (!candidate.Overlaps(view)) continue;

    const Rect seen = candidate.Intersection(view);
    // The comparison is strict, so on a tie the preferred side, tried first, wins.
    if (seen.width * seen.height > bestArea) {
      bestArea = seen.width * seen.height;
      const float railLength = toWorld.ApplyToVector(rail.Size())[across];
      const float direction = detail::Coincide(seen.Min(), candidate.Min())   ? -1
                              : detail::Coincide(seen.Max(), candidate.Max()) ? 1
                                                                              : 0;
      best = {pivot, {}, side};
      // Slides the cut-off part back into view: of a height of 200 with the lower 150 seen, the
      // slide is -50. The clamp keeps the pointer on its rail: with onRail 0.25 and a rail of 100,
      // the slide stays between -75 and 25. When both ends are cut off, the direction is 0 and
      // nothing slides.
      best.slide[across] = std::clamp((size - seen.Size())[across] * direction,
                                      -railLength * (1 - onRail), railLength * onRail);
    }
    // The whole balloon shows, so the other side cannot do better.
    if (detail::Coincide(seen.Size(), size)) break;
  }
  if (bestArea < 0) {
    ServiceLocator::Log()->Error(
        "Cannot find balloon position intersecting viewport. Make sure target is within viewport.");
  }
  return best;
}

// Sets no orientation behavior, so the panel's own applies.
void BalloonPanelOpener::Open(std::string panelID) {
  ServiceLocator::Navigator()->Open(
      std::move(panelID),
      MakeRef<BalloonPanelContext>(target, preferredPosition, axis, viewport, offset));
}

}  // namespace tresk::navigation
