#pragma once

#include <functional>

#include "platform/base/list.h"
#include "platform/engine/math/rect.h"
#include "platform/engine/scene/component.h"

namespace tresk::home {

/// Keeps the place under the top bar clear of the buttons at the left edge, which move with the
/// screen's height, of those at the top right, and of the logo: what it holds goes on in further
/// columns rather than over the first, and the whole place takes the largest size, up to its own,
/// at which it fits between them. Its buttons stand beside the logo on a screen wider than a
/// phone's, where they stay a finger wide there, and otherwise above it, in as few rows as keep
/// them a finger wide and most of their size: the logo then grows smaller about its foot to stand
/// below them. Other entries, such as the special offer's button,
/// stand as the first of those rows, at the place's top left, and keep clear of the logo with them;
/// one alone may instead stand at the events' size in the place that their last row leaves free.
class HomeTopLeftBound : public Component {
 public:
  /// The place, pinned by its top left corner.
  Node place;
  /// The column beside Play, whose top is the place's floor.
  Node below;
  /// The place at the top right, whose left edge is the place's wall.
  Node beside;
  /// The logo's picture, whose parent, pivoted at its foot, is the one that this scales.
  Node logo;
  /// What holds the logo and slides in and out as the screen comes and goes, from where its
  /// anchors set it: the logo is measured where it rests, so that the layout holds still meanwhile.
  Node slides;
  /// What else shows beside the place at the moment, such as what hangs under the top bar at the
  /// right: the place's wall stands left of each that reaches down into it.
  std::function<List<Rect>()> aside;
  /// How much higher, in the place's units, the screen's bottom would stand under the banner that
  /// the arrangement is planned for than it stands now; the store's button and the logo stand in
  /// the middle, which rises by half of it. The buttons keep that arrangement, in rows, beside the
  /// logo or above it, and the offer's among them or above, whatever the banner is, and only
  /// their size follows the room it leaves.
  std::function<float()> lifted;

  void LateUpdate() override;

  /// The scale at which `count` buttons of a size fit `room` in columns of a wrapping group, under
  /// `above` of other entries and after `lead`, which stands as the first of their rows, up to 1;
  /// `room` and the rest are in the place's own units.
  static float Fit(Vector2 room, Vector2 above, int count, Vector2 cell, float gap,
                   Vector2 lead = {});

 private:
  /// The place's scale; the rows that it keeps to, or 0 for as many as its room holds; the logo's.
  struct Plan {
    float scale = 1;
    int rows = 0;
    float logo = 1;
    /// How much of both sizes it keeps, the buttons' counted twice, and 1 more for a way beside
    /// the logo, which keeps all of it; below 0 where none stays a finger wide.
    float worth = -1;
    bool beside = false;
  };
  /// `smallest` is the least side of a button, which must stay a finger wide. It plans for the
  /// floor and the logo standing `higher` (in world units) than they do, or, given a plan `kept`,
  /// sizes its rows, beside the logo or above it, for where they stand.
  Plan Arrange(Vector2 room, Vector2 above, int count, Vector2 cell, float gap, float unit,
               float smallest, Vector2 lead, float higher = 0, const Plan* kept = nullptr) const;
  /// The entries that this took out of the place's column to stand as the first of the rows, with
  /// their own sizes.
  struct Lead {
    Node node;
    Vector2 size;
  };
  List<Lead> leading_;

  // The steps of a pass: what it measures, where the other entries stand, and its plan applied.
  struct Measures;
  struct Way;
  /// Measures, plans and applies the plan once; says whether that moved anything that it measures.
  bool PlanOnce();
  Measures Measure();
  /// Takes the other entries out of the place's column where the events' buttons wrap, and puts
  /// them back where nothing does; gives the width of those that stand in the column.
  float TakeOutEntries(const Measures& measures);
  /// Plans the events' rows with the other entries among them or above them, which moves what
  /// stands above the rows and the entries' room in them accordingly.
  Way PlanWithEvents(Measures& measures);
  /// Sizes and places the other entries, and leaves their room in the events' column.
  bool PlaceEntries(const Measures& measures, const Way& way);
  /// Scales the place and the logo, and gives the place its height.
  bool Apply(const Measures& measures, const Plan& plan);
};

/// Keeps the column at the right edge, which grows both ways from its middle as buttons join it,
/// below the league's corner above it: it moves down as far as the last button of the row at the
/// bottom lets it, or the screen's bottom where that button ends before it, and grows smaller
/// where even that leaves too little room, though never below a finger's size: then it reaches up
/// beside the league's corner instead.
class HomeRightBound : public Component {
 public:
  /// The column, placed at the middle of the right edge by `offset`.
  Node place;
  Vector2 offset;
  /// The place at the top right, whose bottom is the column's ceiling.
  Node above;
  /// The last button of the row at the bottom, and the screen.
  Node floor;
  Node screen;

  void LateUpdate() override;

  /// The scale, up to 1, at which `room` holds `height`, but no smaller than the one at which an
  /// entry `smallest` high is `kit::kFingerPixels` on a screen of `pixelsPerUnit`.
  static float Fit(float room, float height, float smallest, float pixelsPerUnit);

 private:
  /// How far it stands below its offset.
  float shift_ = 0;
  float scale_ = 1;
};

}  // namespace tresk::home
