#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/ordered_map.h"
#include "platform/base/time_span.h"
#include "server/core/call.h"
#include "server/core/handlers.h"
#include "server/core/rest.h"

namespace tresk::server {

/// Whom an access token stands for.
struct Identity {
  std::string userId;
  std::string username;
};

/// All that the features have installed.
struct Features {
  struct Timer {
    TimeSpan interval;
    Call::Step step;
    /// Whether it has anything to do; always, when empty.
    std::function<bool()> busy;
    DateTime due;
  };

  OrderedMap<std::string, detail::Handler<std::string>> rpcs;
  OrderedMap<std::string, detail::Handler<Json>> apis;
  OrderedMap<std::string, detail::Handler<Json>> messages;
  Router router;
  std::vector<Call::Step> onStart;
  std::vector<Call::Step> onConnect;
  std::vector<Call::Step> onDisconnect;
  std::vector<Timer> timers;
  std::function<Identity(Call&, std::string_view accessToken)> identify;
};

/// What a feature's `Install` adds itself to. A handler of `Rpc`, `Api` or `Message` is
///
///     Response Handle(Call& call, const Request& request);
///
/// where either side is a record or a Json, or is left out. Under `Rpc`, a std::string stands for
/// the raw text. Such a handler runs only for a signed-in caller.
class ServerBuilder {
 public:
  ServerBuilder(Features& features, Database& database, ConfigStore& configs, TypeMap& shared);

  /// A call by id, which may come over HTTP or over the socket.
  template <class F>
  void Rpc(std::string_view id, F handler) {
    features_.rpcs.Add(id, detail::Adapt<std::string>(std::function(handler)));
  }
  /// The same, in place of a feature's call of that id: for a test that stands in for it.
  template <class F>
  void ReplaceRpc(std::string_view id, F handler) {
    features_.rpcs.Set(id, detail::Adapt<std::string>(std::function(handler)));
  }
  /// An operation of the client, such as "ListNotifications".
  template <class F>
  void Api(std::string_view operation, F handler) {
    features_.apis.Add(operation, detail::Adapt<Json>(std::function(handler)));
  }
  /// A message of the socket, such as "JoinMatch".
  template <class F>
  void Message(std::string_view type, F handler) {
    features_.messages.Add(type, detail::Adapt<Json>(std::function(handler)));
  }
  /// A REST route, open to anyone: "/help/tickets/{id}", or "/bundles/{file...}" to take all the
  /// rest of the path.
  void Route(std::string method, std::string_view pattern, Router::Handler handler);

  /// The feature's tables, as the steps that build them. Add steps; never edit a released one. Rows
  /// that belong to a player say `REFERENCES accounts(id) ON DELETE CASCADE`.
  void Schema(std::string_view feature, const std::vector<Sql>& steps);

  /// Makes a configuration object available as `call.Config<T>()`. The server refuses to start if
  /// it is missing, cannot be read as a `T`, or fails `T::Validate()`.
  template <class T>
  void Config(std::string_view type, std::string_view name = "default") {
    configs_.Declare<T>(type, name);
  }
  /// The same object that `call.Use<T>()` gives; the way to add to another feature's hooks.
  template <class T>
  T& Use() {
    return shared_.Use<T>();
  }

  /// Runs once everything is installed. An error here keeps the server from starting.
  void OnStart(Call::Step step);
  /// These two run with the socket in question as `call.Socket()`.
  void OnConnect(Call::Step step);
  void OnDisconnect(Call::Step step);
  /// Runs at the first tick, then whenever `interval` has passed; once, even if the clock jumped.
  /// `busy`, when given, says whether the step has anything to do, from what only messages,
  /// requests and other timers change: while it has not, the step is not run, and a stepped
  /// server leaves it out of the moment until which it is quiet.
  void Every(TimeSpan interval, Call::Step step, std::function<bool()> busy = {});

  /// How a token becomes a caller; it throws Unauthorized for a bad one.
  void IdentifyBy(decltype(Features::identify) identify);

 private:
  Features& features_;
  Database& database_;
  ConfigStore& configs_;
  TypeMap& shared_;
};

}  // namespace tresk::server
