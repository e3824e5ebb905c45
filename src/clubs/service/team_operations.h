#pragma once

#include <string>

#include "clubs/model/team_data.h"
#include "clubs/service/club_records.h"
#include "foundation/async/promise.h"

// The player's club operations, over the clubs service. An empty club id stands for the player's
// own club. A refusal is a resolved answer, except where said.
namespace tresk::clubs {

Promise<TeamList> GetSuggestedTeams();
/// One page of the clubs whose names hold `name`, from the cursor of the previous page.
Promise<TeamList> SearchTeams(std::string name, std::string cursor = {});
/// Refreshes the player's own membership when the player is a member.
Promise<Optional<ClubData>> GetTeamInfo(std::string teamId, bool userDetails, bool useCache);
Promise<List<ClubJoinRequestData>> GetTeamPendingRequest(std::string teamId);
Promise<ClubsOperationResponse> JoinTeam(std::string teamId);
Promise<ClubsOperationResponse> ReplyRequestJoinTeam(std::string teamId, std::string userId,
                                                     bool accept);
Promise<ClubsOperationResponse> CreateTeam(std::string name, std::string description,
                                           data::EmblemData logo, bool open, int minLeagueRank);
Promise<ClubsOperationResponse> SearchAndJoinTeam();
/// The server's refusal of a club operation, with the English text of its reason: the player's
/// right or club may have changed meanwhile, which is no fault of the game.
class ClubRefusedError : public InvalidOperationError {
 public:
  using InvalidOperationError::InvalidOperationError;
};

/// Rejected with `ClubRefusedError` when the server refuses.
Promise<TeamData> UpdateTeam(std::string description, data::EmblemData logo, bool open,
                             int minLeagueRank);
Promise<ClubsOperationResponse> LeaveTeam(std::string teamId);
Promise<ClubsOperationResponse> KickTeamMember(std::string memberId, bool ban);
Promise<ClubsOperationResponse> SetTeamLeader(std::string memberId);
Promise<bool> ClubUpdateMotd(std::string motd);
Promise<ClubsOperationResponse> ClubChangeGrade(std::string memberId, std::string grade);
/// The friends the player has invited and who have not answered.
Promise<List<std::string>> GetTeamPendingShares();
Promise<ClubsOperationResponse> ShareClub(std::string friendId);
/// Joins the club of an invitation that the player holds, private or not.
Promise<ClubsOperationResponse> JoinInvitingTeam(std::string teamId);
Promise<> AcceptClubInvite(std::string challengeId);
Promise<> DeclineClubInvite(std::string challengeId);

}  // namespace tresk::clubs
