#include "foundation/time/safe_date_time.h"

#include "foundation/time/web_date.h"
#include "platform/base/delay.h"
#include "platform/base/log.h"

namespace tresk {

void SafeDateTime::OnApplicationPause(bool paused) {
  if (!paused) StartRoutine(GetSafe());
}

void SafeDateTime::OnMeasurementFailed(const Error& error) { LogError(error.Message()); }

Routine SafeDateTime::GetSafe() {
  Safe = false;
  // Asked a frame later: at the start, the window's first frame need not wait for the server that
  // answers, which the built-in one only starts with its first request.
  co_await NextFrame();
  try {
    const DateTime serverDate =
        co_await RequestWebDate(referenceWebsite.empty() ? ReferenceWebsite() : referenceWebsite);
    dateDelta_ = serverDate - DateTime::UtcNow();
    OnMeasured();
  } catch (const Error& error) {
    OnMeasurementFailed(error);
  }
  Safe = true;
}

void GoogleNowProvider::OnMeasurementFailed(const Error& error) {
  LogWarning("[GoogleNowProvider] The server's date is not known: {0}", error.Message());
}

}  // namespace tresk
