#pragma once

#include "platform/net/transport/direct_transport.h"
#include "server/core/server.h"

namespace tresk {

/// The game's server inside the game's own process, for the direct transport to talk to.
class BuiltInServer final : public net::LocalServer {
 public:
  explicit BuiltInServer(std::shared_ptr<server::Server> server) : server_(std::move(server)) {}

  HttpResponse Handle(const HttpRequest& request) override { return server_->Handle(request); }
  SocketId Accept(std::function<void(std::string)> deliver, std::function<void()> close) override {
    return server_->Accept(std::move(deliver), std::move(close));
  }
  void Receive(SocketId socket, const std::string& message) override {
    server_->Receive(socket, message);
  }
  void Disconnect(SocketId socket) override { server_->Disconnect(socket); }
  void Tick() override { server_->Tick(); }

 private:
  std::shared_ptr<server::Server> server_;
};

}  // namespace tresk
