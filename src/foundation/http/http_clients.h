#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "foundation/time/now_provider.h"
#include "platform/base/ordered_map.h"
#include "platform/engine/scene/component.h"

namespace tresk {

/// Text over HTTP. Every failure is a rejection, also that of an empty address or body.
class IHttpClient {
 public:
  using Headers = OrderedMap<std::string, std::string>;

  virtual ~IHttpClient() = default;

  virtual Promise<std::string> Get(std::string url, Headers headers = {}) = 0;
  virtual Promise<std::string> Post(std::string url, std::string data, Headers headers = {}) = 0;
};

/// The older client: a GET takes no headers, and a POST gets a content type and a date.
class MotraWWWHttpClient : public Component, public IHttpClient {
 public:
  /// When one of these is empty, its header is left out.
  std::string dateHeaderFormat = "O";
  std::string contentType = "application/json";
  Ref<INowProvider> NowProvider = MakeRef<SystemNowProvider>();

  Promise<std::string> Get(std::string url, Headers headers = {}) override;
  Promise<std::string> Post(std::string url, std::string data, Headers headers = {}) override;
};

/// Adds no header of its own, skips one that cannot be sent, and rejects with the status's name.
class MotraWebRequestHttpClient : public Component, public IHttpClient {
 public:
  Promise<std::string> Get(std::string url, Headers headers = {}) override;
  Promise<std::string> Post(std::string url, std::string data, Headers headers = {}) override;
};

}  // namespace tresk
