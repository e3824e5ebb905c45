#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "devtools/qa/http_requester.h"
#include "foundation/services/service_provider.h"
#include "platform/base/log.h"
#include "platform/base/ordered_map.h"
#include "platform/base/ref.h"

namespace tresk::devtools {

class QAPlendoManager;

enum class Environment { Dev, Live, Preview, Test };

/// One line of the app's log, as a report attaches it.
struct LogMessage {
  std::string ToString() const;
  int Lenght() const { return static_cast<int>(ToString().size()); }

  std::string Condition;
  std::string Stacktrace;
  LogSeverity Type = LogSeverity::Info;
  int maxLogChars = 32000;
};

/// Files testers' bug reports as tasks of the issue tracker, with the device's data in their
/// notes, and then the recent errors and the recent log as the task's comments. One request is in
/// flight at a time; the others wait in a queue that outlives the app.
class QAPlendoTool : public RefCounted {
 public:
  static constexpr std::string_view kFieldsSetting = "qa.tracker.fields";

  /// Escapes "&", "<" and ">", so that any text shows as itself in the tracker's notes.
  static std::string HtmlText(std::string_view text);

  ~QAPlendoTool() override;

  void Init(std::string asanaAccessToken, std::string asanaProjectId, std::string smartlookKey,
            int maxLogLines, int maxErrorLogLines);
  void SetEnvironment(Environment environment);
  void SetUsername(std::string userName) { appParams.Set("username", std::move(userName)); }
  void SetUserId(std::string userId) { appParams.Set("userId", std::move(userId)); }
  void SetCustomReportParam(std::string key, std::string value);
  void AddContext(std::string contextKey, OrderedMap<std::string, std::string> contextInfo);
  void RemoveContext(const std::string& contextKey);

  /// The floating button.
  void Show();
  void Hide();
  void SetCanvasSortingOrder(int sortingOrder);
  bool IsShown() const { return shown_; }

  /// The form's submit. A severity other than "1", "3" or "5" throws before anything is queued.
  void SubmitReport(std::string testerName, std::string reportDescription, std::string bugSeverity,
                    std::string reportTitle);
  void CreateAsanaTask();

  // The session recorder's, all of which do nothing without its project key.
  void StartSmartlookRecording();
  void StopSmartlookRecording();
  void AddCustomEvent(const std::string& eventName, const std::string& jsonString);
  void AddNavigationEvent(const std::string& eventName, const std::string& navigationType);

  void SetLogSize(int n);
  void SetErrorLogSize(int n);
  int LogMessagesMaxCharLenght() const { return logMessagesMaxCharLenght_; }
  void SetLogMessagesMaxCharLenght(int n) { logMessagesMaxCharLenght_ = n; }
  int GetMessagesLenght() const;
  const HttpRequester& Requester() const { return requester_; }

  /// The tracker's address: "https://" and its host.
  std::string trackerOrigin = "https://tracker.tresk.test";
  OrderedMap<std::string, std::string> reportParams;
  OrderedMap<std::string, std::string> appParams;
  OrderedMap<std::string, std::string> customParams;
  OrderedMap<std::string, OrderedMap<std::string, std::string>> contexts;
  /// The overlay, once it is there.
  Handle<QAPlendoManager> qAPlendoManager;

 private:
  void CreateAsanaCreateTaskRequest();
  void AddLogsToAsanaTask(const std::string& taskGid, const std::string& logsComment);
  void CreateAsanaAddTaskCommentRequest(const std::string& taskGid, const std::string& comment);
  std::string LogsText(const std::deque<LogMessage>& messages) const;
  Task<> TrySendingNextRequest();
  void Toast(const std::string& message, float seconds);

  std::string asanaAccessToken_;
  std::string asanaProjectId_;
  std::string smartlookKey_;
  int maxLogLines_ = 100;
  int maxErrorLogLines_ = 20;
  int logMessagesMaxCharLenght_ = 32000;
  HttpRequester requester_;
  bool sending_ = false;
  bool shown_ = false;
  /// Shared with the log's handler, which any thread may call, and which outlives the tool.
  struct LogSink {
    void Receive(const LogEntry& entry);

    std::mutex lock;
    bool active = true;
    int maxLogLines = 100;
    int maxErrorLogLines = 20;
    int maxChars = 32000;
    std::deque<LogMessage> messages;
    std::deque<LogMessage> errorMessages;
  };
  std::shared_ptr<LogSink> sink_;
};

class QAPlendoToolProvider final : public LazyScriptableService<QAPlendoTool> {
 protected:
  Ref<QAPlendoTool> CreateInstance() override { return MakeRef<QAPlendoTool>(); }
};

}  // namespace tresk::devtools
