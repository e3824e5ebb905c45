#pragma once

#include <string>

#include "navigation/authorities/authority.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/action.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Text;
}

namespace tresk::chat {

class BroadcastNotification;
struct LocalizedNotificationContent;

inline constexpr char kBroadcastNotificationPopup[] = "BroadcastNotificationPopup";

/// What the plain popup of a broadcast without rewards shows.
struct BroadcastNotificationPopupContext : RefCounted, navigation::IPanelContext {
  std::string Title;
  std::string Content;
};

/// "BroadcastNotificationPopup": a broadcast's title and text.
class BroadcastNotificationPopupFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);

  Handle<Text> title;
  Handle<Text> content;
};

void BuildBroadcastNotificationPopup(Node popup);

/// How a broadcast with rewards opens the popup of its chest, which the folder that pays them
/// registers: `app.Add(chat::BroadcastRewardPopup{...})`. Without one, such a broadcast opens the
/// plain popup.
struct BroadcastRewardPopup {
  Func<Promise<>(Ref<BroadcastNotification> notification,
                 const LocalizedNotificationContent& content)>
      open;
};

/// Claims the home screen's entry for a new broadcast, once the first run is over and when no
/// other popup has claimed it: the broadcast opens as its row's button opens it, and so turns read
/// once it has been shown.
class BroadcastAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  float Priority() const override { return priority; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                                         navigation::AuthorityRunner& runner) override;

  float priority = 100;
};

/// While set, home opens no broadcast by itself (the driver's `broadcast-popups off`).
bool& BroadcastPopupsHeld();

}  // namespace tresk::chat
