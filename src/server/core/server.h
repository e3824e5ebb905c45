#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/http_message.h"
#include "server/core/call.h"
#include "server/core/id_source.h"
#include "server/core/rate_limits.h"
#include "server/core/server_builder.h"

namespace tresk::server {

/// The game server without its network: requests and socket messages go in, and texts come out.
/// The listener and the game's direct transport both drive it, from one thread. docs/protocol.md
/// describes the texts.
class Server {
 public:
  using SocketId = Connections::SocketId;

  static constexpr size_t kMaxCallBytes = 1 << 20;
  /// The header of a request that names the address it came from, which the listener sets.
  static constexpr std::string_view kPeerHeader = "X-Tresk-Peer";
  static constexpr size_t kMaxUploadBytes = 16 << 20;

  struct Options {
    /// Where the database is kept. Empty keeps it in memory.
    std::string dataDirectory;
    /// Configuration objects that replace, or add to, those that come with the program.
    std::string configDirectory;
    /// Refuses requests that come too fast, by the configuration "rateLimits". The built-in
    /// server, with its one player, has no need of it.
    bool limitRates = false;
    /// Those that come with the program, already read, for a program that starts many servers
    /// (the tests); when empty, they are read from the program's folder.
    std::shared_ptr<const ConfigStore> shippedConfig;
  };

  /// Throws if the configuration is not acceptable, and a `StoredDataError` if the stored data is
  /// not: it never starts afresh over a file that exists.
  Server(const Options& options, const std::function<void(ServerBuilder&)>& install);

  HttpResponse Handle(const HttpRequest& request);

  SocketId Accept(std::function<void(std::string)> deliver, std::function<void()> close);
  /// The same for a socket that can send a text in pieces, without joining them, from `address`.
  SocketId Accept(std::function<void(SocketText)> deliver, std::function<void()> close,
                  std::string address = {});
  /// `parsed` is the message as JSON, if another thread has read it already; it is read here if
  /// not, and its faults answered.
  void Receive(SocketId id, const std::string& message, Optional<Json> parsed = {});
  /// Tells that a socket is gone. Telling it twice does no harm.
  void Disconnect(SocketId id);

  /// Runs the timers that are due.
  void Tick();
  /// When the next timer comes due, if the socket `id` is the only one open and every open one is
  /// signed in: until then the server has nothing to say of its own, so a client that steps its
  /// clock may leave it unstepped meanwhile. Nothing while another socket could make it speak,
  /// unless every open one is `toldOfOthers`, as `id` says with this call: each of their clients is
  /// then told whenever another sends something, and steps the server again.
  Optional<DateTime> QuietUntil(SocketId id, bool toldOfOthers = false);

  /// Runs `step` as a call by `userId`, or by nobody if that is empty, and passes its error on.
  void Run(std::string userId, const Call::Step& step);

  /// The answer to a request that has failed. A fault of the server's own is logged.
  static HttpResponse ErrorResponse(const ErrorPtr& error);
  static void Report(const ErrorPtr& error);

 private:
  friend class Call;

  void AddProtocolRoutes();
  std::string CallRpc(Call& call, std::string_view id, const std::string& payload);
  Json CallMessage(Call& call, const std::string& type, const Json& body);
  void Greet(SocketId id, const Json& message);
  void Serve(SocketId id, const Json& message);
  void Answer(SocketId id, const Json& message, std::string_view key, Json value);
  void NameLastPush(const HttpRequest& request, HttpResponse& response);
  void DropSilentSockets();
  void Close(SocketId id);
  /// `Call::Elapsed` at `now`, which may be earlier than the last time read.
  TimeSpan Elapse(DateTime now);

  void Transact(Call& call, const Call::Step& step);
  void RunHooks(const Connection& caller, const std::vector<Call::Step>& steps);

  ConfigStore configs_;
  Database database_;
  IdSource ids_;
  Connections connections_;
  TypeMap shared_;
  Features features_;
  bool limitRates_ = false;
  RateLimiter limiter_;
  /// See `Call::Elapsed`.
  TimeSpan elapsed_;
  Optional<DateTime> clockReadAt_;
};

}  // namespace tresk::server
