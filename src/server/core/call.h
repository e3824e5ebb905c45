#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/date_time.h"
#include "platform/base/json.h"
#include "server/core/config_store.h"
#include "server/core/connections.h"
#include "server/core/database.h"
#include "server/core/refusals.h"
#include "server/core/type_map.h"

namespace tresk::server {

class Server;

/// One unit of the server's work: a call, a socket message, a REST request or a hook. It is one
/// transaction: if it throws, its statements are undone and its pushes are never sent. Otherwise
/// the pushes go out after the commit and before the answer.
class Call {
 public:
  using Step = std::function<void(Call&)>;
  /// A push's body as text, made once for all its recipients.
  using Body = std::shared_ptr<const std::string>;

  static Body BodyOf(const Json& body);

  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

  /// The caller, known from the token alone. Throws Unauthorized when there is none.
  const std::string& UserId() const;
  /// The socket that the call came over. Throws BadRequest when it came over HTTP.
  const Connection& Socket() const;
  /// Makes the holder of an access token the caller, for a REST route that wants one.
  void Authenticate(std::string_view accessToken);
  /// Counts one request of a kind of the configuration "rateLimits" ("calls", "chatLines"...)
  /// for the caller and for the caller's address, and throws `TooManyRequests` over the limit.
  void Limit(std::string_view kind);

  /// UTC, and the same throughout the call.
  DateTime Now() const { return now_; }
  /// The server's running time, the same throughout the call: it follows `Now` forward, a jump
  /// included, and stands still for none of a step back. What counts down while players wait (a
  /// turn, a table filling) counts on it, so that a clock set back holds none of it up; dates that
  /// players see follow `Now`.
  TimeSpan Elapsed() const { return elapsed_; }
  /// An id in the form of a GUID that this server has never given before.
  std::string NewId();
  Database& Db();
  const ConfigStore& Configs() const;
  const Connections& Online() const;

  /// A record that a feature has declared with `ServerBuilder::Config`.
  template <class T>
  const T& Config() const {
    return Configs().Get<T>();
  }
  /// The server's one `T`: a feature's hooks, or its state in memory, which no rollback restores.
  template <class T>
  T& Use() {
    return Shared().Use<T>();
  }
  /// This call's own `T`, such as the sum of the changes that it has made.
  template <class T>
  T& Local() {
    return locals_.Use<T>();
  }

  /// Sends a message to every socket of a player; to none, if the player is offline.
  void Push(std::string_view userId, std::string_view type, const Json& body);
  void PushToSession(std::string_view sessionId, std::string_view type, const Json& body);
  void PushToSession(std::string_view sessionId, std::string_view type, Body body);

  /// Runs `step` after the handler and inside the transaction; once, however often the same key
  /// is given. For announcing several changes in one push.
  void BeforeCommit(std::string key, Step step);
  /// Runs `step` as a call of its own by the same caller, once the answer has gone. Only over the
  /// socket are its pushes sure to arrive after the answer.
  void AfterAnswer(Step step);

 private:
  friend class Server;

  struct Outgoing {
    std::string sessionId;
    std::string type;
    Body body;
  };

  Call(Server& server, Connection caller);

  TypeMap& Shared();

  Server& server_;
  Connection caller_;
  DateTime now_;
  TimeSpan elapsed_;
  TypeMap locals_;
  std::vector<Outgoing> pushes_;
  std::vector<std::pair<std::string, Step>> beforeCommit_;
  std::vector<Step> afterAnswer_;
};

}  // namespace tresk::server
