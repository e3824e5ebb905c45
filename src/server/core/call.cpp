/*
 * Carries the state of one unit of work and reaches the server's shared parts through the
 * reference it holds. Handlers read the caller and the clock here, while pushes and deferred steps
 * only pile up in the call's own lists. Nothing in this code sends or runs them.
 */
#include "server/core/call.h"

#include <algorithm>

#include "server/core/server.h"

namespace tresk::server {

// `elapsed_` is computed from `now_`, so `now_` must stay declared before it in the class: members
// initialise in declaration order.
Call::Call(Server& server, Connection caller)
    : server_(server),
      caller_(std::move(caller)),
      now_(DateTime::UtcNow()),
      elapsed_(server.Elapse(now_)) {}

const std::string& Call::UserId() const {
  if (caller_.userId.empty()) throw Unauthorized("Auth token required");
  return caller_.userId;
}

const Connection& Call::Socket() const {
  if (caller_.sessionId.empty()) throw BadRequest("This call must be made over the socket");
  return caller_;
}

// Replaces only the id and the name; the session id stays as it was, so `Socket` still refuses a
// REST caller.
void Call::Authenticate(std::string_view accessToken) {
  auto identity = server_.features_.identify(*this, accessToken);
  caller_.userId = std::move(identity.userId);
  caller_.username = std::move(identity.username);
}

void Call::Limit(std::string_view kind) {
  if (!server_.limitRates_) return;
  const auto* limits = Config<RateLimits>().Of(kind);
  if (!limits)
    throw InvalidOperationError(std::string("No rate limit \"") + std::string(kind) + "\"");
  const std::string prefix = std::string(kind) + "/";
  // Player and address have separate counters, such as "calls/player/<id>" and
  // "calls/address/<address>". A caller not yet identified is counted by address alone.
  if (!caller_.userId.empty()) {
    server_.limiter_.Take(prefix + "player/" + caller_.userId, limits->player, now_);
  }
  if (!caller_.address.empty()) {
    server_.limiter_.Take(prefix + "address/" + caller_.address, limits->address, now_);
  }
}

std::string Call::NewId() { return server_.ids_.Next(); }
Database& Call::Db() { return server_.database_; }
const ConfigStore& Call::Configs() const { return server_.configs_; }
const Connections& Call::Online() const { return server_.connections_; }
TypeMap& Call::Shared() { return server_.shared_; }

Call::Body Call::BodyOf(const Json& body) {
  return std::make_shared<const std::string>(body.ToString());
}

void Call::Push(std::string_view userId, std::string_view type, const Json& body) {
  const auto connections = Online().OfUser(userId);
  // Leaves before the body is turned into text, which an offline player does not need.
  if (connections.IsEmpty()) return;
  const auto text = BodyOf(body);
  for (const auto& connection : connections) PushToSession(connection.sessionId, type, text);
}

void Call::PushToSession(std::string_view sessionId, std::string_view type, const Json& body) {
  PushToSession(sessionId, type, BodyOf(body));
}

void Call::PushToSession(std::string_view sessionId, std::string_view type, Body body) {
  pushes_.push_back({std::string(sessionId), std::string(type), std::move(body)});
}

void Call::BeforeCommit(std::string key, Step step) {
  // The first step given for a key stays and later ones are dropped, so a step should read current
  // state when it runs instead of capturing values.
  if (std::ranges::any_of(beforeCommit_, [&](const auto& due) { return due.first == key; })) return;
  beforeCommit_.emplace_back(std::move(key), std::move(step));
}

void Call::AfterAnswer(Step step) { afterAnswer_.push_back(std::move(step)); }

}  // namespace tresk::server
