/*
 * Builds a join's arguments for the current player and reads what its invite says: the seats, and
 * whether another player is involved.
 */
#include "match/join/join_operation_args.h"

#include "cloud/i_user_manager.h"
#include "foundation/services/service_locator.h"
#include "match/join/join_room_controller.h"

namespace tresk::match {

// Ids a, b give seats 1 and 2; with a, a, b the repeated id keeps seat 1 and b gets 3.
OrderedMap<int, std::string> InviteData::InvitedUsers() const {
  OrderedMap<int, std::string> seats;
  for (const std::string& id : invitedUsers) seats.Set(invitedUsers.IndexOf(id) + 1, id);
  return seats;
}

bool IsInvitation(const JoinOperationArgs& args) {
  const Ref<InviteData>& invite = args.inviteData;
  if (!invite) return false;
  if (!invite->invitedUsers.IsEmpty()) return true;
  // An invite that names only the current player is no invitation; without a current user, a named
  // player is enough.
  return invite->user && !invite->user->UserId.empty() &&
         (!args.currentUser || invite->user->UserId != args.currentUser->UserId);
}

JoinOperationArgs JoinArgsFor(Ref<data::TableConfig> table, Ref<InviteData> invite,
                              InviteType inviteType) {
  return {.table = std::move(table),
          .inviteData = std::move(invite),
          .inviteType = inviteType,
          .currentUser = ServiceLocator::UserManager()->CurrentUser(),
          .openGamePanelNavigationArgs =
              navigation::NavigationArgs{.saveBaseCheckpoint = kEnterGameCheckpoint}};
}

}  // namespace tresk::match
