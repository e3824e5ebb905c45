/*
 * Declares the request and answer records of three leaderboard queries and the functions that send
 * them. A request names its leaderboard by id, and two of the three can also narrow the ranking to
 * friends.
 */
#pragma once

#include <string>

#include "backend/records/server_call.h"
#include "clubs/model/leaderboard_entries.h"
#include "foundation/async/promise.h"

namespace tresk::cloud {
// A forward declaration is enough, since the functions below take the resolver by reference only.
class IQueryAsyncHandlerResolver;
}

// The rankings as the previous backend's user context asked for them. Nothing reaches them.
namespace tresk::clubs::legacy {

struct TreskGetLeaderboard : backend::ServerCallData {
  void Fields(Archive& field);

  std::string leaderboardId;
  /// "True" or "False".
  std::string friendsOnly;
};

struct TreskGetLeaderboardResult : backend::ServerCallResponse {
  void Fields(Archive& field);

  List<TreskLeaderboardEntry> top;
  List<TreskLeaderboardEntry> aroundMe;
  List<TreskLeaderboardEntry> bottom;
};

struct TreskGetGenericLeaderboard : backend::ServerCallData {
  void Fields(Archive& field);

  std::string leaderboardId;
  // A number here, while TreskGetLeaderboard has text under the same key; the two are not
  // interchangeable.
  int friendsOnly = 0;
  int partition = 0;
};

// Has no base record, so its single list is all that Fields names.
struct TreskGetGenericLeaderboardResponse {
  void Fields(Archive& field) { field("leaderboard", leaderboard); }

  List<TreskLeaderboardEntry> leaderboard;
};

struct TreskGetLeaderboardPosition : backend::ServerCallData {
  void Fields(Archive& field);

  std::string leaderboardId;
};

struct TreskGetLeaderboardPositionResponse {
  void Fields(Archive& field);

  // Rank and score stay 0 when the answer does not fill them.
  int rank = 0;
  int score = 0;
};

// Each asks the handler for its pair of records.
Promise<TreskGetLeaderboardResult> TreskGetLeaderboardQuery(
    cloud::IQueryAsyncHandlerResolver& queries, std::string id, bool friendsOnly);
Promise<TreskGetLeaderboardPositionResponse> GetLeaderboardPosition(
    cloud::IQueryAsyncHandlerResolver& queries, std::string leaderboardId);
Promise<TreskGetGenericLeaderboardResponse> GetGenericLeaderborad(
    cloud::IQueryAsyncHandlerResolver& queries, std::string leaderboardId, int friendsOnly,
    int partition);

}  // namespace tresk::clubs::legacy
