/*
 * Learns the time from the headers of an ordinary web request, whose body is ignored.
 */
#include "foundation/time/web_date.h"

#include "platform/engine/services/settings.h"
#include "platform/net/network.h"

namespace tresk {

std::string ReferenceWebsite() {
  return Settings::Get("clock.url", net::Network::Get().ServerUrl().Origin() + "/v1/health");
}

Task<DateTime> RequestWebDate(std::string url, double timeoutSeconds) {
  const HttpResponse response =
      co_await net::SendHttp({.url = std::move(url), .timeoutSeconds = timeoutSeconds});
  // Only a network error fails here; the status is not looked at, so an answer of 404 still gives
  // its date.
  if (response.IsNetworkError()) throw HttpError(0, response.networkError);
  co_return DateTime::Parse(response.headers.Get("DATE"), DateStyle::AssumeUniversal);
}

}  // namespace tresk
