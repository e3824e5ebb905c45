#pragma once

#include "platform/engine/application/application.h"
#include "platform/engine/canvas/camera.h"
#include "platform/engine/canvas/canvas.h"

namespace tresk::ui {

/// On a camera: lets it draw only inside a rectangle. Its world canvases are cut, not squeezed.
class RectTransformCamera : public Component {
 public:
  Node rectTransform;

  void LateUpdate() override;
};

/// Gives its object the size and scale of a canvas, and moves a camera so that it looks as large.
class JoinedPerspectiveCanvas : public Component {
 public:
  Handle<Canvas> source;
  Handle<Camera> perspectiveCamera;
  float baseZpos = -1006;

  void ApplySource();

  void OnEnable() override { ApplySource(); }
  void LateUpdate() override { ApplySource(); }
};

class AssignMainCamera : public Component {
 public:
  List<Handle<Canvas>> canvases;

  void Start() override {
    for (const auto& canvas : canvases) canvas->worldCamera = Camera::Main();
  }
};

class SetTargetFPS : public Component {
 public:
  int targetFPS = 60;

  void Start() override { Application::SetTargetFrameRate(targetFPS); }
};

}  // namespace tresk::ui
