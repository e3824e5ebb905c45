#pragma once

#include "platform/base/event.h"
#include "platform/engine/layout/layout.h"
#include "platform/engine/scene/component.h"
#include "ui/format/named_lists.h"

namespace tresk::ui {

/// Keeps its rectangle above the advertising banner. All of them follow the one `BannerHeight`,
/// while a banner shows or is still awaited. A layout of its hidden screen, as one to come is
/// painted ahead, keeps the room that the shown ones keep, so that it is painted at its size.
class NewContainerManager : public Component, public ILayoutSelfController {
 public:
  static constexpr float editorFallback = 145;
  static constexpr float CanvasScalerReferenceHeight = 2048;

  /// In screen pixels. One that is not above zero is not taken, but is still announced.
  static float BannerHeight();
  static void SetBannerHeight(float pixels);
  static Event<float>& BannerHeightChanged();
  /// In canvas units and with its margin, as the last container worked it out.
  static float ScaledBannerHeight();
  /// Whether a banner shows or may still come: the containers keep its room only then, and give
  /// it to their screens once its load failed. Ads turned off give it with a height of 1.
  static void SetBannerShown(bool shown);
  /// The room that the containers keep now, in canvas units: the scaled height, or none.
  static float BannerRoom();

  /// Takes the last of the offsets that is named like this device's model (the banner offset
  /// configuration's `models_V2`).
  static void SetBannerOffset(const List<Named<int>>& models);
  static int BannerOffset();

  void Inject(Container& container) override;
  void Awake() override;
  void Start() override { Resize(); }
  /// While hidden, it takes the room that the shown containers keep, or that they will keep where
  /// none has shown yet.
  void SetLayout(int axis) override;
  void OnApplicationPause(bool paused) override;

 private:
  void Resize();
  void KeepRoom();
  void KeepRoom(float room);
};

/// Inside such a container: reaches down under the banner again, when anchored to the bottom.
class InverseContainerManager : public Component {
 public:
  /// The container's object.
  Node source;

  void Update() override;
};

}  // namespace tresk::ui
