/*
 * Hands one picture from a background task to a frame, with its stage guarded by a mutex. `Start`
 * competes with `TakeBack` and `Take` for a waiting picture, and whichever locks first decides
 * whether it is drawn here. `Finish` stores the result and wakes `Take`, which waits only while a
 * drawing is under way.
 */
#include "platform/engine/graphics/picture_aside.h"

#include "platform/base/background.h"

namespace tresk {

PictureAside::FinishedAnyway::~FinishedAnyway() { aside_.Finish(nullptr); }

std::shared_ptr<PictureAside> PictureAside::Run(std::function<Bitmap()> draw) {
  auto aside = std::make_shared<PictureAside>();
  // It ends once it has told the picture what it drew: nothing waits for its task.
  Background::RunWithoutChance([aside, draw = std::move(draw)] {
    if (!aside->Start()) return;
    // Stands before the drawing so that an exception from `draw` still ends the stage. After a
    // normal finish, its own call finds `Done` and changes nothing.
    const FinishedAnyway finished(*aside);
    aside->Finish(std::make_shared<const Bitmap>(draw()));
  }).Forget();
  return aside;
}

std::shared_ptr<PictureAside> PictureAside::Drawn(std::shared_ptr<const Bitmap> picture) {
  auto aside = std::make_shared<PictureAside>();
  aside->Finish(std::move(picture));
  return aside;
}

bool PictureAside::Start() {
  const std::scoped_lock lock(mutex_);
  if (stage_ != Stage::Waiting) return false;
  stage_ = Stage::Drawing;
  return true;
}

void PictureAside::Finish(std::shared_ptr<const Bitmap> picture) {
  {
    const std::scoped_lock lock(mutex_);
    if (stage_ == Stage::TakenBack || stage_ == Stage::Done) return;
    stage_ = Stage::Done;
    picture_ = std::move(picture);
  }
  finished_.notify_all();
}

bool PictureAside::IsDone() const {
  const std::scoped_lock lock(mutex_);
  return stage_ == Stage::Done || stage_ == Stage::TakenBack;
}

bool PictureAside::TakeBack() {
  const std::scoped_lock lock(mutex_);
  if (stage_ != Stage::Waiting) return false;
  stage_ = Stage::TakenBack;
  return true;
}

std::shared_ptr<const Bitmap> PictureAside::Take() {
  std::unique_lock lock(mutex_);
  if (stage_ == Stage::Waiting) stage_ = Stage::TakenBack;
  // A picture taken back just above passes at once and returns null.
  finished_.wait(lock, [this] { return stage_ != Stage::Drawing; });
  return picture_;
}

}  // namespace tresk
