#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/engine/graphics/bitmap.h"

namespace tresk {

/// A picture being drawn off the main thread for a frame to come. A frame that needs it sooner
/// takes it back if its drawing has not started, and draws it itself, or waits for the drawing
/// under way: so no picture is drawn twice, and no frame waits behind the drawings queued ahead.
class PictureAside {
 public:
  /// Draws it with `draw` on the background executor, unless a frame takes it back first.
  static std::shared_ptr<PictureAside> Run(std::function<Bitmap()> draw);
  /// One whose pixels are at hand.
  static std::shared_ptr<PictureAside> Drawn(std::shared_ptr<const Bitmap> picture);

  /// For whoever draws it, as the drawing starts: false once a frame has taken it back, and the
  /// drawing is then left out.
  bool Start();
  /// For whoever draws it: what it drew, or nothing. Once taken back, it is no longer wanted.
  void Finish(std::shared_ptr<const Bitmap> picture);

  /// Finishes it with nothing as it goes, unless it was finished: a drawing that fails on an error
  /// leaves no frame waiting.
  class FinishedAnyway {
   public:
    explicit FinishedAnyway(PictureAside& aside) : aside_(aside) {}
    ~FinishedAnyway();
    FinishedAnyway(const FinishedAnyway&) = delete;
    FinishedAnyway& operator=(const FinishedAnyway&) = delete;

   private:
    PictureAside& aside_;
  };

  /// Drawn, or given up.
  bool IsDone() const;
  /// Takes it back if its drawing has not started, which none then will: says whether it did.
  bool TakeBack();
  /// For the main thread, which needs it now: what was drawn, after waiting for the drawing under
  /// way; nothing when that drew nothing, or when none had started, which none then will.
  std::shared_ptr<const Bitmap> Take();

 private:
  enum class Stage { Waiting, Drawing, Done, TakenBack };

  mutable std::mutex mutex_;
  std::condition_variable finished_;
  Stage stage_ = Stage::Waiting;
  std::shared_ptr<const Bitmap> picture_;
};

}  // namespace tresk
