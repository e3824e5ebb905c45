/*
 * Fills the text popup of a broadcast and, on entering home, may open one broadcast from the inbox
 * by itself.
 */
#include "chat/broadcasts/broadcast_popups.h"

#include "foundation/services/service_locator.h"
#include "navigation/suppliers.h"
#include "platform/base/static.h"
#include "platform/engine/text/text.h"
#include "support/inbox/notifications_manager.h"

namespace tresk::chat {
namespace {

struct BroadcastPopups {
  bool held = false;
};

}  // namespace

// Returns a reference to the one shared flag, so a caller holds the popups back by setting it and
// must clear it to let them open again.
bool& BroadcastPopupsHeld() { return Singleton<BroadcastPopups>().held; }

void BroadcastNotificationPopupFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto broadcast = context.As<BroadcastNotificationPopupContext>();
  if (!broadcast) return;
  if (title) title->SetText(Text::Literal(broadcast->Title));
  if (content) content->SetText(Text::Literal(broadcast->Content));
}

navigation::AuthorityDirective BroadcastAuthority::Execute(
    const navigation::EnterHomePanelEntryPoint&, navigation::AuthorityRunner&) {
  using enum navigation::AuthorityDirective;
  // Every check that fails returns `Continue`, which opens nothing.
  if (BroadcastPopupsHeld() || !navigation::FirstTimeFlowCompleted()) return Continue;
  const auto notifications = ServiceLocator::NotificationsManager();
  if (!notifications) return Continue;
  const auto id = notifications->HasAuthorityToShow();
  if (!id) return Continue;
  const auto chosen = notifications->Listed(*id);
  if (!chosen) return Continue;
  // Opened as its row's button opens it, so that what turns read has been seen.
  (*chosen)->OnReadNotification().Forget();
  // Returned without waiting for the popup, whose opening runs on by itself.
  return Break;
}

}  // namespace tresk::chat
