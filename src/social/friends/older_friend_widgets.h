#pragma once

#include <string>

#include "data/config/records/deactivated_blocks.h"
#include "foundation/async/promise.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scroll/list_view.h"
#include "social/legacy/friend_records.h"
#include "ui/lists/adaptive_scroll_view.h"

namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk {
class Image;
class Text;
}  // namespace tresk
namespace tresk::cloud {
class OnlineStatusController;
}

namespace tresk::social {

/// Carries a player to an older popup.
struct TreskPlayerNavigationParameter : RefCounted, navigation::IPanelContext {
  explicit TreskPlayerNavigationParameter(Ref<data::TreskUser> player)
      : player(std::move(player)) {}
  Ref<data::TreskUser> player;
};

/// Carries a player's id to an older screen.
struct UserIdNavigationParamenter : RefCounted, navigation::IPanelContext {
  explicit UserIdNavigationParamenter(std::string userId) : userId(std::move(userId)) {}
  std::string userId;
};

/// Shows a part of the friends as working or as switched off, by the remote switches.
class FriendsMaintenanceView : public Component {
 public:
  using FriendsBlock = data::FriendsDeactivatedBlocks::FriendsBlock;

  void Start() override { LoadView().Forget(); }
  Promise<> LoadView();

  FriendsBlock friendsBlock = FriendsBlock::General;
  Event<bool> setAsActive;
  Event<bool> setAsDeactivated;
};

/// The older row of a player, which the invitation and table screens still show.
class FriendElement : public Component {
 public:
  void Fill(const legacy::Friend& friend_, int index);
  void Fill(Ref<data::TreskUser> user);
  void FillUserPic(const legacy::Friend& friend_);
  void SetFavIconColor(const legacy::Friend* friend_);
  void ToggleFavorite() { SetFavIconColor(current ? &*current : nullptr); }

  Handle<Image> userPic;
  Handle<Text> userName;
  Handle<Image> favoriteIcon;
  Handle<cloud::OnlineStatusController> onlineStatus;
  Handle<Image> alternateBackground;
  Handle<ui::UserInfoPanel> userInfo;
  Node abortFriendlyMatchmakingButton;
  Optional<legacy::Friend> current;
};

/// The older grid or list of friends, laid out as a grid or not by the device's orientation.
class FriendListScrollview : public ui::AdaptiveScrollView<legacy::Friend> {
 public:
  void Start() override;
  void OnEnable() override;
  void OnOrientationChanged(bool landscapeLeft);
  void SetLayoutChild() { SetLayout(); }

  bool portraitIsGrid = false;
  bool landscapeIsGrid = false;

 protected:
  void SetItem(Node elementTransform, const legacy::Friend& friend_) override;

 private:
  OrderedMap<Node, Handle<FriendElement>> cache;
};

/// The older sectioned list of players: an absent entry is the heading of the blocked ones.
class FriendListEnhancedScroll : public Component, public IListSource {
 public:
  void Awake() override;
  void LateUpdate() override;
  void Fill(List<Ref<data::TreskUser>> users);

  int GetNumberOfCells(ListView&) override { return users.Count(); }
  float GetCellViewSize(ListView&, int dataIndex) override;
  Handle<ListCell> GetCellView(ListView& list, int dataIndex) override;

  float elementHeight = 125;
  float blockedTitleHeight = 50;
  CellTemplate friendsListEnhancedScrollElement;
  CellTemplate blockedUserTitleElement;
  Handle<ListView> friendsScroller;
  List<Ref<data::TreskUser>> users;

 private:
  bool dirty = false;
};

}  // namespace tresk::social
