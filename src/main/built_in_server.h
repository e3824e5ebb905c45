#pragma once

#include <functional>

#include "platform/net/transport/direct_transport.h"
#include "server/core/server.h"

namespace tresk {

/// The game's server inside the game's own process, for the direct transport to talk to. Made with
/// a way to start it, it starts when it is first needed (`Start`, or the first request or socket),
/// and its timers wait for that; one that cannot start answers nothing, as if unreachable.
class BuiltInServer final : public net::LocalServer {
 public:
  /// Null if the server cannot start.
  using Starter = std::function<std::shared_ptr<server::Server>()>;

  explicit BuiltInServer(std::shared_ptr<server::Server> server) : server_(std::move(server)) {}
  explicit BuiltInServer(Starter starter) : starter_(std::move(starter)) {}

  /// Whether it runs, after one try to start it.
  bool Start() {
    if (starter_) server_ = std::exchange(starter_, nullptr)();
    return server_ != nullptr;
  }

  HttpResponse Handle(const HttpRequest& request) override {
    if (!Start()) return {.networkError = "The built-in server is not running"};
    return server_->Handle(request);
  }
  SocketId Accept(std::function<void(std::string)> deliver, std::function<void()> close) override {
    if (!Start()) {
      close();
      return 0;
    }
    return server_->Accept(std::move(deliver), std::move(close));
  }
  void Receive(SocketId socket, const std::string& message) override {
    if (server_) server_->Receive(socket, message);
  }
  void Disconnect(SocketId socket) override {
    if (server_) server_->Disconnect(socket);
  }
  void Tick() override {
    if (server_) server_->Tick();
  }

 private:
  Starter starter_;
  std::shared_ptr<server::Server> server_;
};

}  // namespace tresk
