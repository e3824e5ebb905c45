#include "social/friends/older_friend_widgets.h"

#include "cloud/presence/online_status_controller.h"
#include "data/config/records/app_configs.h"
#include "data/config/records/social_configs.h"
#include "data/config/tresk_config.h"
#include "platform/base/log.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"
#include "social/badge/user_info_panel.h"

namespace tresk::social {

Promise<> FriendsMaintenanceView::LoadView() {
  const auto config = co_await data::RemoteConfig()->FriendsConfig();
  const bool off = config && config->deactivatedBlocks.IsDeactivate(friendsBlock);
  setAsActive.Raise(!off);
  setAsDeactivated.Raise(off);
}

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
  if (alternateBackground) alternateBackground->SetEnabled(index % 2 == 1);
  if (abortFriendlyMatchmakingButton) {
    const auto layout = data::RemoteConfig()->SyncTreskLayoutConfig();
    abortFriendlyMatchmakingButton.SetActive(layout && layout->playNowMode == "legacy");
  }
}

void FriendElement::Fill(Ref<data::TreskUser> user) {
  if (!user) return;
  legacy::Friend shown(std::move(user));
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

}  // namespace tresk::social
