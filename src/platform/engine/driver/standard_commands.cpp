/*
 * Defines the command table that `StandardDriverCommands` returns, and the functions behind its
 * longer entries. Each one parses the rest of its line, then acts through `Driver`, reads through
 * `screen_reader`, or calls a service such as `Clock`, `Application` or `Background` directly.
 * Some commands wait, stepping the game until a condition holds, while others look at the current
 * frame only; the pairs `tap` and `tap-now`, and `text` and `check`, differ in this. Bad arguments
 * and unmet conditions are reported by throwing.
 */
#include "platform/base/background.h"
#include "platform/base/clock.h"
#include "platform/base/date_time.h"
#include "platform/base/numbers.h"
#include "platform/base/scope_guard.h"
#include "platform/base/stepped_company.h"
#include "platform/base/text.h"
#include "platform/engine/application/application.h"
#include "platform/engine/driver/driver.h"
#include "platform/engine/driver/screen_reader.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/registry.h"
#include "platform/engine/services/screen.h"

namespace tresk {
namespace {

using Arguments = const std::string&;

/// A command whose answer is only "ok".
DriverCommand Plain(std::string name, std::string usage,
                    std::function<void(Driver&, Arguments)> run) {
  // `run` is captured by value because the command outlives this call. Being a `std::function`, it
  // also takes member functions such as `&Driver::Tap`, with the driver as their object.
  return {std::move(name), std::move(usage), [run](Driver& driver, Arguments arguments) {
            run(driver, arguments);
            return Json();
          }};
}

void Drag(Driver& driver, Arguments arguments) {
  // The distances are taken off the end, the last one first, and what remains is the name, which
  // may therefore hold spaces: "Big Card 40 -10" drags "Big Card" 40 to the right and 10 down.
  // Repeated spaces within a name are joined back as one.
  List<std::string> words = Split(arguments, ' ', EmptyParts::Drop);
  if (words.Count() < 3) throw ArgumentError("Give a name and two distances");
  const float up = ParseFloat(words.RemoveLast());
  const float right = ParseFloat(words.RemoveLast());
  driver.Drag(Join(" ", words), {right, up});
}

/// Where it is this frame, moving or not: how the random play's taps land.
void TapNow(Driver& driver, Arguments name) {
  // Nothing is waited for here: an object that is covered or absent in this frame fails the
  // command at once.
  const auto point = screen_reader::PointOn(name);
  if (!point) throw InvalidOperationError(name + " is not within reach now");
  driver.TapAt(*point);
}

/// A point of the picture, in pixels from its top left corner, whatever lies there: how a real
/// window's clicks land.
void TapAtPoint(Driver& driver, Arguments arguments) {
  const List<std::string> words = Split(arguments, ' ', EmptyParts::Drop);
  if (words.Count() != 2) throw ArgumentError("Give a point: X Y");
  // The driver counts y from the bottom, the picture from the top: on a screen 720 high, "100 20"
  // taps at (100, 700).
  driver.TapAt({ParseFloat(words[0]), Screen::Size().y - ParseFloat(words[1])});
}

// An object that was not shown to begin with already meets the condition, so this does not prove
// that it ever appeared.
void WaitUntilGone(Driver& driver, Arguments name) {
  driver.WaitUntil([&] { return !driver.IsShown(name); }, name + " to go");
}

void Skip(Driver& driver, Arguments seconds) {
  // The clock moves in one leap, and the single frame after it lets the game see the new time
  // before the answer: "skip 60" costs one frame, where "step 60" runs about 3600.
  Clock::Jump(TimeSpan::FromSeconds(ParseDouble(seconds)));
  driver.StepFrame();
}

// One frame is stepped after the reset and before the answer, as in `Skip`.
void HardReset(Driver& driver, Arguments) {
  Application::HardReset();
  driver.StepFrame();
}

void StepAlone(Driver& driver, Arguments others) {
  // Passed on before the frame runs, so that the frame already knows that another game has sent
  // something. Only the exact word counts.
  if (others == "others") SteppedCompany::OthersSent();
  // With `lockstep` on, the frame would announce itself and wait for a line. It is switched off
  // for this one frame, and the guard puts the earlier value back even if the frame throws.
  const ScopeGuard restore(
      [&driver, was = std::exchange(driver.lockstep, false)] { driver.lockstep = was; });
  driver.StepFrame();
}

Json ReadText(Driver& driver, Arguments name) {
  // Waits for a text that is not empty, since `TextsOf` leaves out empty ones. Several texts below
  // the name are joined by line breaks, in the order they are drawn.
  driver.WaitUntil([&] { return !screen_reader::TextsOf(name).IsEmpty(); }, "a text in " + name);
  return Json::Object({{"text", Join("\n", screen_reader::TextsOf(name))}});
}

Json Check(Driver& driver, Arguments name) {
  Json answer = Json::Object({{"shown", driver.IsShown(name)},
                              {"tappable", driver.CanTap(name)},
                              {"opacity", static_cast<double>(screen_reader::OpacityOf(name))}});
  // An active object has a rectangle even if it draws nothing, so "rect" can come with "shown"
  // false; it is left out only when no active object bears the name.
  if (Json rect = screen_reader::RectOf(name); !rect.IsNull()) answer.Set("rect", std::move(rect));
  return answer;
}

Json ReadOrSetClock(Driver&, Arguments date) {
  // An empty argument only reads. The answer is taken after any change, so it shows the clock as
  // newly set.
  if (!date.empty()) Clock::SetUtcTicks(DateTime::Parse(date).ToUniversalTime().Ticks());
  return Json::Object({{"now", DateTime::UtcNow().ToString("O")}});
}

Json WaitForHeldJob(Driver& driver, Arguments) {
  // Meant to follow "hold": while no job is held, the wait goes on until the driver's patience
  // runs out.
  driver.WaitUntil([] { return Background::HeldCount() > 0; }, "a background job to be held");
  return Json::Object({{"held", Background::HeldCount()}});
}

Json Help(Driver&, Arguments) {
  Json commands = Json::Object();
  // Goes through the registry rather than the table below, so commands that other folders add are
  // listed too.
  for (const auto& command : Registry<DriverCommand>::All())
    commands.Set(command.name, command.usage);
  return Json::Object({{"commands", commands}});
}

}  // namespace

// Entries made with `Plain` answer nothing beyond success; those written as bare braces return a
// `Json` of their own. A new command that has something to report needs the second form.
List<DriverCommand> StandardDriverCommands() {
  return {
      Plain("tap", "NAME: taps it, once it is within reach", &Driver::Tap),
      Plain("tap-now", "NAME: taps it where it is this frame, without waiting", TapNow),
      Plain("tap-at", "X Y: taps that point of the picture, from its top left, whatever is there",
            TapAtPoint),
      Plain("drag", "NAME DX DY: drags from it, by pixels to the right and up", Drag),
      Plain("type", "TEXT: types into the field being edited", &Driver::Type),
      Plain("enter", "presses Enter", [](Driver& driver, Arguments) { driver.Press(Key::Enter); }),
      Plain("back", "presses the back key",
            [](Driver& driver, Arguments) { driver.Press(Key::Back); }),
      Plain("monkey", "N: random taps, drags and back keys",
            [](Driver& driver, Arguments count) { driver.Monkey(ParseInt(count)); }),

      Plain("wait", "NAME: until that panel is open, or that object shows", &Driver::WaitFor),
      Plain("gone", "NAME: until it no longer does", WaitUntilGone),
      Plain("patience", "SECONDS: how long a wait may take from now on",
            [](Driver& driver, Arguments seconds) { driver.patience = ParseDouble(seconds); }),
      Plain("step", "SECONDS: runs that many seconds of frames",
            [](Driver& driver, Arguments seconds) { driver.Step(ParseDouble(seconds)); }),
      Plain("skip", "SECONDS: lets them pass at once, then runs one frame", Skip),
      {"clock", "[DATE]: reads or sets the device's date", ReadOrSetClock},
      Plain("lockstep",
            "from now on, announces each frame (with \"sent\" if the game has sent its server "
            "something since it last answered) and waits for a line: \"go\", or \"go others\" "
            "if another game on that server has",
            [](Driver& driver, Arguments) {
              // None of these commands turns lockstep off for good; "frame" suspends it for a
              // single frame.
              driver.lockstep = true;
              SteppedCompany::Join();
            }),
      Plain("frame", "[others]: runs one frame, unannounced", StepAlone),

      Plain("pause", "sends the game to the background",
            [](Driver&, Arguments) { Application::SetPaused(true); }),
      Plain("resume", "brings it back", [](Driver&, Arguments) { Application::SetPaused(false); }),
      Plain("reset", "restarts the game in place", HardReset),
      Plain("hold", "holds the background jobs that start from now on, until \"release\"",
            [](Driver&, Arguments) { Background::Hold(); }),
      {"held", "waits until a background job is held, and answers how many are", WaitForHeldJob},
      Plain("release", "lets the held jobs run", [](Driver&, Arguments) { Background::Release(); }),

      {"screen", "the open panels, visible texts and tappable objects",
       [](Driver&, Arguments) { return screen_reader::Describe(); }},
      {"text", "NAME: the text that it shows, once it does", ReadText},
      {"check",
       "NAME: whether it is shown and tappable right now, how much it hides, and where it lies",
       Check},
      Plain("shot", "FILE.png: saves a picture",
            [](Driver&, Arguments path) { Renderer::SavePicture(path); }),
      {"stats", "frame times since the last stats, and what is alive",
       [](Driver& driver, Arguments) { return driver.TakeStats(); }},
      Plain("expect",
            "TEXT: errors that hold it may be logged; one that nobody caught only if TEXT begins "
            "\"Nobody caught \"",
            &Driver::Expect),
      {"help", "this list", Help},
  };
}

}  // namespace tresk
