/*
 * Follows gifts from the shop's offers through purchase, inbox and chest to the coins paid, and
 * also covers broadcast rewards and the gift box's looks. The larger fixture signs a player in to
 * a test server, and a gift to be redeemed is written straight into that server's database before
 * its notification is opened. Redeeming goes through a chest panel or a redeem object, and the
 * player's coins are compared before and after to show that a gift pays once. Network faults are
 * injected by request name to part a request that failed from one whose answer was lost. The popup
 * and box tests use lighter fixtures.
 */
#include "analytics/install.h"
#include "chat/broadcasts/broadcast_notification.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "foundation/time/now_provider.h"
#include "monetization/gifts/gift_box.h"
#include "monetization/gifts/gift_shop_controller.h"
#include "monetization/gifts/gift_shop_notification.h"
#include "monetization/gifts/gift_shop_scene.h"
#include "monetization/gifts/gift_shop_views.h"
#include "monetization/install.h"
#include "monetization/rewards/reward_notification_popup.h"
#include "monetization/rewards/rewards_install.h"
#include "navigation/install.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/engine/scene/scenes.h"
#include "platform/net/network.h"
#include "server/core/call.h"
#include "store/install.h"
#include "store/prizes/chest/chest_panel.h"
#include "store/prizes/chest/prize_chest.h"
#include "store/prizes/prizes_install.h"
#include "support/engine/engine_test.h"
#include "support/engine/touch_test.h"
#include "support/game/chest_panel_steps.h"
#include "support/game/navigation_test.h"
#include "support/game/signed_in_test.h"
#include "ui/install.h"
#include "ui/time/timer_controller.h"
#include "ui/time/timer_views.h"

