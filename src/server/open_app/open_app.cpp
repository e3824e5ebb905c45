/*
 * Answers a device that opens the app: it saves the details sent, pushes the player's state,
 * judges the app's version and then lets other features fill in the answer through hooks. The
 * player's data is written before the push and before the record is read, so both carry the new
 * values.
 */
#include "server/open_app/open_app.h"

#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "server/core/server_builder.h"
#include "server/players/player.h"

namespace tresk::server {
namespace {

constexpr size_t kMaxDetailLength = 128;

/// The oldest version that may play, and the oldest that is not asked to update.
struct AppVersions {
  void Fields(Archive& field) {
    field("required", required);
    field("recommended", recommended);
  }

  std::string required;
  std::string recommended;
};

// Compares part by part as numbers, so "1.9" is older than "1.10". Trailing zeros are dropped,
// which makes "1.2" and "1.2.0" equal. A part that is not a number counts as 0, and nothing is
// older than an empty version.
bool IsOlder(const std::string& version, const std::string& other) {
  const auto parts = [](const std::string& text) {
    auto numbers = Split(text, '.').Select(
        [](const std::string& part) { return TryParseInt64(part).ValueOrDefault(); });
    while (!numbers.IsEmpty() && numbers.Last() == 0) numbers.RemoveLast();
    return numbers.Items();
  };
  return parts(version) < parts(other);
}

void CheckVersion(const AppVersions& versions, const std::string& version, Json& answer) {
  const auto answerWith = [&](const char* status, const std::string& wanted) {
    answer.Set("versionCheck", status).Set("version", wanted);
  };
  // Checked first, because a version below both limits must be told that the update is required.
  if (IsOlder(version, versions.required)) return answerWith("UPDATE_REQUIRED", versions.required);
  if (IsOlder(version, versions.recommended)) {
    return answerWith("UPDATE_RECOMMENDED", versions.recommended);
  }
  answerWith("OK", version);
}

std::string Detail(const Json& request, const char* name) {
  const std::string detail = request[name].StringOr("");
  if (detail.size() > kMaxDetailLength) throw BadRequest(Format("{0} is too long", name));
  return detail;
}

Json OpenApp(Call& call, const Json& request) {
  Player player(call);
  for (const char* name : {"language", "timezone", "country"}) {
    // A detail that is missing or empty leaves the saved one in place.
    if (const auto detail = Detail(request, name); !detail.empty()) player.SetData(name, detail);
  }
  const std::string version = Detail(request, "appVersion");
  player.SetData("lastOpenVersion", version);
  // Written while still empty, so later opens keep the first version noted.
  if (player.Data("joinVersion").empty()) player.SetData("joinVersion", version);
  player.AddToData("openCount", 1);
  player.PushAll();

  Json answer = Json::Object({{"confirm", true}, {"user", player.Record()}});
  CheckVersion(call.Config<AppVersions>(), version, answer);
  // These run before the `answering` hooks, which therefore see the members added here.
  for (const auto& hook : call.Use<OpenAppHooks>().opened) hook(call, answer);
  for (const auto& hook : call.Use<OpenAppHooks>().answering) hook(call, request, answer);
  return answer;
}

}  // namespace

void InstallOpenApp(ServerBuilder& server) {
  server.Config<AppVersions>("appVersions");
  server.Rpc("OpenApp", OpenApp);
}

}  // namespace tresk::server
