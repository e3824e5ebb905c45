/*
 * Turns each log call into one JSON entry and posts it over HTTP. Formatted text goes in as
 * "Message" and a record as "Data"; Send adds the app name, what the providers report and the
 * device time, then hands the text to the sender. The sender posts it in a coroutine, so the
 * logging call does not wait for the reply.
 */
#include "analytics/remote_log/remote_logger.h"

#include "foundation/logging/console_redirector.h"
#include "platform/base/culture.h"
#include "platform/base/date_time.h"
#include "platform/base/log.h"
#include "platform/engine/application/application.h"
#include "platform/engine/services/settings.h"
#include "platform/net/network.h"

namespace tresk::analytics {

std::string LogSender::LogURL() const {
  return logURL.empty() ? Settings::Get("remoteLog.url") : logURL;
}

void LogSender::SetLogURL(std::string value) {
  if (!value.empty()) logURL = std::move(value);
}

Routine LogSender::Post(std::string message, bool json) {
  // The message is copied into the body because the failure line below still needs it. A failed
  // post is logged, not repeated.
  HttpRequest request{.method = "POST", .url = LogURL(), .body = message};
  if (json) request.headers.Set("content-type", "application/json");
  const HttpResponse response = co_await net::SendHttp(request);
  if (!response.Error().empty()) LogError("ERRROR in sending Log message {0}", message);
}

void RemoteLogger::LogFormat(LogType, std::string_view format, std::span<const FormatArg> args) {
  if (format.empty() && !args.empty())
    return LogData(FormatList(Culture::Invariant(), "{0}", args));
  Send("Message", FormatList(Culture::Invariant(), format, args));
}

// The qualified name picks the free function; unqualified, the call would find this method again
// and recurse.
void RemoteLogger::LogException(const ErrorPtr& error) { tresk::LogException(error); }

void RemoteLogger::Send(std::string_view key, Json content) {
  Json entry = Json::Object({{"AppName", Application::kIdentifier}, {key, std::move(content)}});
  for (const auto& provider : providers) entry.Set(provider->Name(), provider->GetContextData());
  entry.Set("DeviceTimestamp", DateTime::Now().ToString("O"));
  sender->SendLog(entry.ToString(), true);
}

void DebugLogWriterMono::Awake() { MotraSystemConsoleRedirector::Redirect(); }

}  // namespace tresk::analytics
