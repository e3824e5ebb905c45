/*
 * Lists the player's friends in the club's invitation popup and shows for each whether an
 * invitation can be sent. Navigation hands the context to the scroller's Fill, which keeps it and
 * rebuilds the rows; each row then works out its state from the user, the pending invitations and
 * the club. Later changes arrive through DataUpdated, where true builds the rows anew and false
 * only refreshes those that exist. The scroller hears of them between OnEnable and OnDisable.
 */
#include "clubs/screens/team_friends_list.h"

#include "cloud/presence/online_status_controller.h"
#include "clubs/emblems/emblem_filler.h"
#include "clubs/notifications/team_invitations.h"
#include "clubs/screens/club_screens.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "navigation/screens.h"
#include "social/friends/friend_list_controller.h"
#include "social/friends/friends_manager.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"

namespace tresk::clubs {

// --- A row ---

void TeamFriendListElement::Fill(Ref<data::TreskUser> member,
                                 const OrderedSet<std::string>& pending, Optional<TeamData> team,
                                 bool backgroundEnabled) {
  currentUser = std::move(member);
  // The flag is written into the user object, and GetState reads it from there. A refresh without
  // a new Fill therefore does not look at the pending set again.
  currentUser->InvitedToTeam = pending.Contains(currentUser->UserId);
  club = std::move(team);
  if (userInfo) userInfo->Fill(currentUser);
  if (alternateBackground) alternateBackground.SetActive(backgroundEnabled);
  if (emblemFiller) {
    // The emblem is that of the friend's own club, not of the club that invites, which is kept in
    // `club`.
    const bool hasClub = currentUser->Team().Valid();
    emblemFiller->GetNode().SetActive(hasClub);
    if (hasClub) emblemFiller->Fill(currentUser->Team());
  }
  // Comes last, since the state depends on the user, the flag and the club set above.
  RefreshCellView();
}

// Shows the looks named after the current state and hides the rest, so a state that has no look
// leaves the row without one.
void TeamFriendListElement::RefreshCellView() {
  if (!currentUser) return;
  if (onlineStatus) onlineStatus->SetStatus(currentUser->OnlineStatus());
  const auto state = GetState();
  for (const auto& [name, look] : stateHandler) look.SetActive(name == state);
}

// The order of the tests is the order of precedence: a blocked friend who was also invited reads
// "Blocked", and one who has joined since the invitation reads "Member", not "Sent".
std::string TeamFriendListElement::GetState() const {
  if (!currentUser) return "Invite";
  const auto friends = ServiceLocator::FriendsManager();
  if (friends && friends->CachedBlockedUsers().Contains(currentUser->UserId)) return "Blocked";
  // A member is one whatever was sent before.
  if (club && club->Members().Any([this](const Ref<data::TreskUser>& member) {
        return member && member->UserId == currentUser->UserId;
      })) {
    return "Member";
  }
  return currentUser->InvitedToTeam ? "Sent" : "Invite";
}

// The row is not changed here. It follows when the invite controller raises onContextUpdated, to
// which the scroller subscribes.
void TeamFriendListElement::Invite() {
  if (currentUser && !NavigationBusy()) Shared<TeamInviteController>().Invite(currentUser).Forget();
}

void TeamFriendListElement::Clear() {
  currentUser = {};
  if (userInfo) userInfo->ClearUI();
  if (emblemFiller) emblemFiller->GetNode().SetActive(false);
}

// --- The list ---

void TeamFriendsListScroller::OnEnable() {
  if (friendListController) {
    friendUpdates_ = friendListController->onFriendListUpdated.Subscribe(
        this, &TeamFriendsListScroller::DataUpdated);
  }
  inviteUpdates_ = Shared<TeamInviteController>().onContextUpdated.Subscribe(
      this, &TeamFriendsListScroller::DataUpdated);
}

void TeamFriendsListScroller::OnDisable() {
  friendUpdates_.Cancel();
  inviteUpdates_.Cancel();
}

bool TeamFriendsListScroller::CanLoadMore() const { return context_ && context_->CanLoadMore(); }

int TeamFriendsListScroller::NumberOfCells() const {
  return context_ ? context_->Friends().Count() : 0;
}

// A context of another type becomes null here, and the rebuild then leaves the list empty.
void TeamFriendsListScroller::Fill(Ref<navigation::IPanelContext> context) {
  context_ = context.As<TeamInviteContext>();
  DataUpdated(true);
}

void TeamFriendsListScroller::DataUpdated(bool reload) {
  // Raised before the rows change, so listeners that look at the list still find the old ones.
  OnDataUpdated.Raise(reload);
  if (reload) {
    // Needs a context without friends: while there is no context at all, the message stays hidden.
    const bool none = context_ && context_->Friends().IsEmpty();
    if (noFriends) noFriends.SetActive(none);
    if (scroll) scroll.SetActive(!none);
    Rebuild();
    return;
  }
  for (const auto& row : rows_) {
    if (row) row->RefreshCellView();
  }
}

void TeamFriendsListScroller::Rebuild() {
  if (!list) return;
  list.DestroyChildren();
  // The handles go together with the nodes they pointed to, or a refresh would run over destroyed
  // rows.
  rows_.Clear();
  if (!context_) return;
  const auto friends = context_->Friends();
  const BuildScope scope;
  for (int index = 0; index < friends.Count(); ++index) {
    const auto& user = friends[index];
    const auto row = kit::ListRow(list, "Friend_" + user->DisplayName(), {.height = 112});
    auto& element = row.node.Add<TeamFriendListElement>();
    auto& badge = ui::BuildBadge(row, "Badge", 80);
    kit::place::Grow(badge.GetNode(), 1);
    element.userInfo = badge;
    element.onlineStatus = cloud::BuildOnlineStatus(row);
    element.emblemFiller = BuildEmblem(row, "Emblem", 56);
    const auto invite = kit::Button(row, "Invite",
                                    {.label = "Teams_InviteState_Invite",
                                     .hue = kit::Hue::Green,
                                     .onClick = {element, &TeamFriendListElement::Invite}})
                            .Width(200);
    // The names given to stateHandler have to match the words that GetState returns, letter for
    // letter. Only "Invite" is a button; the other states are plain tags.
    element.stateHandler.Add({"Invite", invite.node});
    for (const auto* state : {"Sent", "Member", "Blocked"}) {
      const auto hue = std::string(state) == "Blocked" ? kit::Hue::Red : kit::Hue::Blue;
      // The state's name also ends the text key: "Sent" asks for "Teams_InviteState_Sent".
      const auto tag = kit::Tag(row, state, std::string("Teams_InviteState_") + state, hue);
      element.stateHandler.Add({state, tag.node});
    }
    // Filled once the parts are in place, because Fill passes over each handle that is not set.
    element.Fill(user, context_->PendingInvites, context_->TeamData, index % 2 == 0);
    rows_.Add(element);
  }
}

void BuildTeamInviteFriendsPopup(Node popup) {
  auto& scroller = navigation::AddFiller<TeamFriendsListScroller>(popup);
  scroller.friendListController = ContainerOf(popup).Resolve<social::FriendListController>();
  const auto card =
      kit::PopupCard(popup, {.title = "Teams_InviteFriendsTitle", .width = kit::kWidePopup});
  const auto friends = kit::ScrollList(card, "Friends", {.gap = 6}).Height(640);
  scroller.list = friends;
  scroller.scroll = friends.node;
  const auto empty = kit::EmptyState(
      kit::Glass(card, "Nothing"), "Empty",
      {.icon = "people", .title = "Teams_NoFriends", .message = "Teams_NoFriendsMessage"});
  // The parent is the glass around the message, so hiding it leaves no empty pane behind.
  scroller.noFriends = empty.node.Parent();
  scroller.noFriends.SetActive(false);
}

}  // namespace tresk::clubs
