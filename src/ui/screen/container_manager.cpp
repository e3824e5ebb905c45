#include "ui/screen/container_manager.h"

#include "foundation/services/open_app_signal.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/services/device.h"

namespace tresk::ui {
namespace {

constexpr float kMargin = 1.05f;

struct Banner {
  float height = NewContainerManager::editorFallback;
  float scaledHeight = 0;
  int offset = 0;
  /// Until its load fails, a banner is awaited, and its room kept, so that nothing moves down
  /// only to move up again as it comes.
  bool shown = true;
  Event<float> heightChanged;
};

const Static<Banner> banner;

}  // namespace

float NewContainerManager::BannerHeight() { return banner->height; }
float NewContainerManager::ScaledBannerHeight() { return banner->scaledHeight; }
int NewContainerManager::BannerOffset() { return banner->offset; }
Event<float>& NewContainerManager::BannerHeightChanged() { return banner->heightChanged; }

void NewContainerManager::SetBannerHeight(float pixels) {
  if (pixels > 0) banner->height = pixels;
  banner->heightChanged.Raise(banner->height);
}

void NewContainerManager::SetBannerShown(bool shown) {
  if (banner->shown == shown) return;
  banner->shown = shown;
  banner->heightChanged.Raise(banner->height);
}

float NewContainerManager::BannerRoom() { return banner->shown ? banner->scaledHeight : 0; }

void NewContainerManager::SetBannerOffset(const List<Named<int>>& models) {
  for (const auto& [name, offset] : models) {
    if (name == Device::kModel) banner->offset = offset;
  }
}

void NewContainerManager::Inject(Container& container) {
  const auto openApp = container.TryResolve<IOpenAppSignal>();
  if (!openApp) return;
  openApp->OpenAppDoneEvent().Subscribe(this, [this] {
    if (IsActiveAndEnabled()) Resize();
  });
}

void NewContainerManager::Awake() {
  BannerHeightChanged().Subscribe(this, &NewContainerManager::Resize);
}

void NewContainerManager::OnApplicationPause(bool paused) {
  if (!paused && Enabled()) Resize();
}

void NewContainerManager::Resize() {
  const auto canvas = GetNode().GetInParent<Canvas>();
  banner->scaledHeight = banner->height / (canvas ? canvas->ScaleFactor() : 1) * kMargin;
  KeepRoom();
}

void NewContainerManager::SetLayout(int axis) {
  if (axis != 1 || GetNode().ActiveInHierarchy()) return;
  // A hidden one has not started, nor heard the banner: it converts nothing in a canvas that may
  // not have fitted the screen yet. Until a shown one has worked the room out, as home is laid out
  // ahead at the start, it keeps the room planned at the screen's scale, at which a screen's canvas
  // shows the whole of its reference.
  const bool worked = banner->scaledHeight > 0 || !banner->shown;
  KeepRoom(worked ? BannerRoom() : banner->height / View::PixelsPerUnit() * kMargin);
}

void NewContainerManager::KeepRoom() { KeepRoom(BannerRoom()); }

void NewContainerManager::KeepRoom(float room) {
  const Vector2 offset{GetNode().OffsetMin().x, room};
  if (GetNode().OffsetMin() != offset) GetNode().SetOffsetMin(offset);
}

void InverseContainerManager::Update() {
  const Node& me = GetNode();
  if (source && me.AnchorMin().y == 0) me.SetOffsetMin({me.OffsetMin().x, -source.OffsetMin().y});
}

}  // namespace tresk::ui