namespace tresk::monetization {
namespace {

class Gifts : public SignedInTest {
 protected:
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedIn({navigation::Install, ui::Install, analytics::Install, store::Install, Install});
  }
  static GiftShopController& Controller() { return *ServiceLocator::GiftShopController(); }
  // A loading screen that does not exist and one that is hidden both count as not covering.
  static bool Covered() {
    const Node cover = ServiceLocator::LoadingScreen();
    return cover && cover.ActiveSelf();
  }
  /// A gift for the player, as the server keeps it once bought.
  void Receive(const std::string& purchaseId, int64_t coins) {
    server.Run(Me()->UserId, [&](server::Call& call) {
      // `properties` is JSON kept as text inside the prize's own JSON, hence the inner ToString.
      // The amount appears in both places and has to agree.
      const Json prizes = Json::Array({Json::Object(
          {{"id", "currency.coins"},
           {"amount", coins},
           {"properties", Json::Object({{"type", "Coins"}, {"value", coins}}).ToString()}})});
      // The row starts with claimed at 0, which leaves it open to one redeem. The purchase id is
      // what ties it to the notification that Gift() makes.
      call.Db().Execute(
          "INSERT INTO gift_shop_gifts(purchase_id, receiver_id, sender_id, shortcode, gift_type, "
          "prizes, claimed, sent_at) VALUES(?, ?, 'someone', 'gift_friend_coins', 'friend', ?, 0, "
          "0)",
          purchaseId, call.UserId(), prizes.ToString());
    });
  }
  static Ref<GiftShopNotification> Gift(const std::string& purchaseId,
                                        const std::string& type = "friend") {
    GiftShopNotification::Content content;
    content.purchaseId = purchaseId;
    content.giftType = type;
    content.shortcode = "gift_friend_coins";
    auto gift = MakeRef<GiftShopNotification>(content);
    // The id is "n-" and the purchase id. A test that writes the notification's status into the
    // database by hand has to use the same form, such as "n-p-10" for "p-10".
    gift->SetId("n-" + purchaseId);
    return gift;
  }
};
// The TEST_P bodies run for the parameters instantiated for their fixture, which is done here.
TRESK_OVER_BOTH_TRANSPORTS(Gifts);

TEST_P(Gifts, TheShopListsTheGiftContainerByKindAndCountsWhatWasBought) {
  EXPECT_TRUE(Controller().VisibleForUser());
  EXPECT_EQ(Controller().MaxMessageLength(), 80);
  const auto context = Await(Controller().GetTypedContext());
  const auto& status = context->status;
  // Two friend offers, one team offer and one season pass make up the four. The enumerator
  // `friend_` has its underscore because `friend` is a C++ keyword.
  ASSERT_EQ(status.currentOffers.offers.Count(), 4);
  EXPECT_EQ(status.GetOffers(GiftShopOfferType::friend_).Count(), 2);
  EXPECT_EQ(status.GetOffers(GiftShopOfferType::team).Count(), 1);
  const auto seasonPass = status.GetOffers(GiftShopOfferType::seasonpass);
  ASSERT_EQ(seasonPass.Count(), 1);
  EXPECT_FALSE(seasonPass[0]->IsAvailable()) << "no season pass is sold yet";

  const auto coins = status.GetSingleOffer("gift_friend_coins");
  ASSERT_TRUE(coins);
  EXPECT_EQ(coins->BoughtQuantity(), "0 / 3");
  EXPECT_EQ(coins->PrizesGift[0]->Quantity(), 20000);
  EXPECT_TRUE(coins->Expiration().HasValue());

  // The same offer with other amounts shows the same rows; another offer does not.
  auto more = coins->purchasable;
  // The limit is 3, so one remaining reads as 3 - 1 = 2 bought. Compare still calls the two offers
  // the same, since neither the remaining count nor the prize's amount is part of what it
  // compares.
  more.remaining = 1;
  more.properties = Replace(more.properties, "20000", "30000");
  const GiftShopSingleOfferData changed(more);
  EXPECT_EQ(changed.BoughtQuantity(), "2 / 3");
  EXPECT_TRUE(GiftShopSingleOfferData::Compare(coins.Get(), &changed));
  EXPECT_FALSE(GiftShopSingleOfferData::Compare(coins.Get(),
                                                status.GetSingleOffer("gift_friend_tokens").Get()));
  EXPECT_FALSE(GiftShopSingleOfferData::Compare(coins.Get(), nullptr));

  // The kind comes from `elementId` and the match is case-sensitive, so "Friend" is no kind. A
  // missing element and empty properties give none as well, rather than an error.
  for (const auto& [properties, type] : List<std::pair<std::string, GiftShopOfferType>>{
           {R"({"elementId":"team"})", GiftShopOfferType::team},
           {R"({"elementId":"Friend"})", GiftShopOfferType::none},
           {R"({"priority":1})", GiftShopOfferType::none},
           {"", GiftShopOfferType::none}}) {
    store::PurchasableInstance purchasable;
    purchasable.id = "x";
    purchasable.properties = properties;
    EXPECT_EQ(GiftShopSingleOfferData(purchasable).OfferType(), type) << properties;
  }
}

TEST_P(Gifts, TheSeasonPassCardOffersOnlyTheFirstAvailablePassByPriority) {
  auto context = Await(Controller().GetTypedContext());
  const Node section = BuildGiftShopSection(Scenes::World().AddChild("Store"));
  auto& filler = *section.Get<GiftShopPanelFiller>();
  const Node area = filler.seasonPassArea;
  filler.Fill(context);
  EXPECT_FALSE(area.ActiveSelf()) << "the shipped pass is locked";

  auto shop = MakeRef<GiftShopContext>();
  // The locked pass has the lowest priority number, 0, and would come first if it counted. Since
  // "first" is expected, locked passes are passed over, and of the two left 1 goes before 2. The
  // list is not in priority order, so taking the first entry would give "later".
  for (const auto& [key, priority] : {std::pair{"later", 2}, {"first", 1}, {"locked", 0}}) {
    auto pass = context->status.GetOffers(GiftShopOfferType::seasonpass)[0]->purchasable;
    pass.key = key;
    pass.locked = std::string(key) == "locked";
    pass.remaining = 1;
    // The replacement works on the literal text of the shipped pass. If that text were written
    // differently nothing would be replaced, and the three passes would share one priority.
    pass.properties =
        Replace(pass.properties, R"("priority":1)", Format(R"("priority":{0})", priority));
    shop->status.currentOffers.offers.Add(MakeRef<GiftShopSingleOfferData>(pass));
  }
  filler.Fill(shop);
  EXPECT_TRUE(area.ActiveSelf());
  List<std::string> shown;
  // The list may also hold rows that are switched off, so only the active ones are counted as
  // shown.
  for (const auto& row : filler.activeSeasonPassOffers) {
    if (row->GetNode().ActiveSelf()) shown.Add(row->currentData->Name());
  }
  EXPECT_EQ(shown, List<std::string>({"first"}));
}

/// The trusted clock, past the offers' end, where the device's clock has been set back before it.
class PastTheOffers final : public RefCounted, public INowProvider {
 public:
  explicit PastTheOffers(DateTime now) : now_(now) {}
  DateTime UtcNow() const override { return now_; }

