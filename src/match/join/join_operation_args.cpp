#include "match/join/join_operation_args.h"

namespace tresk::match {

OrderedMap<int, std::string> InviteData::InvitedUsers() const {
  OrderedMap<int, std::string> seats;
  for (const std::string& id : invitedUsers) seats.Set(invitedUsers.IndexOf(id) + 1, id);
  return seats;
}

}  // namespace tresk::match
