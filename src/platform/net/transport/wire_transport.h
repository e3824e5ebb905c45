#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/net/transport/http_pool.h"
#include "platform/net/transport/socket_watch.h"
#include "platform/net/transport/transport.h"
#include "platform/net/transport/web_socket_pool.h"

namespace tresk::net {

/// HTTP and WebSocket over the real network. On stepped time, every Poll tells the server the
/// clock, and returns only when all requests are answered and every socket has made a round trip;
/// but while a server has said that it is quiet until a later moment, and nothing is sent to it, a
/// Poll only reads what has come.
class WireTransport final : public Transport {
 public:
  /// `whileWaiting` runs as a stepped Poll waits, for a server that shares this thread.
  explicit WireTransport(std::function<void()> whileWaiting = {});

  void Start(std::shared_ptr<Exchange> exchange) override;
  void Open(std::shared_ptr<Link> link) override;
  void Poll() override;
  /// Requests and connections that only wait for their servers let the window sleep: what comes
  /// wakes it, and so does the moment when a request's time is up.
  bool IsBusy() const override {
    return http_.IsBusy() || (!sockets_.IsEmpty() && !sockets_.IsWaitingToRead());
  }

 private:
  void Step();
  void Watch();
  void PollUntil(const std::function<bool()>& done);

  std::function<void()> whileWaiting_;
  /// The clock at the last step of the servers.
  int64_t lastStepped_ = 0;
  HttpPool http_;
  WebSocketPool sockets_;
  /// Made with the first request or connection that waits for its server.
  std::optional<SocketWatch> watch_;
};

}  // namespace tresk::net
