/*
 * Each method here turns its arguments into one event record through that event's Get and hands
 * the record straight to the manager's Send, keeping nothing itself. Two of them do more than pass
 * values on: the created challenge filters its target score, and the referred event attaches an
 * inventory change beside the record.
 */
#include "analytics/analytics_manager.h"
#include "analytics/events/social_events.h"

namespace tresk::analytics {

void AnalyticsManagerV3::SendEvent_SocialInvite(Id to, Id gameTable, Id gameRule) {
  Send(events::SocialInvite::Get(to, gameTable, gameRule));
}

void AnalyticsManagerV3::SendEvent_SocialAccept(Id from, Id gameTable, Id gameRule) {
  Send(events::SocialAccept::Get(from, gameTable, gameRule));
}

void AnalyticsManagerV3::SendEvent_SocialDecline(Id from, Id gameTable, Id gameRule) {
  Send(events::SocialDecline::Get(from, gameTable, gameRule));
}

void AnalyticsManagerV3::SendEvent_SocialStartchallenge(Id club_id, Id challenge_id, Id match_id) {
  Send(events::SocialStartchallenge::Get(club_id, challenge_id, match_id));
}

void AnalyticsManagerV3::SendEvent_SocialCreatechallenge(Id club_id, Id challenge_id,
                                                         Id challenge_type, Id table_id,
                                                         int64_t target_score) {
  // The target score is the one argument that does not go in as given: it passes through
  // UnsetIfNegative first.
  Send(events::SocialCreatechallenge::Get(club_id, challenge_id, challenge_type, table_id,
                                          UnsetIfNegative(target_score)));
}

void AnalyticsManagerV3::SendEvent_SocialReferral() { Send(events::SocialReferral::Get()); }

void AnalyticsManagerV3::SendEvent_SocialReferred(Id fromUser, Delta inventoryDelta) {
  // The inventory change travels as the transaction of the send, not as a field of the event, so
  // Get receives only the user.
  Send(events::SocialReferred::Get(fromUser), {.transaction = inventoryDelta});
}

void AnalyticsManagerV3::SendEvent_ProvocationSendemoji(Id emoji_id) {
  Send(events::ProvocationSendemoji::Get(emoji_id));
}

}  // namespace tresk::analytics
