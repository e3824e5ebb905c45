#include "club_wars/medieval_war/medieval_war_ladder.h"

#include "club_wars/medieval_war/medieval_war_end.h"
#include "club_wars/medieval_war/medieval_war_panel.h"
#include "club_wars/medieval_war/medieval_war_records.h"
#include "club_wars/paid_track_steps.h"
#include "foundation/install.h"
#include "navigation/screens.h"
#include "platform/base/archive.h"
#include "platform/engine/canvas/canvas_group.h"
#include "store/prizes/extended_prize_filler.h"
#include "store/prizes/prizes_install.h"
#include "support/game/navigation_test.h"
#include "support/game/offline_data.h"
#include "ui/kit/kit.h"

namespace tresk::club_wars {
namespace {

class MedievalWarPaidTrackPopup : public PaidTrackPopupTest {
 public:
  void SetUp() override {
    StartWith(kMedievalWarIntermediatePrizesPopup, BuildMedievalWarIntermediatePrizesPopup);
  }
  static Node Popup() {
    return Scenes::FindComponent<MedievalWarIntermediatePrizesPopupFiller>()->GetNode();
  }
  static float Parchment() {
    return Popup().FindDescendant("Scroll").GetOrAdd<CanvasGroup>().alpha;
  }
};

TEST_F(MedievalWarPaidTrackPopup, ItsParchmentUnrollsOnceThePopupIsInAndRollsUpBeforeItGoes) {
  auto context = MakeRef<MedievalWarContext>();
  context->status = FromJson<MedievalWarStatus>(R"({"intermediatePrizes": {
      "intermediatePrizes": [{"minVictories": 1}, {"minVictories": 3}],
      "intermediatePrizesMatchWon": 2}})");
  Open(kMedievalWarIntermediatePrizesPopup, context);
  StepSeconds(1);
  EXPECT_EQ(Parchment(), 1);

  Tap(Popup().FindDescendant("Close"));
  StepSeconds(0.25);
  EXPECT_EQ(Visible(),
            Format("{0},{1}", navigation::kHomePanel, kMedievalWarIntermediatePrizesPopup))
      << "it waits for the parchment";
  EXPECT_LT(Parchment(), 1);
  StepSeconds(1.5);
  EXPECT_EQ(Visible(), navigation::kHomePanel);

  // Opened again, it is the same popup, and it closes again.
  Open(kMedievalWarIntermediatePrizesPopup, context);
  StepSeconds(1);
  EXPECT_EQ(Parchment(), 1);
  Tap(Popup().FindDescendant("Close"));
  StepSeconds(2);
  EXPECT_EQ(Visible(), navigation::kHomePanel) << "closed the second time too";
}

// A navigation under way as it has rolled up, as when another tap opens a screen, does not leave it
// shut for good: it goes once the navigator is free.
TEST_F(MedievalWarPaidTrackPopup, ItGoesAlsoWhenAnotherNavigationIsUnderWayAsItRollsUp) {
  auto context = MakeRef<MedievalWarContext>();
  context->status = FromJson<MedievalWarStatus>(R"({"intermediatePrizes": {
      "intermediatePrizes": [{"minVictories": 1}], "intermediatePrizesMatchWon": 0}})");
  Open(kMedievalWarIntermediatePrizesPopup, context);
  StepSeconds(1);
  Tap(Popup().FindDescendant("Close"));
  StepSeconds(0.25);
  const auto navigator = ServiceLocator::Navigator();
  navigator->locked = true;
  StepSeconds(0.5);
  navigator->locked = false;
  StepSeconds(1.5);
  EXPECT_EQ(Visible(), navigation::kHomePanel);
}

