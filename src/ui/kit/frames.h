#pragma once

#include <string>

#include "platform/base/optional.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/canvas/sorting.h"
#include "ui/kit/buttons.h"

namespace tresk::kit {

/// A frame furnishes the object of a screen. That object stays active, and gets an animator with
/// the bools "Visible" and "Animate", which the panels' transitions drive; all that is seen is
/// below it, and inactive while hidden. The frame shown last is on top.
///
/// As a parent, a frame is the column that holds the screen's pieces.
struct FrameParts {
  Handle<Animator> animator;
  /// The whole screen, active while it shows: for pieces that place themselves.
  Node screen;
  /// These are empty in a frame that has none.
  Handle<Text> title;
  Handle<tresk::Button> close;
  /// A panel's top bar, a row: what is added goes to its right end.
  Node bar;
};
using Frame = Piece<FrameParts>;

/// The widest popup card on a phone: its close button, which reaches past the card's corner,
/// still stands clear of the window's sides.
constexpr float kWidePopup = 680;

struct PopupOptions {
  Words title;
  /// A button "Close", which the back key also presses. Without it that key does nothing.
  bool closable = true;
  /// In place of going back.
  Action<> onClose;
  float width = 660;
  /// Shows as soon as it is active, for a popup that no panel drives.
  bool visible = false;
  /// A fixed place in the draw order.
  Optional<Sorting> sorting;
  /// A darker shade behind, for an overlay over a busy screen that would read through it.
  bool deepDim = false;
  /// Centred above the toast's room, for a popup whose buttons toast: they stay in sight.
  bool clearOfToast = false;
  /// Centred in the room above the advertising banner, and smaller where that room is short of
  /// it, for a card that may be taller than a phone leaves above the banner.
  bool aboveBanner = false;
  /// Centred in its room, and smaller where that is short of it, for a card over a screen that
  /// keeps clear of the banner itself.
  bool keptWhole = false;
};
/// A paper card under a ribbon, over the dimmed screen. It is as tall as its content.
Frame PopupCard(Node popup, const PopupOptions& options = {});
/// The same without the card, for rewards and celebrations.
Frame Overlay(Node popup, const PopupOptions& options = {});

struct PanelOptions {
  Words title;
  /// A top bar with the title and a button "Back", which the back key also presses.
  bool bar = true;
  /// In place of going back.
  Action<> onBack;
  /// A picture behind the panel. Without one the shared backdrop of the whole game shows.
  std::string backdrop;
  bool visible = false;
  Optional<Sorting> sorting;
};
/// A whole screen. Its column fills the height below the bar, from the top.
Frame PanelFrame(Node panel, const PanelOptions& options = {});

/// Walnut rows along the top and the bottom edge of their parent.
Box TopBar(Node parent, std::string name = "TopBar");
Box BottomBar(Node parent, std::string name = "BottomBar", float height = 168);

struct BalloonParts {
  /// It points down from the middle of the lower edge.
  Node tail;
};
/// A speech balloon: a paper column of that width.
Piece<BalloonParts> Balloon(Node parent, std::string name, float width = 420);

struct PointingOptions {
  /// Below its subject, the tail up; otherwise above it.
  bool below = false;
  /// Between the subject's edge and the balloon's, the tail's room.
  float gap = 40;
  /// The point of the subject's width, and of the balloon's, that stand one over the other: 0 the
  /// left edges, 1 the right ones.
  float along = 0.5f;
  /// Moves the balloon sideways from there.
  float shift = 0;
  /// What the tail stands over, when not the subject itself.
  Node tailOver;
  /// A balloon that would leave this rectangle at the bottom or the top goes to the subject's
  /// other side.
  Node within;
};
/// Keeps the balloon beside `subject` wherever that stands, and its tail on the edge that faces
/// the subject, over its middle, within the balloon's width.
void PointAt(const Piece<BalloonParts>& balloon, Node subject, const PointingOptions& options = {});

}  // namespace tresk::kit
