/*
 * Completes a request with a default content type and hands it to SendWebRequestAsync.
 */
#include "foundation/http/motra_api.h"

#include "platform/base/text.h"

namespace tresk {

Task<std::string> MotraAPI::SendWebRequest(HttpMethod method, std::string uri, HttpHeaders headers,
                                           std::string body) {
  if (!body.empty() && !headers.Has("content-type"))
    headers.Set("content-type", "application/json");
  // The enum name is put in capitals, so Get is sent as "GET".
  return SendWebRequestAsync(
      {ToUpper(EnumName(method)), std::move(uri), std::move(headers), std::move(body)});
}

}  // namespace tresk
