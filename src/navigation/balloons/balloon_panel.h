#pragma once

#include <string>

#include "navigation/panels/panel.h"

namespace tresk::navigation {

/// Where a balloon points. What it leaves absent, the panel fills with its own defaults.
struct BalloonPanelContext : RefCounted, IPanelContext {
  enum class BalloonAxis { Horizontal, Vertical };
  enum class OrientationChangedBehavior {
    DoNothing,
    Reposition,
    RepositionIfTargetInViewport,
    Close,
  };

  /// The side of the target on which the balloon should lie.
  static constexpr float LEFT = 1, RIGHT = 0, UP = 0, DOWN = 1;

  BalloonPanelContext(Node target, Vector2 preferredPosition, Optional<BalloonAxis> axis = {},
                      Node viewport = {}, Optional<Vector2> positionOffset = {},
                      Ref<IPanelContext> context = {});

  Node Target;
  /// Along the axis, the side; across it, how far along its rail the pointer sits, from 0 to 1.
  Vector2 PreferredPosition;
  Optional<BalloonAxis> Axis;
  Node Viewport;
  /// Its part along the axis is the gap between the target and the pointer.
  Optional<Vector2> PositionOffset;
  Optional<OrientationChangedBehavior> OnOrientationChanged;
  /// When set, the balloon lies beyond this object's edge along the axis (the target's row, say),
  /// leaving it uncovered; the pointer still points at the target from across that edge.
  Node ClearOf;
  /// For the balloon's fillers.
  Ref<IPanelContext> Context;
};

/// A small popup beside a target, kept inside a viewport, whose pointer stays on the target.
class BalloonPanel : public Panel {
 public:
  using BalloonAxis = BalloonPanelContext::BalloonAxis;
  using OrientationChangedBehavior = BalloonPanelContext::OrientationChangedBehavior;

  struct PointerConfig {
    /// Along one edge of the balloon; the pointer slides on it.
    Node rail;
    Vector2 scale = Vector2::One();
    float zRotation = 0;
  };
  struct PointerConfigs {
    const PointerConfig& At(BalloonAxis axis, int side) const;

    PointerConfig left, right, top, bottom;
  };

  Promise<> Enter(Ref<IPanelContext> context, NavigationArgs args) override;
  Promise<> Exit(NavigationArgs args) override;
  /// Called when the screen changes its size.
  void OrientationManager_OrientationChanged();

  void Awake() override;

  Node balloon;
  Node pointer;
  PointerConfigs pointerConfig;
  BalloonAxis axis = BalloonAxis::Horizontal;
  Node viewport;
  Vector2 positionOffset;
  OrientationChangedBehavior onOrientationChanged = OrientationChangedBehavior::DoNothing;
  /// Its size comes from a layout, which must run before it is placed.
  bool usesLayout = false;

 protected:
  // `Enter` raises the event itself, so that the content is filled before it is measured.
  void InvokeOnEnter(const Ref<IPanelContext>&) override {}

 private:
  struct Placement {
    Vector2 pivot;
    Vector2 slide;
    int side;
  };

  bool ProcessContext(BalloonPanelContext& context) const;
  Task<> PlaceOnceActive(Ref<BalloonPanelContext> context);
  void SetPosition();
  Placement GetMaxIntersectionPosition() const;

  Ref<BalloonPanelContext> currentContext_;
};

/// Opens a balloon beside its target.
class BalloonPanelOpener : public Component {
 public:
  void Open(std::string panelID);

  Node target;
  Vector2 preferredPosition;
  /// When absent, the balloon's own.
  Optional<BalloonPanelContext::BalloonAxis> axis;
  Node viewport;
  Optional<Vector2> offset;
};

}  // namespace tresk::navigation
