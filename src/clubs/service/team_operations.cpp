/*
 * Turns what the club screens ask for into calls on the clubs service, and adds what the service
 * does not know: the current player, their league, analytics and the models shown on screen.
 * Operations that change the player's own membership or leadership save the user first, then send
 * the request. Most answers pass through unchanged, refusals included, so callers check them;
 * `UpdateTeam` instead throws on a refusal. `GetTeamInfo` also writes to the player's stored
 * membership, so it is more than a read.
 */
#include "clubs/service/team_operations.h"

#include "analytics/external/analytics_wrapper.h"
#include "backend/adapters/i_korvex_client.h"
#include "cloud/i_user_manager.h"
#include "clubs/meet_your_team/meet_your_team.h"
#include "clubs/model/club_player.h"
#include "clubs/service/clubs_error.h"
#include "clubs/service/clubs_service.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"

namespace tresk::clubs {
namespace {

// Looked up for each call rather than stored, so no reference to the service outlives a teardown
// in this file.
Ref<IKorvexClubs> Clubs() { return Services::Get<IKorvexClubs>(); }

// Sent as the `skill` of suggestions and joins. It falls back to 0 without a current user, so
// those requests still go out.
int CurrentLeague() {
  const auto me = data::CurrentUser();
  return me ? me->League().CurrentLeague() : 0;
}

// Has to run before the request is sent: once the answer or its news has changed the user, the
// earlier state can no longer be saved. Without a user manager nothing is saved and the operation
// goes on.
void Snapshot() {
  if (const auto users = ServiceLocator::UserManager()) users->SaveUserBeforeDeltaOperation();
}

TeamList ListOf(const List<ClubData>& clubs) {
  return TeamList(clubs.Select([](const ClubData& club) { return TeamData(club); }), -1);
}

}  // namespace

Promise<TeamList> GetSuggestedTeams() {
  co_return ListOf(co_await Clubs()->GetSuggested(CurrentLeague()));
}

Promise<TeamList> SearchTeams(std::string name, std::string cursor) {
  const auto found = co_await Clubs()->Search(std::move(name), std::move(cursor));
  auto list = ListOf(found.clubs);
  // A further page counts as one more club, so that the list may ask for it.
  list.NextCursor = found.cursor;
  if (!found.cursor.empty()) ++list.TotalCount;
  co_return list;
}

Promise<Optional<ClubData>> GetTeamInfo(std::string teamId, bool userDetails, bool useCache) {
  const auto club = co_await Clubs()->GetClubById(std::move(teamId), userDetails, useCache);
  const auto me = data::CurrentUser();
  // Null when there is no club, no current user, or the user is not a member; in these cases the
  // club is returned and nothing is stored. The user is read after the await, so a change of
  // account during the request is taken into account.
  const auto* member = club && me ? club->FindMember(me->UserId) : nullptr;
  if (!member) co_return club;
  // Must be compared before `Init` replaces the stored membership. With "A" stored and "B" fetched
  // it is true and the join is announced; a second fetch of "B" finds the ids equal and stays
  // silent.
  const bool arrived = me->myTeam.id != club->id;
  me->myTeam.Init(SummaryOf(*club), me->UserId);
  // A club joined or founded on another game of the account, which no news told this one of: it
  // is taken in as the club's news of a join, so that its screens and controllers hear of it.
  if (arrived) {
    Clubs()->OnClubJoin.Raise(
        {.club = club, .to = *member, .clubId = club->id, .clubName = club->displayName});
  }
  co_return club;
}

Promise<List<ClubJoinRequestData>> GetTeamPendingRequest(std::string teamId) {
  if (teamId.empty()) {
    const auto me = data::CurrentUser();
    // The empty id is resolved here and not by the service, so a player without a club gets an
    // empty list and no request is made.
    if (!me || !me->HasTeam()) co_return List<ClubJoinRequestData>();
    teamId = me->Team().id;
  }
  co_return co_await Clubs()->GetClubJoinRequestPending(std::move(teamId), 0);
}

Promise<ClubsOperationResponse> JoinTeam(std::string teamId) {
  Snapshot();
  const auto response = co_await Clubs()->JoinRequest(std::move(teamId), CurrentLeague());
  if (response.OperationCompleted()) {
    // Done for a completed join alone, so a refused one leaves the popup's state as it was.
    if (const auto meet = ServiceLocator::MeetYourTeamController()) meet->SetPopupShown(false);
    const auto me = data::CurrentUser();
    if (const auto analytics = ServiceLocator::ExternalAnalytics(); analytics && me) {
      analytics->ClubJoined(me->Team().Division());
    }
  }
  co_return response;
}

Promise<ClubsOperationResponse> ReplyRequestJoinTeam(std::string teamId, std::string userId,
                                                     bool accept) {
  // The order changes on the way: the club id comes first here and last in the service. Both ids
  // are strings, so the compiler would not notice a mix-up.
  co_return co_await Clubs()->JoinResponse(std::move(userId), accept, std::move(teamId));
}

Promise<ClubsOperationResponse> CreateTeam(std::string name, std::string description,
                                           data::EmblemData logo, bool open, int minLeagueRank) {
  Snapshot();
  ClubCreationData data{.name = std::move(name),
                        .description = std::move(description),
                        .open = open,
                        .joinSkillMin = minLeagueRank};
  data.SetLogo(logo);
  const auto response = co_await Clubs()->CreateClub(std::move(data));
  if (const auto analytics = ServiceLocator::ExternalAnalytics()) analytics->ClubCreated();
  co_return response;
}

Promise<ClubsOperationResponse> SearchAndJoinTeam() {
  const auto client = Services::Get<backend::IKorvexClient>();
  // The service interface has no such operation, so the request goes straight to the client. The
  // answer is the same record, so a refusal is read in the same way.
  co_return co_await client->RpcAsync<ClubsOperationResponse>("Club_SearchAndJoin");
}

Promise<TeamData> UpdateTeam(std::string description, data::EmblemData logo, bool open,
                             int minLeagueRank) {
  ClubUpdateData data;
  // All four values are set on each call, so a caller must pass the present value of anything the
  // player left alone.
  data.SetDescription(std::move(description));
  data.SetLogo(logo);
  data.SetOpen(open);
  data.SetJoinSkillMin(minLeagueRank);
  const auto response = co_await Clubs()->UpdateClub(std::move(data), "");
  if (!response.OperationCompleted()) {
    const auto row = response.Error();
    // The return type has no room for a refusal, so it becomes an exception. The reason's own text
    // is preferred; when `Error()` finds no entry, the raw message of the answer is used.
    throw ClubRefusedError(row ? row->message : response.errorMessage);
  }
  co_return TeamData(response.Club());
}

Promise<ClubsOperationResponse> LeaveTeam(std::string teamId) {
  Snapshot();
  co_return co_await Clubs()->Leave(std::move(teamId));
}

Promise<ClubsOperationResponse> KickTeamMember(std::string memberId, bool ban) {
  // The conditional evaluates one branch alone, so `memberId` is moved from once and a single
  // request is sent.
  co_return co_await (ban ? Clubs()->Ban(std::move(memberId), "")
                          : Clubs()->Kick(std::move(memberId), ""));
}

Promise<ClubsOperationResponse> SetTeamLeader(std::string memberId) {
  Snapshot();
  co_return co_await Clubs()->ChangeOwner(std::move(memberId), "");
}

Promise<bool> ClubUpdateMotd(std::string motd) {
  // A refusal becomes false and its reason is dropped, while a failed call still rejects the
  // promise: false and an exception mean different things.
  co_return (co_await Clubs()->SetDailyMessage(std::move(motd), "")).OperationCompleted();
}

Promise<ClubsOperationResponse> ClubChangeGrade(std::string memberId, std::string grade) {
  co_return co_await Clubs()->ChangeRole(std::move(memberId), std::move(grade), "");
}

Promise<List<std::string>> GetTeamPendingShares() {
  const auto me = data::CurrentUser();
  const auto shares = co_await Clubs()->GetSharesSent(me ? me->UserId : "");
  // The invite screen marks the friends already invited: the invited ones.
  co_return shares.Select([](const ClubShareInfo& share) { return share.invitedId; });
}

Promise<ClubsOperationResponse> ShareClub(std::string friendId) {
  co_return co_await Clubs()->ShareClub(std::move(friendId), {});
}

Promise<ClubsOperationResponse> JoinInvitingTeam(std::string teamId) {
  Snapshot();
  co_return co_await Clubs()->AcceptClubShare(std::move(teamId), CurrentLeague());
}

Promise<> AcceptClubInvite(std::string) { co_return; }

Promise<> DeclineClubInvite(std::string) { co_return; }

}  // namespace tresk::clubs
