#pragma once

#include <memory>
#include <vector>

#include "platform/net/transport/transport.h"

namespace tresk::net {

/// The HTTP requests in flight on the real network. It never blocks, reuses connections, verifies
/// certificates, and speaks nothing but HTTP and HTTPS.
class HttpPool {
 public:
  HttpPool();
  ~HttpPool();

  void Start(std::shared_ptr<Exchange> exchange);
  void Poll();
  bool IsIdle() const { return transfers_.empty(); }

 private:
  class Transfer;

  /// Made with the first request.
  void* multi_ = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace tresk::net
