/*
 * Declares the events for running a club, for joining and leaving it, and for donations between
 * players. Club entries are tied together by club_id, and donation entries by request_id. Apart
 * from the minimum league, each field is a text, so the compiler can't catch two ids passed in the
 * wrong places.
 */
#pragma once

#include "analytics/client/records.h"

// Clubs and their donations.
namespace tresk::analytics::events {

TRESK_ANALYTICS_EVENT(ClubAcceptrequest, "club", "accept request",
                      "depot:com.quillfen/analytics/club_acceptrequest/1-0-0",
                      (std::string, club_id), (std::string, from));
// This is the one club entry without a club_id, so the event's own fields don't say which club it
// concerns.
TRESK_ANALYTICS_EVENT(ClubBulletinpost, "club", "bulletin post",
                      "depot:com.quillfen/analytics/club_bulletinpost/1-0-0");
// The new grade comes before the previous one, the reverse of GlobalAccessflow, where the previous
// step comes first.
TRESK_ANALYTICS_EVENT(ClubChangemembergrade, "club", "change member grade",
                      "depot:com.quillfen/analytics/club_changemembergrade/1-0-0",
                      (std::string, club_id), (std::string, user_id), (std::string, grade),
                      (std::string, prev_grade));
// The path starts with a longer prefix than the other entries in this header, so it can't be built
// from a common one.
TRESK_ANALYTICS_EVENT(ClubCreate, "club", "create",
                      "depot:com.quillfen.tresk/analytics/club_create/1-0-0",
                      (std::string, club_id), (std::string, club_name),
                      (std::string, club_description), (std::string, club_type),
                      (std::string, club_icon), (int64_t, club_min_league));
TRESK_ANALYTICS_EVENT(ClubDeclinerequest, "club", "decline request",
                      "depot:com.quillfen/analytics/club_declinerequest/1-0-0",
                      (std::string, club_id), (std::string, from));
// It has the same six fields as ClubCreate, in the same order, and nothing in them marks which one
// was changed.
TRESK_ANALYTICS_EVENT(ClubEdit, "club", "edit", "depot:com.quillfen/analytics/club_edit/1-0-0",
                      (std::string, club_id), (std::string, club_name),
                      (std::string, club_description), (std::string, club_type),
                      (std::string, club_icon), (int64_t, club_min_league));
TRESK_ANALYTICS_EVENT(ClubJoin, "club", "join", "depot:com.quillfen/analytics/club_join/1-0-0",
                      (std::string, club_id));
// Two ids of different kinds stand side by side: the club first, then the player removed from it.
TRESK_ANALYTICS_EVENT(ClubKick, "club", "kick", "depot:com.quillfen/analytics/club_kick/1-0-0",
                      (std::string, club_id), (std::string, player_kicked));
TRESK_ANALYTICS_EVENT(ClubLeave, "club", "leave", "depot:com.quillfen/analytics/club_leave/1-0-0",
                      (std::string, club_id));
TRESK_ANALYTICS_EVENT(ClubRequestjoin, "club", "request join",
                      "depot:com.quillfen/analytics/club_requestjoin/1-0-0",
                      (std::string, club_id));
TRESK_ANALYTICS_EVENT(ClubShare, "club", "share", "depot:com.quillfen/analytics/club_share/1-0-0",
                      (std::string, club_id), (std::string, to));
TRESK_ANALYTICS_EVENT(ClubTransferownership, "club", "transfer ownership",
                      "depot:com.quillfen/analytics/club_transferownership/1-0-0",
                      (std::string, club_id), (std::string, new_owner));
// The user here is the receiver, in to_user_id, while DonationRequest names the one who asks, in
// from_user_id; the currency and request_id that follow are common to both.
TRESK_ANALYTICS_EVENT(DonationDonate, "donation", "donate",
                      "depot:com.quillfen/analytics/donation_donate/1-0-0",
                      (std::string, to_user_id), (std::string, currency),
                      (std::string, request_id));
TRESK_ANALYTICS_EVENT(DonationRequest, "donation", "request",
                      "depot:com.quillfen/analytics/donation_request/1-0-0",
                      (std::string, from_user_id), (std::string, currency),
                      (std::string, request_id));
// No user is named, so the other party can be found only through the request_id of the related
// events.
TRESK_ANALYTICS_EVENT(DonationRetrieve, "donation", "retrieve",
                      "depot:com.quillfen/analytics/donation_retrieve/1-0-0",
                      (std::string, currency), (std::string, request_id));

}  // namespace tresk::analytics::events
