/*
 * Lists, for each legacy club query and answer, which members pass through the archive and under
 * which key. Every request with parameters hands the archive to ServerCallData first and then adds
 * its own. Answers that bring a player record do the same with their delta base, while the plain
 * ones list only their own members. The keys are the wire contract: a member may be renamed
 * freely, but its string must stay.
 */
#include "clubs/challenges/legacy/club_queries.h"

namespace tresk::clubs::legacy {

// Answers that add nothing, such as the one for joining a club, use this list as it is.
void UserDeltaResponse::Fields(Archive& field) { field("UserDelta", UserDelta); }

void Club_AcceptInvite::Fields(Archive& field) {
  // A record's own Fields takes the place of the base's, so without this call the common request
  // members would be left out.
  ServerCallData::Fields(field);
  field("challengeId", challengeId);
  field("accept", accept);
}

void Club_GetEventLeaderboardResponse::Fields(Archive& field) { field("leaderboard", leaderboard); }

void Club_GetNextEventDatesResponse::Fields(Archive& field) {
  field("eventNotificationWindow", eventNotificationWindow);
}

void Club_GetPendingSharesResponse::Fields(Archive& field) { field("friends", friends); }

void Club_Share::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("friendId", friendId);
}

void Club_TransResourceRequestDonationResponse::Fields(Archive& field) {
  // Skipping this would read the result but lose the player's record.
  UserDeltaResponse::Fields(field);
  field("result", result);
}

void Club_TransResourceRequestDonation::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("resourceRequestId", resourceRequestId);
  field("resourceId", resourceId);
  field("quantity", quantity);
}

void Club_AcceptMatchResponse::Fields(Archive& field) {
  field("operationCompleted", operationCompleted);
  field("ready", ready);
  field("playersId", playersId);
}

void Club_AcceptMatch::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("challengeInstanceId", challengeInstanceId);
  field("join", join);
}

void Club_ChangeGradeResponse::Fields(Archive& field) {
  // The player's record comes with the member and the new grade in one answer.
  UserDeltaResponse::Fields(field);
  field("memberId", memberId);
  field("grade", grade);
}

void Club_ChangeGrade::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("memberId", memberId);
  field("grade", grade);
}

void Club_Create::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("name", name);
  field("description", description);
  field("open", open);
  field("logo", logo);
  // The skill threshold has this key only when creating; an update sends minLeagueRank instead.
  field("joinSkillMin", joinSkillMin);
}

void Club_CreateResponse::Fields(Archive& field) {
  // This answer's delta base is the cloud one, not UserDeltaResponse.
  cloud::KorvexDeltaServerResponse::Fields(field);
  field("club", club);
}

void Club_CreateMatchResponse::Fields(Archive& field) {
  field("challengeInstanceId", challengeInstanceId);
  field("tableId", tableId);
  field("challenged", challenged);
}

void Club_CreateMatch::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("tableId", tableId);
  field("points", points);
  // The three flags travel as the stored numbers, not as the booleans the accessors give.
  field("napola", napola);
  field("ace", ace);
  field("rebello", rebello);
}

void Club_FoodTruckIngredientRequestDonationResponse::Fields(Archive& field) {
  field("result", result);
}

void Club_FoodTruckIngredientRequestDonation::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("ingredientRequestId", ingredientRequestId);
  field("ingredientId", ingredientId);
  field("quantity", quantity);
}

void Club_GetById::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("clubId", clubId);
  field("complete", complete);
}

void Club_GetByIdResponse::Fields(Archive& field) { field("club", club); }

void Club_GetChat::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("lastMessageId", lastMessageId);
}

// The messages pass through as raw JSON, so their members aren't listed here.
void Club_GetChatResponse::Fields(Archive& field) { field("messages", messages); }

void Club_GetSuggestedResponse::Fields(Archive& field) { field("clubs", clubs); }

void Club_Join::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("clubId", clubId);
  field("user", user);
  // Sent as text here, while the invite query sends a number under the same key.
  field("accept", accept);
}

void Club_Kick::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("memberId", memberId);
  field("ban", ban);
}

void Club_KickResponse::Fields(Archive& field) { field("kick", kick); }

void Club_Search::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("nameQuery", nameQuery);
  field("sortQuery", sortQuery);
  field("pageNum", pageNum);
}

void Club_SearchResponse::Fields(Archive& field) {
  field("clubs", clubs);
  field("count", count);
}

void Club_SendChat::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("message", message);
}

void Club_SendChatResponse::Fields(Archive& field) { field("messageId", messageId); }

void Club_SetOwnerResponse::Fields(Archive& field) {
  // Reads the player's record before the new owner's id.
  UserDeltaResponse::Fields(field);
  field("ownerId", ownerId);
}

void Club_SetOwner::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("memberId", memberId);
}

// The club's name isn't among the members, so this query can't rename a club.
void Club_Update::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("description", description);
  field("open", open);
  field("logo", logo);
  field("minLeagueRank", minLeagueRank);
}

void Club_UpdateResponse::Fields(Archive& field) { field("club", club); }

// The message of the day has a query of its own and isn't part of Club_Update.
void Club_UpdateMotd::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("motd", motd);
}

void Club_UpdateMotdResponse::Fields(Archive& field) { field("result", result); }

}  // namespace tresk::clubs::legacy
