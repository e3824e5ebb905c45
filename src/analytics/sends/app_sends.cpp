/*
 * Builds the analytics events for opening the app, consents, the player's profile and technical
 * logs. Each method packs its arguments into an event through Get and passes it to the manager's
 * Send. Some return before that when a value they need is missing or not reported, so a call does
 * not guarantee an event. Events without a second argument to Send go out with its default
 * contexts.
 */
#include "analytics/analytics_manager.h"
#include "analytics/events/app_events.h"
#include "analytics/suppliers.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "foundation/time/now_provider.h"

namespace tresk::analytics {
namespace {

// The empty feature is written out because an omitted member would keep the default that
// EventContexts gives it.
EventContexts NoContext() { return {.feature = {}}; }

// The match is exact and case-sensitive: "Apple" gives applesignin, while "apple" gives an empty
// result. Login and logout both send nothing on an empty result, so a new network must be added
// here before either is reported.
Optional<ProfileLoginsocial_SocialNetwork> ReportedNetwork(const std::string& name) {
  if (name == "Facebook") return ProfileLoginsocial_SocialNetwork::facebook;
  if (name == "Apple") return ProfileLoginsocial_SocialNetwork::applesignin;
  return {};
}

// Both times are in UTC before the subtraction, so the device's time zone does not shift the
// count. With no current user the result is 0.
int64_t DaysSinceJoining() {
  const auto user = data::CurrentUser();
  return user
             ? (ServiceLocator::NowProvider()->UtcNow() - user->JoinDate().ToUniversalTime()).Days()
             : 0;
}

}  // namespace

void AnalyticsManagerV3::SendEvent_GlobalOpenApp(Id deepLink) {
  Send(events::GlobalOpenapp::Get(deepLink));
}

void AnalyticsManagerV3::SendEvent_GlobalNotification(Handle<IOpenedPush> notificationController) {
  // The handle is tested first, since the next test calls through it. Only the ID is required: a
  // missing campaign or type goes out as its default value.
  if (!notificationController || notificationController->NotificationID().ValueOrDefault().empty())
    return;
  Send(events::GlobalNotification::Get(notificationController->NotificationID().ValueOrDefault(),
                                       notificationController->Campaign().ValueOrDefault(),
                                       notificationController->Type().ValueOrDefault()));
}

// An empty link sends nothing here, whereas GlobalOpenapp is sent with an empty link too.
void AnalyticsManagerV3::SendEvent_GlobalOpenlink(Id deeplink) {
  if (!deeplink.empty()) Send(events::GlobalOpenlink::Get(deeplink));
}

void AnalyticsManagerV3::SendEvent_GlobalAccessflow(Id access_flow_id, Id prev_step, Id curr_step) {
  Send(events::GlobalAccessflow::Get(access_flow_id, prev_step, curr_step));
}

void AnalyticsManagerV3::SendEvent_GlobalAchievement(Id achievement_id) {
  Send(events::GlobalAchievement::Get(achievement_id));
}

void AnalyticsManagerV3::SendEvent_GlobalAdvConsent(bool minimum_required, bool consent_required) {
  Send(events::GlobalAdvconsent::Get(minimum_required, consent_required));
}

void AnalyticsManagerV3::SendEvent_GlobalRating(int rating) {
  Send(events::GlobalRating::Get(rating), NoContext());
}

void AnalyticsManagerV3::SendEvent_GlobalTrackingconsent(bool isAllowed) {
  Send(events::GlobalTrackingconsent::Get(isAllowed), NoContext());
}

void AnalyticsManagerV3::SendEvent_NotificationConsent(bool is_allowed) {
  Send(events::NotificationConsent::Get(is_allowed), NoContext());
}

void AnalyticsManagerV3::SendEvent_NavigationOpenelement(Id element_id) {
  Send(events::NavigationOpenelement::Get(element_id));
}

void AnalyticsManagerV3::SendEvent_ProfileLevelup(int64_t level) {
  Send(events::ProfileLevelup::Get(level));
}

void AnalyticsManagerV3::SendEvent_ProfileLoginsocial(Id social_network, bool is_first_login,
                                                      int64_t time_since_guest, Id social_id,
                                                      Delta inventoryDelta) {
  const auto network = ReportedNetwork(social_network);
  if (!network) return;
  // Zero on a first login counts as not supplied and is replaced: for a user who joined exactly 12
  // days ago, 0 becomes 12. Zero on a later login stays, and a negative value goes on unchanged to
  // UnsetIfNegative.
  if (time_since_guest == 0 && is_first_login) time_since_guest = DaysSinceJoining();
  Send(events::ProfileLoginsocial::Get(*network, is_first_login, social_id,
                                       UnsetIfNegative(time_since_guest)),
       {.transaction = inventoryDelta});
}

void AnalyticsManagerV3::SendEvent_ProfileLogoutsocial(Id social_network, Id social_id) {
  const auto network = ReportedNetwork(social_network);
  if (network) Send(events::ProfileLogoutsocial::Get(*network, social_id));
}

void AnalyticsManagerV3::SendEvent_ProfileRequestdeletion() {
  Send(events::ProfileRequestdeletion::Get(), NoContext());
}

void AnalyticsManagerV3::SendEvent_ProfileConfirmdeletion(Id requestId, Id reasonName) {
  Send(events::ProfileConfirmdeletion::Get(requestId, reasonName), NoContext());
}

// The step is unwrapped only after the test; an empty one sends nothing.
void AnalyticsManagerV3::SendEvent_ProfileAbortdeletion(Optional<ProfileAbortdeletion_Step> step) {
  if (step) Send(events::ProfileAbortdeletion::Get(*step), NoContext());
}

void AnalyticsManagerV3::SendEvent_ProfileCanceldeletion(Id requestId, int64_t totalSeconds) {
  Send(events::ProfileCanceldeletion::Get(requestId, totalSeconds), NoContext());
}

void AnalyticsManagerV3::SendEvent_LogBenchmark(Id metric, double value, Id target) {
  Send(events::LogBenchmark::Get(metric, value, target));
}

void AnalyticsManagerV3::SendEvent_LogIssue(Id issue_type, Id issue_message) {
  Send(events::LogIssue::Get(issue_type, issue_message));
}

void AnalyticsManagerV3::SendEvent_LogPing(Id network_type, Id ping) {
  Send(events::LogPing::Get(network_type, ping));
}

void AnalyticsManagerV3::SendEvent_LogReconnect(int64_t elapsed) {
  Send(events::LogReconnect::Get(elapsed));
}

void AnalyticsManagerV3::SendEvent_LogDebug(Id message) { Send(events::LogDebug::Get(message)); }

}  // namespace tresk::analytics
