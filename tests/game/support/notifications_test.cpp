/*
 * Follows a signed-in player's notifications from the server to the client's counts, with
 * neighbouring cases for push tokens, push links, terms consent and a consent banner that fails.
 * The fixture writes notifications on the server as the current player, then steps the game so
 * that the client can take them in before a test reads them. Network faults are added only after
 * sign-in, so that the start itself goes through. The link and banner cases sign nobody in.
 */
#include "server/notifications/notifications.h"
#include "foundation/preferences/selectable_prefs.h"
#include "navigation/install.h"
#include "platform/net/network.h"
#include "support/consent/consent_service.h"
#include "support/game/signed_in_test.h"
#include "support/install.h"
#include "support/notifications/notification_service.h"
#include "support/push/notification_controller.h"
#include "support/scenes.h"
#include "support/terms/terms_api.h"
#include "ui/install.h"

namespace tresk::support {
namespace {

class Notifications : public SignedInTest {
 public:
  // Writes all the copies within one server call, then steps three frames; a test may read the
  // client's state as soon as this returns.
  void Notify(server::Notification notification, int times = 1) {
    server.Run(Me()->UserId, [&](server::Call& call) {
      for (int i = 0; i < times; ++i) server::Notify(call, call.UserId(), notification);
    });
    Step(3);
  }
};
TRESK_OVER_BOTH_TRANSPORTS(Notifications);

TEST_P(Notifications, StaleOnesArePurgedAcrossPages) {
  StartSignedIn({navigation::Install, ui::Install, Install});
  // One more than the 100 asked for below: with the two broadcasts there are 103, too many for a
  // single answer of 100. The count has to fall to 2, the number of broadcasts.
  Notify({.code = TreskNotificationsCodes::TeamJoinRequest, .persistent = true}, 101);
  Notify({.code = TreskNotificationsCodes::Broadcast, .persistent = true}, 2);
  const auto service = Services::Get<ITreskNotificationService>();
  const auto kept = Await(service->GetAllNotifications(100, 15));
  ASSERT_EQ(kept.Count(), 2);
  Await(service->DeletePermanentNotification(kept[0].Id));
  // Asks the server again instead of reading the service's list, so both the purge and the
  // deletion must have reached the server: 103, then 2, then 1.
  EXPECT_EQ(Await(Client()->ListNotificationsAsync(100)).Notifications.Count(), 1);
}

TEST_P(Notifications, TheFirstHookOfATypeCountsFromItsDate) {
  StartSignedIn({navigation::Install, ui::Install, Install});
  Notify({.code = TreskNotificationsCodes::Hooks, .content = Json::Parse(R"({"notifications": [
    {"type": "Piggy", "notification": {"count": 2, "scheduled": "2090-01-01T00:00:00Z", "data": "x"}},
    {"type": "Piggy", "notification": {"count": 7}}]})")});
  // The first hook is dated 2090, so today's count is 0: the undated second one neither stands in
  // for it nor adds to it. A day after that date the count is 2, not 7 or 9.
  EXPECT_EQ(Me()->GetNotificationCount("Piggy"), 0);
  EXPECT_EQ(Me()->GetNotificationCount("Piggy", DateTime::Parse("2090-01-02T00:00:00Z")), 2);
  // The data does not wait for the date as the count does, and a type without a hook gives an
  // empty string.
  EXPECT_EQ(Me()->GetNotificationData("Piggy"), "x");
  EXPECT_EQ(Me()->GetNotificationData("Other"), "");
  // The open-app answer brings the whole list again, the ladder's hook with it.
  OpenApp();
  EXPECT_EQ(Me()->GetNotificationCount("VideoRewardAvailable"), 5);
}

TEST_P(Notifications, ATokenCountsAsSentOnlyOnceItArrived) {
  StartSignedIn({navigation::Install, ui::Install, Install});
  net::Network::Get().faults.Add({"*", net::FaultKind::Fail});
  Scenes::LoadNow(kMainScene);
  StepSeconds(0.5);
  // Two keys keep two facts apart: the token that the device has, and the one that was delivered.
  // With every request failing, only the first may be filled.
  EXPECT_NE(SelectablePrefs::GetString("KorvexTokenFcm"), "");
  EXPECT_EQ(SelectablePrefs::GetString("KorvexTokenCloudMessages"), "");

  net::Network::Get().faults.Clear();
  // A second controller over the same manager acts as the next run: it finds the stored token
  // still undelivered and sends it now that the network answers.
  const auto nextRun = MakeRef<NotificationController>(
      Scenes::Persistent()->GetContainer().Resolve<INotificationManager>());
  Await(PollUntil(this, [] { return SelectablePrefs::HasKey("KorvexTokenCloudMessages"); }));
  EXPECT_EQ(SelectablePrefs::GetString("KorvexTokenCloudMessages"),
            SelectablePrefs::GetString("KorvexTokenFcm"));
}

TEST_P(Notifications, TheTermsServiceRemembersADeviceAndMayBeSilent) {
  StartSignedIn({navigation::Install, ui::Install, Install});
  const std::string service = "https://legal.tresk.example/v1";
  EXPECT_FALSE(Await(TermsAPI::PostConsentStatus({service, "it"}))->privacyPolicy.accepted);
  Await(TermsAPI::PostConsent({service, "Italian", "terms", "privacy"}));
  const auto status = Await(TermsAPI::PostConsentStatus({service, "it"}));
  EXPECT_TRUE(status->privacyPolicy.accepted && status->termsConditions.accepted);

  net::Network::Get().faults.Add({"*", net::FaultKind::Stall});
  // A stalled request neither answers nor fails. After six seconds the result has to be empty, so
  // a caller must check it before reading a status.
  const auto unanswered = TermsAPI::PostConsentStatus({service, "it"});
  StepSeconds(6);
  EXPECT_FALSE(unanswered.Result());
}

TEST(PushLinks, TheFirstWellFormedPairWins) {
  // A pair needs one name and one value: `panelID=A=B` has a part too many and gives nothing,
  // while the doubled sign in `panelID==A` still gives A. Names are matched by case.
  const std::pair<const char*, Optional<std::string>> cases[] = {{"tab=2&panelID=A&panelID=B", "A"},
                                                                 {"panelID=A=B", {}},
                                                                 {"panelID==A", "A"},
                                                                 {"PanelID=A", {}},
                                                                 {"", {}}};
  for (const auto& [link, panel] : cases) {
    EXPECT_TRUE(NotificationController::GetLinkParameter(link, "panelID") == panel) << link;
  }
}

class BrokenBanner final : public RefCounted, public sdk::IConsentPlatform {
  Task<sdk::ConsentReadyStatus> Initialize() override { co_return sdk::ConsentReadyStatus{true}; }
  // Not a coroutine, so the error leaves the call itself rather than a returned task; Initialize
  // succeeds first so that the service gets this far.
  Task<List<sdk::ServiceConsent>> ShowFirstLayer() override { throw Error("no banner"); }
  Task<sdk::TcfData> GetTcfData() override { co_return sdk::TcfData{}; }
  void Reset() override {}
};

using Consent = RuntimeTest;

TEST_F(Consent, ABannerThatFailsDoesNotHoldTheStart) {
  const auto service = MakeRef<UsercentricsConsentService>(MakeRef<BrokenBanner>());
  const auto consents = service->Initialize();
  // Two frames must be enough for the banner's error to settle the service's own task; a start
  // that waits on it is then released.
  Step(2);
  EXPECT_EQ(consents.Error().Message(), "no banner");
}

}  // namespace
}  // namespace tresk::support
