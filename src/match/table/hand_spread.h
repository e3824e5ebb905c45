#pragma once

#include "platform/engine/scene/component.h"

namespace tresk::match {

class FannedZone;

/// Opens a hand of many cards over the width of the table it lies on. Its fan is laid out for the
/// narrowest table; on a wider one the first and the last card move out by half the extra room
/// each, as far from the rim as there, on a flatter arc whose ends lie no lower, so the cards in
/// between show more of themselves. It sits on an object as wide as the table.
class HandSpread : public Component {
 public:
  /// Between the first card and the last in degrees, on a circle of this radius, and the most
  /// between two cards, in degrees too.
  struct Arc {
    float degrees = 0;
    float radius = 0;
    float step = 0;
  };

  Handle<FannedZone> fan;
  /// On the narrowest table.
  Arc laidOut;

  void Start() override { Spread(); }
  void OnRectChanged() override { Spread(); }

  /// The arc on a table this wide, in canvas units.
  static Arc For(Arc laidOut, float width);

 private:
  void Spread();
};

}  // namespace tresk::match
