/*
 * Follows a token donation from the server to the player's cache and notification entry, then
 * checks the limits that decide who may donate, receive or unlock. Both users must be in one club,
 * so StartInClub creates it and lets Bruno join before a donation is sent. The service holds the
 * pending donations, while the manager holds the cooldowns and the chosen amount. The clamping
 * test feeds cooldowns to the manager directly, and UnlockPrice is checked on its own with a given
 * time.
 */
#include "backend/adapters/i_korvex_client.h"
#include "clubs/donations/donation_manager.h"
#include "clubs/donations/donation_popups.h"
#include "clubs/donations/donations_service.h"
#include "clubs/donations/token_donation_notifications.h"
#include "clubs/install.h"
#include "clubs/service/team_operations.h"
#include "data/user/tresk_user.h"
#include "platform/net/api_records.h"
#include "support/game/signed_in_test.h"

namespace tresk::clubs {
namespace {

/// The signed-in player and Bruno in one club.
class DonationsTest : public SignedInTest {
 protected:
  // The player gets tokens before creating the club, and the club is created open so that Bruno's
  // request makes him a member at once.
  void StartInClub() {
    StartSignedIn({Install});
    Arrange([](server::Player& player) { player.Add("tokens", 100); });
    const auto created = Await(CreateTeam("I Lupi", "", {}, true, 0));
    ASSERT_TRUE(created.OperationCompleted()) << created.errorMessage;
    bruno = SignIn("bruno");
    Rpc(bruno, "Club_JoinRequest", Json::Object({{"clubId", created.Club().id}}).ToString());
  }
  static DonationManager& Manager() { return *ServiceLocator::DonationManager(); }
  // Times are stored as round-trip text ("O"), so they are formatted here. The last reset defaults
  // to now, which makes the resets count for the current day.
  static DonationUserCooldown Cooldown(std::string id, DateTime end, int resets = 0,
                                       DateTime last = DateTime::UtcNow()) {
    return {.cooldownResetLast = last.ToString("O"),
            .cooldownResetTimes = resets,
            .cooldownId = std::move(id),
            .endTime = end.ToString("O")};
  }

