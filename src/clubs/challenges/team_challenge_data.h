#pragma once

#include <string>

#include "data/tables/table_config.h"
#include "foundation/async/promise.h"
#include "platform/base/archive.h"
#include "platform/base/date_time.h"

namespace tresk::clubs {

/// One open club match, as it travels in the club chat's match request. Its id is the server's
/// creation date; it ends `challengeExpiration` seconds later, or when it is known to be over. A
/// challenge whose table the catalogue lacks has no table, and counts as ended.
struct TeamChallengeData : RefCounted {
  TeamChallengeData() = default;
  TeamChallengeData(std::string creationDate, std::string tableId, bool ace, bool rebello,
                    bool napola, int points, List<std::string> acceptedPlayers);
  void Fields(Archive& field);
  /// Empty for content that is no challenge.
  static Ref<TeamChallengeData> Read(const Json& content);

  const std::string& ChallengeID() const { return creationDate; }
  int Points() const { return points; }
  bool Asso() const { return ace; }
  bool Rebello() const { return rebello; }
  bool Napola() const { return napola; }
  const List<std::string>& AcceptedPlayers() const { return acceptedPlayers; }
  /// The table with the challenge's rules; empty while the catalogue lacks it.
  Ref<data::TableConfig> Table();
  /// In UTC.
  DateTime End() const;
  bool Ended();
  void SetEnded(bool value) { ended = value; }
  void UpdateAcceptedPlayers(List<std::string> players) { acceptedPlayers = std::move(players); }

  std::string table_id;
  std::string creationDate;
  int points = 0;
  bool ace = false;
  bool rebello = false;
  bool napola = false;
  List<std::string> acceptedPlayers;
  Optional<bool> ended;

 private:
  Ref<data::TableConfig> table_;
};

/// The request of "ClubMatch_CreateMatch".
struct CreateClubMatchRequest {
  void Fields(Archive& field);

  int playersRequest = 2;
  List<std::string> playersId;
};

struct CreateClubMatchResponse {
  void Fields(Archive& field);

  bool operationCompleted = false;
  std::string creationDate;
};

/// The answer of "ClubMatch_JoinMatch", "ClubMatch_LeaveMatch" and "ClubMatch_GetMatchInfo".
struct Club_AcceptMatchResponse {
  void Fields(Archive& field);

  bool operationCompleted = false;
  bool ready = false;
  List<std::string> playersId;
};

struct ClubMatchData {
  void Fields(Archive& field);

  bool napola = false;
  bool rebello = false;
  bool ace = false;
  int points = 0;
};

/// What a creation hands to the challenge screens.
struct Club_CreateMatchResponse {
  void Fields(Archive& field);

  std::string challengeInstanceId;
  std::string tableId;
  List<std::string> challenged;
  ClubMatchData challengeCustomData;
};

/// The content of the club-match update, 10210.
struct ClubMatchNotificationData {
  void Fields(Archive& field);

  std::string challengeID;
  List<std::string> players;
};

/// The server would not open the club match: for it, the player is in no club.
class ClubMatchRefusedError : public InvalidOperationError {
 public:
  using InvalidOperationError::InvalidOperationError;
};

/// Creates the match on the server, then posts it to the club chat as a "MATCH_REQUEST" in the
/// player's name. Rejected without a club, for a refused creation (`ClubMatchRefusedError`), or
/// when the post fails.
Promise<Club_CreateMatchResponse> CreateClubMatch(CreateClubMatchRequest request,
                                                  std::string tableId, bool ace, bool rebello,
                                                  bool napola, int points);
Promise<Club_AcceptMatchResponse> AcceptClubMatch(Ref<TeamChallengeData> challenge);
Promise<Club_AcceptMatchResponse> LeaveClubMatch(Ref<TeamChallengeData> challenge);
Promise<Club_AcceptMatchResponse> GetClubMatchInfo(Ref<TeamChallengeData> challenge);

}  // namespace tresk::clubs
