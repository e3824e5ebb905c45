/*
 * Runs calls that arrive as HTTP requests or socket messages, inside a database transaction.
 * Handle and Receive both lead to Transact, which runs the step, commits, and only then delivers
 * the pushes that the call gathered. A socket must first be greeted with a token; after that,
 * Serve runs its messages under its stored connection. Steps put off until after the answer,
 * connection hooks and timers go through RunHooks, where a failure is logged and the rest go on.
 * Tick has to be called regularly, as it drives the timers and drops sockets that stay silent.
 */
#include "server/core/server.h"

#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "server/core/data_folder.h"

namespace tresk::server {
namespace {

constexpr double kGreetingSeconds = 30;

ConfigStore ReadConfigs(const Server::Options& options) {
  List<std::string> added;
  if (!options.configDirectory.empty()) added.Add(options.configDirectory);
  if (options.shippedConfig) return ConfigStore(*options.shippedConfig, added);
  return ConfigStore(List<std::string>{ShippedConfigDirectory()}.Concat(added));
}

std::string DatabaseFile(const Server::Options& options) {
  if (options.dataDirectory.empty()) return "";
  CreateDirectories(options.dataDirectory);
  return JoinPath(options.dataDirectory, "server.db");
}

Json ErrorBody(int status, std::string_view message) {
  return Json::Object({{"status", status}, {"message", message}});
}

// TooManyRequests is an HttpError too, so it is tested first, or `retryAfter` would be lost. An
// unknown error is logged here, while the client gets only a general text.
Json Describe(const ErrorPtr& error) {
  if (const auto* tooSoon = error.As<TooManyRequests>()) {
    return ErrorBody(tooSoon->Status(), tooSoon->Message())
        .Set("retryAfter", tooSoon->RetryAfter());
  }
  if (const auto* refusal = error.As<HttpError>()) {
    return ErrorBody(refusal->Status(), refusal->Message());
  }
  if (error.Is<JsonError>()) return ErrorBody(400, "Malformed request: " + error.Message());
  Server::Report(error);
  return ErrorBody(500, "Internal server error");
}

void RequireSmall(const std::string& payload) {
  if (payload.size() > Server::kMaxCallBytes) throw TooLarge("The request is too large");
}

template <class Handler>
const Handler& Lookup(const OrderedMap<std::string, Handler>& handlers, std::string_view name) {
  if (const auto* handler = handlers.Find(name)) return *handler;
  throw NotFound(Format("Unknown call \"{0}\"", name));
}

}  // namespace

// ids_ uses the database as it is built, so database_ must stay declared before it.
Server::Server(const Options& options, const std::function<void(ServerBuilder&)>& install)
    : configs_(ReadConfigs(options)),
      database_(DatabaseFile(options)),
      ids_(database_),
      limitRates_(options.limitRates) {
  if (limitRates_) configs_.Declare<RateLimits>("rateLimits", "default");
  AddProtocolRoutes();
  shared_.Use<DataFolder>().path = options.dataDirectory;
  ServerBuilder builder(features_, database_, configs_, shared_);
  {
    // The features' tables are made, or brought up to date, in one commit rather than one each.
    Database::Transaction schemas(database_);
    install(builder);
    database_.RequireTables();
    schemas.Commit();
  }
  // Run opens its own transaction, so these steps wait until the one for the tables has ended.
  for (const auto& step : features_.onStart) Run({}, step);
}

void Server::AddProtocolRoutes() {
  auto& router = features_.router;
  router.Add("POST", "/v1/rpc/{id}", [this](Call& call, const RestRequest& request) {
    call.Authenticate(request.Credentials());
    call.Limit("calls");
    return HttpResponse{.status = 200, .body = CallRpc(call, request.path.At("id"), request.body)};
  });
  router.Add("POST", "/v1/api/{operation}", [this](Call& call, const RestRequest& request) {
    call.Authenticate(request.Credentials());
    call.Limit("calls");
    // Handle lets 16 MiB through for uploads, so the smaller bound of 1 MiB is checked here, and
    // in CallRpc for the other route.
    RequireSmall(request.body);
    const auto& handler = Lookup(features_.apis, request.path.At("operation"));
    return JsonResponse(handler(call, detail::ParsePayload(request.body)));
  });
  router.Add("GET", "/v1/health",
             [](Call&, const RestRequest&) { return JsonResponse(Json::Object({{"ok", true}})); });
}

HttpResponse Server::Handle(const HttpRequest& request) {
  Call call(*this, {.address = request.headers.Get(kPeerHeader)});
  HttpResponse response;
  try {
    if (request.body.size() > kMaxUploadBytes) throw TooLarge("The request is too large");
    Transact(call, [&](Call&) { response = features_.router.Dispatch(call, request); });
  } catch (const std::exception&) {
    response = ErrorResponse(ErrorPtr::Current());
  }
  response.headers.Set("Date", call.Now().ToString("R"));
  // Transact has sent this call's pushes by now, so the number counts them. The steps for after
  // the answer run next, and their pushes come after the one named.
  NameLastPush(request, response);
  RunHooks(call.caller_, call.afterAnswer_);
  return response;
}

/// Pushes and HTTP answers travel apart, so the answer says which push the client must see first.
void Server::NameLastPush(const HttpRequest& request, HttpResponse& response) {
  if (const auto* socket = connections_.WithSession(request.headers.Get("X-Tresk-Socket"))) {
    response.headers.Set("X-Tresk-Last-Push", ToText(socket->lastPush));
  }
}

std::string Server::CallRpc(Call& call, std::string_view id, const std::string& payload) {
  RequireSmall(payload);
  return Lookup(features_.rpcs, id)(call, payload);
}

Server::SocketId Server::Accept(std::function<void(std::string)> deliver,
                                std::function<void()> close) {
  return Accept([deliver = std::move(deliver)](SocketText text) { deliver(text.ToString()); },
                std::move(close));
}

Server::SocketId Server::Accept(std::function<void(SocketText)> deliver,
                                std::function<void()> close, std::string address) {
  return connections_.Add(
      {std::move(deliver), std::move(close), Clock::RealTime(), std::move(address)});
}

void Server::Receive(SocketId id, const std::string& text, Optional<Json> parsed) {
  const auto* socket = connections_.At(id);
  if (!socket) return;
  Json message;
  try {
    message = parsed ? std::move(*parsed) : Json::Parse(text);
    // Checked after parsing, so that the refusal can carry the message's cid.
    RequireSmall(text);
    // Its answer could not be told from one to another request, so it is not run.
    if (message.Contains("cid") && !message["cid"].IsInteger()) {
      throw BadRequest("cid is not a number");
    }
    socket->IsSignedIn() ? Serve(id, message) : Greet(id, message);
  } catch (const std::exception&) {
    // If parsing failed, `message` is still null and the answer has the cid 0. A fault before
    // sign-in also closes the socket; later ones leave it open.
    Answer(id, message, "error", Describe(ErrorPtr::Current()));
    if (!socket->IsSignedIn()) Close(id);
  }
}

void Server::Greet(SocketId id, const Json& message) {
  if (message["type"].StringOr("") != "Hello") throw Unauthorized("Auth token required");
  const auto& body = message["body"];
  Call call(*this, {.langTag = body["langTag"].StringOr("en"),
                    .appearOnline = body["appearOnline"].BoolOr(true),
                    .address = connections_.At(id)->address});
  Transact(call, [&](Call&) {
    call.Authenticate(body["token"].StringOr(""));
    call.Limit("calls");
  });
  // Reached only once the token is accepted and the transaction committed; a refused greeting
  // leaves the socket not signed in, and Receive closes it.
  call.caller_.sessionId = ids_.Next();
  connections_.SignIn(id, call.caller_);
  Answer(id, message, "body", call.caller_.Presence());
  RunHooks(call.caller_, features_.onConnect);
}

void Server::Serve(SocketId id, const Json& message) {
  Call call(*this, connections_.At(id)->connection);
  Json result;
  Transact(call,
           [&](Call&) { result = CallMessage(call, message["type"].AsString(), message["body"]); });
  // The pushes of the call are already out, so the client gets them before this answer. Without a
  // cid, success is silent, though an error is still answered.
  if (message.Contains("cid")) Answer(id, message, "body", std::move(result));
  RunHooks(call.caller_, call.afterAnswer_);
}

Json Server::CallMessage(Call& call, const std::string& type, const Json& body) {
  call.Limit("calls");
  if (type != "Rpc") return Lookup(features_.messages, type)(call, body);
  const auto& payload = body["payload"];
  return CallRpc(call, body["id"].AsString(), payload.IsNull() ? "" : payload.AsString());
}

void Server::Answer(SocketId id, const Json& message, std::string_view key, Json value) {
  auto answer = Json::Object({{"cid", message["cid"].Int64Or(0)}});
  connections_.At(id)->deliver({.head = answer.Set(key, std::move(value)).ToString()});
}

void Server::Disconnect(SocketId id) {
  if (!connections_.At(id)) return;
  // Removed before the hooks run, so their pushes no longer reach this socket.
  const auto socket = connections_.Remove(id);
  if (socket.IsSignedIn()) RunHooks(socket.connection, features_.onDisconnect);
}

void Server::Close(SocketId id) {
  connections_.At(id)->close();
  Disconnect(id);
}

void Server::Tick() {
  const auto now = DateTime::UtcNow();
  DropSilentSockets();
  for (auto& timer : features_.timers) {
    // `due` is set one interval ahead, so anything further means that the clock was set back. With
    // an interval of 10 s, due at 12:00:10 and the clock now at 11:00:00, the step runs at once
    // and is next due at 11:00:10.
    const bool clockWentBack = timer.due > now + timer.interval;
    if (now < timer.due && !clockWentBack) continue;
    // Counted from now, so intervals missed in a clock jump are not made up. It moves on even when
    // the timer is not busy.
    timer.due = now + timer.interval;
    // One with nothing to do would only open and close a transaction.
    if (!timer.busy || timer.busy()) RunHooks({}, {timer.step});
  }
}

Optional<DateTime> Server::QuietUntil(SocketId id, bool toldOfOthers) {
  const auto& sockets = connections_.sockets_;
  auto* const socket = connections_.At(id);
  // A socket still to be greeted needs ticks, which drop it when its time is up.
  if (!socket || !connections_.greeting_.empty()) return {};
  socket->toldOfOthers = toldOfOthers;
  const bool allTold =
      std::ranges::all_of(sockets, [](const auto& entry) { return entry.second.toldOfOthers; });
  if (sockets.size() != 1 && !allTold) return {};
  DateTime due = DateTime::MaxValue();
  for (const auto& timer : features_.timers) {
    if (!timer.busy || timer.busy()) due = std::min(due, timer.due);
  }
  return due;
}

TimeSpan Server::Elapse(DateTime now) {
  // A clock set back adds nothing, but counting goes on from the new reading: 10, 15, 12, 14 gives
  // 5 + 0 + 2 = 7.
  if (clockReadAt_ && now > *clockReadAt_) elapsed_ += now - *clockReadAt_;
  clockReadAt_ = now;
  return elapsed_;
}

void Server::DropSilentSockets() {
  const double limit = Clock::RealTime() - kGreetingSeconds;
  // Gathered first, since Close takes a socket out of the connections, which must not change under
  // the loop.
  List<SocketId> silent;
  for (const auto id : connections_.greeting_) {
    if (connections_.sockets_.at(id).acceptedAt < limit) silent.Add(id);
  }
  for (const auto id : silent) Close(id);
}

void Server::Run(std::string userId, const Call::Step& step) {
  Call call(*this, {.userId = std::move(userId)});
  Transact(call, step);
  RunHooks(call.caller_, call.afterAnswer_);
}

void Server::Transact(Call& call, const Call::Step& step) {
  try {
    Database::Transaction transaction(database_);
    step(call);
    // A step may ask for further ones.
    for (size_t i = 0; i < call.beforeCommit_.size(); ++i) {
      // Runs a copy, as the list may move its elements when a step adds to it.
      Call::Step(call.beforeCommit_[i].second)(call);
    }
    transaction.Commit();
  } catch (...) {
    // Handle and RunHooks go on to run afterAnswer_ even after a failure, so what the undone work
    // asked for must go.
    call.afterAnswer_.clear();
    throw;
  }
  // Only after the commit, so no client hears of work that was undone. A socket gone meanwhile is
  // skipped.
  for (const auto& push : call.pushes_) {
    auto* socket = connections_.WithSession(push.sessionId);
    if (!socket) continue;
    std::string head = R"({"push":)";
    head += std::to_string(++socket->lastPush);
    head += R"(,"type":)";
    head += Json(push.type).ToString();
    head += R"(,"body":)";
    socket->deliver({.head = std::move(head), .body = push.body, .tail = "}"});
  }
}

void Server::RunHooks(const Connection& caller, const std::vector<Call::Step>& steps) {
  for (const auto& step : steps) {
    // A new Call and transaction for each step, so that one failing undoes only its own work and
    // the rest still run.
    Call call(*this, caller);
    try {
      Transact(call, step);
    } catch (const std::exception&) {
      Report(ErrorPtr::Current());
    }
    RunHooks(caller, call.afterAnswer_);
  }
}

HttpResponse Server::ErrorResponse(const ErrorPtr& error) {
  const auto body = Describe(error);
  auto response = JsonResponse(body, body["status"].AsInt());
  if (body.Contains("retryAfter"))
    response.headers.Set("Retry-After", ToText(body["retryAfter"].AsInt()));
  return response;
}

void Server::Report(const ErrorPtr& error) { LogError("[Server] {0}", error.ToString()); }

}  // namespace tresk::server
