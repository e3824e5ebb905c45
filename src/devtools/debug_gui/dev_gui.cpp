/*
 * Draws debug controls on top of GUI and keeps recent log entries for an on-screen log. A
 * Collector puts a Handler in front of the log; the handler copies entries into a locked queue and
 * passes them on, and the log area reads the queue back newest first. Promise buttons run through
 * RunWork, whose shared working flag greys out controls set through EnabledScope or SetEnabled.
 */
#include "devtools/debug_gui/dev_gui.h"

#include <deque>
#include <memory>
#include <mutex>

#include "platform/base/log.h"
#include "platform/base/static.h"
#include "platform/base/text.h"

namespace tresk::devtools {
namespace {

/// Far more than any log area shows; the oldest entries go first.
constexpr size_t kKeptEntries = 500;

/// Filled from any thread that logs, read by the passes on the main thread.
struct LogQueue {
  std::mutex lock;
  std::deque<DevGUI::LogEntry> entries;
  bool collecting = false;
};

void Collect(LogQueue& sink, const LogEntry& entry) {
  const std::lock_guard hold(sink.lock);
  if (!sink.collecting) return;
  DevGUI::LogEntry collected{.Message = entry.message};
  // An attached error outranks the severity: a warning that carries one is kept as an Exception,
  // with the error's text as its stack trace.
  if (entry.error) {
    collected.LogType = LogType::Exception;
    collected.StackTrace = Trim(entry.error->ToString());
  } else if (entry.severity == LogSeverity::Error) {
    collected.LogType = LogType::Error;
  } else if (entry.severity == LogSeverity::Warning) {
    collected.LogType = LogType::Warning;
  }
  sink.entries.push_back(std::move(collected));
  // Entries arrive one at a time, so dropping one is enough: the 501st pushes out the first.
  if (sink.entries.size() > kKeptEntries) sink.entries.pop_front();
}

/// The log handler that feeds the queue, then the one that was there before it.
struct Handler {
  void operator()(const LogEntry& entry) const {
    // Collect releases the queue's lock before the next handler runs, so a slow handler, or one
    // that logs again, does not hold it.
    Collect(*sink, entry);
    if (*next) (*next)(entry);
  }

  // Shared with the Collector, so a handler that is still in the chain after the Collector has
  // gone keeps a valid queue and successor.
  std::shared_ptr<LogQueue> sink;
  std::shared_ptr<LogHandler> next;
};

/// Chains itself in front of the log at its first use, and takes itself out at the end.
struct Collector {
  Collector() : queue(std::make_shared<LogQueue>()), next(std::make_shared<LogHandler>()) {
    *next = SetLogHandler(Handler{queue, next});
  }
  ~Collector() {
    // Only if no other handler has come in since.
    const LogHandler current = SetLogHandler(*next);
    // The handler just replaced is ours only if it has this type and this queue. Otherwise it came
    // in later and is put back; it may still call ours, which the shared pointers allow.
    const auto* handler = current.target<Handler>();
    if (!handler || handler->sink != queue) SetLogHandler(current);
  }

