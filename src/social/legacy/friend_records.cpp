/*
 * Compares, sorts and describes the older friend rows, and lists the archive fields of the calls
 * and answers around them. Requests archive the fields of their base before their own. The blocked
 * state of a compact friend is not archived; it is looked up through the friends manager when
 * first needed.
 */
#include "social/legacy/friend_records.h"

#include "foundation/services/service_locator.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "social/friends/friends_manager.h"

namespace tresk::social::legacy {

// A friend without a user equals nothing, not even itself. Empty ids never match each other, so
// two players who both lack an id are not taken for one. Differing AWSUserId values do not settle
// it: the UserId is still compared.
bool Friend::Equals(const Friend* other) const {
  if (!other || !user || !other->user || type != other->type) return false;
  if (!user->AWSUserId.empty() && user->AWSUserId == other->user->AWSUserId) return true;
  return !user->UserId.empty() && user->UserId == other->user->UserId;
}

std::string Friend::ToString() const {
  if (!user) return "[LocalFriend] none";
  const auto network = user->SocialNetwork();
  const std::string social =
      network ? Format("{1} ({0})", EnumName(*network), user->SocialNetworkId()) : "None";
  return Format(
      "[LocalFriend] awsId={0}, userId={1}, name={2}, fav={3}, type={4}, sn={5} goldenName={6}",
      user->AWSUserId, user->UserId, user->DisplayName(), favourite,
      type == FriendType::Social ? "Social" : "Recent", social, user->HasGoldenName());
}

void CompactFriend::Fields(Archive& field) {
  field("id", id);
  field("name", name);
  field("online", online);
}

// The answer is kept even when there is no friends manager, in which case it is false. A later
// change to the blocked players shows only through SetIsBlocked.
bool CompactFriend::IsBlocked() {
  if (!_blocked) {
    const auto friends = ServiceLocator::FriendsManager();
    _blocked = friends && friends->CachedBlockedUsers().Contains(id);
  }
  return *_blocked;
}

// A negative result puts this friend first. The first difference decides, so a named, blocked,
// offline friend still comes before an unnamed one who is online. It cannot be const, as IsBlocked
// may fill its kept value.
int CompactFriend::CompareTo(CompactFriend& other) {
  if (name.empty() != other.name.empty()) return name.empty() ? 1 : -1;
  if (IsBlocked() != other.IsBlocked()) return IsBlocked() ? 1 : -1;
  if (online != other.online) return online ? -1 : 1;
  const auto mine = ToLower(name), theirs = ToLower(other.name);
  return mine < theirs ? -1 : mine > theirs ? 1 : 0;
}

void Friends_Load::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("friendIds", friendIds);
}

void GetOnline2::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("ids", ids);
  field("aws", aws);
  field("fb", fb);
  field("gp", gp);
}

void OnlineStatus::Fields(Archive& field) {
  field("requestId", requestId);
  field("user", user);
}

void GetQFIDPlayers::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("deviceId", deviceId);
}

void BlockUser::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("targetUserId", targetUserId);
}

void DeclineFriendRequest::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("friendRequestId", friendRequestId);
}

void FriendListConfig::Fields(Archive& field) {
  field("pageSize", pageSize);
  field("minSearchLength", minSearchLength);
}

}  // namespace tresk::social::legacy
