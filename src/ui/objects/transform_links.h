#pragma once

#include "foundation/values/int_range.h"
#include "platform/engine/math/color.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Text;
}

namespace tresk::ui {

/// Lets an event write one axis of its object's place and leave the others as they are.
class TransformAxes : public Component {
 public:
  float X() const { return Get().x; }
  float Y() const { return Get().y; }
  float Z() const { return Get().z; }
  void SetX(float x) { Set({x, Y(), Z()}); }
  void SetY(float y) { Set({X(), y, Z()}); }
  void SetZ(float z) { Set({X(), Y(), z}); }

 private:
  virtual Vector3 Get() const = 0;
  virtual void Set(Vector3 value) = 0;
};

class TransformLocalPosition : public TransformAxes {
  Vector3 Get() const override { return GetNode().LocalPosition(); }
  void Set(Vector3 value) override { GetNode().SetLocalPosition(value); }
};

class TransformLocalEulerRotation : public TransformAxes {
  Vector3 Get() const override { return GetNode().LocalEulerAngles(); }
  void Set(Vector3 value) override { GetNode().SetLocalEulerAngles(value); }
};

/// Objects are flat, so their z is always 1.
class TransformLocalScale : public TransformAxes {
  Vector3 Get() const override { return {GetNode().LocalScale(), 1}; }
  void Set(Vector3 value) override { GetNode().SetLocalScale(value.XY()); }
};

/// Takes the chosen axes of another object's world position, world angles and local scale, late in
/// every frame.
class CopyTransform : public Component {
 public:
  Node source;
  bool posX = false, posY = false, posZ = false;
  bool rotX = false, rotY = false, rotZ = false;
  bool sclX = false, sclY = false;

  void LateUpdate() override;
};

/// Keeps other objects at the depth of its own.
class CopyDepth : public Component {
 public:
  List<Node> handledTransforms;

  void LateUpdate() override;
};

/// Hides a label while a flipping object shows its back: strictly within `range` degrees about y.
class TurnOfOnRotation : public Component {
 public:
  Node rotated;
  Handle<Text> target;
  IntRange range;
  Color originalColor;

  void Start() override;
  void Update() override;
};

/// The base of the components that follow another object, from the moment that they are enabled.
class Joined : public Component {
 public:
  Node source;

  void ApplySource() {
    if (source) Follow();
  }

  void OnEnable() override { ApplySource(); }
  void LateUpdate() override { ApplySource(); }

 private:
  virtual void Follow() = 0;
};

class JoinedPosition : public Joined {
 public:
  bool useSourceZ = false;

 private:
  void Follow() override;
};

class JoinedScale : public Joined {
  void Follow() override { GetNode().SetLocalScale(source.LocalScale()); }
};

/// Turns its object to one angle in the world whenever it is enabled.
class KeepRotation : public Component {
 public:
  float rotation = 0;

  void OnEnable() override { GetNode().SetRotation(rotation); }
};

}  // namespace tresk::ui
