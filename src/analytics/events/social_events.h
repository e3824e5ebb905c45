/*
 * Declares the analytics events for dealings between players: invitations, friendships, gifts,
 * messages, blocks, reports and challenges. The calls have the form category, action, versioned
 * path and field pairs. Where a field names the other player, the sending side uses to and the
 * receiving side uses from, so the field name gives the direction. The two challenge events have
 * paths with a tresk segment, while the rest do without it.
 */
#pragma once

#include "analytics/client/records.h"

// What passes between players.
namespace tresk::analytics::events {

// The one event here outside the social category; it tells which emoji was sent, but not to whom.
TRESK_ANALYTICS_EVENT(ProvocationSendemoji, "provocation", "send emoji",
                      "depot:com.quillfen/analytics/provocation_sendemoji/1-0-0",
                      (std::string, emoji_id));
// Has the same three fields as SocialDecline, so the answers to an invitation differ in the event
// type alone.
TRESK_ANALYTICS_EVENT(SocialAccept, "social", "accept",
                      "depot:com.quillfen/analytics/social_accept/1-0-0", (std::string, from),
                      (std::string, game_table), (std::string, game_rule));
TRESK_ANALYTICS_EVENT(SocialBlock, "social", "block",
                      "depot:com.quillfen/analytics/social_block/1-0-0", (std::string, user_id));
// club_id and challenge_id are also in SocialStartchallenge, which links a created challenge to
// the match that plays it.
TRESK_ANALYTICS_EVENT(SocialCreatechallenge, "social", "create challenge",
                      "depot:com.quillfen.tresk/analytics/social_createchallenge/1-0-0",
                      (std::string, club_id), (std::string, challenge_id),
                      (std::string, challenge_type), (std::string, table_id),
                      (int64_t, target_score));
TRESK_ANALYTICS_EVENT(SocialDecline, "social", "decline",
                      "depot:com.quillfen/analytics/social_decline/1-0-0", (std::string, from),
                      (std::string, game_table), (std::string, game_rule));
TRESK_ANALYTICS_EVENT(SocialFriendaccept, "social", "friend accept",
                      "depot:com.quillfen/analytics/social_friendaccept/1-0-0",
                      (std::string, from));
// Mirrors SocialFriendaccept: from is the player who had asked, not the one who answers.
TRESK_ANALYTICS_EVENT(SocialFrienddecline, "social", "friend decline",
                      "depot:com.quillfen/analytics/social_frienddecline/1-0-0",
                      (std::string, from));
// Uses user_id instead of from or to, as blocking, unblocking and reporting do, because these acts
// have a target but no exchange.
TRESK_ANALYTICS_EVENT(SocialFriendremove, "social", "friend remove",
                      "depot:com.quillfen/analytics/social_friendremove/1-0-0",
                      (std::string, user_id));
TRESK_ANALYTICS_EVENT(SocialFriendrequest, "social", "friend request",
                      "depot:com.quillfen/analytics/social_friendrequest/1-0-0", (std::string, to));
// Shares game_table and game_rule with the accept and decline events, so an invitation can be
// compared with its answer; invite_type is known on this side alone.
TRESK_ANALYTICS_EVENT(SocialInvite, "social", "invite",
                      "depot:com.quillfen/analytics/social_invite/1-0-0", (std::string, to),
                      (std::string, game_table), (std::string, game_rule),
                      (std::string, invite_type));
TRESK_ANALYTICS_EVENT(SocialReceivegift, "social", "receive gift",
                      "depot:com.quillfen/analytics/social_receivegift/1-0-0", (std::string, from));
// Carries no field, so the link between two players is found in SocialReferred, through its from.
TRESK_ANALYTICS_EVENT(SocialReferral, "social", "referral",
                      "depot:com.quillfen/analytics/social_referral/1-0-0");
TRESK_ANALYTICS_EVENT(SocialReferred, "social", "referred",
                      "depot:com.quillfen/analytics/social_referred/1-0-0", (std::string, from));
TRESK_ANALYTICS_EVENT(SocialReport, "social", "report",
                      "depot:com.quillfen/analytics/social_report/1-0-0", (std::string, user_id));
// The counterpart of SocialReceivegift: one gift can give two events, one with to and one with
// from.
TRESK_ANALYTICS_EVENT(SocialSendgift, "social", "send gift",
                      "depot:com.quillfen/analytics/social_sendgift/1-0-0", (std::string, to));
TRESK_ANALYTICS_EVENT(SocialSendmessage, "social", "send message",
                      "depot:com.quillfen/analytics/social_sendmessage/1-0-0", (std::string, to));
TRESK_ANALYTICS_EVENT(SocialStartchallenge, "social", "start challenge",
                      "depot:com.quillfen.tresk/analytics/social_startchallenge/1-0-0",
                      (std::string, club_id), (std::string, challenge_id), (std::string, match_id));
TRESK_ANALYTICS_EVENT(SocialUnblock, "social", "unblock",
                      "depot:com.quillfen/analytics/social_unblock/1-0-0", (std::string, user_id));

}  // namespace tresk::analytics::events
