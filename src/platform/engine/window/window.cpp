#include "platform/engine/window/window.h"

#include <SDL.h>
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/base/clock.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/application/application.h"
#include "platform/engine/audio/speakers.h"
#include "platform/engine/driver/screen_reader.h"
#include "platform/engine/graphics/picture_helper.h"
#include "platform/engine/graphics/start_pictures.h"
#include "platform/engine/input/input.h"
#include "platform/engine/layout/layout.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/frame_loop.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/services/clipboard.h"
#include "platform/engine/services/screen.h"
#include "platform/engine/services/settings.h"
#include "platform/engine/text/fonts.h"
#include "platform/engine/tween/timeline.h"

namespace tresk {
namespace {

using Seconds = std::chrono::duration<double>;

constexpr float kUsualAspect = 9.f / 16;
constexpr float kWidestAspect = 3.f / 4;
constexpr float kNarrowestAspect = 9.f / 20;
// A still screen is looked at again this often, for what changes without saying so.
constexpr double kLongestSleep = 0.25;
/// Trimming the heap walks all of it, so it waits until that much more lies free than least did
/// since the last time; and even counting what lies free walks it, so that waits a few seconds.
constexpr size_t kWorthTrimming = 1 << 20;
constexpr double kHeapCheckSeconds = 2;

struct KeyBinding {
  SDL_Keycode code;
  Key key;
  bool withControl = false;
};

constexpr KeyBinding kKeys[] = {
    {SDLK_ESCAPE, Key::Back},         {SDLK_AC_BACK, Key::Back},  {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},      {SDLK_DELETE, Key::Delete}, {SDLK_LEFT, Key::Left},
    {SDLK_BACKSPACE, Key::Backspace}, {SDLK_RIGHT, Key::Right},   {SDLK_HOME, Key::Home},
    {SDLK_a, Key::SelectAll, true},   {SDLK_END, Key::End},       {SDLK_c, Key::Copy, true},
    {SDLK_v, Key::Paste, true},       {SDLK_x, Key::Cut, true},
};

void ReportKey(const SDL_KeyboardEvent& event) {
  const bool control = event.keysym.mod & KMOD_CTRL;
  for (const auto& [code, key, withControl] : kKeys) {
    if (code != event.keysym.sym || (withControl && !control)) continue;
    if (event.repeat && (key == Key::Back || key == Key::Enter)) continue;
    Input::PressKey(key, event.keysym.mod & KMOD_SHIFT);
  }
}

SDL_Rect UsableBounds() {
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
    return {0, 0, 1280, 960};
  }
  return usable;
}

Vector2 SizeFrom(void (*query)(SDL_Window*, int*, int*), SDL_Window* window) {
  int width = 0;
  int height = 0;
  query(window, &width, &height);
  return Max({static_cast<float>(width), static_cast<float>(height)}, Vector2::One());
}

/// Any thread may push an event, and an event ends the loop's sleep.
void WakeLoop() {
  SDL_Event event{};
  event.type = SDL_USEREVENT;
  SDL_PushEvent(&event);
}

/// The processor time of the calling thread.
double ThreadSeconds() {
  timespec time{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

[[noreturn]] void Fail(const std::string& what) {
  throw IoError(what + " (" + SDL_GetError() + ")");
}

}  // namespace

double Window::SecondsUntilNeeded() {
  // A picture drawn aside shows, or is ready, only once a frame packs it.
  if (Timeline::AnyPlaying() || Animator::AnyMoving(Renderer::Hides) ||
      Scenes::HasWaitingOperations() || Layout::HasWaitingWork() ||
      Renderer::PicturesWaitingAside() > 0) {
    return 0;
  }
  return std::min(detail::SecondsUntilNextDelay(), kLongestSleep);
}

Vector2 Window::FirstSize(Vector2 usable) {
  // Portrait, most of the height, and never wider than the display: a tall narrow one has little.
  const float height = std::min(usable.y * 0.88f, usable.x * 0.96f / kUsualAspect);
  return {std::floor(height * kUsualAspect), std::floor(height)};
}

Window::Window(Optional<Vector2> size) {
  try {
    Create(size);
  } catch (...) {
    SDL_Quit();
    throw;
  }
  FitScreen();
  Clipboard::ShareWithDesktop(true);
  FrameLoop::On(Phase::Draw).Subscribe(this, &Window::Draw);
  Clock::SetWaker(WakeLoop);
  if (const auto path = Settings::Find("window.framesFile"))
    framesFile_ = std::fopen(path->c_str(), "w");
  if (const auto names = Settings::Find("window.watch")) {
    watched_ = Split(*names, ';', EmptyParts::Drop);
  }
}

Window::~Window() {
  if (framesFile_) std::fclose(framesFile_);
  Clock::SetWaker(nullptr);
  Clipboard::ShareWithDesktop(false);
  Speakers::Close();
  Renderer::Release();
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

void Window::Create(Optional<Vector2> size) {
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Left to choose, SDL falls back to drawing off screen, with nobody watching.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) Fail("There is no display to open a window on");
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  // Nothing is drawn with depth or a stencil: the masks have a buffer of their own.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  const SDL_Rect usable = UsableBounds();
  const Vector2 points =
      size.ValueOr(FirstSize({static_cast<float>(usable.w), static_cast<float>(usable.h)}));
  // In the middle of what the desktop leaves free, clear of its panels.
  const Vector2 corner{
      static_cast<float>(usable.x) + (static_cast<float>(usable.w) - points.x) / 2,
      static_cast<float>(usable.y) + (static_cast<float>(usable.h) - points.y) / 2};
  place_ = size ? Optional<Vector2>()
                : Optional<Vector2>(
                      Max(corner, {static_cast<float>(usable.x), static_cast<float>(usable.y)}));
  // The renderer keeps its own picture, so the window needs no multisampling of its own.
  if (!TryOpen(points, 0)) Fail("This display cannot draw with OpenGL ES 3");
  SDL_SetWindowMinimumSize(window_, 225, 400);
  SDL_GL_SetSwapInterval(1);
  SDL_StartTextInput();
  FindPartialShow();
}

void Window::FindPartialShow() {
  if (std::string_view(SDL_GetCurrentVideoDriver()) != "x11") return;
  using Extensions = const char* (*)(void* display, int screen);
  const auto extensions =
      reinterpret_cast<Extensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
  const auto display = reinterpret_cast<void* (*)()>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
  const auto drawable =
      reinterpret_cast<unsigned long (*)()>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
  if (!extensions || !display || !drawable || !display()) return;
  const char* names = extensions(display(), 0);
  if (!names ||
      std::string_view(names).find("GLX_MESA_copy_sub_buffer") == std::string_view::npos) {
    return;
  }
  showPart_ = reinterpret_cast<decltype(showPart_)>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
  glxDisplay_ = display();
  glxDrawable_ = drawable();
}

bool Window::TryOpen(Vector2 points, int samples) {
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  window_ = SDL_CreateWindow(
      std::string(Application::kName).c_str(),
      place_ ? RoundToInt(place_->x) : static_cast<int>(SDL_WINDOWPOS_CENTERED),
      place_ ? RoundToInt(place_->y) : static_cast<int>(SDL_WINDOWPOS_CENTERED),
      RoundToInt(points.x), RoundToInt(points.y),
      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
  if (window_ && !context_) SDL_DestroyWindow(window_);
  return context_ != nullptr;
}

void Window::Run() {
  auto last = std::chrono::steady_clock::now();
  bool still = false;
  while (!Application::IsQuitting()) {
    SDL_Event event;
    if (Application::IsAsleep() && SDL_WaitEvent(&event)) Dispatch(event);
    const double period = FramePeriod();
    if (still && !Application::IsAsleep()) {
      // Nothing moves: sleep until input, a post, a finished job or a delay wakes the game. The
      // time asleep passes before the next frame, so what that frame starts does not skip it.
      const double sleep = SecondsUntilNeeded();
      if (sleep > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(sleep * 1000)));
      const auto now = std::chrono::steady_clock::now();
      const Slept slept = CountSleep(Seconds(now - last).count(), period);
      Clock::Pass(slept.before);
      last = now -
             std::chrono::duration_cast<std::chrono::steady_clock::duration>(Seconds(slept.frame));
    }
    while (SDL_PollEvent(&event)) Dispatch(event);
    if (Application::IsAsleep()) continue;

    const auto now = std::chrono::steady_clock::now();
    drewChange_ = false;
    frameBegan_ = {now, ThreadSeconds()};
    FrameLoop::Step(Seconds(now - std::exchange(last, now)).count());
    Application::KeepsScreenAwake() ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    const bool wasStill = std::exchange(still, !drewChange_ && SecondsUntilNeeded() >= period);
    if (still && !wasStill) Rest();
    // A still window draws no pictures, unless it waits for the end of a tap.
    if (still && !Input::PointerHeld()) PictureHelper::Rest();
    // A swap usually waits for the display. This holds the rate where it does not, and stops a
    // little short so as never to miss a refresh where it does.
    if (!still) std::this_thread::sleep_until(now + Seconds(period * 0.95));
  }
}

void Window::Rest() {
  const bool released = Renderer::Rest();
  const double now = Clock::RealTime();
  if (!released && now - heapCheckedAt_ < kHeapCheckSeconds) return;
  heapCheckedAt_ = now;
  // Freed blocks keep their pages until the heap is trimmed, as the compiler's do.
  const size_t free = mallinfo2().fordblks;
  freeAfterTrim_ = std::min(freeAfterTrim_, free);
  if (!released && free < freeAfterTrim_ + kWorthTrimming) return;
  malloc_trim(0);
  freeAfterTrim_ = mallinfo2().fordblks;
}

Window::Slept Window::CountSleep(double asleep, double period) {
  const double frame = std::clamp(asleep, 0.0, period);
  return {.before = std::max(asleep - frame, 0.0), .frame = frame};
}

bool Window::IsShown() const { return SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN; }

double Window::FramePeriod() const {
  SDL_DisplayMode mode{};
  SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode);
  const int display = mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  const int target = Application::TargetFrameRate();
  return 1.0 / (target > 0 ? std::min(target, display) : display);
}

void Window::Dispatch(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return Application::Quit();
    case SDL_WINDOWEVENT:
      return OnWindowEvent(event.window.event);
    case SDL_MOUSEMOTION:
      return Input::MovePointer(ToPixels(event.motion.x, event.motion.y));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.button != SDL_BUTTON_LEFT) return;
      // A tap may open a screen, whose pictures the helper is then ready to draw.
      if (event.button.state) PictureHelper::Prepare();
      const auto report = event.button.state ? Input::PressPointer : Input::ReleasePointer;
      return report(ToPixels(event.button.x, event.button.y));
    }
    case SDL_MOUSEWHEEL:
      return Input::TurnWheel({event.wheel.preciseX, event.wheel.preciseY});
    case SDL_KEYDOWN:
      return ReportKey(event.key);
    case SDL_TEXTINPUT:
      return Input::TypeText(event.text.text);
  }
}

