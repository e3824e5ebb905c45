/*
 * Loads the club's settings events, keeps them as the cached context and saves the player's edits.
 * Loading and saving both replace the context with the server's answer and then raise the
 * notification count, which compares each event's update time with the one stored on the device.
 * Leaving a club, signing in or signing out drops the cache, so one club's settings do not carry
 * over to the next. `Init` sets up those subscriptions and runs before the first load.
 */
#include "clubs/settings/team_settings_events.h"

#include "backend/adapters/i_korvex_client.h"
#include "backend/client/korvex_client_extensions.h"
#include "cloud/i_user_manager.h"
#include "clubs/controller/clubs_controller.h"
#include "clubs/model/club_player.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "ui/kit/labels.h"

namespace tresk::clubs {
namespace {

// The shape of the answer to both the load and the save, so either can refresh the context in the
// same way.
struct SettingsAnswer {
  void Fields(Archive& field) { field("teamSettings", teamSettings); }

  TeamSettingsEventsContext teamSettings;
};

struct UpdateSettingsRequest {
  void Fields(Archive& field) { field("settings", settings); }

  Club_SettingsToSave settings;
};

// Builds a new context each time instead of altering the cached one, so a popup that holds the
// earlier context does not see it change.
Ref<TeamSettingsEventsContext> ContextOf(SettingsAnswer answer) {
  auto context = MakeRef<TeamSettingsEventsContext>();
  context->events = std::move(answer.teamSettings.events);
  return context;
}

}  // namespace

// The quoted names are the keys of the exchanged data: renaming a member is harmless, renaming its
// key is not.
void TeamSettingsEvent::Fields(Archive& field) {
  field("id", id);
  field("eventId", eventId);
  field("value", value);
  field("updateTime", updateTime);
  field("editable", editable);
  field("enabled", enabled);
  field("max", max);
  field("min", min);
}

void TeamSettingsEventsContext::Fields(Archive& field) { field("events", events); }

// A save carries just the id and the value; limits, flags and the update time come back in the
// answer.
void Club_SettingsToSave_Events::Fields(Archive& field) {
  field("id", id);
  field("value", value);
}

void Club_SettingsToSave::Fields(Archive& field) { field("events", events); }

void TeamSettingsEventsController::Init() {
  // `exchange` returns the old flag while setting it, so later calls stop here and the handlers
  // are not subscribed twice, though each load calls `Init`.
  if (std::exchange(initialized_, true)) return;
  if (const auto users = ServiceLocator::UserManager()) {
    users->LoginLogout.Subscribe(this, &TeamSettingsEventsController::OnLoginLogout);
  }
  // Heard for the whole run: a sign-in or sign-out must not leave the old club's settings on show.
  Shared<ClubsController>().OnClubLeft.Subscribe(this, &TeamSettingsEventsController::OnClubLeft);
}

void TeamSettingsEventsController::OnClubLeft(const ClubNotificationMessage&) {
  InvalidateCachedContext();
}

void TeamSettingsEventsController::OnLoginLogout() { InvalidateCachedContext(); }

Promise<Ref<TeamSettingsEventsContext>> TeamSettingsEventsController::DoGetContext(
    Ref<navigation::NoArgs>) {
  Init();
  // The server refuses the settings to a player without a club: the device does not ask.
  if (ClubPlayerClubId().empty()) {
    LogWarning("[TeamSettingsEvents] No settings to load: the player has no club");
    throw InvalidOperationError("The player has no club");
  }
  const auto answer = co_await Services::Get<backend::IKorvexClient>()->RpcAsync<SettingsAnswer>(
      "Clubs_GetSettings");
  auto context = ContextOf(answer);
  // Stored before the event is raised, because `GetNotificationCount` reads the cache and would
  // give 0 without it.
  CachedContext = context;
  onNotificationUpdated.Raise(GetNotificationCount());
  co_return context;
}

Promise<> TeamSettingsEventsController::EditTeamSettingsEvents() {
  // The club menu's button can still be tapped once the device knows of no club: nothing to edit.
  if (ClubPlayerClubId().empty()) co_return;
  // If the load fails, the exception leaves here and the popup is not opened.
  const auto context = co_await GetTypedContext();
  ServiceLocator::Navigator()->Open("TeamSettingsEventsPopup", context);
}

Promise<> TeamSettingsEventsController::UpdateEventSettingData(Club_SettingsToSave dataToSave) {
  // The cache may have been dropped while the popup was open, for instance on leaving the club.
  // The edits then belong to no loaded settings and are not sent.
  if (!CachedContext) co_return;
  // The popup that saves, which alone goes once the answer has come.
  const std::string popup = ServiceLocator::Navigator()->CurrentPanel;
  // A local of the coroutine, so it lasts through both awaits below and goes on either way out.
  LoadingCover cover;
  const auto answer =
      co_await Settled(Services::Get<backend::IKorvexClient>()->RpcAsync<SettingsAnswer>(
          "Clubs_UpdateSettings", UpdateSettingsRequest{.settings = std::move(dataToSave)}));
  if (!answer) {
    ServiceLocator::Log()->LogException(answer.Error());
    kit::ShowToast("Generic_ConnectionError");
    co_return;
  }
  const auto context = ContextOf(answer.Value());
  // Recorded before the count is raised, so the player's own save is not reported as news. If the
  // stored time is "t1" and the answer brings "t2", storing "t2" first makes the two equal and the
  // count 0.
  for (const auto& event : context->events) SetLastUpdateSettingEvents(event.id, event.updateTime);
  UpdateContext(context);
  onNotificationUpdated.Raise(GetNotificationCount());
  // The settings are already saved here, so a failure to close the popup is deliberately ignored.
  static_cast<void>(co_await Settled(ServiceLocator::Navigator()->BackFrom(popup)));
}

std::string TeamSettingsEventsController::GetLastUpdateSettingEvents(const std::string& id) const {
  const auto me = data::CurrentUser();
  // The key holds both the user and the event, so accounts on one device keep separate marks: user
  // "u1" and event "4" give `team_settings_events_lastupdate_u1_4`. The setter below must build
  // the same key.
  return BetterPrefs::GetString(
      Format("team_settings_events_lastupdate_{0}_{1}", me ? me->UserId : std::string(), id), "");
}

void TeamSettingsEventsController::SetLastUpdateSettingEvents(const std::string& id,
                                                              const std::string& time) const {
  const auto me = data::CurrentUser();
  BetterPrefs::SetString(
      Format("team_settings_events_lastupdate_{0}_{1}", me ? me->UserId : std::string(), id), time);
}

// Works as a flag and not a tally: three changed events still give 1. Times are compared for
// inequality, not order, so any difference from the stored text counts as a change.
int TeamSettingsEventsController::GetNotificationCount() {
  if (!CachedContext) return 0;
  const bool changed = CachedContext->events.Any([this](const TeamSettingsEvent& event) {
    return GetLastUpdateSettingEvents(event.id) != event.updateTime;
  });
  return changed ? 1 : 0;
}

}  // namespace tresk::clubs