  std::shared_ptr<LogQueue> queue;
  std::shared_ptr<LogHandler> next;
};

struct State {
  bool working = false;
};

const Static<State> state;
const Static<Collector> collector;

// The enum's own numbers do not follow severity: Error is 0 and Warning is 2. Comparing them
// directly would let a Warning through a filter set to Error.
int SeverityRank(LogType type) {
  switch (type) {
    case LogType::Log:
      return 0;
    case LogType::Warning:
      return 1;
    case LogType::Error:
      return 2;
    case LogType::Exception:
      return 3;
    case LogType::Assert:
      return 4;
  }
  return 0;
}

// The label is taken by value because the coroutine goes on after the button's string_view may
// have expired.
Task<> RunWork(std::string label, std::function<Promise<>()> work) {
  LogInfo("==> {0} Starting", label);
  state->working = true;
  Promise<> started;
  ErrorPtr failure;
  try {
    started = work();
  } catch (...) {
    // Kept for later, since C++ does not allow co_await inside a catch block. A throw from work()
    // and a rejected promise then end in the same logging and the same reset of the flag.
    failure = ErrorPtr::Current();
  }
  if (!failure) {
    LogInfo("=== {0} Started", label);
    const auto done = co_await Settled(started);
    if (done) LogInfo("<== {0} Finished", label);
    failure = done ? ErrorPtr() : done.Error();
  }
  if (failure) LogException(failure);
  state->working = false;
}

}  // namespace

DevGUI::EnabledScope::EnabledScope(std::optional<bool> enabled) : wasEnabled_(GUI::Enabled()) {
  // Without a value the controls follow the running work; an explicit true keeps them usable even
  // then, for example for a cancel button.
  GUI::SetEnabled(enabled.value_or(!Working()));
}

DevGUI::EnabledScope::~EnabledScope() { GUI::SetEnabled(wasEnabled_); }

bool DevGUI::Working() { return state->working; }

bool DevGUI::LogOnScreenEnabled() {
  const std::lock_guard hold(collector->queue->lock);
  return collector->queue->collecting;
}

void DevGUI::SetLogOnScreenEnabled(bool enabled) {
  const std::lock_guard hold(collector->queue->lock);
  // Switching off only stops collecting; what was gathered stays visible until ClearLog.
  collector->queue->collecting = enabled;
}

void DevGUI::SetEnabled(bool enabled) { GUI::SetEnabled(enabled && !Working()); }

bool DevGUI::Button(std::string_view label, const std::function<void()>& act) {
  if (!GUI::Button(label)) return false;
  LogInfo("==> {0} Begin", label);
  act();
  LogInfo("<== {0} End", label);
  return true;
}

bool DevGUI::Button(std::string_view label, const std::function<Promise<>()>& work) {
  if (!GUI::Button(label)) return false;
  RunWork(std::string(label), work).Forget();
  return true;
}

bool DevGUI::Filter(LogType logType, LogType filter) {
  return SeverityRank(logType) >= SeverityRank(filter);
}

void DevGUI::ClearLog() {
  const std::lock_guard hold(collector->queue->lock);
  collector->queue->entries.clear();
}

List<DevGUI::LogEntry> DevGUI::Shown(const LogAreaParams& args) {
  // Returns copies, so the lock is free again before anything is drawn. An entry logged while it
  // was held would make Collect lock the same mutex twice.
  List<LogEntry> shown;
  const std::lock_guard hold(collector->queue->lock);
  const auto& entries = collector->queue->entries;
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    // The limit counts entries that pass the filter, not entries looked at: with a limit of 50 and
    // few errors, an Error filter may walk the whole queue. A limit of 0 shows nothing.
    if (shown.Count() >= args.limit) break;
    if (Filter(entry->LogType, args.filter)) shown.Add(*entry);
  }
  return shown;
}

std::string DevGUI::Describe(const LogEntry& entry, bool showStackTraces) {
  if (showStackTraces && !entry.StackTrace.empty()) {
    return Format("{0}: {1}\n{2}", entry.LogType, entry.Message, entry.StackTrace);
  }
  return Format("{0}: {1}", entry.LogType, entry.Message);
}

void DevGUI::LogArea(const LogAreaParams& args) {
  for (const LogEntry& entry : Shown(args)) GUI::Box(Describe(entry, args.showStackTraces));
}

void DevGUI::LogArea(Rect rect, const LogAreaParams& args) {
  GUI::BeginArea(rect);
  LogArea(args);
  GUI::EndArea();
}

void DevGUI::LogArea(Rect rect, Vector2& scroll) { LogArea(rect, LogAreaParams{}, scroll); }

void DevGUI::LogArea(Rect rect, const LogAreaParams& args, Vector2& scroll) {
  GUI::BeginArea(rect);
  GUI::BeginScrollView(scroll);
  LogArea(args);
  GUI::EndScrollView();
  GUI::EndArea();
}

}  // namespace tresk::devtools
