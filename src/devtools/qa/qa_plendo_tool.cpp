/*
 * Gathers device data, custom values and recent log lines into bug reports and sends them to the
 * issue tracker through a queue. Init must come first: it restores the queue, hooks into the app's
 * log and tries to send what is waiting. SubmitReport then stores the form's values in
 * reportParams, queues a task request with a snapshot of the logs, and starts the sending loop.
 * When the tracker answers with the new task's id, the loop queues the logs as comments on that
 * task and goes on to send them. The log buffers are shared with other threads and are touched
 * under the sink's lock.
 */
#include "devtools/qa/qa_plendo_tool.h"

#include "devtools/qa/qa_plendo_manager.h"
#include "devtools/qa/screen_ratio_calculator.h"
#include "devtools/qa/toast_sender.h"
#include "platform/base/archive.h"
#include "platform/base/culture.h"
#include "platform/base/date_time.h"
#include "platform/base/http_message.h"
#include "platform/base/json.h"
#include "platform/base/text.h"
#include "platform/engine/application/application.h"
#include "platform/engine/services/profile.h"
#include "platform/engine/services/screen.h"
#include "platform/engine/services/settings.h"
#include "platform/sdk/stand_in.h"
#include "ui/kit/labels.h"

namespace tresk::devtools {
namespace {

constexpr char kGame[] = "com.Quillfen.Tresk";

// The part of the tracker's answer that is read: {"data": {"gid": "..."}}. The gid is what the log
// comments are addressed to.
struct AsanaCreateTaskResponse {
  void Fields(Archive& field) { field("data", data); }
  struct Data {
    void Fields(Archive& field) { field("gid", gid); }
    std::string gid;
  } data;
};

// Anything but an error or a warning reads as "Log". Debug entries do not get this far, since the
// sink drops them.
std::string SeverityName(LogSeverity severity) {
  switch (severity) {
    case LogSeverity::Error:
      return "Error";
    case LogSeverity::Warning:
      return "Warning";
    default:
      return "Log";
  }
}

/// The tracker's custom fields go by the ids of its workspace, which the setting
/// "qa.tracker.fields" gives: {"bugSeverity": {"gid": "...", "options": {"1": "...", ...}}, ...}.
/// A field without an id, or a value without an option, is left out.
Json CustomFields(const List<std::pair<std::string, std::string>>& values) {
  const auto setting = Json::TryParse(Settings::Get(QAPlendoTool::kFieldsSetting, "{}"));
  Json fields = Json::Object();
  // A missing or malformed setting gives an empty object, so the report still goes out, without
  // custom fields.
  if (!setting || !setting->IsObject()) return fields;
  for (const auto& [name, value] : values) {
    const Json* field = setting->Find(name);
    if (!field || !field->IsObject() || !(*field)["gid"].IsString()) continue;
    const std::string& gid = (*field)["gid"].AsString();
    // With {"bugSeverity": {"gid": "7", "options": {"3": "42"}}}, the value "3" becomes {"7":
    // "42"} and "5" is left out. A field that has no "options" at all sends its value as it is.
    if (const Json* options = field->Find("options")) {
      const Json* option = options->IsObject() ? options->Find(value) : nullptr;
      if (option && option->IsString()) fields.Set(gid, option->AsString());
    } else {
      fields.Set(gid, value);
    }
  }
  return fields;
}

/// The session-recording service. Its stand-in records what it is asked, as "session-recorder".
sdk::StandIn Recorder() { return sdk::StandIn("session-recorder"); }

/// `{"data": {...}}`, with no other blank.
std::string Body(const Json& data) { return "{\"data\": " + data.ToString() + "}"; }

// Escapes the label as well as the value, because the keys of customParams come through here as
// labels.
void Block(std::string& notes, std::string_view label, std::string_view value) {
  notes +=
      Format("<b>{0}</b>\n{1}\n\n", QAPlendoTool::HtmlText(label), QAPlendoTool::HtmlText(value));
}

}  // namespace

std::string LogMessage::ToString() const {
  std::string text = "[" + SeverityName(Type) + "] " + Condition + " " + Stacktrace;
  // The limit covers the whole text with its prefix: at 10, "[Log] Hello there" becomes "[Log]
  // Hell". A negative limit turns the cut off.
  if (maxLogChars >= 0 && static_cast<int>(text.size()) > maxLogChars) text.resize(maxLogChars);
  return text;
}

std::string QAPlendoTool::HtmlText(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  // One pass over the input, so that the "&" of an entity just written is not escaped again:
  // "a<b&c" becomes "a&lt;b&amp;c".
  for (const char c : text) {
    if (c == '&') {
      escaped += "&amp;";
    } else if (c == '<') {
      escaped += "&lt;";
    } else if (c == '>') {
      escaped += "&gt;";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

void QAPlendoTool::LogSink::Receive(const LogEntry& entry) {
  if (entry.severity == LogSeverity::Debug) return;
  const std::lock_guard hold(lock);
  // Read under the lock that the destructor takes to clear it, so nothing is stored once the tool
  // is gone.
  if (!active) return;
  const LogMessage message{entry.message, "", entry.severity, maxChars};
  // Makes room before adding, so the limit holds after the push. It is a loop because SetLogSize
  // may have lowered the limit: with 100 lines held and a limit of 20, 81 go and the new one makes
  // 20.
  while (static_cast<int>(messages.size()) >= maxLogLines && !messages.empty())
    messages.pop_front();
  messages.push_back(message);
  // Errors are kept in a second queue too, so that a flood of ordinary lines cannot push them out.
  if (entry.severity == LogSeverity::Error) {
    while (static_cast<int>(errorMessages.size()) >= maxErrorLogLines && !errorMessages.empty()) {
      errorMessages.pop_front();
    }
    errorMessages.push_back(message);
  }
}

// The log handler stays installed and shares ownership of the sink, so the sink is switched off
// here rather than destroyed. Entries still pass through to the handler that was there before.
QAPlendoTool::~QAPlendoTool() {
  if (sink_) {
    const std::lock_guard hold(sink_->lock);
    sink_->active = false;
  }
}

void QAPlendoTool::Init(std::string asanaAccessToken, std::string asanaProjectId,
                        std::string smartlookKey, int maxLogLines, int maxErrorLogLines) {
  asanaAccessToken_ = std::move(asanaAccessToken);
  asanaProjectId_ = std::move(asanaProjectId);
  smartlookKey_ = std::move(smartlookKey);
  // At least one line is kept, whatever the caller asks for.
  maxLogLines_ = std::max(maxLogLines, 1);
  maxErrorLogLines_ = std::max(maxErrorLogLines, 1);

  const int width = static_cast<int>(Screen::Size().x);
  const int height = static_cast<int>(Screen::Size().y);
  reportParams.Set("game", kGame);
  reportParams.Set("deviceModel", "Linux");
  reportParams.Set("deviceId", Profile::DeviceId());
  reportParams.Set("version", std::string(Application::Version()));
  reportParams.Set("deviceResolution", Format("{0}x{1}", width, height));
  reportParams.Set("screenSize", ScreenRatioCalculator::GetScreenRatio(width, height));
  reportParams.Set("operatingSystem", "Linux");

  requester_ = HttpRequester::Restore(asanaAccessToken_);
  // A limit set through SetLogMessagesMaxCharLenght before Init is lost here, so set it
  // afterwards.
  logMessagesMaxCharLenght_ = 32000;
  // A second Init keeps the sink and its lines. Installing the handler again would chain it to
  // itself and store each entry twice.
  if (!sink_) {
    sink_ = std::make_shared<LogSink>();
    const std::shared_ptr<LogSink> sink = sink_;
    // The earlier handler is known only when SetLogHandler returns, after the lambda has been
    // made, so it goes into a shared box that is filled then. The box stays empty if there was no
    // handler, hence the check before the call.
    auto previous = std::make_shared<LogHandler>();
    *previous = SetLogHandler([sink, previous](const LogEntry& entry) {
      sink->Receive(entry);
      if (*previous) (*previous)(entry);
    });
  }
  {
    // The handler is already installed and may be running on another thread, so even these plain
    // numbers need the lock.
    const std::lock_guard hold(sink_->lock);
    sink_->maxLogLines = maxLogLines_;
    sink_->maxErrorLogLines = maxErrorLogLines_;
    sink_->maxChars = logMessagesMaxCharLenght_;
  }
  // The project key goes to the recorder alone, never to a log.
  if (!smartlookKey_.empty()) Recorder().Record("Setup");
  // The button is hidden after each Init, so a call to Show has to come later.
  Hide();
  TrySendingNextRequest().Forget();
}

void QAPlendoTool::StartSmartlookRecording() {
  if (!smartlookKey_.empty()) Recorder().Record("Start");
}

void QAPlendoTool::StopSmartlookRecording() {
  if (!smartlookKey_.empty()) Recorder().Record("Stop");
}

void QAPlendoTool::AddCustomEvent(const std::string& eventName, const std::string& jsonString) {
  if (smartlookKey_.empty()) return;
  Recorder().Record(jsonString.empty() ? "Event " + eventName
                                       : "Event " + eventName + " " + jsonString);
}

void QAPlendoTool::AddNavigationEvent(const std::string& eventName,
                                      const std::string& navigationType) {
  if (!smartlookKey_.empty()) Recorder().Record("Navigation " + eventName + " " + navigationType);
}

void QAPlendoTool::Toast(const std::string& message, float seconds) {
  // The overlay's sender is null until the manager has started; until then, or without an overlay,
  // the message goes to the kit's own toasts.
  if (qAPlendoManager && qAPlendoManager->ToastSender()) {
    qAPlendoManager->ToastSender()->SendToast(message, seconds).Forget();
  } else {
    kit::ShowToast(kit::Literal(message));
  }
}

void QAPlendoTool::SetEnvironment(Environment environment) {
  // Indexed by the enum's value, so the names must stay in the order of Environment: Preview is 2
  // and gives "preview".
  static constexpr const char* kNames[] = {"dev", "live", "preview", "test"};
  appParams.Set("environment", kNames[static_cast<int>(environment)]);
}

void QAPlendoTool::SetCustomReportParam(std::string key, std::string value) {
  customParams.Set(std::move(key), std::move(value));
}

void QAPlendoTool::AddContext(std::string contextKey,
                              OrderedMap<std::string, std::string> contextInfo) {
  contexts.Set(std::move(contextKey), std::move(contextInfo));
}

void QAPlendoTool::RemoveContext(const std::string& contextKey) { contexts.Remove(contextKey); }

void QAPlendoTool::SetCanvasSortingOrder(int sortingOrder) {
  if (qAPlendoManager) qAPlendoManager->SetCanvasSortingOrder(sortingOrder);
}

// Just a flag, so it can be set before the overlay exists; the manager's Update picks it up.
void QAPlendoTool::Show() { shown_ = true; }
void QAPlendoTool::Hide() { shown_ = false; }

// Lines already held are not trimmed here; the next entry to arrive brings the queue down to the
// new size.
void QAPlendoTool::SetLogSize(int n) {
  maxLogLines_ = std::max(n, 1);
  if (sink_) {
    const std::lock_guard hold(sink_->lock);
    sink_->maxLogLines = maxLogLines_;
  }
}

void QAPlendoTool::SetErrorLogSize(int n) {
  maxErrorLogLines_ = std::max(n, 1);
  if (sink_) {
    const std::lock_guard hold(sink_->lock);
    sink_->maxErrorLogLines = maxErrorLogLines_;
  }
}

int QAPlendoTool::GetMessagesLenght() const {
  if (!sink_) return 0;
  const std::lock_guard hold(sink_->lock);
  int length = 0;
  // Counts each line as cut by its own limit, before escaping and without the line breaks that
  // LogsText adds. Errors are not counted a second time.
  for (const LogMessage& message : sink_->messages) length += message.Lenght();
  return length;
}

void QAPlendoTool::SubmitReport(std::string testerName, std::string reportDescription,
                                std::string bugSeverity, std::string reportTitle) {
  // Checked before anything is stored, so a refused report leaves the values of the last one
  // untouched.
  if (bugSeverity != "1" && bugSeverity != "3" && bugSeverity != "5") {
    throw ArgumentError(Format("No severity \"{0}\"", bugSeverity));
  }
  reportParams.Set("testerName", std::move(testerName));
  reportParams.Set("reportDescription", std::move(reportDescription));
  reportParams.Set("bugSeverity", std::move(bugSeverity));
  reportParams.Set("reportTitle", std::move(reportTitle));
  CreateAsanaTask();
}

void QAPlendoTool::CreateAsanaTask() {
  CreateAsanaCreateTaskRequest();
  TrySendingNextRequest().Forget();
}

// The caller must hold the sink's lock. It is not taken here because std::mutex is not recursive,
// and locking it twice on one thread would hang.
std::string QAPlendoTool::LogsText(const std::deque<LogMessage>& messages) const {
  std::string text;
  for (const LogMessage& message : messages) text += HtmlText(message.ToString()) + "\n";
  return text;
}

void QAPlendoTool::CreateAsanaCreateTaskRequest() {
  const auto param = [&](std::string_view key) { return reportParams.GetOr(std::string(key)); };
  std::string notes = "<body>";
  Block(notes, "Test made by", param("testerName"));
  Block(notes, "Report description", param("reportDescription"));
  Block(notes, "Device ID", param("deviceId"));
  Block(notes, "Device resolution", param("deviceResolution"));
  Block(notes, "Device screen size", param("screenSize"));
  Block(notes, "Software", param("operatingSystem"));
  for (const auto& [key, value] : customParams) Block(notes, key, value);
  if (!contexts.IsEmpty()) {
    notes += "<b>CONTEXTS</b>\n";
    for (const auto& [name, entries] : contexts) {
      notes += "<b>" + HtmlText(name) + "</b>\n";
      for (const auto& [key, value] : entries)
        notes += HtmlText(key) + ": " + HtmlText(value) + "\n";
      notes += "\n";
    }
  }
  notes += "</body>";

  const DateTime now = DateTime::Now();
  // These names are looked up in the "qa.tracker.fields" setting, so renaming one here drops it
  // from reports until the setting follows.
  const Json fields = CustomFields({
      {"game", param("game")},
      {"status", "open"},
      {"bugSeverity", param("bugSeverity")},
      {"dateFound", now.ToString("MMMM dd, yyyy", Culture::Named("en-GB"))},
      {"timeFound", now.ToString("t", Culture::Named("en-GB"))},
      {"devicesUsed", param("deviceModel")},
      {"appVersion", param("version")},
      {"environment", appParams.GetOr("environment", "n/a")},
      {"username", appParams.GetOr("username", "N/D")},
      {"userId", appParams.GetOr("userId", "N/D")},
  });
  Json data = Json::Object();
  data.Set("name", param("reportTitle"));
  data.Set("projects", Json::Array({asanaProjectId_}));
  data.Set("html_notes", notes);
  data.Set("custom_fields", fields);

  // The logs are copied when the report is made, not when it is sent, so a report that waits in
  // the queue still shows what led up to it.
  std::string logs;
  std::string errors;
  if (sink_) {
    // Released before the request is queued: an entry logged on this thread while queueing would
    // reach Receive, which takes the same lock.
    const std::lock_guard hold(sink_->lock);
    logs = LogsText(sink_->messages);
    errors = LogsText(sink_->errorMessages);
  }
  requester_.EnqueueRequest(
      {trackerOrigin + "/api/1.0/tasks", asanaAccessToken_, Body(data), logs, errors});
}

void QAPlendoTool::AddLogsToAsanaTask(const std::string& taskGid, const std::string& logsComment) {
  std::string gathered;
  for (const std::string& piece : Split(logsComment, "\n\n")) {
    if (piece.empty()) continue;
    // With a limit of 32000 and 20002 gathered, a piece of 11000 still joins (31017), while one of
    // 12000 (32017) first sends off what is there. The check for empty keeps a blank comment from
    // being queued.
    if (static_cast<int>(gathered.size() + piece.size()) + 15 >= logMessagesMaxCharLenght_ &&
        !gathered.empty()) {
      CreateAsanaAddTaskCommentRequest(taskGid, gathered);
      gathered.clear();
    }
    gathered += piece + "\n\n";
  }
  if (!gathered.empty()) CreateAsanaAddTaskCommentRequest(taskGid, gathered);
}

void QAPlendoTool::CreateAsanaAddTaskCommentRequest(const std::string& taskGid,
                                                    const std::string& comment) {
  // The comment is put in as it is, since LogsText has already escaped it.
  const Json data = Json::Object({{"html_text", "<body>" + comment + "</body>"}});
  // The two empty log texts end the chain: the answer to a comment does not lead to further
  // comments.
  requester_.EnqueueRequest({trackerOrigin + "/api/1.0/tasks/" + taskGid + "/stories",
                             asanaAccessToken_, Body(data), "", ""});
}

Task<> QAPlendoTool::TrySendingNextRequest() {
  // One in flight: the head leaves the queue only by its own answer.
  if (sending_) co_return;
  sending_ = true;
  while (const auto next = requester_.GetNext()) {
    // A copy, because Answered may take the request off the queue while its url and logs are still
    // needed below.
    const HttpRequest request = *next;
    const HttpResponse response =
        co_await HttpRequester::Post(request.url, request.authKey, request.jsonRequestBody);
    requester_.Answered(request.url, response);
    if (!response.IsSuccess()) {
      Toast(response.status == 400
                ? "Request is broken and it has been deleted, check you have filled the form "
                  "correctly."
                : "Data has not been sent, check internet connection.",
            3);
      // After a 400 the loop goes on to the next request. Any other failure ends this run, and the
      // next try comes with the next CreateAsanaTask or Init.
      if (response.status != 400) break;
      continue;
    }
    Toast("Data sent successfully!", 2);
    if (!request.errorLogsComment.empty() || !request.logsComment.empty()) {
      const auto created = Json::TryParse(response.body);
      // An answer that is not JSON gives an empty id, and the task then stays without its log
      // comments.
      const std::string gid =
          created ? FromJsonValue<AsanaCreateTaskResponse>(*created, JsonMode::Fields).data.gid
                  : "";
      if (!gid.empty()) {
        // Queueing is enough here: sending_ is still set, and this same loop fetches the comments
        // in its next rounds, errors first.
        if (!request.errorLogsComment.empty()) AddLogsToAsanaTask(gid, request.errorLogsComment);
        if (!request.logsComment.empty()) AddLogsToAsanaTask(gid, request.logsComment);
      }
    }
  }
  sending_ = false;
}

}  // namespace tresk::devtools
