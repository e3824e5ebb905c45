/*
 * Renders a batch of events on the thread that logs, then posts a coroutine that sends it over
 * HTTP and tries again after a delay if that fails. Write does not wait for the outcome.
 * SendWithRetry calls Send until one attempt succeeds or the last one fails, and progress and
 * errors go to the internal log.
 */
#include "foundation/logging/framework/motra_remote_target.h"

#include <cmath>

#include "foundation/logging/framework/configure_nlog.h"
#include "foundation/logging/framework/log_framework.h"
#include "platform/base/clock.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/base/saturate.h"
#include "platform/net/network.h"

namespace tresk {

void MotraRemoteTarget::Register() {
  ConfigureNLog::RegisterTarget<MotraRemoteTarget>("MotraWebRequest");
  ConfigureNLog::RegisterTarget<MotraRemoteTarget>("MotraWWW");
}

MotraRemoteTarget::MotraRemoteTarget(const LogOptions& options)
    : LogTarget(options),
      url_(options.Require("Url")),
      contentType_(options.Text("ContentType")),
      writeLogSent_(options.Flag("WriteLogSentToMotra")),
      retryAttempts_(SaturateToInt(options.Number("RetryAttempts"))),
      retryDelay_(options.Number("RetryDelay")),
      exponentialDelay_(options.Flag("ExponentialDelay")),
      appendNewLine_(options.Flag("AppendNewLine")),
      addDateHeader_(options.Flag("AddDateHeader")) {}

void MotraRemoteTarget::Write(std::span<const LogEvent> events) {
  List<std::string> lines;
  // Rendered now and not in the posted function, because the events belong to the caller and may
  // be gone by then.
  for (const LogEvent& event : events) lines.Add(Render(event));
  // The empty last element makes Join end the batch with a line break: "a", "b" and "" become
  // "a\nb\n".
  if (appendNewLine_) lines.Add("");
  const std::string batch = Join("\n", lines);
  LogFramework::WriteInternal(
      LogLevel::Info, Format("{1} Sending batch ({0})\n{2}.", events.size(), Name(), batch));
  Clock::Post(kNoOwner, [self = Ref<MotraRemoteTarget>(this), batch] {
    self->SendWithRetry(batch).Forget();
  });
}

// Attempts count from 1. With a RetryDelay of 2 and ExponentialDelay on, the waits after attempts
// 1, 2 and 3 are 2, 4 and 8 seconds; with it off, each is 2.
float MotraRemoteTarget::DelayForAttempt(int attempt) const {
  return static_cast<float>(exponentialDelay_ ? std::ldexp(retryDelay_, attempt - 1) : retryDelay_);
}

// Failures stay in the internal log: in any other they would set this target off again.
Task<> MotraRemoteTarget::SendWithRetry(std::string renderedBatch) {
  for (int attempt = 1;; ++attempt) {
    const Task<> sending = Send(renderedBatch);
    // The failure is read from the finished task and not caught, since a catch block could not
    // co_await the delay below.
    co_await Settled(sending);
    if (sending.IsCompletedSuccessfully()) co_return;
    // The first try counts too: with RetryAttempts at 3 the third failure is final, and with 1, or
    // the default 0, nothing is retried.
    if (attempt >= retryAttempts_) {
      co_return LogFramework::WriteInternal(LogLevel::Error, sending.Error().Message(),
                                            sending.Error());
    }
    LogFramework::WriteInternal(
        LogLevel::Warn, Format("Attempt {0} of {1} failed. retrying", attempt, retryAttempts_),
        sending.Error());
    co_await Delay(DelayForAttempt(attempt));
  }
}

Task<> MotraRemoteTarget::Send(std::string renderedBatch) {
  LogFramework::WriteInternal(LogLevel::Debug, Format("Sending to {0}:\n{1}", url_, renderedBatch));
  HttpRequest request{.method = "POST", .url = url_, .body = renderedBatch};
  if (!contentType_.empty()) request.headers.Set("content-type", contentType_);
  if (addDateHeader_) request.headers.Set("Date", DateTime::Now().ToString("O"));
  const HttpResponse response = co_await net::SendHttp(std::move(request));
  // An answer with an error status becomes an exception, so that SendWithRetry treats it like a
  // request that failed.
  if (!response.IsSuccess()) throw HttpError(response.status, response.Error(), response.body);
  if (!writeLogSent_) co_return;
  LogFramework::WriteInternal(LogLevel::Debug,
                              Format("Log Sent: {0}\n{1}", response.body, renderedBatch));
}

}  // namespace tresk
