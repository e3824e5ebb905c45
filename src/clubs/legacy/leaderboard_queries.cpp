/*
 * Lists the fields of the leaderboard records and sends the three queries. Each query function
 * fills a request from its arguments, asks the resolver for the handler registered for that pair
 * of request and answer types, and returns the handler's promise without waiting for it.
 */
#include "clubs/legacy/leaderboard_queries.h"

#include "cloud/legacy/queries.h"
#include "data/user/tresk_user.h"

namespace tresk::clubs::legacy {

void TreskGetLeaderboard::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("leaderboardId", leaderboardId);
  field("friendsOnly", friendsOnly);
}

void TreskGetLeaderboardResult::Fields(Archive& field) {
  // The answer carries three separate lists, and only these are listed, with no call to a base
  // Fields.
  field("top", top);
  field("aroundMe", aroundMe);
  field("bottom", bottom);
}

void TreskGetGenericLeaderboard::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("leaderboardId", leaderboardId);
  field("friendsOnly", friendsOnly);
  field("partition", partition);
}

void TreskGetLeaderboardPosition::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("leaderboardId", leaderboardId);
}

void TreskGetLeaderboardPositionResponse::Fields(Archive& field) {
  field("rank", rank);
  field("score", score);
}

Promise<TreskGetLeaderboardResult> TreskGetLeaderboardQuery(
    cloud::IQueryAsyncHandlerResolver& queries, std::string id, bool friendsOnly) {
  TreskGetLeaderboard request;
  request.leaderboardId = std::move(id);
  // This request carries the flag as text, so true is sent as "True" and false as "False",
  // capitals included.
  request.friendsOnly = friendsOnly ? "True" : "False";
  return queries.Get<TreskGetLeaderboard, TreskGetLeaderboardResult>()->Handle(request);
}

Promise<TreskGetLeaderboardPositionResponse> GetLeaderboardPosition(
    cloud::IQueryAsyncHandlerResolver& queries, std::string leaderboardId) {
  TreskGetLeaderboardPosition request;
  request.leaderboardId = std::move(leaderboardId);
  return queries.Get<TreskGetLeaderboardPosition, TreskGetLeaderboardPositionResponse>()->Handle(
      request);
}

Promise<TreskGetGenericLeaderboardResponse> GetGenericLeaderborad(
    cloud::IQueryAsyncHandlerResolver& queries, std::string leaderboardId, int friendsOnly,
    int partition) {
  TreskGetGenericLeaderboard request;
  request.leaderboardId = std::move(leaderboardId);
  // Here the flag is a number and is passed on as given, unlike the text used by
  // TreskGetLeaderboard.
  request.friendsOnly = friendsOnly;
  request.partition = partition;
  // Both type arguments choose the handler, so the answer type must match the request.
  return queries.Get<TreskGetGenericLeaderboard, TreskGetGenericLeaderboardResponse>()->Handle(
      request);
}

}  // namespace tresk::clubs::legacy
