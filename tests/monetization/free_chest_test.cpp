#include "analytics/install.h"
#include "cloud/records/reward_records.h"
#include "data/user/tresk_user.h"
#include "monetization/chest/chest_operations.h"
#include "monetization/chest/free_chest_controller.h"
#include "monetization/chest/free_chest_views.h"
#include "monetization/install.h"
#include "navigation/install.h"
#include "navigation/navigator.h"
#include "platform/base/clock.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/services/screen.h"
#include "platform/engine/text/text.h"
#include "platform/net/network.h"
#include "store/currency/currency_panel.h"
#include "store/install.h"
#include "store/prizes/chest/prize_chest.h"
#include "support/game/signed_in_test.h"
#include "ui/install.h"
#include "ui/season/season_pass_looks.h"

namespace tresk::monetization {
namespace {

class FreeChestViews : public SignedInTest {
 protected:
  void SetUp() override {
    SignedInTest::SetUp();
    // The store shows the chest, not its lock.
    server.Stop();
    server.WriteConfig("unlocked_leagues.json", R"({"type": "lockedFeatures", "name": "leagues",
        "tags": ["startup"], "content": {"featureId": "leagues", "version": "1.0.0", "level": 1}})");
    server.Start();
    StartSignedIn({navigation::Install, ui::Install, analytics::Install, store::Install, Install});
  }

  Handle<FreeChestPopupFiller> OpenPopup() {
    ServiceLocator::Navigator()->Open(kFreeCoinsPopup);
    StepSeconds(1);
    return Scenes::World().FindDescendant(kFreeCoinsPopup).GetInChildren<FreeChestPopupFiller>();
  }

  Handle<FreeChestStoreFiller> OpenStore() {
    ServiceLocator::Navigator()->Open("Store");
    StepSeconds(1);
    return Scenes::World().FindDescendant("Store").GetInChildren<FreeChestStoreFiller>(
        Inactive::Include);
  }
};
TRESK_OVER_BOTH_TRANSPORTS(FreeChestViews);

/// The closed chest that `room` holds shows at about the room's size, neither a speck in it nor
/// beyond it.
void ExpectTheChestToFill(const Node& room) {
  const Node chest = room.FindDescendant("Closed");
  ASSERT_TRUE(chest && chest.ActiveInHierarchy());
  const Rect picture = chest.WorldRect();
  const Rect space = room.WorldRect();
  EXPECT_GE(picture.width, space.width * 0.4f) << picture.width << " in " << space.width;
  EXPECT_LE(picture.width, space.width + 0.5f) << picture.width << " in " << space.width;
}

// The hint's bubble on the store's button shows the chest at the size of the room it gives it, not
// a speck under its words.
TEST_P(FreeChestViews, TheHintsChestFillsTheRoomOfItsBubble) {
  const Node button = Scenes::World().AddChild("StoreButton");
  button.SetSize({160, 160});
  AddFreeChestHint(button);
  const Node area = button.FindDescendant("ChestArea");
  ASSERT_TRUE(area);
  for (Node node = area; node && node != button; node = node.Parent()) node.SetActive(true);
  const auto filler = button.GetInChildren<FreeChestHintBalloonFiller>(Inactive::Include);
  ASSERT_TRUE(filler);
  filler->Fill();
  StepSeconds(0.6);
  ExpectTheChestToFill(area);
}

// The popup's chest fills the room that its stage gives it, as the hint's does: the prize chest
// fits its room itself, so a further shrinking would leave a speck in the middle of the popup.
TEST_P(FreeChestViews, ThePopupsChestFillsTheRoomOfItsStage) {
  const auto popup = OpenPopup();
  ASSERT_TRUE(popup);
  StepSeconds(1);
  const Node stage = popup->chestContainer.Parent();
  ASSERT_TRUE(stage);
  ExpectTheChestToFill(stage);
}

// The store's card shows its chest within the room of its row, not at the size of a panel's stage
// over the card's edges.
TEST_P(FreeChestViews, TheStoresChestStaysWithinItsCard) {
  const auto area = OpenStore();
  ASSERT_TRUE(area);
  StepSeconds(1);
  const Node room = area->chestContainer.Parent().Parent();
  ASSERT_TRUE(room);
  ExpectTheChestToFill(room);
}

TEST_P(FreeChestViews, TwoQuickTapsOpenTheChestOnceAndItsSummaryShowsWhatWasPaid) {
  OpenStore();
  const auto popup = OpenPopup();
  ASSERT_TRUE(popup);
  ASSERT_TRUE(popup->touchToOpen.ActiveSelf());
  const auto coins = Me()->Coins();
  const auto tokens = Me()->Tokens();
  popup->OpenChest();
  popup->OpenChest();
  StepSeconds(4);

  EXPECT_TRUE(popup->prizeSummary.ActiveSelf());
  EXPECT_FALSE(popup->touchToOpen.ActiveSelf()) << "a second opening would have been refused";
  std::int64_t shownCoins = 0;
  std::int64_t shownTokens = 0;
  int shown = 0;
  for (const auto& panel : popup->prizes) {
    if (!panel->GetNode().ActiveSelf()) continue;
    ++shown;
    const auto& currency = panel->Currency();
    ASSERT_TRUE(currency);
    (currency->type == data::CurrencyType::Coins ? shownCoins : shownTokens) += currency->value;
  }
  EXPECT_GE(shown, 1);
  EXPECT_LT(shown, popup->prizes.Count()) << "the panels beyond the prizes are hidden";
  EXPECT_EQ(Me()->Coins() - coins, shownCoins);
  EXPECT_EQ(Me()->Tokens() - tokens, shownTokens);

  // Back later: the chest is shut and the wait is counted down.
  ServiceLocator::Navigator()->Back();
  StepSeconds(1);
  OpenPopup();
  EXPECT_FALSE(popup->prizeSummary.ActiveSelf());
  EXPECT_TRUE(popup->reduceTimeButton.ActiveSelf());
  ASSERT_TRUE(popup->chest && popup->chest->closed);
  EXPECT_TRUE(popup->chest->closed->GetNode().ActiveSelf());
}

/// A season whose pictures load, or fail to.
class Season : public RefCounted, public ui::ISeasonPassLooks {
 public:
  Promise<std::string> Background() override { return TableTicket(); }
  Promise<std::string> TableTicket() override {
    return loads ? Promise<std::string>::Fulfilled("ui/things/ticket")
                 : Promise<std::string>::Rejected(InvalidOperationError("No season"));
  }
  bool loads = true;
};

TEST_P(FreeChestViews, TheSummaryShowsTheSeasonsTicketAndShowsEvenWhenItCannotLoad) {
  OpenStore();
  const auto popup = OpenPopup();
  ASSERT_TRUE(popup);
  const auto season = MakeRef<Season>();
  Scenes::Persistent()->GetContainer().Bind<ui::ISeasonPassLooks>(season);
  const List<data::Currency> paid = {{data::CurrencyType::Coins, 100},
                                     {data::CurrencyType::GoldenPassTableTicket, 2}};
  for (const bool loads : {true, false}) {
    season->loads = loads;
    popup->prizeSummary.SetActive(false);
    popup->ShowSummary(paid);
    Step(2);
    EXPECT_TRUE(popup->prizeSummary.ActiveSelf()) << loads;
  }
  season->loads = true;
  popup->prizeSummary.SetActive(false);
  popup->ShowSummary(paid);
  Step(2);
  const auto icon = popup->prizes[1]->icons[0]->GetSprite();
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->Name(), "ui/things/ticket");
}

