/*
 * Registers the parts of the clubs feature with the application: the service and its startup wait,
 * the shared controllers and the emblem catalogue, then the chat, screens and other sub-features
 * through their own install functions. It also adds a club emblem to the profile popup and names
 * the handler for team invitations.
 */
#include "clubs/install.h"

#include "backend/services/service_registrar.h"
#include "clubs/bulletin/bulletin_board.h"
#include "clubs/challenges/team_challenge_controller.h"
#include "clubs/chat/install_chat.h"
#include "clubs/controller/club_events_dispatcher.h"
#include "clubs/controller/clubs_controller.h"
#include "clubs/controller/grade_dependent_authorization.h"
#include "clubs/donations/donation_popups.h"
#include "clubs/emblems/emblem_filler.h"
#include "clubs/meet_your_team/meet_your_team.h"
#include "clubs/model/team_controller.h"
#include "clubs/notifications/team_invitations.h"
#include "clubs/notifications/team_notifications_controller.h"
#include "clubs/screens/club_screens.h"
#include "clubs/service/clubs_service.h"
#include "clubs/settings/team_settings_events.h"
#include "clubs/team_event/team_event_scene.h"
#include "data/startup_module.h"
#include "foundation/services/service_locator.h"
#include "social/profile/profile_popup.h"
#include "social/profile/profile_slots.h"
#include "support/inbox/notification_handler.h"

namespace tresk::clubs {

namespace {

/// The clubs service must hear the first session, so it is made as the game starts.
class ClubsServiceStarter : public Component {
 public:
  // The service returned is not kept; the call is made only to have it created.
  void Awake() override { Services::Get<IKorvexClubs>(); }
};

}  // namespace

void Install(AppBuilder& app) {
  app.Add(backend::Provided<KorvexClubsServiceProvider>());
  app.AddService<ClubsServiceStarter>();
  app.Add(data::AwaitedAtStartup<IKorvexClubs>("Clubs"));
  ServiceLocator::AddAsset<GradeDependentAuthorizationProvider>(app);
  app.AddAsset<ClubsController>();
  app.AddAsset<TeamPanelDispatcher>();
  app.AddAsset<TeamController>();
  // EmblemFiller draws from this shared catalogue, and so does its RandomEmblem.
  app.AddAsset<EmblemElements>();
  // A player's popup shows the club's emblem beside its name.
  app.Add(social::ProfilePart{
      .slot = social::ProfileSlot::ClubEmblem, .build = [](Node row, Node popup) {
        auto& emblem = BuildEmblem(row, "Emblem", 72);
        // Without a filler on the popup the emblem is still built, but nothing here fills it.
        if (const auto filler = popup.Get<social::ProfilePopupFiller>()) {
          // The callback captures the emblem by reference, so it must not be called once the row's
          // emblem has been destroyed. It picks the TeamUserData overload, which draws the crest
          // and titles as well.
          filler->emblemFiller = {emblem,
                                  [&emblem](const data::TeamUserData& team) { emblem.Fill(team); }};
        }
      }});
  app.AddAsset<TeamNotificationsController>();
  app.AddAsset<TeamInviteController>();
  app.AddService<ClubEventsDispatcher>();
  // Team invitations go to the same controller type that is added as an asset above.
  support::AddNotificationHandler<TeamNotificationsController>(
      app, support::NotificationType::TeamInvite);
  InstallClubChat(app);
  InstallScreens(app);
  InstallChallenges(app);
  InstallBulletinBoard(app);
  InstallMeetYourTeam(app);
  InstallTeamSettingsEvents(app);
  InstallDonationPopups(app);
  InstallTeamEvent(app);
}

}  // namespace tresk::clubs
