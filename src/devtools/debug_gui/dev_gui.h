#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "devtools/debug_gui/gui.h"
#include "foundation/async/promise.h"
#include "platform/base/enum_names.h"
#include "platform/base/format.h"
#include "platform/base/list.h"

namespace tresk::devtools {

/// The kinds of log entry, as the log area names them; the severity order is another (`Filter`).
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
TRESK_ENUM_NAMES(LogType, Error, Assert, Warning, Log, Exception);

/// One entry of the log, as the log area shows it.
struct DevGUILogEntry {
  std::string Message;
  /// Empty when the entry reports no error.
  std::string StackTrace;
  devtools::LogType LogType = devtools::LogType::Log;
};

struct DevGUILogAreaParams {
  devtools::LogType filter = devtools::LogType::Log;
  int limit = 50;
  bool showStackTraces = true;
};

/// Debug controls for developer windows, inside a pass of `GUI`: buttons that log as they run and
/// may wait for a promise while the other controls are greyed out, formatted labels, and an area
/// of the log as it is written, which collects nothing until `SetLogOnScreenEnabled(true)`.
class DevGUI {
 public:
  using LogEntry = DevGUILogEntry;
  using LogAreaParams = DevGUILogAreaParams;

  /// Sets whether the controls drawn while it lives are enabled, and puts the state before back.
  class EnabledScope {
   public:
    /// Without a value: enabled unless a button's work runs.
    explicit EnabledScope(std::optional<bool> enabled = std::nullopt);
    ~EnabledScope();
    EnabledScope(const EnabledScope&) = delete;
    EnabledScope& operator=(const EnabledScope&) = delete;

   private:
    bool wasEnabled_;
  };

  /// While the work of a promise button runs.
  static bool Working();
  static bool LogOnScreenEnabled();
  static void SetLogOnScreenEnabled(bool enabled);
  /// The value, and not while a button's work runs.
  static void SetEnabled(bool enabled);

  /// Returns whether it was pressed.
  static bool Button(std::string_view label, const std::function<void()>& act);
  static bool Button(std::string_view label, const std::function<Promise<>()>& work);
  template <class T>
  static bool Button(std::string_view label, const std::function<Promise<T>()>& work) {
    return Button(label, std::function<Promise<>()>([work] { return Promise<>(work()); }));
  }

  template <class... Args>
  static void Label(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
      GUI::Label(format);
    } else {
      GUI::Label(Format(format, args...));
    }
  }

  static void LogArea(Rect rect, const LogAreaParams& args = {});
  static void LogArea(Rect rect, Vector2& scroll);
  static void LogArea(Rect rect, const LogAreaParams& args, Vector2& scroll);
  /// In the current layout.
  static void LogArea(const LogAreaParams& args);

  /// Whether an entry of `logType` passes a filter of `filter`: Log, Warning, Error, Exception,
  /// Assert, each passing itself and those after it.
  static bool Filter(devtools::LogType logType, devtools::LogType filter);
  /// Forgets what was collected.
  static void ClearLog();
  /// The entries the area would show, newest first.
  static List<LogEntry> Shown(const LogAreaParams& args);
  /// The text of an entry in the area.
  static std::string Describe(const LogEntry& entry, bool showStackTraces);
};

}  // namespace tresk::devtools
