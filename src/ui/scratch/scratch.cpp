#include "ui/scratch/scratch.h"

#include <algorithm>
#include <cmath>

#include "platform/base/clock.h"
#include "platform/engine/canvas/view.h"
#include "platform/engine/graphics/texture.h"
#include "platform/engine/tween/tweens.h"

namespace tresk::ui {
namespace {

/// The silver of the cover, with a finer sheen in diagonal bands.
constexpr Color kSilver = Color::Hex(0xb9bec6);
constexpr Color kSheen = Color::Hex(0xd9dde2);
constexpr int kBand = 9;
/// Rows that "scratch all" sweeps, and how far a row reaches beyond the edges.
constexpr int kSweepRows = 5;

Color CoverAt(int x, int y) { return (x + y) / kBand % 3 == 0 ? kSheen : kSilver; }

}  // namespace

void Scratch::Start() { Initialize(); }

void Scratch::OnDestroy() { sweep_.Stop(); }

void Scratch::Initialize() {
  image_ = GetNode().Get<Image>();
  if (!image_) image_ = GetNode().Add<Image>();
  const Vector2 size = GetNode().Size();
  const int width = std::max(1, static_cast<int>(std::lround(size.x * resolutionRatio)));
  const int height = std::max(1, static_cast<int>(std::lround(size.y * resolutionRatio)));
  texture_ = MakeRef<Texture>(Bitmap(width, height, Color::White()), "scratch cover");
  mask_ = std::make_unique<ScratchMask>(width, height, fingerSize, resolutionRatio);
  image_->SetSprite(texture_);
  // Covered before it started, as a popup covers it as it opens: covered at its own size now.
  if (inited_) PaintCover();
}

void Scratch::PaintCover() {
  for (int y = 0; y < texture_->Height(); ++y) {
    for (int x = 0; x < texture_->Width(); ++x) texture_->SetPixel(x, y, CoverAt(x, y));
  }
}

void Scratch::Hide() {
  if (!mask_) Initialize();
  sweep_.Stop();
  GetNode().SetActive(true);
  tween::Kill(GetNode());
  mask_->Cover();
  PaintCover();
  image_->SetType(ImageType::Simple);
  image_->SetFillAmount(1);
  image_->SetVerticesDirty();
  inited_ = true;
  dragging_ = false;
  done_ = false;
  lastPos_ = {};
}

Promise<> Scratch::Show(bool instant) {
  if (!image_) Initialize();
  if (instant) {
    GetNode().SetActive(false);
    return Promise<>::Fulfilled();
  }
  revealed_ = {};
  const auto promise = revealed_.Promise();
  image_->SetFillMethod(FillMethod::Clockwise);
  tween::Fill(*image_, 0, revealingDuration).OnComplete(this, [this] { revealed_.Fulfill(); });
  return promise;
}

Promise<> Scratch::ShowAndDone() {
  return Show(false).Then(this, [this] { ScratchDone.Raise(*this); });
}

bool Scratch::IsInsideMask(Vector2 localPoint) const {
  const Rect rect = GetNode().LocalRect();
  return localPoint.x >= rect.x && localPoint.x <= rect.XMax() && localPoint.y >= rect.y &&
         localPoint.y <= rect.YMax();
}

bool Scratch::WantsDrag(const PointerEvent&) const { return inputEnabled_ && !done_; }

void Scratch::OnBeginDrag(PointerEvent& event) {
  if (done_ || !inputEnabled_) return;
  dragging_ = true;
  // From where the finger pressed: the drag begins only once it has moved, and a quick rub may
  // have gone far by then (on a slow frame, the whole stroke).
  lastPos_ = LocalOf(event.pressPosition);
  ScratchStart.Raise(*this);
}

void Scratch::OnDrag(PointerEvent& event) {
  if (done_ || !dragging_ || !inited_ || !inputEnabled_) return;
  if (++frame_ < eachXframes) return;
  frame_ = 0;
  // By way of where the finger went in a frame that took its moves together: a quick rub that
  // turns, or comes back to where it started, clears all the way it went.
  for (const Vector2 passed : event.passed) Follow(LocalOf(passed));
  Follow(event.PositionIn(GetNode()));
  Repaint();
}

Vector2 Scratch::LocalOf(Vector2 screen) const {
  return GetNode().WorldToLocal(View::ScreenToWorld(screen));
}

void Scratch::Follow(Vector2 at) {
  if (lastPos_) {
    ClearAlong(*lastPos_, at);
  } else {
    ClearAt(at);
  }
  lastPos_ = at;
}

void Scratch::OnEndDrag(PointerEvent&) {
  dragging_ = false;
  lastPos_ = {};
  if (inited_ && !done_ && mask_->Completes(completedThreshold)) Complete();
}

void Scratch::Complete() {
  done_ = true;
  Show(false).Forget();
  ScratchDone.Raise(*this);
}

Vector2 Scratch::PixelOf(Vector2 local) const {
  const Rect rect = GetNode().LocalRect();
  return {(local.x - rect.x) / std::max(rect.width, 1.0F) * static_cast<float>(mask_->Width()),
          (local.y - rect.y) / std::max(rect.height, 1.0F) * static_cast<float>(mask_->Height())};
}

void Scratch::ProcessPositions(Vector2 from, Vector2 to) {
  ClearAlong(from, to);
  Repaint();
}

void Scratch::ProcessPosition(Vector2 at) {
  ClearAt(at);
  Repaint();
}

void Scratch::ClearAlong(Vector2 from, Vector2 to) {
  mask_->ClearAlong(PixelOf(from), PixelOf(to), interpolationDelta * resolutionRatio);
}

void Scratch::ClearAt(Vector2 at) {
  if (!IsInsideMask(at)) return;
  const Vector2 pixel = PixelOf(at);
  mask_->ClearAround(static_cast<int>(std::lround(pixel.x)),
                     static_cast<int>(std::lround(pixel.y)));
}

void Scratch::Repaint() {
  const int width = mask_->Width();
  for (const int index : mask_->TakeNewlyCleared())
    texture_->SetPixel(index % width, index / width, Color::Clear());
  image_->SetVerticesDirty();
}

void Scratch::ScratchAll(Node pointer, float seconds) {
  if (!inited_ || done_ || sweep_.IsRunning()) return;
  sweep_ = StartRoutine(Sweep(std::move(pointer), seconds));
}

Routine Scratch::Sweep(Node pointer, float seconds) {
  done_ = true;
  dragging_ = false;
  const Rect rect = GetNode().LocalRect();
  // A zig-zag from the top left, one row a stroke, that reaches each edge.
  List<Vector2> path;
  for (int row = 0; row < kSweepRows; ++row) {
    const float y = rect.YMax() - rect.height * (static_cast<float>(row) + 0.5F) / kSweepRows;
    const bool rightward = row % 2 == 0;
    path.Add({rightward ? rect.x : rect.XMax(), y});
    path.Add({rightward ? rect.XMax() : rect.x, y});
  }
  float length = 0;
  for (int i = 1; i < path.Count(); ++i) length += (path[i] - path[i - 1]).Magnitude();
  const float speed = length / std::max(seconds, 0.1F);
  if (pointer) pointer.SetActive(true);
  Vector2 at = path[0];
  for (int next = 1; next < path.Count();) {
    float step = speed * std::max(Clock::DeltaTime(), 1.0F / 60);
    Vector2 from = at;
    while (step > 0 && next < path.Count()) {
      const Vector2 left = path[next] - at;
      const float distance = left.Magnitude();
      if (distance <= step) {
        at = path[next++];
        step -= distance;
      } else {
        at = at + left * (step / distance);
        step = 0;
      }
      ClearAlong(from, at);
      from = at;
    }
    Repaint();
    if (pointer) pointer.SetPosition(GetNode().LocalToWorld(at));
    co_await NextFrame();
  }
  if (pointer) pointer.SetActive(false);
  // Done as the rest of the cover starts to go, as at a lifted finger: what lies over the card
  // goes along with the cover rather than after it.
  Show(false).Forget();
  ScratchDone.Raise(*this);
}

Handle<Scratch> ScratchReach::Taking() const {
  for (const auto& cover : covers) {
    if (cover && cover->IsActiveAndEnabled() && cover->Covered() && cover->WantsDrag({}))
      return cover;
  }
  return {};
}

bool ScratchReach::WantsDrag(const PointerEvent&) const { return static_cast<bool>(Taking()); }

void ScratchReach::OnBeginDrag(PointerEvent& event) {
  if (const auto cover = Taking()) event.pointerDrag = cover->GetNode();
}

}  // namespace tresk::ui
