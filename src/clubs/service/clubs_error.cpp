/*
 * Translates the server's refusal codes into named rows, and the names of refused joins into
 * toasts. The two steps meet in the row's id: code 103 finds the row MAX_MEMBERS, and JoinRefusal
 * given that name returns the toast for a full club. Both tables are built once, on first use, and
 * stay unchanged afterwards. A code without a row gives none, while a name without a toast gives
 * the general CannotJoin text.
 */
#include "clubs/service/clubs_error.h"

#include <map>

namespace tresk::clubs {

// The table is a function-local static, so the returned reference stays valid while the program
// runs and does not depend on the start-up order of other files.
const List<OperationError>& ClubsError::GetClubErrors() {
  // Codes must stay unique, since a lookup returns a single row. The first column is matched by
  // JoinRefusal, so renaming an id there also changes which toast is shown.
  static const List<OperationError> kErrors = {
      {"GENERIC", 999, "Unknown error", "korvex_clubs_error_unknow"},
      {"NOT_HAVE_CLUB", 100, "User not have club", "korvex_clubs_error_not_have_club"},
      {"ALREADY_HAVE_CLUB", 101, "User already have club", "korvex_clubs_error_already_have_club"},
      {"NOT_ENOUGH_JOIN_SKILL", 102, "User skill is not enough to join",
       "korvex_clubs_error_not_enough_join_skill"},
      {"MAX_MEMBERS", 103, "Club is full", "korvex_clubs_error_club_full"},
      {"MAX_ROLE", 104, "Cannot add more user to this role", "korvex_clubs_error_max_role"},
      {"NOT_HAVE_PERMISSIONS", 105, "Don't have permissions to do this action",
       "korvex_clubs_error_not_have_permissions"},
      {"OWNER_CANNOT_LEAVE_THE_CLUB", 106,
       "You must assign the ownership to another member before leaving the club",
       "korvex_clubs_error_owner_cannot_leave_the_club"},
      {"EVENTS_GOING_ON", 107, "Cannot procede because events still going",
       "korvex_clubs_error_events_still_going_on"},
      {"MAX_JOIN_REQUEST", 108, "Cannot send other join requests",
       "korvex_clubs_error_max_join_requests"},
      {"NAME_INVALID", 109, "The name is invalid", "korvex_clubs_error_invalid_name"},
      {"DESCRIPTION_INVALID", 110, "The description is invalid",
       "korvex_clubs_error_invalid_description"},
      {"TOO_MANY_SHARE_SENT", 111, "Sent too many shares", "korvex_clubs_error_max_share_sent"},
      {"TOO_MANY_SHARE_RECEVEID", 112, "Received too many shares",
       "korvex_clubs_error_max_share_received"},
      {"SHARE_ALREADY_SENT", 113, "Share already sent to this user",
       "korvex_clubs_error_share_already_sent"},
      {"SHARE_NOT_FOUND", 114, "Share not found", "korvex_clubs_error_share_not_found"},
      {"NOT_ENOUGH_CURRENCY", 115, "Cannot purchase the club",
       "korvex_clubs_error_not_enough_currency"},
      {"JOIN_REQUEST_ALREADY_ACTIVE", 116, "User already have a join request with this club",
       "korvex_clubs_error_join_request_already_active"},
      {"JOIN_REQUEST_NOT_FOUND", 117, "Join request not found",
       "korvex_clubs_error_join_request_not_found"},
      {"JOIN_REQUEST_ALREADY_ACCEPTED", 118, "Join request already accepted",
       "korvex_clubs_error_join_request_already_accepted"},
      {"BANNED_FROM_CLUB", 119, "User is already banned from this club",
       "korvex_clubs_error_user_banned"},
      {"CLUB_IS_DEAD", 120, "The club is dead", "korvex_clubs_error_dead_club"},
  };
  return kErrors;
}

// Takes the table as an argument, so other services can look up their own refusals in the same
// way. The row is returned by value and does not tie the caller to the table.
Optional<OperationError> FindError(const List<OperationError>& table, int code) {
  return table.Find([code](const OperationError& row) { return row.code == code; });
}

// Derived answers must call this from their own Fields to read the outcome, as
// ClubsOperationResponse does.
void OperationOutcome::Fields(Archive& field) {
  field("operationCompleted", operationCompleted);
  field("errorCode", errorCode);
  field("errorMessage", errorMessage);
}

// Code 0, as in an answer without an error, has no row and gives none.
Optional<OperationError> ClubsError::GetError(int code) { return FindError(GetClubErrors(), code); }

ToastText CannotJoin() { return {"Teams_CannotJoin", "IMPOSSIBILE UNIRSI A QUESTA SQUADRA"}; }

ToastText AlreadyInTeam() {
  return {"Teams_AlreadyInTeam", "ABBANDONA IL TUO TEAM CORRENTE PER UNIRTI A QUESTO TEAM"};
}

// Names are matched exactly, case included.
ToastText JoinRefusal(const std::string& id) {
  // Keyed by name, not by code, because the names that begin with ERROR_CREATE_ have no row in
  // GetClubErrors. Several names may share one toast: MAX_JOIN_REQUEST and
  // ERROR_CREATE_USER_MAX_PENDING_REQUESTS both say that too many requests were sent.
  static const std::map<std::string, ToastText, std::less<>> toasts = {
      {"BANNED_FROM_CLUB", {"Teams_JoinBannedError", "SEI STATO BANNATO DA QUESTA SQUADRA!"}},
      {"MAX_MEMBERS", {"Teams_MaxMembers", "QUESTA SQUADRA E' PIENA"}},
      {"MAX_JOIN_REQUEST", {"Teams_Join_UserMaxRequests", "HAI GIA' INVIATO TROPPE RICHIESTE..."}},
      {"JOIN_REQUEST_ALREADY_ACTIVE",
       {"Teams_Join_PendingStillActive", "HAI GIA' UNA RICHIESTA IN ATTESA"}},
      {"NOT_ENOUGH_JOIN_SKILL",
       {"Teams_MinLeagueHint", "LA TUA LEGA E' SOTTO IL MINIMO DI QUESTO CLUB"}},
      {"ALREADY_HAVE_CLUB", AlreadyInTeam()},
      {"ERROR_CREATE_CLUB_MAX_PENDING_REQUESTS",
       {"Teams_Join_ClubMaxRequests", "QUESTO CLUB NON PUO' PIU' RICEVERE ALTRE RICHIESTE"}},
      {"ERROR_CREATE_JUST_REJECTED",
       {"Teams_Join_JustRejected", "SEI STATO APPENA RIFIUTATO, RIPROVA TRA QUALCHE MINUTO..."}},
      {"ERROR_CREATE_USER_MAX_PENDING_REQUESTS",
       {"Teams_Join_UserMaxRequests", "HAI GIA' INVIATO TROPPE RICHIESTE..."}},
      {"ERROR_CREATE_PENDING_STILL_ACTIVE",
       {"Teams_Join_PendingStillActive", "HAI GIA' UNA RICHIESTA IN ATTESA"}},
  };
  const auto found = toasts.find(id);
  // GENERIC, an empty name and an unknown one all end here with the general text.
  return found == toasts.end() ? CannotJoin() : found->second;
}

}  // namespace tresk::clubs
