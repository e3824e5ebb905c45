#pragma once

#include <string>

#include "navigation/contexts/panel_context.h"
#include "platform/engine/scene/component.h"

namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk::data {
class TreskUser;
}

namespace tresk::social {

class TreskFriendRequestNotification;

inline constexpr char kFriendRequestPopup[] = "TreskFriendRequestNotificationPopup";

struct TreskFriendRequestPopupContext : RefCounted, navigation::IPanelContext {
  Ref<TreskFriendRequestNotification> notification;
  Ref<data::TreskUser> user;
  std::string requestId;
};

/// The popup of a friend request: the requester's badge, Accept and Decline. A second tap while
/// one of them runs is ignored, and the popup closes either way.
class TreskFriendRequestPopupFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void AcceptFriendRequest();
  void DeclineFriendRequest();

  Handle<ui::UserInfoPanel> userInfoPanel;
  /// Each shows the wait of the answer that it sends.
  Node acceptButton;
  Node declineButton;

 private:
  Promise<> Accept(Ref<TreskFriendRequestPopupContext> context);
  Promise<> Decline(Ref<TreskFriendRequestPopupContext> context);

  bool _isAccepting = false;
  bool _isDeclining = false;
  Ref<TreskFriendRequestPopupContext> _currentContext;
};

}  // namespace tresk::social