 private:
  DateTime now_;
};

// The store lists its offers by the device's clock: one set back before their end lists them when
// the trusted clock has passed it. Each row is filled whole and counts zero, where its countdown
// refused the past end and left the row half filled.
TEST_P(Gifts, AnOfferListedPastItsEndIsFilledWholeAndCountsZero) {
  // The offers are loaded before the clock is swapped, so they are listed as usual and only the
  // filling of the rows meets the later time.
  const auto context = Await(Controller().GetTypedContext());
  const auto coins = context->status.GetSingleOffer("gift_friend_coins");
  ASSERT_TRUE(coins && coins->Expiration());
  // An hour past this offer's end, so its remaining time is negative when its row is filled.
  const auto trusted = MakeRef<PastTheOffers>(coins->Expiration()->AddHours(1));
  ServiceLocator::Provide<INowProvider>(trusted);
  const Node section = BuildGiftShopSection(Scenes::World().AddChild("Store"));
  section.SetActive(true);
  auto& filler = *section.Get<GiftShopPanelFiller>();
  filler.Fill(context);
  StepSeconds(0.1);
  ASSERT_EQ(filler.activeFriendOffers.Count(), 2);
  for (const auto& row : filler.activeFriendOffers) {
    SCOPED_TRACE(row->currentData->Name());
    EXPECT_EQ(row->quantityText->GetText(), row->currentData->BoughtQuantity());
    // The countdown shows zero and is not running: a time left below zero must neither appear as
    // such nor start the timer.
    EXPECT_EQ(row->timer->GetNode().Get<ui::TimerTextUpdater>()->text->GetText(), "00:00");
    EXPECT_FALSE(row->timer->IsExecuting);
  }
}

TEST_P(Gifts, ARefusedApprovalToastsWhyAndBuysNothing) {
  // Taken before the attempt, because a rejected promise alone would not show that nothing was
  // charged.
  const int64_t coins = Me()->Coins();
  const auto bought = Controller().BuyGift("", "nobody", "gift_friend_tokens");
  EXPECT_TRUE(StepUntil([&] { return bought.State() != PromiseState::Pending; }));
  EXPECT_EQ(bought.State(), PromiseState::Rejected);
  // The player is told why, so no error is logged.
  EXPECT_FALSE(Covered());
  EXPECT_EQ(Me()->Coins(), coins);
  for (const auto& [code, text] : List<std::pair<int, std::string>>{
           {50, "You have already bought this as many times as you may"},
           {80, "This player already has the Gold Pass!"},
           {98, "You are not in a club!"},
           {99, "This player is not your friend"},
           {0, "CONNECTION ERROR"}}) {
    EXPECT_EQ(GiftShopController::ErrorText(code), text) << code;
  }
}

// A gift sent with no message carries the default that the sender's game wrote, in the sender's
// language: its receiver reads the default in the receiver's own, and a message typed as it was.
TEST_P(Gifts, AGiftSentWithNoMessageSaysTheDefaultInTheReadersLanguage) {
  // The sender has to be a real player, because the gift carries the sender's id.
  const auto bruno = SignIn("bruno");
  const auto gift = [&](const std::string& message) {
    auto each = Gift("p-" + message, "team");
    each->content.senderId = bruno->Id();
    each->content.message = message;
    return MakeRef<GiftShopNotificationContext>(each);
  };
  ServiceLocator::Navigator()->Open(kGiftShopNotificationPopup, gift("")).Forget();
  ASSERT_TRUE(StepUntil([&] { return !ServiceLocator::Navigator()->IsNavigating(); }));
  const Node popup = Scenes::World().FindDescendant(kGiftShopNotificationPopup);
  ASSERT_TRUE(popup && popup.ActiveInHierarchy());
  auto& filler = *popup.GetInChildren<GiftShopNotificationPopupFiller>();
  // The first two rows send the default in a language other than the reader's, so the default has
  // to be recognised in each of them and not just in the current one. An empty message gives the
  // default too. The last row matches no default and stays as typed, although its reader uses
  // English.
  for (const auto& [language, sent, read] : List<std::tuple<std::string, std::string, std::string>>{
           {"Italian", "Here is a gift for you!", "Ecco un regalo per te!"},
           {"English", "Ecco un regalo per te!", "Here is a gift for you!"},
           {"Italian", "", "Ecco un regalo per te!"},
           {"English", "Tanti auguri!", "Tanti auguri!"}}) {
    // The popup is opened once and refilled for each row. The language is switched before the
    // fill, so that the fill already meets the reader's language.
    Localization::SetLanguage(language);
    filler.Fill(gift(sent));
    Step();
    EXPECT_EQ(popup.FindDescendant("MessageArea").FindDescendant("Message").Get<Text>()->GetText(),
              read)
        << language << ": " << sent;
  }
}

TEST_P(Gifts, AGiftWhosePaymentTheStoreDeclinesIsNoErrorAndGivesNothing) {
  const auto bruno = SignIn("bruno");
  // The shop has a refusal for a receiver who is not a friend, so the friendship comes first to
  // let the purchase get as far as the payment.
  BeFriendsWith(bruno->Id());
  const int64_t coins = Me()->Coins();
  const auto bought = Controller().BuyGift("", bruno->Id(), "gift_friend_coins");
  // Searched for on each call, because the dialog appears only some steps after the purchase is
  // asked for.
  const auto dialog = [] { return Scenes::Persistent()->Root().Find("SystemDialog"); };
  ASSERT_TRUE(StepUntil([&] { return bool(dialog()); }));
  TapOn(*this, dialog().Find("Sheet/Buttons/Decline"));
  EXPECT_TRUE(StepUntil([&] { return bought.State() != PromiseState::Pending; }));
  EXPECT_EQ(bought.State(), PromiseState::Rejected);
  // The store has shown "PurchaseFailed": a warning, and no error (the fixture fails on one).
  EXPECT_TRUE(Logged(LogSeverity::Warning).Contains("The purchase of gift_friend_coins failed"));
  EXPECT_FALSE(Covered());
  EXPECT_EQ(Me()->Coins(), coins);
}

TEST_P(Gifts, AGiftsMarksShareOneStoredValueThatTheLastWriteHolds) {
  auto gift = Gift("p-1");
  EXPECT_FALSE(gift->Read());
  gift->SetRead(true);
  EXPECT_EQ(SelectablePrefs::GetInt("giftShopMsg-p-1", -1), 0);
  gift->SetClaimed(false);
  // Taking the claim back also takes back the stored read mark: the one value goes from 0 to -1,
  // which is also what a missing entry gives with this default. The object at hand keeps its own
  // read flag, while a new one for the same purchase reads the stored value and is unread.
  EXPECT_EQ(SelectablePrefs::GetInt("giftShopMsg-p-1", -1), -1);
  EXPECT_TRUE(gift->Read()) << "until the app starts again";
  EXPECT_FALSE(Gift("p-1")->Read());

  gift->SetClaimed(true);
  // A second object for the same purchase id reads the same entry, so it stands for the gift as
  // the next start of the app would find it.
  const auto again = Gift("p-1");
  EXPECT_TRUE(again->Claimed());
  EXPECT_FALSE(again->Deleted());
  again->SetDeleted(true);
  EXPECT_FALSE(again->IsVisible());
}

TEST_P(Gifts, TheInboxTakesOnlyGiftsAndAContentThatIsNoJsonFails) {
  // The code decides what counts as a gift: 13000 is taken and 300 is not. The other notification
  // is left out without an error, both when the list is loaded and when it arrives by itself.
  net::ApiNotification gift{.Id = "n-1", .Code = 13000};
  gift.Content = R"({"purchaseId":"p-1","senderName":"Anna","giftType":"friend"})";
  net::ApiNotification other{.Id = "n-2", .Code = 300, .Content = "{}"};
  const auto rows = Await(Controller().LoadNotifications({gift, other}));
  ASSERT_EQ(rows.Count(), 1);
  EXPECT_EQ(rows[0]->Id(), "n-1");
  EXPECT_EQ(rows[0]->Type(), support::NotificationType::GiftShop);
  EXPECT_FALSE(Await(Controller().ElaborateNewNotification(other)));

  // Only the content differs from the gift accepted above, so the rejection comes from reading it.
  // One unreadable content rejects the load as a whole.
  gift.Content = "not json";
  const auto broken = Controller().LoadNotifications({gift});
  EXPECT_TRUE(StepUntil([&] { return broken.State() != PromiseState::Pending; }));
  EXPECT_EQ(broken.State(), PromiseState::Rejected);
}

TEST_P(Gifts, AGiftOpensIntoItsPrizesOnceAndARepeatIsNoSuccess) {
  Receive("p-7", 700);
  const int64_t coins = Me()->Coins();
  // The same redeem object is used twice, as a repeated tap would use it.
  const auto redeem = MakeRef<GiftShopRedeem>(Gift("p-7"));
  const auto prizes = Await(redeem->RedeemChest());
  ASSERT_EQ(prizes.Count(), 1);
  EXPECT_EQ(prizes[0]->Quantity(), 700);
  EXPECT_EQ(Me()->Coins(), coins + 700);

  const auto again = redeem->RedeemChest();
  EXPECT_TRUE(StepUntil([&] { return again.State() != PromiseState::Pending; }));
  // The kind of the error matters and not just the rejection: it lets the chest tell a gift
  // already paid from a request that went wrong.
  ASSERT_EQ(again.State(), PromiseState::Rejected);
  EXPECT_TRUE(again.RejectedReason().Is<store::ChestNotRedeemedError>())
      << "found paid, and no fault";
  EXPECT_EQ(Me()->Coins(), coins + 700);
}

/// The gift's chest panel, in.
Handle<store::ChestPanelFiller> OpenTheChestOf(SignedInTest& test, Ref<GiftShopNotification> gift) {
  // The panel gets two things: the function that builds the chest's looks and the redeem that a
  // tap will run. The promise of the navigation is dropped, and the panel is taken from the helper
  // below instead.
  ServiceLocator::Navigator()
      ->Open(store::kChestRedeemPanel,
             MakeRef<store::ChestPanelContext>(BuildFriendGiftChest,
                                               MakeRef<GiftShopRedeem>(std::move(gift))))
      .Forget();
  return ChestPanelIn(test);
}

// A gift's chest whose redeem fails is told once, by the chest, which can be tapped again and then
// opens into the gift.
TEST_P(Gifts, AGiftsChestWhoseRedeemFailsIsToldOnceAndOpensWhenTappedAgain) {
  Receive("p-8", 800);
  const int64_t coins = Me()->Coins();
  const auto chest = OpenTheChestOf(*this, Gift("p-8"));
  ASSERT_TRUE(chest);
  // Fails one request only, so the second tap reaches the server without anything being reset.
  net::Network::Get().faults.Add({"RedeemReward", net::FaultKind::Fail, 1});
  TapTheChest(*this);
  StepSeconds(1);
  // Takes the logged errors one by one until none is left, because the fixture fails a test that
  // leaves an error behind.
  while (TakeError("")) {
  }
  EXPECT_EQ(Toasts(), 1);
  ASSERT_TRUE(chest->canOpen);
  // Long enough for the first toast to go, so that the count of zero after the second tap means no
  // new toast.
  StepSeconds(6);
  EXPECT_EQ(Toasts(), 0);

  TapTheChest(*this);
  // Waiting on the balance rather than on the chest's look shows that the second tap really paid:
  // 800 more than at the start.
  EXPECT_TRUE(StepUntil([&] { return Me()->Coins() == coins + 800; }, 10));
  EXPECT_EQ(Toasts(), 0);
}

// The answer of a gift's redeem is lost: the server paid it. The chest then stands opened, and
// tells no failure, where it asked again and again for taps that the server refused.
TEST_P(Gifts, AGiftsChestWhoseAnswerIsLostStandsOpenedAndTellsNoFailure) {
  Receive("p-9", 900);
  const int64_t coins = Me()->Coins();
  const auto chest = OpenTheChestOf(*this, Gift("p-9"));
  ASSERT_TRUE(chest);
  // Unlike a failed request, this one reaches the server, which pays the 900. Only the answer is
  // missing, so the game has to find out by itself that the gift is paid.
  net::Network::Get().faults.Add({"RedeemReward", net::FaultKind::LoseAnswer, 1});
  TapTheChest(*this);
  // Far longer than the one second given to a plain failure, because here no answer comes to end
  // the first request.
  StepSeconds(17);
  while (TakeError("")) {
  }
  EXPECT_EQ(Toasts(), 0);
  EXPECT_FALSE(chest->canOpen);
  // The chest says that its gift was redeemed already, which explains to the player why no prizes
  // are laid out.
  const Node told = Scenes::World().FindDescendant("AlreadyRedeemed");
  EXPECT_TRUE(told && told.ActiveInHierarchy());
  EXPECT_EQ(Me()->Coins(), coins + 900) << "paid once";
}

// A gift that an earlier redeem paid, whose answer was lost, is refused as paid: the chest stands
// opened, and the refusal is no error of the game's.
TEST_P(Gifts, AGiftFoundPaidByALostAnswerStandsOpenedWithOneWarningAndNoError) {
  Receive("p-10", 1000);
  // Writes the two traces of an earlier redeem: the gift's own row marked as claimed, and the
  // notification's status under the id that Gift() gives it. The expiry is a time in Unix seconds,
  // 30 days ahead, so the status still holds during the test.
  server.Run(Me()->UserId, [&](server::Call& call) {
    call.Db().Execute("UPDATE gift_shop_gifts SET claimed = 1 WHERE purchase_id = 'p-10'");
    call.Db().Execute(
        "INSERT INTO notification_status(user_id, id, read, deleted, claimed, expiry) "
        "VALUES(?, 'n-p-10', 1, 0, 1, ?)",
        call.UserId(), call.Now().AddDays(30).ToUnixSeconds());
  });
  const int64_t coins = Me()->Coins();
  const auto chest = OpenTheChestOf(*this, Gift("p-10"));
  ASSERT_TRUE(chest);
  // Counted just before the tap, so warnings from the sign-in or from opening the panel do not
  // weigh on the limit of one.
  const int warnings = Logged(LogSeverity::Warning).Count();
  TapTheChest(*this);
  StepSeconds(3);
  EXPECT_FALSE(TakeError("")) << "a gift found paid is no fault";
  EXPECT_LE(Logged(LogSeverity::Warning).Count() - warnings, 1);
  EXPECT_EQ(Toasts(), 0);
  EXPECT_FALSE(chest->canOpen);
  const Node told = Scenes::World().FindDescendant("AlreadyRedeemed");
  EXPECT_TRUE(told && told.ActiveInHierarchy());
  EXPECT_EQ(Me()->Coins(), coins) << "paid before, not again";
}

TEST_P(Gifts, ABroadcastsRewardsAreClaimedOnceAndEveryRefusalLiftsTheCover) {
  // Runs one claim to its end and tells whether it was rejected. The cover is checked here, so
  // each refusal below, whatever its cause, also has to lift it.
  const auto failed = [&](Ref<RewardNotificationPopupContext> context) {
    const auto claim = MakeRef<RewardNotificationRedeem>(context, "Welcome")->RedeemChest();
    EXPECT_TRUE(StepUntil([&] { return claim.State() != PromiseState::Pending; }));
    EXPECT_FALSE(Covered());
    return claim.State() == PromiseState::Rejected;
  };
  EXPECT_TRUE(failed(nullptr));
  auto claimed = MakeRef<RewardNotificationPopupContext>();
  claimed->NotificationId = "welcome";
  // Uses the id that is granted further down. As that later claim still pays, this refusal did not
  // use up the reward on the server.
  claimed->Redeemed = true;
  EXPECT_TRUE(failed(claimed));
  auto unknown = MakeRef<RewardNotificationPopupContext>();
  unknown->NotificationId = "nothing-of-the-kind";
  EXPECT_TRUE(failed(unknown));
  // Refused by a server that answered: a warning, not a fault of the game's.
  EXPECT_TRUE(Logged(LogSeverity::Warning)
                  .Contains("[RewardNotification] The server did not grant nothing-of-the-kind"));
  // The mark is set by a grant alone. Were it set on a refusal, the reward would look claimed and
  // could not be asked for again.
  EXPECT_FALSE(unknown->Redeemed);

  const int64_t coins = Me()->Coins();
  auto welcome = MakeRef<RewardNotificationPopupContext>();
  welcome->NotificationId = "welcome";
  const auto prizes = Await(MakeRef<RewardNotificationRedeem>(welcome, "Welcome")->RedeemChest());
  ASSERT_EQ(prizes.Count(), 1);
  EXPECT_EQ(prizes[0]->Type(), "Coins");
  EXPECT_EQ(prizes[0]->Quantity(), 200);
  EXPECT_TRUE(welcome->Redeemed);
  EXPECT_EQ(Me()->Coins(), coins + 200);
}

class RewardPopups : public NavigationTest {
 public:
  // The prizes and the popup are added to the app before Start, so that they are in place when the
  // tests open the popup by name.
  void SetUp() override {
    store::InstallPrizes(app);
    navigation::AddPopup(app, kRewardBroadcastNotificationPopup,
                         BuildRewardBroadcastNotificationPopup);
    Start();
  }
};

// The chest still to open glows under the message above it, not over its words.
TEST_F(RewardPopups, TheChestGlowsBelowTheMessage) {
  // Redeemed is left unset, so the popup shows a chest still to be opened, which is the state in
  // which it glows.
  auto context = MakeRef<RewardNotificationPopupContext>();
  context->NotificationId = "news";
  context->Title = "Sweep week";
  context->Content = "For seven days, 50 tokens as a gift: sweep the table as often as you can!";
  Open(kRewardBroadcastNotificationPopup, context);
  Step(2);
  const Node popup = Find(kRewardBroadcastNotificationPopup);
  const auto chest = popup.GetInChildren<store::PrizeChest>();
  ASSERT_TRUE(chest);
  ASSERT_TRUE(chest->glow.ActiveInHierarchy());
  const Node content = popup.FindDescendant("Content");
  ASSERT_TRUE(content);
  // World coordinates grow upwards, so YMax is the top of the rays and `y` is the bottom edge of
  // the message: the first must not rise above the second.
  EXPECT_LE(chest->glow.WorldRect().YMax(), content.WorldRect().y)
      << "the rays reach over the message";
}

// A claimed broadcast's popup shows its chest open on what it held: tokens, for tokens alone.
class ClaimedRewardPopups
    : public RewardPopups,
      public testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(ClaimedRewardPopups, ShowTheChestOpenOnWhatItHeld) {
  const auto [reward, kind] = GetParam();
  chat::BroadcastMessageNotification data;
  data.id = "news";
  // The reward is kept as JSON, as a broadcast carries it. The popup gets no list of prizes here
  // and has to read the kind from this.
  data.rewards.Add(Json::Parse(reward));
  data.redeem = true;
  auto context = MakeRef<RewardNotificationPopupContext>();
  context->Redeemed = true;
  context->notification = MakeRef<chat::BroadcastNotification>(data, nullptr);
  Open(kRewardBroadcastNotificationPopup, context);
  Step(2);
  const auto chest = Find(kRewardBroadcastNotificationPopup).GetInChildren<store::PrizeChest>();
  ASSERT_TRUE(chest);
  // The chest has one picture for each kind, so a popup that always showed coins would pass one
  // parameter and fail the other.
  EXPECT_EQ(chest->opened->GetSprite(),
            std::string(kind) == "tokens" ? chest->tokensInside : chest->coinsInside);
}

// The kind is also the end of each test's name, where GoogleTest accepts letters, digits and
// underscores, so a new kind has to keep to those.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ClaimedRewardPopups,
    testing::Values(
        std::pair{R"({"type": "Currency", "shortCode": "tokens", "value": 50})", "tokens"},
        std::pair{R"({"type": "Currency", "shortCode": "coins", "value": 200})", "coins"}),
    [](const auto& info) { return std::string(info.param.second); });

using GiftBoxes = EngineTest;

TEST_F(GiftBoxes, AStatusClosesTheBoxFirstAndGreyFadesBothFaces) {
  const auto box =
      Instantiate([](Node node) { BuildGiftBox(node, "Box"); }).GetInChildren<GiftBox>();
  ASSERT_TRUE(box);
  box->SetOpened(true);
  Step(1);
  EXPECT_TRUE(box->opened);
  // Asking for a closed status on an open box has to reset both the box's own flag and the
  // animator's parameter. If only one changed, the box would go on looking open or would take
  // itself to be open.
  box->SetAnimationStatus(GiftBox::Status::READY_TO_OPEN);
  EXPECT_FALSE(box->opened);
  EXPECT_FALSE(box->animator->GetBool("Opened"));
  box->SetGreyscale(true);
  // Both faces turn grey although one of them shows at a time. Otherwise a grey box would regain
  // its colour on being opened or closed.
  EXPECT_EQ(box->openedImage->material->greyscale, box->greyscaleAmount);
  EXPECT_EQ(box->closedImage->material->greyscale, box->greyscaleAmount);
  box->SetGreyscale(false);
  EXPECT_EQ(box->closedImage->material->greyscale, 0);
}

}  // namespace
}  // namespace tresk::monetization
