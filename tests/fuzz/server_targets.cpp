// The game server's own decoders: its HTTP routes, its socket messages, the tokens that it signs,
// the matchmaker's query, the uploads to the storage and the sign-ins of the previous backend.

#include <memory>

#include "fuzz/targets.h"
#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/list.h"
#include "platform/base/runtime.h"
#include "platform/net/session.h"
#include "server/core/server.h"
#include "server/features.h"
#include "server/multiplayer/query.h"

namespace tresk::fuzz {
namespace {

using server::Server;

std::string ServerKey() {
  const auto file = JoinPath(ExecutableDirectory(), "../assets/server/config/sessions.json");
  return Json::Parse(ReadFile(file))["content"]["serverKey"].AsString();
}

/// An in-memory server with every feature, and one player signed in on it.
struct Bench {
  Bench() : server({}, server::InstallFeatures), key(ServerKey()) {
    const auto answer = Call("POST", "/v1/session/Device", "Key " + key,
                             R"({"id":"fuzz-device","username":"","create":true,"vars":{}})");
    if (answer.status != 200) Fail("a device cannot sign in: " + answer.body);
    token = Json::Parse(answer.body)["token"].AsString();
  }

  HttpResponse Call(std::string method, std::string url, std::string authorization,
                    std::string body) {
    HttpRequest request{.method = std::move(method), .url = std::move(url)};
    if (!authorization.empty()) request.headers.Set("Authorization", std::move(authorization));
    request.body = std::move(body);
    const auto response = server.Handle(request);
    // A refusal is an answer of the 400s; one of the 500s is a fault of the server's own.
    Require(response.status >= 200 && response.status < 500, "a request was not refused cleanly");
    return response;
  }

  Server server;
  std::string key;
  std::string token;
};

/// One server for the whole run, whose state the inputs build on: making one for each input would
/// cost most of the time.
Bench& Shared() {
  static const Runtime runtime({.stepped = true, .seed = 1});
  static Bench bench;
  return bench;
}

constexpr const char* kMethods[] = {"GET", "POST", "PUT", "DELETE", "PATCH"};

/// Which credentials a fuzzed request shows: none, the player's, the client's key, or any text.
std::string Authorization(FuzzedDataProvider& data, const Bench& bench) {
  switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return {};
    case 1:
      return "Bearer " + bench.token;
    case 2:
      return "Key " + bench.key;
    default:
      return data.ConsumeRandomLengthString(512);
  }
}

/// Requests to any route, until the bytes run out.
void Http(std::string_view bytes) {
  auto data = Provider(bytes);
  Bench& bench = Shared();
  while (data.remaining_bytes() > 0) {
    const std::string method = data.PickValueInArray(kMethods);
    std::string url = data.ConsumeRandomLengthString(256);
    const std::string authorization = Authorization(data, bench);
    try {
      bench.Call(method, std::move(url), authorization, data.ConsumeRandomLengthString(4096));
    } catch (const ArgumentError&) {
      // A header that would break out of its line never reaches a server.
    }
  }
}

/// A socket: its greeting, then any messages.
void Socket(std::string_view bytes) {
  auto data = Provider(bytes);
  Bench& bench = Shared();
  List<std::string> delivered;
  bool closed = false;
  const auto id = bench.server.Accept([&](std::string text) { delivered.Add(std::move(text)); },
                                      [&] { closed = true; });
  if (data.ConsumeBool()) {
    bench.server.Receive(
        id, Json::Object({{"type", "Hello"}, {"body", Json::Object({{"token", bench.token}})}})
                .ToString());
  }
  while (data.remaining_bytes() > 0 && !closed) {
    bench.server.Receive(id, data.ConsumeRandomLengthString(8192));
  }
  for (const auto& text : delivered) {
    Require(Json::TryParse(text).HasValue(), "the server sent a text that is not JSON");
  }
  bench.server.Disconnect(id);
}

/// A token to every kind of door: the bearer, the refresh and the socket's greeting; and the
/// client's reading of one.
void Token(std::string_view bytes) {
  Bench& bench = Shared();
  const std::string token(bytes);
  try {
    const bool taken = bench.Call("POST", "/v1/rpc/OpenApp", "Bearer " + token, "{}").status == 200;
    Require(!taken || token == bench.token, "a token that the server never signed was taken");
  } catch (const ArgumentError&) {
    // Not a header at all.
  }
  bench.Call("POST", "/v1/session/refresh", "Key " + bench.key,
             Json::Object({{"refreshToken", token}}).ToString());
  try {
    net::Session::Restore(token, token);
  } catch (const FormatError&) {
  }
}

/// What a player asks of the others, against what they say of themselves.
void MatchmakerQuery(std::string_view bytes) {
  auto data = Provider(bytes);
  const std::string text = data.ConsumeRandomLengthString(1024);
  const auto properties = Json::TryParse(data.ConsumeRemainingBytesAsString());
  try {
    const auto query = server::Query::Parse(text);
    if (properties && properties->IsObject()) query.Score(server::Properties::Of(*properties));
  } catch (const HttpError&) {
  }
}

/// An upload to the storage, which must be signed with the storage's key.
void SignedStorage(std::string_view bytes) {
  auto data = Provider(bytes);
  Bench& bench = Shared();
  HttpRequest request{.method = "PUT",
                      .url = "/storage/" + data.ConsumeRandomLengthString(64) + "/" +
                             data.ConsumeRandomLengthString(128)};
  try {
    for (const char* name : {"Authorization", "x-amz-date", "x-amz-acl", "Content-Type", "Host"}) {
      if (data.ConsumeBool()) request.headers.Set(name, data.ConsumeRandomLengthString(256));
    }
  } catch (const ArgumentError&) {
    return;
  }
  request.body = data.ConsumeRemainingBytesAsString();
  const auto response = bench.server.Handle(request);
  Require(response.status >= 400 && response.status < 500, "an unsigned upload was stored");
}

/// The sign-ins and the migration of the previous backend.
void LegacyAuthentication(std::string_view bytes) {
  auto data = Provider(bytes);
  Bench& bench = Shared();
  constexpr const char* kRoutes[] = {"auth/device",     "auth/facebook",    "auth/facebook-limited",
                                     "auth/apple",      "migration/status", "migration/complete",
                                     "migration/units/"};
  while (data.remaining_bytes() > 0) {
    const std::string route = data.PickValueInArray(kRoutes);
    const std::string method = route.starts_with("auth")     ? "POST"
                               : route.ends_with("complete") ? "PUT"
                                                             : "GET";
    std::string url = "/legacy/api/v1/" + route;
    if (route.ends_with('/')) url += data.ConsumeRandomLengthString(32);
    const std::string authorization = data.ConsumeBool() ? data.ConsumeRandomLengthString(256) : "";
    try {
      bench.Call(method, url, authorization, data.ConsumeRandomLengthString(2048));
    } catch (const ArgumentError&) {
    }
  }
}

constexpr FuzzTarget kTargets[] = {
    {"http", Http},
    {"socket", Socket},
    {"token", Token},
    {"matchmaker_query", MatchmakerQuery},
    {"signed_storage", SignedStorage},
    {"legacy_authentication", LegacyAuthentication},
};

}  // namespace

std::span<const FuzzTarget> ServerTargets() { return kTargets; }

}  // namespace tresk::fuzz
