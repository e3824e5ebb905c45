#pragma once

#include <string>

#include "foundation/http/web_request.h"
#include "platform/base/archive.h"

namespace tresk {

enum class HttpMethod { Get, Post, Put, Delete };
TRESK_ENUM_NAMES(HttpMethod, Get, Post, Put, Delete);

/// What the REST client needs of the platform.
class IPlatformAPI {
 public:
  virtual ~IPlatformAPI() = default;

  /// Gives the body of the response, or fails with a `MotraWebRequestException`.
  virtual Task<std::string> SendWebRequest(HttpMethod method, std::string uri, HttpHeaders headers,
                                           std::string body) = 0;

  template <class T>
  static std::string JsonSerialize(const T& data) {
    return ToJson(data, JsonMode::Fields);
  }
  template <class T>
  static T JsonDeserialize(std::string_view json) {
    return FromJson<T>(json, JsonMode::Fields);
  }
};

class MotraAPI : public RefCounted, public IPlatformAPI {
 public:
  /// A body is JSON unless the headers say otherwise.
  Task<std::string> SendWebRequest(HttpMethod method, std::string uri, HttpHeaders headers,
                                   std::string body) override;
};

}  // namespace tresk
