#pragma once

#include <string>

#include "data/tables/table_config.h"
#include "data/user/tresk_user.h"
#include "navigation/legacy/page.h"
#include "navigation/navigation_args.h"
#include "platform/base/ordered_map.h"

namespace tresk::match {

/// The popup that an invite being sent waits under; the join closes it once its table is free.
inline constexpr char kInviteSentPopup[] = "Invite Sent Popup";

enum class InviteType { Outgoing, Incoming, ClubChallenge, ClubChallengeIncoming };

/// Who is invited, or who invites, and to which table. Screens are opened with it too.
struct InviteData : RefCounted, navigation::INavigationParameters {
  /// The invited players of a club challenge, by seat.
  OrderedMap<int, std::string> InvitedUsers() const;

  /// Empty for an invite that is being sent.
  std::string inviteId;
  /// Where the invited player sits: 1 as an adversary, 2 as the partner.
  int position = 0;
  /// The other player.
  Ref<data::TreskUser> user;
  List<std::string> invitedUsers;
  Ref<data::TableConfig> table;
};

struct JoinOperationArgs;

/// An invite sent, or one received from another player.
bool IsInvitation(const JoinOperationArgs& args);

/// A table choice, as the screens hand it to the join controller.
struct JoinOperationArgs {
  Ref<data::TableConfig> table;
  int matchMultiplier = 1;
  Ref<InviteData> inviteData;
  InviteType inviteType = InviteType::Outgoing;
  Ref<data::TreskUser> currentUser;
  /// Seats bots at a Multiplayer table, after a wait that looks like a search.
  bool forceSinglePlayer = false;
  Optional<navigation::NavigationArgs> openGamePanelNavigationArgs;
  /// How many seconds an invite that is sent waits to be accepted, when its inviter sets it, as a
  /// club's challenge does; the configured life of an invite otherwise.
  double acceptingWaitingTime = 0;
};

/// A join at `table` as the current player, with `invite` if there is one, whose table saves the
/// checkpoint that leaving the match returns to.
JoinOperationArgs JoinArgsFor(Ref<data::TableConfig> table, Ref<InviteData> invite = {},
                              InviteType inviteType = InviteType::Outgoing);

}  // namespace tresk::match
