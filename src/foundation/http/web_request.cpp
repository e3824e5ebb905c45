/*
 * Sends a request and turns failures into exceptions.
 */
#include "foundation/http/web_request.h"

#include "platform/net/network.h"

namespace tresk {

Task<std::string> SendWebRequestAsync(HttpRequest request) {
  const HttpResponse response = co_await net::SendHttp(std::move(request));
  // Tested first, because only an answer has a status to report.
  if (response.IsNetworkError()) throw NetworkErrorException(response);
  if (response.IsHttpError()) throw HttpErrorException(response);
  co_return response.body;
}

}  // namespace tresk
