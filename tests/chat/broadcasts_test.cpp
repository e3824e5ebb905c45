/*
 * Follows broadcast messages from the server's list to the row that the player sees.
 * BroadcastManager keeps a loaded list, and most tests here check when it must let go of it: after
 * a change, a lost answer, a closed gift window or a refused claim. They inject network faults or
 * move the clock, then compare the ids listed before and after. The last tests need no server:
 * they cover the choice of language and the picture on an inbox row.
 */
#include "chat/broadcasts/broadcast_manager.h"
#include "chat/broadcasts/broadcast_notification.h"
#include "cloud/users/notification_status_calls.h"
#include "monetization/rewards/reward_notification_popup.h"
#include "platform/base/clock.h"
#include "platform/net/network.h"
#include "support/engine/engine_test.h"
#include "support/game/signed_in_test.h"
#include "ui/badge/user_info_panel.h"
#include "ui/controls/button_states.h"
#include "ui/kit/kit.h"

namespace tresk::chat {
namespace {

class Broadcasts : public SignedInTest {
 protected:
  // Gives the ids in the order loaded, with + for read and * for claimed, so "welcome+* " is one
  // message that is both.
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
  // Only the first call fails, with status 500, so the second listing shows whether the manager
  // asks again or keeps the empty result.
  faults.Add({"Broadcast_GetNotifications", net::FaultKind::Fail, 1, 500});
  EXPECT_EQ(Listed(*manager), "");
  TakeAllErrors();
  EXPECT_EQ(Listed(*manager), "welcome sweep_week ") << "a failed load is not kept";

  const int64_t coins = Me()->Coins();
  EXPECT_TRUE(Await(ClaimBroadcastNotification("welcome")));
  // This claim goes past the manager, whose list therefore still shows the gift as unclaimed
  // below. The delete through the manager is what makes it load again, and only then do the marks
  // for welcome appear.
  EXPECT_EQ(Me()->Coins(), coins + 200);
  EXPECT_FALSE(Await(ClaimBroadcastNotification("welcome")));
  EXPECT_EQ(Listed(*manager), "welcome sweep_week ") << "kept until a change";
  EXPECT_TRUE(Await(ClaimBroadcastNotification("sweep_week")));
  EXPECT_TRUE(Await(manager->DeleteNotification({.id = "sweep_week"})));
  EXPECT_EQ(Listed(*manager), "welcome+* ");
  EXPECT_FALSE(Await(manager->ReadNotification({.id = "sweep_week"})));
  EXPECT_TRUE(TakeError("[BroadcastManager] error during read: No such broadcast"));