TEST_P(FreeChestViews, AFailedOpeningLeavesThePopupReadyForAnotherTap) {
  const auto popup = OpenPopup();
  ASSERT_TRUE(popup);
  net::Network::Get().faults.Add({.target = "DailyChest_ConsumeChest", .times = 1});
  popup->OpenChest();
  StepSeconds(1);
  EXPECT_TRUE(TakeError("DailyChest_ConsumeChest"));
  EXPECT_TRUE(TakeError("Cannot connect"));
  EXPECT_FALSE(popup->open);
  EXPECT_TRUE(popup->touchToOpen.ActiveSelf());
  EXPECT_FALSE(popup->prizeSummary.ActiveSelf());
}

TEST_P(FreeChestViews, TheStoreOffersTheVideoOnlyWhileTheWaitCanBeShortened) {
  const auto area = OpenStore();
  ASSERT_TRUE(area && area->mainButton && area->watchVideoButton);
  EXPECT_TRUE(area->isFilled);
  EXPECT_TRUE(area->mainButton->Interactable()) << "ready";

  Await(ConsumeChest(ChestType::freeCoins));
  area->Fill();
  StepSeconds(1);
  EXPECT_TRUE(area->mainButton->Interactable()) << "waiting, not yet shortened";
  EXPECT_TRUE(area->watchVideoButton->Interactable());
  EXPECT_LT(area->slider->Value(), area->slider->MaxValue() * 0.01F) << "the bar fills as it nears";

  Await(ChangeChestHours());
  area->Fill();
  EXPECT_FALSE(area->mainButton->Interactable()) << "shortened once already";
  EXPECT_FALSE(area->watchVideoButton->Interactable());
  EXPECT_NEAR(area->slider->Value(), 3600, 5);

  // Once the wait is over, the button opens the chest's popup rather than a video.
  Clock::Jump(TimeSpan::FromHours(3) + TimeSpan::FromSeconds(1));
  StepSeconds(1);
  EXPECT_TRUE(area->mainButton->Interactable());
  area->ButtonOnClick();
  StepSeconds(1);
  EXPECT_EQ(ServiceLocator::Navigator()->CurrentPanel, std::string(kFreeCoinsPopup));
}

/// The store with the chest under the leagues' lock, which the player's first level leaves shut.
class LockedFreeChest : public SignedInTest {
 protected:
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedIn({navigation::Install, ui::Install, analytics::Install, store::Install, Install});
  }
};
TRESK_OVER_BOTH_TRANSPORTS(LockedFreeChest);

// The locked card tells the level that opens the chest in big letters a tight gap after its words:
// their outline stays within their box, clear of the words, at every size of the window.
TEST_P(LockedFreeChest, TheLevelsOutlineStaysClearOfItsWordsAtEverySize) {
  for (const Vector2 size : {Vector2{450, 800}, Vector2{768, 1024}, Vector2{1080, 2400}}) {
    SCOPED_TRACE(size.x);
    Screen::Resize(size);
    if (!ServiceLocator::Navigator()->IsOpen("Store")) ServiceLocator::Navigator()->Open("Store");
    StepSeconds(1);
    const Node row = Scenes::World().FindDescendant("FreeChest").FindDescendant("LevelRow");
    ASSERT_TRUE(row && row.ActiveInHierarchy()) << "the chest is locked";
    const Node level = row.FindDescendant("Level");
    auto& text = *level.Get<Text>();
    ASSERT_FALSE(text.PlainText().empty());
    const Rect letters = text.TextBounds(), box = level.LocalRect();
    EXPECT_GE(letters.x - text.outline.width, box.x - 0.5f) << text.PlainText();
    EXPECT_LE(letters.XMax() + text.outline.width, box.XMax() + 0.5f) << text.PlainText();
    EXPECT_GE(level.WorldRect().x, row.FindDescendant("Label").WorldRect().XMax());
  }
}

}  // namespace
}  // namespace tresk::monetization
