/*
 * Sets up the user context at the start from the saved user, then replaces it when the server
 * answers open-app. `OpenApp` gathers the app and device details, sends them over a new socket and
 * hands the answer to `Apply`. `Apply` puts the new context in place first, then fills in that
 * context and its user, lets the registered hooks read the answer, and saves the user on the
 * device last.
 */
#include "cloud/context/korvex_cloud_context.h"

#include "backend/adapters/i_korvex_socket.h"
#include "cloud/context/context_hooks.h"
#include "cloud/context/korvex_local_user_manager.h"
#include "cloud/context/korvex_user_context.h"
#include "cloud/records/open_app_records.h"
#include "data/services/notification_hooks.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/engine/scene/registry.h"

namespace tresk::cloud {

KorvexCloudContext::KorvexCloudContext()
    : app_(MakeRef<AppDetails>()),
      device_(MakeRef<DeviceDetails>()),
      lum_(ServiceLocator::KorvexLocalUserManager()) {
  // Naming only `version` leaves the status at its default, `OK`, so the saved user is usable
  // before the server has judged the app. Without a local user manager, the first context holds a
  // null user.
  SetUser(lum_ ? lum_->GetLocalUser() : nullptr, {.version = app_->Version()});
}

// The strings are taken by value because this is a coroutine: references to the caller's strings
// could dangle once it is suspended.
Promise<Ref<ITreskNovriseUserContext>> KorvexCloudContext::OpenApp(std::string language,
                                                                   std::string acquisitionChannel,
                                                                   std::string acquisitionChannel2,
                                                                   std::string timezone,
                                                                   std::string country) {
  // The session has to exist by now, as its user id is read straight away.
  const auto client = Services::Get<backend::IKorvexClient>();
  LogDebug("LoginSuccessful: {0}", client->CurrentSession()->UserId);
  const KorvexOpenappRequest request{.language = language,
                                     .appVersion = app_->Version(),
                                     .acquisitionChannel = acquisitionChannel,
                                     .acquisitionCampaign = acquisitionChannel2,
                                     .timezone = timezone,
                                     .country = country,
                                     .deviceId = device_->DeviceId(),
                                     .devicePlatform = device_->Platform(),
                                     .deviceModel = device_->Model()};
  const auto socket = co_await client->NewSocket();
  Apply(co_await socket->RpcAsync<KorvexOpenappResponse>("OpenApp", request));
  co_return UserContext();
}

// Builds a new context each time. Whoever kept the earlier one goes on seeing the earlier user, so
// code that needs the present user should ask `UserContext()` again.
void KorvexCloudContext::SetUser(Ref<data::TreskUser> user, VersionCheck versionCheck) {
  SetUserContext(MakeRef<KorvexUserContext>(std::move(user), std::move(versionCheck), app_));
}

void KorvexCloudContext::Apply(const KorvexOpenappResponse& response) {
  // Checked before anything is changed, so a refused open-app leaves the previous context and the
  // saved user as they were.
  if (!response.confirm) throw Error("OpenApp server call exception");
  LogDebug("OpenApp terminated");

  const auto& user = response.user;
  // Has to come before the lines below: `UserContext()` returns the new context only from here on,
  // and the event list and last access would otherwise be written to the one being replaced. The
  // context shares `user` with this method, so what is set on it further down shows in
  // `CurrentUser()` as well.
  SetUser(user, {ParseVersionCheck(response.versionCheck), response.version});
  UserContext()->UnifiedSpecialEvents = response.unifiedSpecialEvents;
  UserContext()->LastAccessUserId = response.lastAccessUserId;
  UserContext()->LastAccessNetwork = response.lastAccessNetwork;
  const auto hooks = Services::GetIfRegistered<data::ITreskNotificationHook>();
  // An empty set is not passed on, so it does not clear the notifications that the hook was given
  // before.
  if (hooks && !response.notificationsHooks.IsEmpty()) {
    hooks->SetNotifications(response.notificationsHooks);
  }
  // Emptied first, because `Init` runs only for a club with an id; a player without a club ends up
  // with an empty team.
  user->myTeam = {};
  if (const auto club = FromJsonValue<data::ClubSummary>(response.club); !club.id.empty()) {
    user->myTeam.Init(club, user->UserId);
  }
  user->variants = response.variants;
  // An answer of "a,b" gives the two audiences "a" and "b"; a missing value gives an empty list.
  user->audiences = response.audiences ? Split(*response.audiences, ',') : List<std::string>();
  // A hook that throws ends the method here, and the user is then not saved, so the device keeps
  // its earlier copy.
  for (const auto& hook : Registry<OpenAppAnswerHook>::All()) hook.read(response);
  if (lum_) lum_->SaveToLocal(user);
}

}  // namespace tresk::cloud
