#pragma once

#include <string>

#include "data/config/records/deactivated_blocks.h"
#include "foundation/async/promise.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"
#include "social/legacy/friend_records.h"

namespace tresk {
class Image;
class Text;
}  // namespace tresk
namespace tresk::cloud {
class OnlineStatusController;
}

namespace tresk::social {

class UserInfoPanel;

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
  Handle<UserInfoPanel> userInfo;
  Node abortFriendlyMatchmakingButton;
  Optional<legacy::Friend> current;
};

}  // namespace tresk::social