void Window::OnWindowEvent(int kind) {
  switch (kind) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      return FitScreen();
    case SDL_WINDOWEVENT_EXPOSED:
      return Renderer::DrawAllNext();
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      Speakers::Suspend(kind == SDL_WINDOWEVENT_MINIMIZED);
      return Application::SetPaused(kind == SDL_WINDOWEVENT_MINIMIZED);
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Another window in front does not put a phone in the background, so the game is not told.
      return Input::CancelPointer();
  }
}

void Window::FitScreen() {
  const Vector2 before = drawableSize_;
  drawableSize_ = SizeFrom(SDL_GL_GetDrawableSize, window_);
  // A buffer that is never swapped keeps its old size; a swap has it measure the window again.
  if (showPart_ && drawableSize_ != before) {
    SDL_GL_SwapWindow(window_);
    Renderer::DrawAllNext();
  }
  pixelsPerPoint_ = drawableSize_ / SizeFrom(SDL_GetWindowSize, window_);
  const Vector2 size = Min(drawableSize_, {std::round(drawableSize_.y * kWidestAspect),
                                           std::round(drawableSize_.x / kNarrowestAspect)});
  const Vector2 margin = (drawableSize_ - size) / 2;
  screenOrigin_ = {std::floor(margin.x), std::floor(margin.y)};
  Screen::Resize(size);
}

