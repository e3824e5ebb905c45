/*
 * Carries position, angles, scale or visibility from one object to another, frame by frame.
 */
#include "ui/objects/transform_links.h"

#include "platform/engine/text/text.h"

namespace tresk::ui {
namespace {

Vector3 Pick(Vector3 own, Vector3 other, bool x, bool y, bool z) {
  return {(x ? other : own).x, (y ? other : own).y, (z ? other : own).z};
}

// Turns about x and y only foreshorten, so along a branch they add up like those about z.
Vector3 WorldAngles(Node node) {
  Vector3 angles;
  for (; node; node = node.Parent()) angles += node.LocalEulerAngles();
  return angles;
}

}  // namespace

void CopyTransform::LateUpdate() {
  if (!source) return;
  const Node& me = GetNode();
  if (posX || posY || posZ)
    me.SetPosition(Pick(me.Position(), source.Position(), posX, posY, posZ));
  // Only the difference is added to the local angles. If the source totals 90 degrees and this
  // object 30, of which 10 are its own, it turns to 70, and its parents' 20 make up 90. Unchosen
  // axes get a turn of 0.
  const Vector3 turn = Pick({}, WorldAngles(source) - WorldAngles(me), rotX, rotY, rotZ);
  me.SetLocalEulerAngles(me.LocalEulerAngles() + turn);
  me.SetLocalScale(Pick(me.LocalScale(), source.LocalScale(), sclX, sclY, false).XY());
}

void CopyDepth::LateUpdate() {
  const float depth = GetNode().Position().z;
  for (const Node& handled : handledTransforms) {
    if (handled && handled.Position().z != depth)
      handled.SetPosition({handled.Position().XY(), depth});
  }
}

void TurnOfOnRotation::Start() {
  if (target && rotated) originalColor = target->color;
}

void TurnOfOnRotation::Update() {
  if (!target || !rotated) return;
  // Brings the angle into 0 to 360, so -90 is tested as 270. With a range of 90 to 270 both ends
  // still show the label.
  const float angle = Repeat(rotated.LocalEulerAngles().y, 360);
  const bool hidden =
      angle > static_cast<float>(range.min) && angle < static_cast<float>(range.max);
  // Alpha becomes fully 0 or 1, and the colour saved in `Start` overwrites any other change to the
  // label's colour each frame.
  originalColor.a = hidden ? 0 : 1;
  target->color = originalColor;
}

void JoinedPosition::Follow() {
  GetNode().SetPosition({source.Position().XY(), (useSourceZ ? source : GetNode()).Position().z});
}

}  // namespace tresk::ui
