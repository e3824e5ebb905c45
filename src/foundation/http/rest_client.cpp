/*
 * Adds the base address and the default headers to each call before PlatformAPI sends it.
 */
#include "foundation/http/rest_client.h"

namespace tresk {

RestClient& RestClient::Header(std::string name, std::string value) {
  defaultHeaders_.Set(std::move(name), std::move(value));
  return *this;
}

Task<std::string> RestClient::Send(HttpMethod method, const std::string& pathAndQuery,
                                   const HttpHeaders& headers, std::string body) const {
  // A copy, so that a call's own headers replace defaults for that call only.
  HttpHeaders merged = defaultHeaders_;
  for (const auto& [name, value] : headers) merged.Set(name, value);
  return PlatformAPI->SendWebRequest(method, BaseUri + pathAndQuery, merged, std::move(body));
}

}  // namespace tresk
