/*
 * Turns the arguments given for an operation called by name into a completed set. Each public
 * function picks one of two tables, the operation is looked up there by name, and its parameter
 * text is then walked to copy what was given, fill in defaults and refuse what is missing or left
 * over. The tables are constant and nothing is kept between calls, so supporting another operation
 * here takes only another row.
 */
#include "backend/client/operation_table.h"

#include <span>

#include "platform/base/format.h"
#include "platform/base/text.h"

namespace tresk::backend {
namespace {

/// A parameter is "name" when it is required, "name?" when it may be absent, or "name=JSON".
struct Operation {
  std::string_view apiName;
  // Split at single spaces, so a default cannot contain one. `limit=1` gives the name `limit` and
  // the JSON number 1, while `description=""` gives an empty JSON text.
  std::string_view parameters;
};

// Kept apart from kOperations, so that a sign-in asked for through OperationArguments is refused
// as unknown, and the reverse.
constexpr Operation kSignIns[] = {
    {"AuthenticateEmailAsync", "email password username? create=true vars?"},
    {"AuthenticateGameCenterAsync",
     "bundleId playerId publicKeyUrl salt signature timestamp username? create=true vars?"},
    {"AuthenticateGoogleAsync", "token username? create=true vars?"},
    {"AuthenticateSteamAsync", "token username? create=true import=true vars?"},
};

// Arguments must be spelled as in the operation's own row: BanGroupUsersAsync takes `usernames`,
// DemoteGroupUsersAsync `userIds` and KickGroupUsersAsync `ids`.
constexpr Operation kOperations[] = {
    {"LinkAppleAsync", "token"},
    {"LinkCustomAsync", "id"},
    {"LinkDeviceAsync", "id"},
    {"LinkEmailAsync", "email password"},
    {"LinkFacebookAsync", "token import=true"},
    {"LinkGameCenterAsync", "bundleId playerId publicKeyUrl salt signature timestamp"},
    {"LinkGoogleAsync", "token"},
    {"LinkSteamAsync", "token import"},
    {"UnlinkAppleAsync", "token"},
    {"UnlinkCustomAsync", "id"},
    {"UnlinkDeviceAsync", "id"},
    {"UnlinkEmailAsync", "email password"},
    {"UnlinkFacebookAsync", "token"},
    {"UnlinkGameCenterAsync", "bundleId playerId publicKeyUrl salt signature timestamp"},
    {"UnlinkGoogleAsync", "token"},
    {"UnlinkSteamAsync", "token"},

    {"EventAsync", "name properties"},
    {"GetUsersAsync", "ids usernames? facebookIds?"},
    {"ImportFacebookFriendsAsync", "token reset?"},
    {"ImportSteamFriendsAsync", "token reset?"},
    {"ListFriendsAsync", "state? limit=1 cursor?"},

    {"AddGroupUsersAsync", "groupId ids"},
    {"BanGroupUsersAsync", "groupId usernames"},
    {"CreateGroupAsync", R"(name description="" avatarUrl? langTag? open=true maxCount=100)"},
    {"DeleteGroupAsync", "groupId"},
    {"DemoteGroupUsersAsync", "groupId userIds"},
    {"JoinGroupAsync", "groupId"},
    {"KickGroupUsersAsync", "groupId ids"},
    {"LeaveGroupAsync", "groupId"},
    {"ListGroupsAsync", "name? limit=1 cursor?"},
    {"ListGroupUsersAsync", "groupId state? limit=1 cursor?"},
    {"ListUserGroupsAsync", "userId? state? limit=1 cursor?"},
    {"PromoteGroupUsersAsync", "groupId ids"},
    {"UpdateGroupAsync", "groupId name open description? avatarUrl? langTag?"},

    {"DeleteLeaderboardRecordAsync", "leaderboardId"},
    {"ListLeaderboardRecordsAsync", "leaderboardId ownerIds? expiry? limit=1 cursor?"},
    {"ListLeaderboardRecordsAroundOwnerAsync", "leaderboardId ownerId expiry? limit=1"},
    {"WriteLeaderboardRecordAsync", "leaderboardId score subScore=0 metadata? operator=0"},

    {"JoinTournamentAsync", "tournamentId"},
    {"ListTournamentsAsync", "categoryStart categoryEnd startTime? endTime? limit=1 cursor?"},
    {"ListTournamentRecordsAsync", "tournamentId ownerIds? expiry? limit=1 cursor?"},
    {"ListTournamentRecordsAroundOwnerAsync", "tournamentId ownerId expiry? limit=1"},
    {"WriteTournamentRecordAsync", "tournamentId score subScore=0 metadata? operator=0"},

    {"DeleteStorageObjectsAsync", "ids"},
    {"ListStorageObjectsAsync", "collection limit=1 cursor?"},
    {"ListUsersStorageObjectsAsync", "collection userId limit=1 cursor?"},
    {"ReadStorageObjectsAsync", "ids"},
    {"WriteStorageObjectsAsync", "objects"},
};

// `given` is a copy that shrinks as parameters claim their entries, so whatever remains at the end
// is unknown to the operation. Missing arguments are found first: JoinGroupAsync given only
// `groupID` fails for the absent `groupId`, not for the misspelt key.
Json Complete(const Operation& operation, Json given) {
  auto arguments = Json::Object();
  for (const auto& parameter : Split(operation.parameters, ' ')) {
    // Only the first mark counts, so a default may itself contain `?` or `=`. A bare name has no
    // mark, and substr then takes it whole.
    const auto mark = parameter.find_first_of("?=");
    const auto name = parameter.substr(0, mark);
    if (given.Contains(name)) {
      arguments.Set(name, given[name]);
      given.Remove(name);
    } else if (mark == parameter.npos) {
      throw ArgumentNullError(name);
    } else if (parameter[mark] == '=') {
      // An absent `name?` reaches neither this branch nor the throw, and stays out of the result
      // instead of being set to null.
      arguments.Set(name, Json::Parse(parameter.substr(mark + 1)));
    }
  }
  if (given.Count() == 0) return arguments;
  throw ArgumentError(Format("{0} has no such argument", operation.apiName),
                      given.Members().Keys().First());
}

Json Complete(std::span<const Operation> table, std::string_view apiName, const Json& given) {
  for (const auto& operation : table) {
    if (operation.apiName == apiName) return Complete(operation, given);
  }
  throw ArgumentError(Format("There is no operation {0}", apiName), "apiName");
}

}  // namespace

Json OperationArguments(std::string_view apiName, const Json& given) {
  return Complete(kOperations, apiName, given);
}

Json SignInArguments(std::string_view apiName, const Json& given) {
  return Complete(kSignIns, apiName, given);
}

}  // namespace tresk::backend
