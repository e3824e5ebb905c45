#include "multiplayer/invites/install_invites.h"

#include "cloud/users/user_data_manager.h"
#include "foundation/services/service_locator.h"
#include "match/join/choose_table_context.h"
#include "multiplayer/invites/invite_listener.h"
#include "multiplayer/invites/invite_received_popup.h"
#include "multiplayer/invites/invite_sent_popup.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/engine/driver/driver.h"

namespace tresk::multiplayer {
namespace {

/// What the friends list does for an invite: the chooser, with that player invited. Its button
/// can be tapped only once the screen has settled, so this waits for a navigation under way.
Promise<> OpenChooserInviting(std::string userId) {
  const auto args = MakeRef<match::ChooseTableContextProviderArgs>();
  args->invitedUser = co_await ServiceLocator::UserDataManager()->GetUser(userId);
  if (!args->invitedUser) throw ArgumentError("No such player: " + userId);
  const auto navigator = ServiceLocator::Navigator();
  if (navigator->IsNavigating()) co_await navigator->WaitUntilUnlocked();
  co_await navigator->OpenWith(match::kChooseTablePanel, args);
}

Json Invite(Driver&, const std::string& userId) {
  OpenChooserInviting(userId).Forget();
  return {};
}

}  // namespace

void InstallInvites(AppBuilder& app) {
  app.AddService<InviteListener>();
  navigation::AddPopup(app, kInvitePopup, BuildInviteReceivedPopup);
  navigation::AddPopup(app, match::kInviteSentPopup, BuildInviteSentPopup);
  app.Add(DriverCommand{"invite", "USERID: opens the table chooser to invite that player", Invite});
}

}  // namespace tresk::multiplayer
