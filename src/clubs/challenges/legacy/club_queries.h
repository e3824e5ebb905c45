/*
 * Declares the request and answer records of the legacy club queries, mostly as pairs. A request
 * derives from ServerCallData, and one whose answer is tied to it by type also derives from
 * cloud::IDeltaQuery with that answer as its argument. Records with members of their own declare a
 * Fields that lists them for the archive; empty ones rely on what they inherit. A new member must
 * therefore be added in both places, or it will never travel.
 */
#pragma once

#include <string>

#include "backend/records/server_call.h"
#include "cloud/records/delta_response.h"
#include "clubs/model/leaderboard_entries.h"
#include "clubs/model/team_data.h"
#include "clubs/service/club_records.h"
#include "data/user/team_user_data.h"
#include "data/user/tresk_user.h"
#include "ui/time/date_range.h"

// The club queries of the previous backend: those its user context built, and those declared for
// its handlers. Each record's type names its query.
namespace tresk::clubs::legacy {

using backend::ServerCallData;
using backend::ServerCallResponse;

/// An answer that brings the player's record, read into the one the query was prepared with.
struct UserDeltaResponse : ServerCallResponse {
  void Fields(Archive& field);
  // A shared reference, not a value, so the answer can be read into a user object that already
  // exists.
  Ref<data::TreskUser> UserDelta;
};

// Adds nothing to its base, but gives the query an answer type of its own to name.
struct Club_AcceptInviteResponse : UserDeltaResponse {};
struct Club_AcceptInvite : ServerCallData, cloud::IDeltaQuery<Club_AcceptInviteResponse> {
  void Fields(Archive& field);
  std::string challengeId;
  // The numbers in these records start at 0, so one that is never set doesn't hold an
  // indeterminate value.
  int accept = 0;
};

// Has no parameters, so only the common request members are sent.
struct Club_GetEventLeaderboard : ServerCallData {};
struct Club_GetEventLeaderboardResponse : ServerCallResponse {
  void Fields(Archive& field);
  List<TreskLeaderboardEntry> leaderboard;
};

struct Club_GetNextEventDates : ServerCallData {};
// Unlike the other answers it has no response base, so it holds the date window and nothing else.
struct Club_GetNextEventDatesResponse {
  void Fields(Archive& field);
  ui::DateRange eventNotificationWindow;
};

struct Club_GetPendingShares : ServerCallData {};
struct Club_GetPendingSharesResponse : ServerCallResponse {
  void Fields(Archive& field);
  List<std::string> friends;
};

struct Club_Share : ServerCallData {
  void Fields(Archive& field);
  std::string friendId;
};
// Sharing brings back nothing beyond the common answer.
struct Club_ShareResponse : ServerCallResponse {};

struct Club_TransResourceRequestDonationResponse : UserDeltaResponse {
  void Fields(Archive& field);
  int result = 0;
};
// The template argument ties the query to its answer, which brings the player's record along with
// the result.
struct Club_TransResourceRequestDonation
    : ServerCallData,
      cloud::IDeltaQuery<Club_TransResourceRequestDonationResponse> {
  void Fields(Archive& field);
  std::string resourceRequestId;
  std::string resourceId;
  int quantity = 0;
};

// Declared for the handlers; no operation builds them.

struct Club_AcceptMatchResponse : ServerCallResponse {
  void Fields(Archive& field);
  bool operationCompleted = false;
  bool ready = false;
  List<std::string> playersId;
};
struct Club_AcceptMatch : ServerCallData {
  void Fields(Archive& field);
  std::string challengeInstanceId;
  int join = 0;
};

// Grades are plain text here, not the grade enumeration, so the caller has to convert them.
struct Club_ChangeGradeResponse : UserDeltaResponse {
  void Fields(Archive& field);
  std::string memberId;
  std::string grade;
};
struct Club_ChangeGrade : ServerCallData, cloud::IDeltaQuery<Club_ChangeGradeResponse> {
  void Fields(Archive& field);
  std::string memberId;
  std::string grade;
};

// Answered by ClubsOperationResponse, not by the create answer declared below.
struct Club_Create : ServerCallData, cloud::IDeltaQuery<ClubsOperationResponse> {
  void Fields(Archive& field);
  std::string name;
  std::string description;
  bool open = false;
  data::EmblemData logo;
  int joinSkillMin = 0;
};
/// Declared beside `Club_Create`; built by no operation.
struct Club_CreateResponse : cloud::KorvexDeltaServerResponse {
  void Fields(Archive& field);
  // A ClubData, whereas the lookup, search and update answers hold TeamData.
  ClubData club;
};

struct Club_CreateMatchResponse : ServerCallResponse {
  void Fields(Archive& field);
  std::string challengeInstanceId;
  std::string tableId;
  List<std::string> challenged;
};
/// Its flags are numbers; above 0 is on.
struct Club_CreateMatch : ServerCallData {
  void Fields(Archive& field);
  // With ace at 1 this is true; at 0 or -1 it is false. The other two flags work alike.
  bool Ace() const { return ace > 0; }
  bool Rebello() const { return rebello > 0; }
  bool Napola() const { return napola > 0; }
  std::string tableId;
  int points = 0;
  int napola = 0;
  int ace = 0;
  int rebello = 0;
};

struct Club_FoodTruckIngredientRequestDonationResponse : ServerCallResponse {
  void Fields(Archive& field);
  int result = 0;
};
// Its answer holds only a result, with no UserDelta, unlike the resource donation above.
struct Club_FoodTruckIngredientRequestDonation
    : ServerCallData,
      cloud::IDeltaQuery<Club_FoodTruckIngredientRequestDonationResponse> {
  void Fields(Archive& field);
  std::string ingredientRequestId;
  std::string ingredientId;
  int quantity = 0;
};

struct Club_GetById : ServerCallData {
  void Fields(Archive& field);
  std::string clubId;
  int complete = 0;
};
struct Club_GetByIdResponse : ServerCallResponse {
  void Fields(Archive& field);
  TeamData club;
};

/// The messages are the club chat's own records, as they travel.
struct Club_GetChat : ServerCallData {
  void Fields(Archive& field);
  // Text, so an id must not be compared or counted as a number.
  std::string lastMessageId;
};
struct Club_GetChatResponse : ServerCallResponse {
  void Fields(Archive& field);
  // Left unparsed, so whoever reads the answer turns each entry into a message.
  List<Json> messages;
};

struct Club_GetSuggested : ServerCallData {};
struct Club_GetSuggestedResponse : ServerCallResponse {
  void Fields(Archive& field);
  List<TeamData> clubs;
};

struct Club_JoinResponse : UserDeltaResponse {};
struct Club_Join : ServerCallData, cloud::IDeltaQuery<Club_JoinResponse> {
  void Fields(Archive& field);
  std::string clubId;
  std::string user;
  // A string here but a number in Club_AcceptInvite; the two can't be assigned to each other.
  std::string accept;
};

// Has no tied delta answer: the reply says only whether the kick happened and brings no player
// record.
struct Club_Kick : ServerCallData {
  void Fields(Archive& field);
  std::string memberId;
  std::string ban;
};
struct Club_KickResponse : ServerCallResponse {
  void Fields(Archive& field);
  bool kick = false;
};

struct Club_LeaveResponse : UserDeltaResponse {};
// Names no club and no member, so nothing is sent beyond the common request members.
struct Club_Leave : ServerCallData, cloud::IDeltaQuery<Club_LeaveResponse> {};

struct Club_Search : ServerCallData {
  void Fields(Archive& field);
  std::string nameQuery;
  std::string sortQuery;
  int pageNum = 0;
};
struct Club_SearchResponse : ServerCallResponse {
  void Fields(Archive& field);
  List<TeamData> clubs;
  // A number separate from the list, so it need not equal the size of clubs.
  int count = 0;
};

struct Club_SendChat : ServerCallData {
  void Fields(Archive& field);
  std::string message;
};
struct Club_SendChatResponse : ServerCallResponse {
  void Fields(Archive& field);
  std::string messageId;
};

// Brings the player's record as well as the id of the new owner.
struct Club_SetOwnerResponse : UserDeltaResponse {
  void Fields(Archive& field);
  std::string ownerId;
};
struct Club_SetOwner : ServerCallData, cloud::IDeltaQuery<Club_SetOwnerResponse> {
  void Fields(Archive& field);
  std::string memberId;
};

struct Club_Update : ServerCallData {
  void Fields(Archive& field);
  std::string description;
  // Text here, though Club_Create holds the same setting as a boolean, so a value must be
  // converted between the two.
  std::string open;
  data::EmblemData logo;
  int minLeagueRank = 0;
};
struct Club_UpdateResponse : ServerCallResponse {
  void Fields(Archive& field);
  // The club comes back whole, not just the members that were sent.
  TeamData club;
};

struct Club_UpdateMotd : ServerCallData {
  void Fields(Archive& field);
  std::string motd;
};
struct Club_UpdateMotdResponse : ServerCallResponse {
  void Fields(Archive& field);
  // Stays false until an answer is read into it.
  bool result = false;
};

}  // namespace tresk::clubs::legacy