// The track is for sale to a club in a round while it runs, and after its end while paid prizes
// that the player reached wait; not to a club without a round (as after the player left the club
// with the popup open), nor after an end that left none reached: it would open nothing.
TEST_F(MedievalWarPaidTrackPopup, TheTrackIsForSaleOnlyWhileItHasPrizesToOpen) {
  struct Case {
    bool round;
    const char* phase;
    int won;
    bool sold;
  };
  for (const auto& c : {Case{true, "Active", 0, true}, Case{false, "Active", 0, false},
                        Case{true, "Ended", 1, true}, Case{true, "Ended", 0, false}}) {
    auto context = MakeRef<MedievalWarContext>();
    context->status = FromJson<MedievalWarStatus>(
        Format(R"({{"warAvailable": {0}, "warStatus": "{1}", "intermediatePrizes": {{
            "intermediatePrizes": [{{"minVictories": 1}}], "intermediatePrizesMatchWon": {2}}}}})",
               c.round ? "true" : "false", c.phase, c.won));
    Open(kMedievalWarIntermediatePrizesPopup, context);
    StepSeconds(1);
    auto& popup = *Scenes::FindComponent<MedievalWarIntermediatePrizesPopupFiller>();
    EXPECT_EQ(popup.redeemButton.ActiveSelf(), c.sold) << c.round << c.phase << c.won;
    Tap(Popup().FindDescendant("Close"));
    StepSeconds(2);
    ASSERT_EQ(Visible(), navigation::kHomePanel);
  }
}

// After the siege its screen's ladder leads to the paid track while a reached paid prize waits,
// which its badge counts; without one there is no way there.
TEST_F(MedievalWarPaidTrackPopup, TheEndedSiegesLadderLeadsToTheTrackWhileAPaidPrizeWaits) {
  Node panel = Scenes::World().AddChild("Visibility");
  {
    const BuildScope scope;
    BuildMedievalWarVisibilityPanel(panel);
  }
  auto& prizes = *panel.GetInChildren<MedievalWarIntermediatePrizeFiller>(Inactive::Include);
  for (const int won : {1, 0}) {
    auto context = MakeRef<MedievalWarContext>();
    context->status = FromJson<MedievalWarStatus>(Format(
        R"({{"warAvailable": true, "warStatus": "Ended", "intermediatePrizes": {{
            "intermediatePrizes": [{{"minVictories": 1}}], "intermediatePrizesMatchWon": {0}}}}})",
        won));
    prizes.Fill(context);
    ASSERT_TRUE(prizes.paidTrackButton) << "the ladder of the ended siege has the track's button";
    EXPECT_EQ(prizes.paidTrackButton.ActiveSelf(), won > 0) << won;
  }
}

TEST_F(MedievalWarPaidTrackPopup,
       ATrackBoughtThereUnlocksTheReachedPaidPrizesOfTheDrawerThatOpenedIt) {
  auto context = MakeRef<MedievalWarContext>();
  context->status = FromJson<MedievalWarStatus>(kBoughtTrackPastTheFirstRung);
  ExpectATrackBoughtInThePopupToUnlockTheLadder<MedievalWarIntermediatePrizeFiller>(
      *this, context, kMedievalWarIntermediatePrizesPopup,
      &MedievalWarIntermediatePrizesPopupFiller::onIAPBought);
}

// In the paid-track popup a rung not yet reached lies in the shade, over its prize, and the one
// lock beside it says that the track is not bought; a reached rung shows its prize and the lock
// alone. Two locks side by side, one for each, did not tell which was which.
TEST_F(MedievalWarPaidTrackPopup, ARungNotYetReachedLiesInTheShadeBesideOneLock) {
  auto context = MakeRef<MedievalWarContext>();
  context->status = FromJson<MedievalWarStatus>(R"({"warAvailable": true, "intermediatePrizes": {
      "intermediatePrizes": [{"minVictories": 1}, {"minVictories": 3}],
      "intermediatePrizesMatchWon": 2}})");
  Open(kMedievalWarIntermediatePrizesPopup, context);
  StepSeconds(1);
  const auto& rungs =
      Scenes::FindComponent<MedievalWarIntermediatePrizesPopupFiller>()->localPrizeFillers;
  ASSERT_EQ(rungs.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    const auto& rung = *rungs[i];
    const bool reached = i == 0;
    EXPECT_EQ(rung.backLocked.ActiveInHierarchy(), !reached) << i;
    EXPECT_TRUE(rung.locked.ActiveInHierarchy()) << i;
    int locks = 0;
    for (const Node& mark : rung.locked.Parent().Children()) locks += mark.ActiveInHierarchy();
    EXPECT_EQ(locks, 1) << i;
    const Rect shade = rung.backLocked.WorldRect();
    const Rect prize = rung.filler->GetNode().WorldRect();
    // Over the prize, as wide as its column.
    EXPECT_EQ(shade.Min(), prize.Min()) << i;
    EXPECT_EQ(shade.width, prize.width) << i;
  }
}

