#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/net/transport/socket_watch.h"
#include "platform/net/transport/transport.h"

namespace tresk::net {

/// The HTTP requests in flight on the real network. It never blocks, reuses connections, verifies
/// certificates, and speaks nothing but HTTP and HTTPS.
class HttpPool {
 public:
  HttpPool();
  ~HttpPool();

  void Start(std::shared_ptr<Exchange> exchange);
  /// Moves the requests whose sockets are ready, or whose timers are due.
  void Poll();
  bool IsIdle() const { return transfers_.empty() && waiting_.empty(); }
  /// Whether a request has something to do at once, rather than when its socket is ready or its
  /// time comes.
  bool IsBusy() const;
  /// What is to wake the loop for the requests under way; returns the moment when one has
  /// something to do, or when its time is up, if any.
  std::optional<SocketWatch::Moment> AddWaits(std::vector<SocketWatch::Wait>& waits) const;

 private:
  class Transfer;

  static int OnSocket(void* easy, int socket, int what, void* self, void* socketData);
  void Drive();
  /// Until the HTTP library's next timer is due: nothing without one.
  std::optional<long> TimerMilliseconds() const;

  /// Made with the first request, once the HTTP library is loaded: loading it takes a frame's
  /// worth of time, which the first request spends off the main thread.
  void* multi_ = nullptr;
  std::shared_ptr<std::atomic<bool>> loaded_;       // set off the main thread, once it is
  std::vector<std::shared_ptr<Exchange>> waiting_;  // for the library
  std::vector<std::unique_ptr<Transfer>> transfers_;
  /// What the HTTP library waits for on each of its sockets, as `poll` has it.
  std::map<int, short> sockets_;
};

}  // namespace tresk::net
