#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/transport/transport.h"

namespace tresk::net {

/// A server that lives in this process, as the direct transport needs it.
class LocalServer {
 public:
  using SocketId = uint64_t;

  virtual ~LocalServer() = default;

  virtual HttpResponse Handle(const HttpRequest& request) = 0;
  virtual SocketId Accept(std::function<void(std::string)> deliver,
                          std::function<void()> close) = 0;
  virtual void Receive(SocketId socket, const std::string& message) = 0;
  virtual void Disconnect(SocketId socket) = 0;
  virtual void Tick() = 0;
};

/// Carries the same texts as the wire to a server in this process, and opens no port.
class DirectTransport final : public Transport {
 public:
  explicit DirectTransport(std::shared_ptr<LocalServer> server);
  ~DirectTransport() override;

  void Start(std::shared_ptr<Exchange> exchange) override;
  void Open(std::shared_ptr<Link> link) override;
  void Poll() override;
  /// The server in this process says nothing unasked but for its timers, which keep their time
  /// within the longest sleep of the window.
  bool IsBusy() const override;

 private:
  struct OpenLink {
    std::shared_ptr<Link> link;
    LocalServer::SocketId socket;
  };

  /// False once the link has ended.
  bool Pump(const OpenLink& open);

  std::shared_ptr<LocalServer> server_;
  std::vector<std::shared_ptr<Exchange>> exchanges_;
  std::vector<OpenLink> links_;
};

}  // namespace tresk::net
