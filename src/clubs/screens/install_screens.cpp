/*
 * Registers the club feature with the app: controllers and context providers, the home button, the
 * panels, the popups and one authority. Panels and popups go in under a name, and the navigator
 * opens them by that name, so a change here must be carried to the calls that open or close them.
 * Entries that name a provider are tied to that asset type for their context, while the others
 * name none.
 */
#include "clubs/controller/clubs_controller.h"
#include "clubs/notifications/team_invitations.h"
#include "clubs/screens/club_screens.h"
#include "clubs/screens/home_team_button.h"
#include "clubs/screens/join_request_popups.h"
#include "clubs/screens/team_editor_panel.h"
#include "clubs/screens/team_friends_list.h"
#include "clubs/screens/team_info_panel.h"
#include "clubs/screens/team_main_panel.h"
#include "clubs/screens/team_search.h"
#include "navigation/fillers/modal_popup.h"
#include "navigation/screens.h"
#include "navigation/slots.h"
#include "ui/stock/stock.h"

namespace tresk::clubs {

void InstallScreens(AppBuilder& app) {
  app.AddAsset<TeamMainController>();
  app.AddAsset<TeamSearchController>();
  app.AddAsset<HomeTeamNotificationsController>();
  app.Add(navigation::HomeButton{.slot = navigation::HomeSlot::Middle, .build = BuildTeamButton});
  app.AddAsset<TeamInfoContextProvider>();
  app.AddAsset<TeamInfoAggregateContextProvider>();
  navigation::AddScreen(
      app, kTeamMainPanel, BuildTeamMainPanel,
      {.provider = navigation::ProviderOf<TeamMainController>(), .groups = {"team"}});
  navigation::AddScreen(
      app, kTeamInfoPanel, BuildTeamInfoPanel,
      {.provider = navigation::ProviderOf<TeamInfoAggregateContextProvider>(), .groups = {"team"}});
  // The form's unsaved choices live on its context (TempLogo, TempDescription, TempPrivate), so
  // they last only while the editor is given the same context object again.
  navigation::AddScreen(app, kTeamEditorPanel, BuildTeamEditorPanel,
                        {.provider = navigation::ProviderOf<ClubsController>(),
                         .groups = {"team"},
                         .cacheContext = true});
  // No provider is named: TeamEditorFiller::EditLogo passes its own context when it opens this
  // panel, so both editors work on one ClubContext.
  navigation::AddScreen(app, "TeamEmblemEditorPanel", BuildTeamEmblemEditorPanel,
                        {.groups = {"team"}});
  navigation::AddPopup(app, "TeamPrivateClub_Popup", BuildTeamPrivateClubPopup);
  navigation::AddPopup(app, "TeamInfoMembersPopup", BuildTeamInfoMembersPopup,
                       {.provider = navigation::ProviderOf<ClubsController>()});
  // The flag passed to the builder is all that sets the content of this popup apart from the
  // medieval one below.
  navigation::AddPopup(app, "TeamInfoStatsTeamWarPopup",
                       [](Node popup) { BuildTeamInfoStatsWarPopup(popup, false); },
                       {.provider = navigation::ProviderOf<TeamInfoAggregateContextProvider>()});
  navigation::AddPopup(app, "TeamInfoStatsMedievalWarPopup",
                       [](Node popup) { BuildTeamInfoStatsWarPopup(popup, true); },
                       {.provider = navigation::ProviderOf<TeamInfoAggregateContextProvider>()});
  navigation::AddPopup(app, "TeamSendJoinRequest_Popup", BuildTeamSendJoinRequestPopup);
  navigation::AddPopup(app, "TeamSendJoinRequestSuccess_Popup",
                       BuildTeamSendJoinRequestSuccessPopup);
  // GoToClub and TeamJoinResponseAuthority::RelatedPanelNames spell out this same name, so the
  // three must change together.
  navigation::AddPopup(app, "TeamNotificationJoinResponse_Popup",
                       BuildTeamNotificationJoinResponsePopup);
  navigation::AddPopup(app, "TeamInvitePopup", BuildTeamInvitePopup);
  navigation::AddPopup(app, kTeamInviteFriendsPopup, BuildTeamInviteFriendsPopup,
                       {.provider = navigation::ProviderOf<TeamInviteController>()});
  navigation::AddPopup(app, "TeamConfirmKickModalPopup", BuildTeamConfirmKickPopup);
  navigation::AddPopup(app, "TeamPromotionModalPopup", ui::BuildModalPopup);
  navigation::AddPopup(app, "TeamPositiveModalPopup", ui::BuildModalPopup);
  navigation::AddPopup(app, "TeamNegativeModalPopup", ui::BuildNegativeModalPopup);
  navigation::AddAuthority<TeamJoinResponseAuthority>(app);
}

}  // namespace tresk::clubs