  Ref<TestUser> bruno;
};
TRESK_OVER_BOTH_TRANSPORTS(DonationsTest);

TEST_P(DonationsTest, ADonationHeardIsKeptOnceAndItsEntryNamesSenderAndAmount) {
  StartInClub();
  const Json sent = Rpc(
      bruno, "Donations_Create",
      Json::Object({{"donationType", "tokenDonation"},
                    {"data", Json::Object({{"receiverUserId", Me()->UserId}, {"multiplier", 10}})}})
          .ToString());
  ASSERT_EQ(sent["operationCompleted"], true) << sent.ToString();
  // The cache of pending donations is read through the concrete service, so the interface is cast
  // first.
  const auto service = Services::Get<IKorvexDonations>().Cast<DonationsService>();
  // The donation was sent by another user, so it reaches this cache as news from the server and
  // has to be waited for.
  ASSERT_TRUE(StepUntil([&] { return service->DirectPendingCache().Count() == 1; }));
  // The manager asks for the cooldowns again: the player may not receive for a while.
  ASSERT_TRUE(StepUntil([&] {
    const auto receive = Await(Manager().GetPlayerInfo("tokenDonation", false));
    return receive.EndTime() > DateTime::UtcNow();
  }));

  const auto listed = Await(Services::Get<backend::IKorvexClient>()->ListNotificationsAsync(100));
  auto& handler = Shared<TokenDonationNotificationManager>();
  const auto entries = Await(handler.LoadNotifications(listed.Notifications));
  ASSERT_EQ(entries.Count(), 1);
  const auto entry = entries[0].Cast<TreskNotificationDonationDirect>();
  EXPECT_EQ(entry->data.donations[0].donatorId, bruno->Id());
  // The multiplier of 10 sent by Bruno arrives as a reward of 10 tokens.
  EXPECT_EQ(entry->data.rewardTransaction.rewards[0].amount, 10);
  // The listing hears it again: still one in the cache, with its notification id.
  Await(service->GetDirectPending());
  EXPECT_EQ(service->DirectPendingCache().Count(), 1);
  // The second hearing is merged into the entry already cached and brings the notification's id
  // with it; a second entry would show the same donation twice.
  EXPECT_EQ(service->DirectPendingCache()[0].notificationId, entry->Id());
}

TEST_P(DonationsTest, TheManagerClampsTheAmountAndCountsTheDaysUnlocks) {
  StartInClub();
  auto& manager = Manager();
  EXPECT_TRUE(Await(manager.CanUnlock("tokenDonation", true))) << "before any status";
  EXPECT_TRUE(Await(manager.CanDonate("tokenDonation")));
  // Three amounts can be chosen: 5, 10 and 20. Index 7 is cut to 2 and gives 20, index -3 is
  // raised to 0 and gives 5, and the index kept is the one after clamping.
  const struct {
    int index;
    int amount;
    int stored;
  } amounts[] = {{1, 10, 1}, {7, 20, 2}, {-3, 5, 0}};
  for (const auto& each : amounts) {
    EXPECT_EQ(Await(manager.ChangeDonationId(each.index)), each.amount);
    EXPECT_EQ(manager.currentDonationId, each.stored);
  }

  const auto now = DateTime::UtcNow();
  // A single "tokenSend" record drives both answers: its end time holds back donating, and its
  // three resets, dated today, use up the unlocks.
  manager.UpdateInfoPlayer(List<DonationUserCooldown>{Cooldown("tokenSend", now, 3)});
  EXPECT_FALSE(Await(manager.CanDonate("tokenDonation"))) << "a wait ending now still runs";
  EXPECT_FALSE(Await(manager.CanUnlock("tokenDonation", true))) << "three unlocks used";

  manager.UpdateInfoOtherPlayers(
      {{.userId = "carla", .cooldowns = {Cooldown("tokenReceive", now + TimeSpan::FromHours(1))}},
       {.userId = "carla", .cooldowns = {Cooldown("tokenReceive", now - TimeSpan::FromHours(1))}}});
  // Entries are kept by user, so the second one for Carla replaces the first. Her wait then ended
  // an hour ago, although the first entry alone would have run for another hour.
  EXPECT_EQ(manager.otherPlayerDonationData.Count(), 1);
  EXPECT_LT(Await(manager.GetPlayerInfoById("carla", "tokenDonation", false)).EndTime(), now)
      << "the later entry holds";
}

TEST(DonationUnlock, ThePriceRisesWithTheDaysUnlocksAndStartsAgainEachDay) {
  const List<backend::PaymentAmount> prices = {
      {{"currency.tokens", 5, ""}}, {{"currency.tokens", 10, ""}}, {{"currency.tokens", 20, ""}}};
  // Noon of the current UTC date is passed in as the time, so "a day ago" falls on the previous
  // date whatever the hour of the run.
  const auto now = DateTime::FromTicks(DateTime::UtcNow().Date().Ticks(), DateTimeKind::Utc) +
                   TimeSpan::FromHours(12);
  // The number of resets made today picks the price: none pays 5, one pays 10, and from two on it
  // stays at the last price, so 3 and 5 both pay 20. Two resets made yesterday no longer count,
  // and the price is 5 again.
  const struct {
    DateTime last;
    int resets;
    int64_t price;
  } cases[] = {
      {now - TimeSpan::FromDays(1), 2, 5}, {now, 0, 5}, {now, 1, 10}, {now, 3, 20}, {now, 5, 20},
  };
  for (const auto& each : cases) {
    const DonationUserCooldown cooldown{.cooldownResetLast = each.last.ToString("O"),
                                        .cooldownResetTimes = each.resets};
    EXPECT_EQ(UnlockPrice(prices, cooldown, now), each.price) << each.resets;
  }
}

}  // namespace
}  // namespace tresk::clubs
