/*
 * Fills the friend widgets from user records and remote configuration. One list looks up the row
 * component of each node once and fills it when an item is set. The other hands cells to a
 * scroller on demand and treats an empty user as a title row. Both end in the same row element, or
 * one built for the scroller, which does the drawing.
 */
#include "social/friends/older_friend_widgets.h"

#include "cloud/presence/online_status_controller.h"
#include "data/config/records/app_configs.h"
#include "data/config/records/social_configs.h"
#include "data/config/tresk_config.h"
#include "platform/base/log.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/services/screen.h"
#include "platform/engine/text/text.h"
#include "social/friends/friends_panel.h"
#include "ui/badge/user_info_panel.h"

namespace tresk::social {

Promise<> FriendsMaintenanceView::LoadView() {
  const auto config = co_await data::RemoteConfig()->FriendsConfig();
  // A missing config counts as active. Exactly one of the two events below carries true, so the
  // normal view and the maintenance view never show together.
  const bool off = config && config->deactivatedBlocks.IsDeactivate(friendsBlock);
  setAsActive.Raise(!off);
  setAsDeactivated.Raise(off);
}

// Each widget is optional, so a layout may leave some out. The name and status are guarded
// separately because a friend may come without a user.
void FriendElement::Fill(const legacy::Friend& friend_, int index) {
  current = friend_;
  const auto& user = friend_.user;
  if (userName && user) {
    userName->SetText(Text::Literal(data::TreskUser::FormatUserName(user->DisplayName())));
  }
  FillUserPic(friend_);
  if (onlineStatus)
    onlineStatus->SetStatus(user ? Optional(user->OnlineStatus()) : Optional<std::string>());
  if (favoriteIcon) {
    favoriteIcon->GetNode().SetActive(friend_.type != legacy::FriendType::Social);
    SetFavIconColor(&friend_);
  }
  // Odd rows get the background: index 1 has it, 0 and 2 do not. A negative index has none either,
  // as -1 % 2 is -1 in C++.
  if (alternateBackground) alternateBackground->SetEnabled(index % 2 == 1);
  if (abortFriendlyMatchmakingButton) {
    // Read without waiting, so a layout that is not there hides the button.
    const auto layout = data::RemoteConfig()->SyncTreskLayoutConfig();
    abortFriendlyMatchmakingButton.SetActive(layout && layout->playNowMode == "legacy");
  }
}

void FriendElement::Fill(Ref<data::TreskUser> user) {
  if (!user) return;
  legacy::Friend shown(std::move(user));
  // Any type other than `Social` makes the favourite icon show, so a row filled from a bare user
  // has it.
  shown.type = legacy::FriendType::Recent;
  Fill(shown, 0);
}

void FriendElement::FillUserPic(const legacy::Friend& friend_) {
  const auto& user = friend_.user;
  if (!user) return;
  if (user->SocialNetwork() && !user->SocialNetworkId().empty()) {
    LogDebug("[FriendElement] old userPic implementation");
    return;
  }
  if (userInfo) userInfo->Fill(user);
}

void FriendElement::SetFavIconColor(const legacy::Friend* friend_) {
  if (!friend_ || !favoriteIcon) return;
  favoriteIcon->color = friend_->favourite ? Color(1.0f, 0.922f, 0.016f, 1.0f) : Color(1, 1, 1, 1);
}

void FriendListScrollview::Start() {
  const Node content = GetNode().Get<ScrollRect>() ? GetNode().Get<ScrollRect>()->content : Node();
  if (!content) return;
  // Filling the cache up front spares `SetItem` the component lookup for rows that already exist.
  for (const Node& child : content.ChildrenView()) {
    if (const auto element = child.Get<FriendElement>()) cache.Set(child, element);
  }
}

void FriendListScrollview::OnEnable() {
  const Vector2 size = Screen::Size();
  // A 1920 by 1080 screen counts as landscape; a square one counts as portrait.
  OnOrientationChanged(size.x > size.y);
}

void FriendListScrollview::OnOrientationChanged(bool landscapeLeft) {
  grid = landscapeLeft ? landscapeIsGrid : portraitIsGrid;
  ResetElements(true);
}

void FriendListScrollview::SetItem(Node elementTransform, const legacy::Friend& friend_) {
  auto* found = cache.Find(elementTransform);
  // An empty entry is looked up again, so a row that gains its element later is still found. The
  // pointer is fetched anew because `Set` may have just created the entry.
  if (!found || !*found) {
    cache.Set(elementTransform, elementTransform.Get<FriendElement>());
    found = cache.Find(elementTransform);
  }
  if (!*found) return;
  const int index = data.FindIndex([&](const legacy::Friend& each) {
    if (!each.user || !friend_.user) return false;
    // Empty ids never match; otherwise two users without an id would be taken for the same one.
    // Either the user id or the social network id is enough.
    const bool sameId = !each.user->UserId.empty() && each.user->UserId == friend_.user->UserId;
    const bool sameSocial = !each.user->SocialNetworkId().empty() &&
                            each.user->SocialNetworkId() == friend_.user->SocialNetworkId();
    return sameId || sameSocial;
  });
  (*found)->Fill(friend_, index);
}

void FriendListEnhancedScroll::Awake() {
  if (friendsScroller) friendsScroller->SetSource(this);
}

void FriendListEnhancedScroll::Fill(List<Ref<data::TreskUser>> shown) {
  LogDebug("scroll fill with {0} elements", shown.Count());
  users = std::move(shown);
  // The reload is left to `LateUpdate`, so several fills before it cost one reload, with the last
  // list.
  dirty = true;
}

void FriendListEnhancedScroll::LateUpdate() {
  // Without a scroller the flag stays set, and the reload happens once there is one.
  if (!dirty || !friendsScroller) return;
  dirty = false;
  LogDebug("Reload data");
  friendsScroller->ReloadData(0);
}

float FriendListEnhancedScroll::GetCellViewSize(ListView&, int dataIndex) {
  // This test must agree with the one in `GetCellView`, or a title would get the height of a
  // player row.
  return users[dataIndex] ? elementHeight : blockedTitleHeight;
}

Handle<ListCell> FriendListEnhancedScroll::GetCellView(ListView& list, int dataIndex) {
  if (!users[dataIndex]) return list.GetCellView(blockedUserTitleElement);
  const auto row =
      list.GetCellView(friendsListEnhancedScrollElement).As<FriendsListEnhancedScrollElement>();
  if (row) row->Fill(users[dataIndex], dataIndex % 2 == 0);
  return row;
}

}  // namespace tresk::social
