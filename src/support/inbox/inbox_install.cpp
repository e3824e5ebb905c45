/*
 * Registers the inbox with the app: the shared manager, its Init at start, the panel's screen and
 * the button at the bottom of home.
 */
#include "support/inbox/inbox_install.h"

#include "foundation/services/service_locator.h"
#include "navigation/screens.h"
#include "navigation/slots.h"
#include "support/inbox/notification_list.h"
#include "support/inbox/notifications_manager.h"

namespace tresk::support {

void InstallInbox(AppBuilder& app) {
  ServiceLocator::AddAsset<NotificationsManager>(app);
  app.OnStart([] { Shared<NotificationsManager>().Init(); });
  // The screen's provider is the manager whose changes the panel also listens to, so both draw on
  // one list.
  navigation::AddScreen(app, kNotificationPanel, BuildNotificationPanel,
                        {.provider = navigation::ProviderOf<NotificationsManager>()});
  app.Add(navigation::HomeButton{.slot = navigation::HomeSlot::Bottom,
                                 .order = 10,
                                 .build = [](Node place) { BuildInboxButton(place, 88); }});
}

}  // namespace tresk::support
