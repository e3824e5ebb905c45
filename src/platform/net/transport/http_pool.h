#pragma once

#include <atomic>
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
  bool IsIdle() const { return transfers_.empty() && waiting_.empty(); }

 private:
  class Transfer;

  /// Made with the first request, once the HTTP library is loaded: loading it takes a frame's
  /// worth of time, which the first request spends off the main thread.
  void* multi_ = nullptr;
  std::shared_ptr<std::atomic<bool>> loaded_;       // set off the main thread, once it is
  std::vector<std::shared_ptr<Exchange>> waiting_;  // for the library
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace tresk::net
