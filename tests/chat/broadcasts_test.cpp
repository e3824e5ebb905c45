#include "chat/broadcasts/broadcast_manager.h"
#include "cloud/users/notification_status_calls.h"
#include "platform/net/network.h"
#include "support/game/signed_in_test.h"

namespace tresk::chat {
namespace {

class Broadcasts : public SignedInTest {
 protected:
  std::string Listed(BroadcastManager& manager) {
    std::string ids;
    for (const auto& each : Await(manager.LoadNotifications())) {
      ids += each.id + (each.read ? "+" : "") + (each.redeem ? "*" : "") + " ";
    }
    return ids;
  }
  /// For the calls that fail on purpose.
  void TakeAllErrors() {
    while (!Logged(LogSeverity::Error).IsEmpty()) ASSERT_TRUE(TakeError(""));
  }
};
TRESK_OVER_BOTH_TRANSPORTS(Broadcasts);

TEST_P(Broadcasts, TheInboxKeepsWhatItLoadedUntilAChangeAndAFailureUntilNothing) {
  StartSignedIn();
  auto manager = MakeRef<BroadcastManager>();
  auto& faults = net::Network::Get().faults;
  faults.Add({"Broadcast_GetNotifications", net::FaultKind::Fail, 1, 500});
  EXPECT_EQ(Listed(*manager), "");
  TakeAllErrors();
  EXPECT_EQ(Listed(*manager), "welcome sweep_week ") << "a failed load is not kept";

  const int64_t coins = Me()->Coins();
  EXPECT_TRUE(Await(ClaimBroadcastNotification("welcome")));
  EXPECT_EQ(Me()->Coins(), coins + 200);
  EXPECT_FALSE(Await(ClaimBroadcastNotification("welcome")));
  EXPECT_EQ(Listed(*manager), "welcome sweep_week ") << "kept until a change";
  EXPECT_TRUE(Await(manager->DeleteNotification({.id = "sweep_week"})));
  EXPECT_EQ(Listed(*manager), "welcome+* ");
  EXPECT_FALSE(Await(manager->ReadNotification({.id = "sweep_week"})));
  EXPECT_TRUE(TakeError("[BroadcastManager] error during read: No such broadcast"));

  const auto expiry = DateTime(2026, 12, 25, 13, 5, 9) + TimeSpan::FromMilliseconds(42);
  EXPECT_EQ(cloud::ExpiryText(expiry), "2026-12-25T13:05:09.042Z");
  EXPECT_TRUE(Await(cloud::Notification_Claim("welcome", DateTime::UtcNow().AddDays(7))).completed);
  EXPECT_EQ(Await(cloud::GetNotificationsStatus()).notificationsStatus.Count(), 1);
  faults.Add({"Notifications_GetNotificationsStatus", net::FaultKind::Fail, 1, 500});
  EXPECT_TRUE(Await(cloud::GetNotificationsStatus()).notificationsStatus.IsEmpty());
  TakeAllErrors();
}

TEST(BroadcastContent, ThePlayersLanguageWithATextElseEnglishElseTheFirst) {
  const LocalizedContent content{{{.language = "it", .title = "Ciao", .text = ""},
                                  {.language = "fr", .title = "Salut", .text = "Bonjour"},
                                  {.language = "English", .title = "Hello", .text = "Hi"}}};
  EXPECT_EQ(content.Get("fr").title, "Salut");
  EXPECT_EQ(content.Get("it").title, "Hello") << "an empty text is no translation";
  const LocalizedContent german{{{.language = "de", .title = "Hallo", .text = "Hallo"}}};
  EXPECT_EQ(german.Get("it").title, "Hallo");
  EXPECT_EQ(LocalizedContent{}.Get("it").title, "");
}

}  // namespace
}  // namespace tresk::chat
