/*
 * Two HTTP clients that build requests and log answers in the same way, but treat headers and
 * failures differently. Each checks the address, and for a POST the body, before anything is sent.
 * The checks run inside the coroutines, so what they throw reaches the caller as a rejected
 * promise. The older client then goes through SendWWW and the other through SendWithHeaders; both
 * end in LoggedBody when the call succeeds.
 */
#include "foundation/http/http_clients.h"

#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/net/network.h"

namespace tresk {
namespace {

// Used only for the rejections of SendWithHeaders. A success returns before the lookup, so it
// needs no entry.
constexpr EnumEntry kStatusNames[] = {{100, "Continue"},
                                      {101, "SwitchingProtocols"},
                                      {300, "MultipleChoices"},
                                      {301, "MovedPermanently"},
                                      {302, "Found"},
                                      {303, "SeeOther"},
                                      {304, "NotModified"},
                                      {305, "UseProxy"},
                                      {306, "Unused"},
                                      {307, "TemporaryRedirect"},
                                      {400, "BadRequest"},
                                      {401, "Unauthorized"},
                                      {402, "PaymentRequired"},
                                      {403, "Forbidden"},
                                      {404, "NotFound"},
                                      {405, "MethodNotAllowed"},
                                      {406, "NotAcceptable"},
                                      {407, "ProxyAuthenticationRequired"},
                                      {408, "RequestTimeout"},
                                      {409, "Conflict"},
                                      {410, "Gone"},
                                      {411, "LengthRequired"},
                                      {412, "PreconditionFailed"},
                                      {413, "RequestEntityTooLarge"},
                                      {414, "RequestUriTooLong"},
                                      {415, "UnsupportedMediaType"},
                                      {416, "RequestedRangeNotSatisfiable"},
                                      {417, "ExpectationFailed"},
                                      {426, "UpgradeRequired"},
                                      {500, "InternalServerError"},
                                      {501, "NotImplemented"},
                                      {502, "BadGateway"},
                                      {503, "ServiceUnavailable"},
                                      {504, "GatewayTimeout"},
                                      {505, "HttpVersionNotSupported"}};

// Leaves the method at the default of HttpRequest, which PostRequest replaces.
HttpRequest GetRequest(std::string url) {
  if (url.empty()) throw ArgumentError("url can't be empty");
  return {.url = std::move(url)};
}

// The address is checked first, so when both are empty the error speaks of the url.
HttpRequest PostRequest(std::string url, std::string data) {
  HttpRequest request = GetRequest(std::move(url));
  if (data.empty()) throw ArgumentError("data can't be empty");
  request.method = "POST";
  request.body = std::move(data);
  return request;
}

std::string LoggedBody(const HttpResponse& response) {
  ServiceLocator::Log()->Info(response.body);
  return response.body;
}

// Judges the answer by its error text alone and rejects with that text; the status is not looked
// at here.
Promise<std::string> SendWWW(HttpRequest request) {
  const HttpResponse response = co_await net::SendHttp(std::move(request));
  if (!response.Error().empty()) throw InvalidOperationError(response.Error());
  co_return LoggedBody(response);
}

// Both parameters are taken by value because the coroutine can be suspended after the caller's own
// objects are gone.
Promise<std::string> SendWithHeaders(HttpRequest request, IHttpClient::Headers headers) {
  for (const auto& [name, value] : headers) {
    // The try block stands inside the loop, so one refused header costs a warning and the rest are
    // still set.
    try {
      request.headers.Set(name, value);
    } catch (const ArgumentError& error) {
      ServiceLocator::Log()->Warning("ignoring {0}.", error);
    }
  }
  const HttpResponse response = co_await net::SendHttp(std::move(request));
  // Comes before the status is used, since a network error brings no answer whose status could be
  // named.
  if (response.IsNetworkError()) throw InvalidOperationError(response.Error());
  if (response.IsSuccess()) co_return LoggedBody(response);
  // A 404, for example, rejects with "NotFound"; the body of the answer is neither logged nor
  // passed on.
  throw InvalidOperationError(EnumTable{.entries = kStatusNames}.NameOf(response.status));
}

}  // namespace

Promise<std::string> MotraWWWHttpClient::Get(std::string url, Headers headers) {
  const HttpRequest request = GetRequest(std::move(url));
  // Refuses the call instead of dropping the headers silently. An empty url is reported before
  // this.
  if (!headers.IsEmpty()) throw InvalidOperationError("Motra WWW can't set headers with GET");
  co_return co_await SendWWW(request);
}

Promise<std::string> MotraWWWHttpClient::Post(std::string url, std::string data, Headers headers) {
  HttpRequest request = PostRequest(std::move(url), std::move(data));
  if (!contentType.empty()) request.headers.Set("Content-Type", contentType);
  // NowProvider is used only inside this branch, so it has to be set only while there is a date
  // format.
  if (!dateHeaderFormat.empty()) {
    request.headers.Set("X-Date", NowProvider->LocalNow().ToString(dateHeaderFormat));
  }
  // Set last, so that a caller's "Content-Type" or "X-Date" replaces the one from above.
  for (const auto& [name, value] : headers) request.headers.Set(name, value);
  co_return co_await SendWWW(request);
}

// Passes the headers on, where the older client rejects a GET that has some.
Promise<std::string> MotraWebRequestHttpClient::Get(std::string url, Headers headers) {
  co_return co_await SendWithHeaders(GetRequest(std::move(url)), std::move(headers));
}

Promise<std::string> MotraWebRequestHttpClient::Post(std::string url, std::string data,
                                                     Headers headers) {
  co_return co_await SendWithHeaders(PostRequest(std::move(url), std::move(data)),
                                     std::move(headers));
}

}  // namespace tresk
