#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "platform/base/ref.h"
#include "platform/engine/math/vector.h"

struct SDL_Window;
union SDL_Event;

namespace tresk {

/// The game's window, which stands for a phone: the mouse is the finger, Esc is the back key, and
/// minimizing it pauses the game. It appears with its first frame drawn. While nothing moves it
/// draws nothing, and sleeps until something needs a frame.
class Window : public RefCounted {
 public:
  /// Without a size it suits the display. Throws `IoError` when there is no usable display or GL.
  explicit Window(Optional<Vector2> size);
  ~Window() override;

  /// The size of the first window on a display with that much room free: portrait, and within it.
  static Vector2 FirstSize(Vector2 usable);

  /// Runs frames until the game quits or the window is closed.
  void Run();
  /// How long the loop may sleep before a frame is needed, if nothing else wakes it.
  static double SecondsUntilNeeded();
  /// How a sleep that lasted `asleep` seconds counts: the time passed before the next frame, and
  /// the frame's own step. Together they are the time that went and no more, so that a wake
  /// sooner than a frame's period (a post, a finished job) does not run the game's time ahead.
  struct Slept {
    double before = 0;
    double frame = 0;
  };
  static Slept CountSleep(double asleep, double period);
  /// Whether the desktop shows it, as the system has it.
  bool IsShown() const;

 private:
  void Create(Optional<Vector2> size);
  bool TryOpen(Vector2 points, int samples);
  void Dispatch(const SDL_Event& event);
  void OnWindowEvent(int kind);
  void FitScreen();
  void Draw();
  void NoteFrame();
  /// Where the desktop lets a part of the window's buffer be shown without swapping it, the
  /// buffer keeps the last frame and a change costs its own pixels alone.
  void FindPartialShow();
  Vector2 ToPixels(int x, int y) const;
  double FramePeriod() const;
  /// Once nothing moves, gives back what drawing and the heap hold only while the game works.
  void Rest();

  SDL_Window* window_ = nullptr;
  Optional<Vector2> place_;  // of the first window, when it suits the display
  void* context_ = nullptr;
  Vector2 pixelsPerPoint_{1, 1};
  Vector2 drawableSize_;
  Vector2 screenOrigin_;  // of the portrait part of a window that is too wide
  bool shown_ = false;
  bool drewChange_ = false;      // in the frame being stepped
  size_t freeAfterTrim_ = 0;     // the heap's free bytes, the least since it was last trimmed
  double heapCheckedAt_ = -1e9;  // in real time
  // GLX_MESA_copy_sub_buffer, and what it is called with.
  void (*showPart_)(void* display, unsigned long drawable, int x, int y, int width,
                    int height) = nullptr;
  void* glxDisplay_ = nullptr;
  unsigned long glxDrawable_ = 0;
  // With the setting "window.framesFile", a line for each frame shown, for benchmarks: when it was
  // shown, in seconds of the system's monotonic clock, the milliseconds that it took by the clock
  // and in the processor time of this thread; the milliseconds by the clock of its steps up to the
  // drawing (`FrameLoop::kStepNames`, but the last two); those of handing its picture to the GL,
  // by the clock and in processor time, and of showing it in the window, the same; the pixels it
  // drew again; then which of the panels and objects that the setting "window.watch" names
  // (separated by ';') it showed, each after a tab, as the driver tells them. Where the clock runs
  // far ahead of the processor time, the frame waited on the GL's own threads.
  std::FILE* framesFile_ = nullptr;
  struct Drawing {
    double draw, drawWorked, show, showWorked, pixels;
  } drawing_{};
  List<std::string> watched_;
  std::pair<std::chrono::steady_clock::time_point, double> frameBegan_;
};

}  // namespace tresk
