/*
 * Builds the button that opens the friends panel, with a badge for unread conversations. A small
 * component on the button follows the conversations controller while enabled and writes each new
 * count into the badge.
 */
#include "social/friends/friends_home_button.h"

#include "foundation/services/service_locator.h"
#include "navigation/screens.h"
#include "platform/base/format.h"
#include "platform/engine/text/text.h"
#include "social/conversations/friends_conversations_controller.h"
#include "social/friends/friends_panel.h"
#include "ui/kit/kit.h"

namespace tresk::social {
namespace {

/// The red count over the button; hidden at none.
class UnreadConversationsCount : public Component {
 public:
  void OnEnable() override {
    const auto conversations = ServiceLocator::FriendsConversationsController();
    if (!conversations) return;
    conversations->onNotificationUpdated.Subscribe(this, &UnreadConversationsCount::Show);
    // The event reports later changes only, so the present count is shown once by hand; otherwise
    // the badge would stay stale after each enabling.
    Show(conversations->GetNotificationCount());
  }
  void OnDisable() override {
    if (const auto conversations = ServiceLocator::FriendsConversationsController()) {
      conversations->onNotificationUpdated.Unsubscribe(*this);
    }
  }

  Handle<Text> count;
  Node badge;

 private:
  void Show(int unread) {
    if (!count) return;
    count->SetText(ToText(unread));
    // A count of 0 is still written, but the badge is hidden; 1 or more shows it.
    if (badge) badge.SetActive(unread > 0);
  }
};

}  // namespace

void BuildFriendsButton(Node parent) {
  const auto button =
      kit::IconButton(parent, "Friends",
                      {.icon = "people", .size = 88, .onClick = navigation::Opens(kFriendsPanel)});
  auto& counter = button.node.Add<UnreadConversationsCount>();
  const auto badge = kit::Badge(button.node, "Count");
  counter.count = badge;
  counter.badge = badge.node;
  // Starts hidden, so no empty badge is seen when there is no controller to give a count.
  counter.badge.SetActive(false);
}

}  // namespace tresk::social
