#include "multiplayer/invites/install_invites.h"

#include "home/choose_table/choose_table_context.h"
#include "multiplayer/invites/invite_listener.h"
#include "multiplayer/invites/invite_received_popup.h"
#include "multiplayer/invites/invite_sent_popup.h"
#include "navigation/screens.h"

namespace tresk::multiplayer {

void InstallInvites(AppBuilder& app) {
  app.AddService<InviteListener>();
  navigation::AddPopup(app, kInvitePopup, BuildInviteReceivedPopup);
  navigation::AddPopup(app, home::kInviteSentPopup, BuildInviteSentPopup);
}

}  // namespace tresk::multiplayer