void Window::NoteFrame() {
  const auto now = std::chrono::steady_clock::now();
  const double took = Seconds(now - frameBegan_.first).count() * 1000;
  const double worked = (ThreadSeconds() - frameBegan_.second) * 1000;
  std::string line = Format("{0:0.000000} {1:0.000} {2:0.000}",
                            Seconds(now.time_since_epoch()).count(), took, worked);
  // Up to the drawing, this frame's steps; its own drawing is timed here, in two.
  const auto& steps = FrameLoop::LastSteps();
  for (size_t step = 0; step < steps.size() - 2; ++step) line += Format(" {0:0.000}", steps[step]);
  line += Format(" {0:0.000} {1:0.000} {2:0.000} {3:0.000} {4:0}", drawing_.draw,
                 drawing_.drawWorked, drawing_.show, drawing_.showWorked, drawing_.pixels);
  const List<std::string> panels = screen_reader::OpenPanels();
  for (const std::string& name : watched_) {
    if (panels.Contains(name) || screen_reader::Shows(name)) line += "\t" + name;
  }
  line += '\n';
  std::fputs(line.c_str(), framesFile_);
  std::fflush(framesFile_);
}

Vector2 Window::ToPixels(int x, int y) const {
  const Vector2 fromTop = Vector2{static_cast<float>(x), static_cast<float>(y)} * pixelsPerPoint_;
  return Vector2{fromTop.x, drawableSize_.y - fromTop.y} - screenOrigin_;
}

