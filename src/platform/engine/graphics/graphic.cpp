/*
 * Keeps a graphic's mesh in step with its settings and its rectangle. Changes only mark or queue
 * the graphic; the flush in the mesh phase, or an earlier `GetMesh`, runs `Refresh`, which
 * rebuilds through `OnPopulateMesh`. `Paint` draws the mesh as it was last built and refreshes
 * nothing itself.
 */
#include "platform/engine/graphics/graphic.h"

#include "platform/base/log.h"
#include "platform/base/static.h"
#include "platform/engine/layout/layout.h"
#include "platform/engine/render/painter.h"
#include "platform/engine/scene/frame_loop.h"

namespace tresk {

/// Rebuilds, once a frame, the meshes that went out of date.
class MeshQueue : public RefCounted {
 public:
  MeshQueue() { FrameLoop::On(Phase::Meshes).Subscribe(this, &MeshQueue::Flush); }

  void Add(Graphic& graphic) {
    // The flag keeps a waiting graphic from being listed twice; the flush clears it just before
    // the rebuild.
    if (!std::exchange(graphic.queued_, true)) waiting_.emplace_back(graphic);
  }

 private:
  void Flush() {
    // The list is taken out first, so a graphic queued during a rebuild goes into the next flush
    // and does not disturb this loop.
    for (const Handle<Graphic>& graphic : std::exchange(waiting_, {})) {
      if (!graphic) continue;
      graphic->queued_ = false;
      if (graphic->IsActiveAndEnabled()) RunCallback([&] { graphic->Refresh(); });
    }
  }

  std::vector<Handle<Graphic>> waiting_;
};

void Graphic::SetVerticesDirty() {
  dirty_ = true;
  // An inactive graphic only keeps its flag, and `OnEnable` queues it later.
  if (IsActiveAndEnabled()) Singleton<MeshQueue>().Add(*this);
}

void Graphic::Refresh() {
  // A hidden object is not told when its rectangle changes.
  const Rect rect = GetNode().LocalRect();
  if (!dirty_ && rect == meshRect_) return;
  // Cleared before the mesh is filled, so that a change made while filling marks it again.
  dirty_ = false;
  meshRect_ = rect;
  mesh_.Clear();
  OnPopulateMesh(mesh_);
  meshBounds_ = mesh_.Bounds();
}

const Mesh& Graphic::GetMesh() {
  Refresh();
  return mesh_;
}

void Graphic::Paint(Painter& painter) {
  if (painter.CanSee(meshBounds_)) painter.DrawMesh(mesh_, MainSprite());
}

void Graphic::OnEnable() {
  Singleton<MeshQueue>().Add(*this);
  SetLayoutDirty();
}

void Graphic::OnDisable() { Layout::MarkDirty(GetNode()); }

void Graphic::OnRectChanged() {
  if (IsActiveAndEnabled()) Singleton<MeshQueue>().Add(*this);
  SetLayoutDirty();
}

void Graphic::SetLayoutDirty() {
  if (IsActiveAndEnabled()) Layout::MarkDirty(GetNode());
}

void Graphic::CopyLookTo(Graphic& copy) const {
  copy.color = color;
  copy.tint = tint;
  copy.material = material;
  copy.raycastTarget = raycastTarget;
  copy.touchMargin = touchMargin;
  copy.SetEnabled(Enabled());
  copy.SetVerticesDirty();
  copy.SetLayoutDirty();
}

}  // namespace tresk
