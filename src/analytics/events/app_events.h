/*
 * Declares one event type for each entry, giving its name, category, action, schema path and then
 * its fields as pairs of type and name. The last part of a path is usually the category and the
 * action joined by an underscore, with the spaces of the action removed: "global" and "access
 * flow" give global_accessflow. The entries are independent declarations, so their order carries
 * no meaning. Fields with a closed set of values take their enum from event_values.h, and the rest
 * are plain texts, numbers and flags.
 */
#pragma once

#include "analytics/client/records.h"
#include "analytics/events/event_values.h"

// The life of the app, the player's account, and technical reports.
namespace tresk::analytics::events {

// Both steps are texts, with the previous one first, so a swap would compile and reverse the
// direction of the move.
TRESK_ANALYTICS_EVENT(GlobalAccessflow, "global", "access flow",
                      "depot:com.quillfen/analytics/global_accessflow/1-0-0",
                      (std::string, access_flow_id), (std::string, prev_step),
                      (std::string, curr_step));
TRESK_ANALYTICS_EVENT(GlobalAchievement, "global", "achievement",
                      "depot:com.quillfen/analytics/global_achievement/1-0-0",
                      (std::string, achievement_id));
// The path ends in 1-1-0, while the others in this header end in 1-0-0, so don't copy the ending
// from a neighbour.
TRESK_ANALYTICS_EVENT(GlobalAdvconsent, "global", "adv consent",
                      "depot:com.quillfen/analytics/global_advconsent/1-1-0",
                      (bool, minimum_required), (bool, consent_required));
TRESK_ANALYTICS_EVENT(GlobalNotification, "global", "notification",
                      "depot:com.quillfen/analytics/global_notification/1-0-0",
                      (std::string, notification_id), (std::string, notification_campaign),
                      (std::string, notification_type));
// It has the same single field as GlobalOpenlink, so only the type chosen by the sender tells the
// two apart.
TRESK_ANALYTICS_EVENT(GlobalOpenapp, "global", "open app",
                      "depot:com.quillfen/analytics/global_openapp/1-0-0", (std::string, deeplink));
TRESK_ANALYTICS_EVENT(GlobalOpenlink, "global", "open link",
                      "depot:com.quillfen/analytics/global_openlink/1-0-0",
                      (std::string, deeplink));
TRESK_ANALYTICS_EVENT(GlobalRating, "global", "rating",
                      "depot:com.quillfen/analytics/global_rating/1-0-0", (int64_t, rating));
TRESK_ANALYTICS_EVENT(GlobalTrackingconsent, "global", "tracking consent",
                      "depot:com.quillfen/analytics/global_trackingconsent/1-0-0",
                      (bool, is_allowed));
// The value is a double whatever the metric, so the metric's name has to tell how to read it.
TRESK_ANALYTICS_EVENT(LogBenchmark, "log", "benchmark",
                      "depot:com.quillfen/analytics/log_benchmark/1-0-0", (std::string, metric),
                      (double, metric_value), (std::string, target));
TRESK_ANALYTICS_EVENT(LogDebug, "log", "debug", "depot:com.quillfen/analytics/log_debug/1-0-0",
                      (std::string, message));
TRESK_ANALYTICS_EVENT(LogIssue, "log", "issue", "depot:com.quillfen/analytics/log_issue/1-0-0",
                      (std::string, issue_type), (std::string, issue_message));
// The ping is a text, unlike the integer elapsed of LogReconnect, so a sender must format the
// number first.
TRESK_ANALYTICS_EVENT(LogPing, "log", "ping", "depot:com.quillfen/analytics/log_ping/1-0-0",
                      (std::string, network_type), (std::string, ping));
TRESK_ANALYTICS_EVENT(LogReconnect, "log", "reconnect",
                      "depot:com.quillfen/analytics/log_reconnect/1-0-0", (int64_t, elapsed));
TRESK_ANALYTICS_EVENT(NavigationOpenelement, "navigation", "open element",
                      "depot:com.quillfen/analytics/navigation_openelement/1-0-0",
                      (std::string, element_id));
// The category is "global" though the type and path begin with notification, so none of the three
// can be derived from the others here.
TRESK_ANALYTICS_EVENT(NotificationConsent, "global", "notification consent",
                      "depot:com.quillfen/analytics/notification_consent/1-0-0",
                      (bool, is_allowed));
// It carries the step but no request id, so it can't be matched by id with the confirm and cancel
// events.
TRESK_ANALYTICS_EVENT(ProfileAbortdeletion, "profile", "abort deletion",
                      "depot:com.quillfen/analytics/profile_abortdeletion/1-0-0",
                      (ProfileAbortdeletion_Step, step));
// The request_id is the field it shares with ProfileConfirmdeletion, which lets a cancellation be
// matched to its confirmation.
TRESK_ANALYTICS_EVENT(ProfileCanceldeletion, "profile", "cancel deletion",
                      "depot:com.quillfen/analytics/profile_canceldeletion/1-0-0",
                      (std::string, request_id), (int64_t, elapsed));
TRESK_ANALYTICS_EVENT(ProfileConfirmdeletion, "profile", "confirm deletion",
                      "depot:com.quillfen/analytics/profile_confirmdeletion/1-0-0",
                      (std::string, request_id), (std::string, reason));
TRESK_ANALYTICS_EVENT(ProfileLevelup, "profile", "level up",
                      "depot:com.quillfen/analytics/profile_levelup/1-0-0", (int64_t, level));
TRESK_ANALYTICS_EVENT(ProfileLoginsocial, "profile", "login social",
                      "depot:com.quillfen/analytics/profile_loginsocial/1-0-0",
                      (ProfileLoginsocial_SocialNetwork, social_network), (bool, is_first_login),
                      (std::string, social_id), (int64_t, time_since_guest));
// Its network type is an alias of the login's, so a network added for one is at once valid for the
// other.
TRESK_ANALYTICS_EVENT(ProfileLogoutsocial, "profile", "logout social",
                      "depot:com.quillfen/analytics/profile_logoutsocial/1-0-0",
                      (ProfileLogoutsocial_SocialNetwork, social_network),
                      (std::string, social_id));
// There are no fields, so the entry ends after the path.
TRESK_ANALYTICS_EVENT(ProfileRequestdeletion, "profile", "request deletion",
                      "depot:com.quillfen/analytics/profile_requestdeletion/1-0-0");

}  // namespace tresk::analytics::events