void Window::Draw() {
  // A frame that changes nothing keeps the picture that the window shows.
  std::vector<Rect> changed;
  const auto drawBegan = std::chrono::steady_clock::now();
  const double drawWorkBegan = framesFile_ ? ThreadSeconds() : 0;
  const bool drew = showPart_ ? Renderer::DrawFrameInPlace(screenOrigin_, changed)
                              : Renderer::DrawFrame(screenOrigin_);
  const auto showBegan = std::chrono::steady_clock::now();
  const double showWorkBegan = framesFile_ ? ThreadSeconds() : 0;
  if (!drew && shown_) return;
  drewChange_ = true;
  // Until the first frame is ready the window stays hidden, so that it never shows empty.
  const bool first = !shown_;
  if (first) {
    SDL_ShowWindow(window_);
    shown_ = true;
  }
  if (showPart_) {
    for (const Rect& part : changed) {
      showPart_(glxDisplay_, glxDrawable_, RoundToInt(part.x), RoundToInt(part.y),
                RoundToInt(part.width), RoundToInt(part.height));
    }
  } else {
    SDL_GL_SwapWindow(window_);
  }
  if (framesFile_) {
    drawing_ = {.draw = Seconds(showBegan - drawBegan).count() * 1000,
                .drawWorked = (showWorkBegan - drawWorkBegan) * 1000,
                .show = Seconds(std::chrono::steady_clock::now() - showBegan).count() * 1000,
                .showWorked = (ThreadSeconds() - showWorkBegan) * 1000,
                .pixels = 0};
    for (const Rect& part : changed) drawing_.pixels += part.width * part.height;
    if (!showPart_) drawing_.pixels = drawableSize_.x * drawableSize_.y;
    NoteFrame();
  }
  // The sound device and its libraries take a while to open, and the first frame needs neither.
  // The splash's has no text either: the fonts are looked for now, in the background (a first
  // frame with text looks for them itself).
  if (!first) return;
  Speakers::Open();
  Fonts::FindInBackground();
  StartPictures::Close();
}

}  // namespace tresk
