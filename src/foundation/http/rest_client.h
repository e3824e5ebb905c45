#pragma once

#include <string>

#include "foundation/http/motra_api.h"

namespace tresk {

/// Calls one web service, with JSON bodies. A call fails as its transport does; nothing is retried.
class RestClient {
 public:
  /// Paths are appended to `baseUri`, which ends with a slash.
  RestClient(std::string baseUri, Ref<IPlatformAPI> platform)
      : BaseUri(std::move(baseUri)), PlatformAPI(std::move(platform)) {}

  /// Sets a header for every call; a call's own header of that name wins.
  RestClient& Header(std::string name, std::string value);

  /// Without a `TResponse` the answer is not read.
  template <class TResponse = void, class TRequest>
  Task<TResponse> Call(HttpMethod method, const std::string& pathAndQuery,
                       const HttpHeaders& headers, const TRequest& body) const {
    const auto answer = Send(method, pathAndQuery, headers, IPlatformAPI::JsonSerialize(body));
    if constexpr (std::is_void_v<TResponse>) {
      return answer;
    } else {
      return answer.Then(kNoOwner, [](const std::string& text) {
        return IPlatformAPI::JsonDeserialize<TResponse>(text);
      });
    }
  }

  std::string BaseUri;
  Ref<IPlatformAPI> PlatformAPI;

 private:
  Task<std::string> Send(HttpMethod method, const std::string& pathAndQuery,
                         const HttpHeaders& headers, std::string body) const;

  HttpHeaders defaultHeaders_;
};

}  // namespace tresk
