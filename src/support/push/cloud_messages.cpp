/*
 * Sends a player's push token and profile to the push service over REST. The provider picks the
 * live or development settings and builds the client with its address and bearer header, while the
 * player's session is read anew for each call. SendCurrentPlayerData gathers the current user's
 * details and sends them without waiting.
 */
#include "support/push/cloud_messages.h"

#include "backend/adapters/i_korvex_client.h"
#include "cloud/i_user_manager.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "platform/base/encoding.h"
#include "platform/base/log.h"
#include "platform/engine/services/settings.h"

namespace tresk::support {
namespace {

struct SendTokenInput {
  void Fields(Archive& field) { field("token", token); }

  std::string token;
};

struct SendPlayerDataInput {
  void Fields(Archive& field) {
    // These names are the body's keys, so they are part of the agreement with the service.
    field("userName", userName);
    field("lang", lang);
    field("timezone", timezone);
  }

  std::string userName;
  std::string lang;
  std::string timezone;
};

// Escaped because the id becomes one path segment: a slash in it would otherwise start another.
std::string Target(const std::string& userId) { return "targets/" + UrlEscape(userId); }

/// The service's key is the same in every copy of the game, so the session says who is asking.
HttpHeaders AsPlayer() {
  // Without a client or a session the header is still added, with an empty value.
  const auto client = Services::GetIfRegistered<backend::IKorvexClient>();
  const auto session = client ? client->CurrentSession() : nullptr;
  return {{"X-Tresk-Session", session ? session->AuthToken : std::string()}};
}

}  // namespace

CloudMessagesClient::CloudMessagesClient(Text apiKey, Text stage, Text jwt,
                                         Ref<IPlatformAPI> platform)
    : Client(
          Format("https://{0}/api/v1/{1}/{2}/", Settings::Get("cloudMessages.host"), apiKey, stage),
          std::move(platform)) {
  Client.Header("Authorization", "Bearer " + jwt);
}

Task<> CloudMessagesClient::SendToken(Text userId, Text token) {
  return Client.Call(HttpMethod::Post, Target(userId) + "/tokens", AsPlayer(),
                     SendTokenInput{token});
}

Task<> CloudMessagesClient::SendPlayerData(Text userId, Text userName, Text language,
                                           Text timezone) {
  // Filled by position with three strings, so swapped arguments would compile and send the wrong
  // fields.
  return Client.Call(HttpMethod::Put, Target(userId), AsPlayer(),
                     SendPlayerDataInput{userName, language, timezone});
}

Ref<IKorvexCloudMessages> KorvexCloudMessagesService::CreateInstance() {
  const auto client = Services::GetIfRegistered<backend::IKorvexClient>();
  // Chosen once, when the instance is created. With no client registered it falls to the
  // development set, as in cloudMessages.dev.stage; the host setting is shared by both.
  const auto setting = [live = client && client->IsLive()](std::string_view name) {
    return Settings::Get(Format("cloudMessages.{0}.{1}", live ? "live" : "dev", name));
  };
  return MakeRef<CloudMessagesClient>(setting("apiKey"), setting("stage"), setting("jwt"),
                                      MakeRef<MotraAPI>());
}

void SendCurrentPlayerData() {
  const auto messages = Services::GetIfRegistered<IKorvexCloudMessages>();
  // Without the service registered nothing is sent, and the user manager is not asked.
  if (!messages) return;
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  messages
      ->SendPlayerData(user->PlatformId(), user->DisplayName(), user->Language(), user->Timezone())
      .Catch(kNoOwner,
             [](const ErrorPtr& error) {
               LogWarning("The player's data did not reach the push service: {0}", error.Message());
             })
      .Forget();
}

}  // namespace tresk::support