  // The 42 milliseconds check that the fraction is padded to three digits, .042 and not .42.
  const auto expiry = DateTime(2026, 12, 25, 13, 5, 9) + TimeSpan::FromMilliseconds(42);
  EXPECT_EQ(cloud::ExpiryText(expiry), "2026-12-25T13:05:09.042Z");
  EXPECT_TRUE(Await(cloud::Notification_Claim("welcome", DateTime::UtcNow().AddDays(7))).completed);
  EXPECT_EQ(Await(cloud::GetNotificationsStatus()).notificationsStatus.Count(), 1);
  faults.Add({"Notifications_GetNotificationsStatus", net::FaultKind::Fail, 1, 500});
  // A failed status call gives an empty answer instead of throwing.
  EXPECT_TRUE(Await(cloud::GetNotificationsStatus()).notificationsStatus.IsEmpty());
  TakeAllErrors();
}

TEST_P(Broadcasts, AGiftWhoseWindowHasClosedIsNoLongerOffered) {
  StartSignedIn();
  auto manager = MakeRef<BroadcastManager>();
  EXPECT_EQ(Listed(*manager), "welcome sweep_week ");
  Clock::Jump(TimeSpan::FromDays(6));
  EXPECT_EQ(Listed(*manager), "welcome sweep_week ") << "still within its seven days";
  // Together with the first jump this is seven days and one minute, just past the window of
  // sweep_week. Nothing was changed through the manager, so it has to notice the closing by
  // itself.
  Clock::Jump(TimeSpan::FromDays(1) + TimeSpan::FromMinutes(1));
  EXPECT_EQ(Listed(*manager), "welcome ") << "the server is asked again once a window has closed";
  EXPECT_EQ(Listed(*manager), "welcome ");
}

TEST_P(Broadcasts, ADeleteWhoseAnswerIsLostIsAskedOfTheServerAtTheNextLoad) {
  StartSignedIn();
  auto manager = MakeRef<BroadcastManager>();
  EXPECT_EQ(Listed(*manager), "welcome sweep_week ");
  EXPECT_TRUE(Await(ClaimBroadcastNotification("sweep_week")));  // its gift taken, it may go
  // LoseAnswer lets the server carry out the delete and drops only its reply. The caller gets
  // false although the message is gone, so the kept list can no longer be relied on.
  net::Network::Get().faults.Add({"Broadcast_DeleteNotification", net::FaultKind::LoseAnswer, 1});
  EXPECT_FALSE(Await(manager->DeleteNotification({.id = "sweep_week"})));
  // The log has to be emptied here, or the check after the second delete would find the errors of
  // this one.
  TakeAllErrors();
  EXPECT_EQ(Listed(*manager), "welcome ") << "deleted on the server, whose answer was lost";
  // Tapped again: refused as gone already, which is no fault.
  EXPECT_FALSE(Await(manager->DeleteNotification({.id = "sweep_week"})));
  EXPECT_FALSE(TakeError("")) << "a delete of a broadcast gone already logged an error";
  EXPECT_EQ(Listed(*manager), "welcome ") << "a refusal keeps what was loaded";
}

// Claimed elsewhere, or past its window by the server's clock: the server refuses, and the inbox
// takes its word for it, where it kept offering the gift.
TEST_P(Broadcasts, AClaimThatTheServerRefusesHasTheInboxAskItAgain) {
  StartSignedIn();
  // The shared handler is used because the claim object below is given no handler of its own, yet
  // its refusal must refresh the list that rows() reads.
  auto& handler = Shared<BroadcastNotificationHandler>();
  const auto rows = [&] {
    std::string ids;
    for (const auto& row : Await(handler.LoadNotifications({})))
      ids += row->Id() + (row->Claimed() ? "* " : " ");
    return ids;
  };
  EXPECT_EQ(rows(), "welcome sweep_week ");
  // Stands for a claim made elsewhere: the server knows of it, while the handler's list, read
  // again on the next line, still offers the gift.
  EXPECT_TRUE(Await(ClaimBroadcastNotification("welcome")));
  const auto listed = Await(handler.LoadNotifications({}));
  auto context = MakeRef<monetization::RewardNotificationPopupContext>();
  context->NotificationId = "welcome";
  // Relies on welcome being the first row, as the listing above has shown.
  context->notification = listed[0].As<BroadcastNotification>();
  const auto claim = MakeRef<monetization::RewardNotificationRedeem>(context, "welcome");
  const auto refused = claim->RedeemChest();
  // The promise settles only as the engine steps, so its state is read after stepping until it is
  // no longer pending.
  EXPECT_TRUE(StepUntil([&] { return refused.State() != PromiseState::Pending; }));
  EXPECT_EQ(refused.State(), PromiseState::Rejected);
  EXPECT_EQ(rows(), "welcome* sweep_week ");
}

TEST(BroadcastContent, ThePlayersLanguageWithATextElseEnglishElseTheFirst) {
  // The Italian entry has a title but no text, so asking for "it" passes over it to the English
  // one. The German list has neither Italian nor English and gives its first entry; an empty list
  // gives an empty title.
  const LocalizedContent content{{{.language = "it", .title = "Ciao", .text = ""},
                                  {.language = "fr", .title = "Salut", .text = "Bonjour"},
                                  {.language = "English", .title = "Hello", .text = "Hi"}}};
  EXPECT_EQ(content.Get("fr").title, "Salut");
  EXPECT_EQ(content.Get("it").title, "Hello") << "an empty text is no translation";
  const LocalizedContent german{{{.language = "de", .title = "Hallo", .text = "Hallo"}}};
  EXPECT_EQ(german.Get("it").title, "Hallo");
  EXPECT_EQ(LocalizedContent{}.Get("it").title, "");
}

/// An inbox row: the sender's picture alone.
class BadgeOnlyRow : public support::INotificationListElement {
 public:
  explicit BadgeOnlyRow(Handle<ui::UserInfoPanel> badge) : badge_(std::move(badge)) {}
  Handle<ui::UserInfoPanel> UserInfo() override { return badge_; }
  // The empty handle means that Populate must cope with a row that has no description.
  Handle<Text> DescriptionText() override { return {}; }
  const ui::ButtonInfo& PositiveButton() override { return none_; }
  const ui::ButtonInfo& NegativeButton() override { return none_; }
  void SetRead(bool) override {}

 private:
  Handle<ui::UserInfoPanel> badge_;
  // The button getters return references, so the empty button has to live as long as the row.
  ui::ButtonInfo none_;
};

using BroadcastRows = EngineTest;

// A broadcast's row shows a gift to claim, and once claimed the open chest of what it held.
TEST_F(BroadcastRows, AClaimedChestShowsTheKindOfItsPrizes) {
  const Node node = Scenes::World().AddChild("Badge");
  auto& badge = node.Add<ui::UserInfoPanel>();
  // Populate puts its sprite into userPic, which the test reads back, so the image must be
  // attached first.
  badge.userPic = node.AddChild("Picture").Add<Image>();
  BadgeOnlyRow row(badge);
  const auto picture = [&](const char* rewards, bool claimed) {
    BroadcastMessageNotification data;
    data.id = "news";
    // Named so that the parsed value lives through the whole loop over its items.
    const Json parsed = Json::Parse(rewards);
    for (const Json& reward : parsed.Items()) data.rewards.Add(reward);
    data.redeem = claimed;
    MakeRef<BroadcastNotification>(data, nullptr)->Populate(row);
    return badge.userPic->GetSprite();
  };
  constexpr char kTokens[] = R"([{"type": "Currency", "shortCode": "tokens", "value": 50}])";
  // Before the claim the prizes make no difference to the picture. Afterwards a single kind has
  // its own chest, while tokens and coins together fall back on the plain open one.
  EXPECT_EQ(picture(kTokens, false), kit::SpriteNamed("gift"));
  EXPECT_EQ(picture(kTokens, true), kit::SpriteNamed("chest_open_tokens"));
  EXPECT_EQ(picture(R"([{"type": "Currency", "shortCode": "tokens", "value": 50},
                        {"type": "Currency", "shortCode": "coins", "value": 200}])",
                    true),
            kit::SpriteNamed("chest_open"));
}

}  // namespace
}  // namespace tresk::chat
