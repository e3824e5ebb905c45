/*
 * Queues what the window reports and plays it out at the input phase of each frame. `Add` only
 * stores; `BeginFrame` clears the values that last one frame, then applies reports in order until
 * one must wait for the next frame. Pointer reports update the polled state and drive the
 * dispatcher, while keystrokes go to the holder of the keyboard focus or, without one, into
 * `keys`.
 */
#include "platform/engine/input/input.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "platform/base/log.h"
#include "platform/base/static.h"
#include "platform/engine/input/keyboard_focus.h"
#include "platform/engine/input/pointer_dispatcher.h"
#include "platform/engine/scene/frame_loop.h"

namespace tresk {
namespace {

// `vector` is a position, except for the wheel, where it is notches; a cancel leaves it at zero
// and it is not read.
struct Report {
  enum class Kind { Move, Press, Release, Cancel, Wheel, Keystroke };

  Kind kind;
  Vector2 vector;
  Keystroke stroke;
  /// Of a move that stands for several: the positions of those before it, in order.
  std::vector<Vector2> passed;
};
using Kind = Report::Kind;

class InputState : public RefCounted {
 public:
  InputState() { FrameLoop::On(Phase::Input).Subscribe(this, &InputState::BeginFrame); }

  Vector2 position;
  Vector2 delta;
  bool held = false;
  bool pressed = false;
  bool released = false;
  std::vector<Key> keys;

  void Add(Report report) {
    // A mouse may report many times a frame, and each move costs a hit test: the last move
    // stands for them all, and keeps the way that they went for a drag that follows the path.
    const bool merges = report.kind == Kind::Move && !reports_.empty();
    // Only neighbours merge, so a move never crosses a press. Moves to A, B and C become one move
    // to C with A and B in `passed`.
    if (merges && reports_.back().kind == Kind::Move) {
      report.passed = std::move(reports_.back().passed);
      report.passed.push_back(reports_.back().vector);
      reports_.pop_back();
    }
    reports_.push_back(std::move(report));
  }

 private:
  void BeginFrame() {
    delta = {};
    pressed = released = false;
    keys.clear();
    while (!reports_.empty() && !MustWait(reports_.front())) {
      // Taken off the queue before it is applied, so a report that a handler adds meanwhile cannot
      // merge into this one.
      const Report report = std::move(reports_.front());
      reports_.pop_front();
      RunCallback([&] { Apply(report); });
    }
  }

  // What is polled once a frame may happen only once in it.
  bool MustWait(const Report& report) const {
    // A press, a release and a press queued together take three frames. After a polled `Back`,
    // further keystrokes wait as well, since `KeyPressed` could not tell two from one.
    if (report.kind == Kind::Keystroke) return std::ranges::count(keys, Key::Back) > 0;
    return report.kind != Kind::Move && report.kind != Kind::Wheel && (pressed || released);
  }

  void Apply(const Report& report) {
    if (report.kind == Kind::Keystroke) return Strike(report.stroke);
    if (report.kind == Kind::Wheel) return PointerDispatcher::Scroll(position, report.vector);
    // Done before `held` changes: a release first drags to its own position, and a press arrives
    // there without dragging. A cancel carries no position.
    if (report.kind != Kind::Cancel) MoveTo(report.vector, report.passed);
    // A press while already held, or a release or cancel while not held, ends here.
    if (report.kind == Kind::Move || held == (report.kind == Kind::Press)) return;

    held = pressed = report.kind == Kind::Press;
    released = !held;
    if (held) return dispatcher_.Press(position);
    dispatcher_.Release(report.kind == Kind::Cancel);
  }

  void MoveTo(Vector2 target, const std::vector<Vector2>& passed) {
    // Summed, as one frame may apply several moves, such as one before a press and one after it.
    delta += target - std::exchange(position, target);
    if (held) dispatcher_.Move(position, passed);
  }

  void Strike(const Keystroke& stroke) {
    if (const auto listener = KeyboardFocus::Holder().Lock()) return listener->OnKeystroke(stroke);
    if (stroke.text.empty()) keys.push_back(stroke.key);
  }

  std::deque<Report> reports_;
  PointerDispatcher dispatcher_;
};

const Static<InputState> state;

}  // namespace

Vector2 Input::PointerPosition() { return state->position; }
Vector2 Input::PointerDelta() { return state->delta; }
bool Input::PointerHeld() { return state->held; }
bool Input::PointerPressed() { return state->pressed; }
bool Input::PointerReleased() { return state->released; }
bool Input::KeyPressed(Key key) { return std::ranges::count(state->keys, key) > 0; }

void Input::MovePointer(Vector2 position) { state->Add({Kind::Move, position}); }
void Input::PressPointer(Vector2 position) { state->Add({Kind::Press, position}); }
void Input::ReleasePointer(Vector2 position) { state->Add({Kind::Release, position}); }
void Input::CancelPointer() { state->Add({Kind::Cancel}); }
void Input::TurnWheel(Vector2 notches) { state->Add({Kind::Wheel, notches}); }
void Input::PressKey(Key key, bool shift) { state->Add({Kind::Keystroke, {}, {key, shift}}); }

void Input::TypeText(std::string text) {
  // A keystroke without text counts as its key, which is `Back` by default, so empty text must not
  // be queued.
  if (!text.empty()) state->Add({Kind::Keystroke, {}, {.text = std::move(text)}});
}

}  // namespace tresk