// The drawer's badge counts the reached paid prizes, and goes when there are none: it was left as
// an empty red dot beside the paid track's button.
TEST_F(MedievalWarPaidTrackPopup, TheLaddersBadgeCountsTheReachedPaidPrizesAndGoesWithoutThem) {
  Node panel = Scenes::World().AddChild("WarPanel");
  auto& prizes = panel.Add<MedievalWarIntermediatePrizeFiller>();
  {
    const BuildScope scope;
    prizes.drawer = BuildIntermediatePrizeDrawer(panel, {});
  }
  const Node badge = panel.FindDescendant("IapCount");
  for (const int won : {0, 3, 1}) {
    auto context = MakeRef<MedievalWarContext>();
    context->status = FromJson<MedievalWarStatus>(Format(
        R"({{"warAvailable": true, "intermediatePrizes": {{"intermediatePrizesMatchWon": {0},
            "intermediatePrizes": [{{"minVictories": 1}}, {{"minVictories": 3}}]}}}})",
        won));
    prizes.Fill(context);
    Step();
    EXPECT_EQ(badge.ActiveInHierarchy(), won > 0) << won;
    if (won > 0) EXPECT_EQ(prizes.drawer->iapNotificationText->PlainText(), won < 3 ? "1" : "2");
  }
}

// The badge that counts the reached paid prizes stands on the corner of the last button of the
// ladder's head, over it: the paid track's while it is sold, the ladder's own once it is bought.
// With the track's button gone it stood at the card's far edge, over nothing.
class MedievalWarLadderHead : public PaidTrackPopupTest {
 public:
  void SetUp() override {
    // The ladder as the hill holds it: the paid track's button after the drawer's own.
    StartWith("Ladder", [](Node popup) {
      const auto frame = kit::PopupCard(popup);
      auto& prizes = frame.node.Add<MedievalWarIntermediatePrizeFiller>();
      prizes.drawer = BuildIntermediatePrizeDrawer(frame, {});
      prizes.paidTrackButton = BuildPaidTrackButton(*prizes.drawer, {});
    });
  }
};

TEST_F(MedievalWarLadderHead, ItsBadgeStandsOnTheLastButtonShown) {
  Open("Ladder");
  auto& prizes = *Scenes::FindComponent<MedievalWarIntermediatePrizeFiller>();
  for (const bool bought : {false, true}) {
    auto context = MakeRef<MedievalWarContext>();
    context->status = FromJson<MedievalWarStatus>(Format(
        R"({{"warAvailable": true, "warStatus": "Active", "intermediatePrizes": {{
            "intermediatePrizes": [{{"minVictories": 1}}], "intermediatePrizesIAPPurchased": {0},
            "intermediatePrizesMatchWon": 2}}}})",
        bought ? "true" : "false"));
    prizes.Fill(context);
    Step(2);
    ASSERT_EQ(prizes.paidTrackButton.ActiveSelf(), !bought);
    const Node badge = prizes.drawer->iapNotification;
    ASSERT_TRUE(badge.ActiveInHierarchy()) << bought;
    const Node last =
        bought ? prizes.drawer->GetNode().FindDescendant("Toggle") : prizes.paidTrackButton;
    const Rect mark = badge.WorldRect();
    const Rect button = last.WorldRect();
    EXPECT_NEAR(mark.Center().x, button.XMax(), mark.width / 2) << bought;
    EXPECT_NEAR(mark.Center().y, button.YMax(), mark.height / 2) << bought;
    EXPECT_GT(badge.SiblingIndex(), last.SiblingIndex()) << "drawn over the button";
  }
}

// The final prizes stand in a table: every rank's number in one column, whether its rank pays one
// prize or two, and the prizes in another. A row of one prize stood in the middle of the card, its
// rank out of line, and a wider digit put its prizes further in.
class MedievalWarFinalPrizes : public PaidTrackPopupTest {
 public:
  void SetUp() override {
    store::InstallPrizes(app);
    StartWith("MedievalWarPrizePopup", BuildMedievalWarPrizePopup);
  }
};

TEST_F(MedievalWarFinalPrizes, TheRanksStandInOneColumn) {
  auto context = MakeRef<MedievalWarContext>();
  context->status = FromJson<MedievalWarStatus>(R"({"prizes": [
      {"rank": 1, "prizes": [{"type": "Coins", "value": 5000}, {"type": "Tokens", "value": 50}]},
      {"rank": 2, "prizes": [{"type": "Coins", "value": 3000}, {"type": "Tokens", "value": 25}]},
      {"rank": 3, "prizes": [{"type": "Coins", "value": 2000}]},
      {"rank": 4, "prizes": [{"type": "Coins", "value": 1000}]}]})");
  Open("MedievalWarPrizePopup", context);
  StepSeconds(1);
  List<float> lefts, prizes;
  for (int rank = 1; rank <= 4; ++rank) {
    const Node row = Find("Rank_" + std::to_string(rank));
    ASSERT_TRUE(row) << rank;
    lefts.Add(row.Find("Rank").WorldRect().x);
    prizes.Add(row.Find("Prizes").WorldRect().x);
  }
  for (int i = 1; i < 4; ++i) {
    EXPECT_FLOAT_EQ(lefts[i], lefts[0]) << "rank " << i + 1;
    // Whatever the width of its digit: a 4 is wider than a 1.
    EXPECT_FLOAT_EQ(prizes[i], prizes[0]) << "the prizes of rank " << i + 1;
  }
}

// So do the ranks of the siege's end, whatever the length of the names after them and the tag of
// the player's own castle.
TEST_F(MedievalWarFinalPrizes, TheEndsRanksStandInOneColumn) {
  data.user->myTeam.id = "d";
  // The end's card laid in a popup's, as the siege's screen lays it in its column.
  Open("MedievalWarPrizePopup", MakeRef<MedievalWarContext>());
  const Node card = Find("Ranks").Parent();
  ASSERT_TRUE(card);
  Node end;
  {
    const BuildScope scope;
    end = BuildMedievalWarEventEnd(card);
  }
  auto context = MakeRef<MedievalWarContext>();
  context->status = FromJson<MedievalWarStatus>(R"({"round": {"teams": [
      {"clubId": "a", "clubName": "Gli Arcieri", "castleHP": 800, "rank": 1},
      {"clubId": "b", "clubName": "Il Torrione", "castleHP": 800, "rank": 2},
      {"clubId": "c", "clubName": "I Baroni", "castleHP": 800, "rank": 3},
      {"clubId": "d", "clubName": "Tre Amici", "castleHP": 800, "rank": 4}]}})");
  end.Get<MedievalWarEventEndPanelFiller>()->Fill(context);
  StepSeconds(1);
  List<float> lefts, emblems;
  for (int rank = 1; rank <= 4; ++rank) {
    const Node row = end.FindDescendant("Rank_" + std::to_string(rank));
    lefts.Add(row.Find("Rank").WorldRect().x);
    emblems.Add(row.Find("Emblem").WorldRect().x);
  }
  for (int i = 1; i < 4; ++i) {
    EXPECT_FLOAT_EQ(lefts[i], lefts[0]) << "rank " << i + 1;
    EXPECT_FLOAT_EQ(emblems[i], emblems[0]) << "the emblem of rank " << i + 1;
  }
}

}  // namespace
}  // namespace tresk::club_wars
