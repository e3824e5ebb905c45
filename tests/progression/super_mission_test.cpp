/*
 * Checks the rules of the super mission and the views that show its progress, from a player's star
 * count to the chest, star row, jackpot lines and end-of-match overlay. The rule tests build a
 * SuperMissionState from a star count and a fixed config, then ask it about checkpoints, chests
 * and skips. The view tests build a node, fill its component and read back what it displays. Skips
 * live in SelectablePrefs, outside the state objects, so they pass from one state to the next
 * until they are deleted or reset.
 */
#include <gmock/gmock.h>

#include "app/services/novrise_tresk_config.h"
#include "data/prizes/extended_prize.h"
#include "data/tables/table_config.h"
#include "data/user/tresk_user.h"
#include "data/user/tresk_user_snapshot.h"
#include "data/user/user_parts.h"
#include "data/user/user_sources.h"
#include "events/prizes/prize_box.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "platform/base/archive.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/text/text.h"
#include "progression/super_mission/super_mission_chest.h"
#include "progression/super_mission/super_mission_config.h"
#include "progression/super_mission/super_mission_controller.h"
#include "progression/super_mission/super_mission_end_game.h"
#include "progression/super_mission/super_mission_stars.h"
#include "store/prizes/chest/prize_chest.h"
#include "store/prizes/prize_tiles.h"
#include "store/prizes/prizes_install.h"
#include "support/game/navigation_test.h"

namespace tresk::progression {
namespace {

// The helpers agree on one player, "u1", so a skip written by Skip() is seen by the states that
// At() returns.
class SuperMissionRules : public NavigationTest {
 protected:
  // The popup registered here under kSuperMissionV2ConfirmPopup is the one that the skip popup
  // test opens by that key.
  void SetUp() override {
    store::InstallPrizes(app);
    navigation::AddPopup(app, kSuperMissionV2ConfirmPopup, BuildSuperMissionV2ConfirmPopup);
    Start();
    ServiceLocator::Provide<app::Novrise_TreskConfig>(
        Node::Create("Config").Add<app::Novrise_TreskConfig>());
  }
  // The two generations have different goals, 5 in maxStars and 20 as the last entry of v2.stars,
  // so a result tells which one was used. Tests name a checkpoint by its index in v2.stars: 0
  // stands for 3 stars, 1 for 6, 2 for 10 and 3 for 20.
  static SuperMissionConfigData Config(bool v2 = true) {
    SuperMissionConfigData config;
    config.maxStars = 5;
    config.tableId = "Table_Vegas";
    config.v2.enabled = v2;
    config.v2.stars = {3, 6, 10, 20};
    return config;
  }
  static SuperMissionState At(int stars, bool v2 = true) { return {Config(v2), stars, "u1"}; }
  // Writes the pref directly, without the checks of SkipChest(). The argument is the checkpoint's
  // index, not its stars: Skip(2) skips the chest at 10 stars.
  static void Skip(int checkpoint) {
    SelectablePrefs::SetInt(SuperMissionState::SkipKey("u1", checkpoint), 1);
  }
};

TEST_F(SuperMissionRules, CheckpointsFocusAndTheFinalPrize) {
  // The current checkpoint is the one whose stars match exactly, or -1 between checkpoints; the
  // focused one is what the player now plays for. With 10 stars both are 2, but once chest 2 is
  // skipped the focus moves on to 3, the final prize. Above 20 stars the focus falls back to 0
  // while the final prize still counts as the target.
  struct Case {
    int stars;
    List<int> skipped;
    int current, focused;
    bool available, finalTarget;
  };
  const List<Case> cases = {
      {3, {}, 0, 0, true, false},    // on the first checkpoint
      {3, {0}, 0, 1, false, false},  // its chest skipped: play on for the next
      {11, {}, -1, 3, false, true},  // past the second-to-last
      {10, {2}, 2, 3, false, true},  // on the second-to-last, skipped
      {10, {}, 2, 2, true, false},  {20, {}, 3, 3, true, true},  // the final chest
      {25, {}, -1, 0, false, true},                              // above every checkpoint
  };
  for (const auto& c : cases) {
    // Skips outlast the state that made them, so without this the skip of checkpoint 0 would leak
    // into later cases.
    SelectablePrefs::DeleteAll();
    for (int i : c.skipped) Skip(i);
    const auto state = At(c.stars);
    SCOPED_TRACE(c.stars);
    EXPECT_EQ(state.CurrentCheckpoint(), c.current);
    EXPECT_EQ(state.FocusedCheckpoint(), c.focused);
    EXPECT_EQ(state.IsChestAvailable(), c.available);
    // The table is blocked exactly while a chest waits to be opened or skipped, hence the same
    // expected value as above.
    EXPECT_EQ(state.IsTableBlocked(), c.available);
    EXPECT_EQ(state.IsFinalPrizeTarget(), c.finalTarget);
    // The goal is the last checkpoint here, not the 5 of maxStars.
    EXPECT_EQ(state.MaxStars(), 20);
  }
}

TEST_F(SuperMissionRules, AnOpenedChestIsOnOfferNoMoreThoughTheStarsStayOnItsCheckpoint) {
  SelectablePrefs::DeleteAll();
  // The list holds the indexes of the chests still to be opened. Ten stars stand on checkpoint 2,
  // which {3} lacks, so its chest counts as opened; with {2, 3} further down it is on offer again.
  const SuperMissionState opened(Config(), 10, "u1", List<int>{3});
  EXPECT_FALSE(opened.IsChestAvailable());
  EXPECT_FALSE(opened.IsTableBlocked());
  EXPECT_EQ(opened.FocusedCheckpoint(), 3) << "the final chest is played for";
  EXPECT_TRUE(opened.IsFinalPrizeTarget());
  EXPECT_TRUE(SuperMissionState(Config(), 10, "u1", List<int>{2, 3}).IsChestAvailable());
}

// With v2 disabled the checkpoints play no part: maxStars is the goal, and the chest comes at 5
// stars and not at 4.
TEST_F(SuperMissionRules, TheFirstGenerationHasOneGoal) {
  EXPECT_EQ(At(4, false).MaxStars(), 5);
  EXPECT_FALSE(At(4, false).IsChestAvailable());
  EXPECT_TRUE(At(5, false).IsChestAvailable());
}

TEST_F(SuperMissionRules, SkipsHoldUntilANewCycleAndNeverTheFinalChest) {
  SelectablePrefs::DeleteAll();
  // Each At() builds a new state, so the next lines can see this skip only through the prefs. Six
  // stars are checkpoint 1.
  EXPECT_TRUE(At(6).SkipChest());
  EXPECT_TRUE(At(6).IsSkipped(1));
  EXPECT_FALSE(At(6).IsChestAvailable());
  EXPECT_FALSE(At(7).SkipChest());  // on no checkpoint
  // The final chest refuses the skip and writes nothing, so it stays on offer.
  EXPECT_FALSE(At(20).SkipChest());
  EXPECT_FALSE(At(20).IsSkipped(3));
  EXPECT_TRUE(At(20).IsChestAvailable());

  // Another player's skips are theirs.
  EXPECT_FALSE(SuperMissionState(Config(), 6, "u2").IsSkipped(1));
  // A state with 3 stars, fewer than the skipped checkpoint's 6, is not yet a new cycle; the reset
  // takes effect at 0 stars.
  At(3).ResetSkipsIfNewCycle();
  EXPECT_TRUE(At(6).IsSkipped(1));
  At(0).ResetSkipsIfNewCycle();
  EXPECT_FALSE(At(6).IsSkipped(1));
}

TEST_F(SuperMissionRules, TheChestOnOfferComesFromTheRecord) {
  // The second generation finds its chest by chestIdx, the checkpoint's index: 6 stars are index
  // 1, so 300 coins and 2 tokens. The first generation takes the plain "prizes" list, 900 coins.
  const auto record = FromJsonValue<data::SuperMission>(Json::Parse(R"({
    "stars": 6, "isEnabled": true,
    "prizes": [{"type": "Coins", "value": 900}],
    "prizesV2": [{"chestIdx": 0, "prizes": [{"type": "Coins", "value": 100}]},
                 {"chestIdx": 1, "prizes": [{"type": "Coins", "value": 300},
                                            {"type": "Tokens", "value": 2}]}]})"));
  ASSERT_EQ(record.prizesV2.Count(), 2);
  const auto content = At(6).ChestContent(record);
  ASSERT_EQ(content.Count(), 2);
  EXPECT_EQ(content[0]->Quantity(), 300);
  EXPECT_TRUE(At(7).ChestContent(record).IsEmpty());
  EXPECT_EQ(At(5, false).ChestContent(record)[0]->Quantity(), 900);

  // A chest counts as redeemed when the record holds none for the current stars. That covers 7
  // stars, which match no checkpoint, as well as a null or empty record.
  EXPECT_FALSE(At(6).IsRedeemed(&record));
  EXPECT_TRUE(At(7).IsRedeemed(&record));
  EXPECT_FALSE(At(5, false).IsRedeemed(&record));
  EXPECT_TRUE(At(3).IsRedeemed(&record) == false && At(10).IsRedeemed(&record))
      << "the third chest is no longer in the record";
  EXPECT_TRUE(At(6).IsRedeemed(nullptr));
  const data::SuperMission empty;
  EXPECT_TRUE(At(6).IsRedeemed(&empty));
}

TEST_F(SuperMissionRules, TheStarRowTakesItsBlocksAndBuildsTheRestStarByStar) {
  SuperMissionArt art;
  // The steps between the checkpoints 3, 6, 10 and 20 are 3, 3, 4 and 10 stars long. Blocks exist
  // for 3 and 4, so three steps take a block and the last is built from ten single stars.
  art.starBlocks = {3, 4};
  art.chests = {"a", "b"};
  const auto asset = SuperMissionPrefabAsset::FromArt(art);
  // The places of the big stars expected below rest on these checkpoints.
  ASSERT_EQ(SuperMissionConfigData::Current().v2.stars, (List<int>{3, 6, 10, 20}));
  const Node row = Node::Create("Row");
  BuildSuperMissionStarCounter(row);
  const auto counter = row.Get<SuperMissionStarCounter>();
  counter->Init(5, 20, *asset);
  ASSERT_EQ(counter->stars.Count(), 20);
  ASSERT_EQ(counter->BigStars().Count(), 4);
  for (int i = 0; i < 4; ++i) {
    const int place = counter->stars.IndexOf(counter->BigStars()[i]);
    EXPECT_EQ(place + 1, (List<int>{3, 6, 10, 20})[i]);
  }
  // Three blocks, then ten single stars.
  EXPECT_EQ(counter->starContainer.ChildCount(), 3 + 10);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(counter->stars[i]->isActive(), i < 5) << i;
  EXPECT_EQ(counter->LastActiveStar(), counter->stars[4]->GetNode());
  // A second init keeps the row.
  counter->Init(0, 20, *asset);
  EXPECT_EQ(counter->stars.Count(), 20);
  // With no star lit the first star is returned, not an empty node.
  EXPECT_EQ(counter->LastActiveStar(), counter->stars[0]->GetNode());

  EXPECT_TRUE(asset->GetStarBlock(4));
  EXPECT_FALSE(asset->GetStarBlock(10));
  EXPECT_EQ(asset->prizeChests.Count(), 2);
  // Past the checkpoints' own chests comes the default one.
  EXPECT_EQ(asset->GetPrizeChest(2).target_type(), asset->defaultChest.target_type());
  row.DestroyNow();
}

// A checkpoint's chest over its star, and the one of the skip popup, fill the place that they are
// given, at each of the star's three sizes: a chest shrunk to that place once more would stand as
// a speck over its star.
TEST_F(SuperMissionRules, AChestFillsItsPlaceOverItsStarAndInTheSkipPopup) {
  // An ASSERT in this lambda leaves the lambda alone, so the caller goes on to its next state. The
  // picture must take up at least 60% of the place's width and may stick out by half a unit on
  // either side.
  const auto fills = [&](const Handle<store::PrizeChest>& chest, const Node& place) {
    ASSERT_TRUE(chest);
    StepSeconds(0.1F);
    const Rect picture = chest->closed->GetNode().WorldRect();
    const Rect room = place.WorldRect();
    EXPECT_GE(picture.width, room.width * 0.6F) << "the chest is seen over its place";
    EXPECT_GE(picture.x, room.x - 0.5F);
    EXPECT_LE(picture.XMax(), room.XMax() + 0.5F);
  };
  const Node node = Scenes::World().AddChild("Star");
  BuildSuperMissionStar(node);
  const auto star = node.Get<SuperMissionStar>();
  for (const VegasChestState state :
       {VegasChestState::normal, VegasChestState::focused, VegasChestState::skipped}) {
    SCOPED_TRACE(static_cast<int>(state));
    fills(star->GetChestReference(store::BuildPrizeChest, state), star->chestParent);
  }
  node.DestroyNow();

  Open(kSuperMissionV2ConfirmPopup,
       MakeRef<events::PrizeChestContext>(Template(store::BuildPrizeChest), true));
  StepSeconds(1);
  const auto popup = Scenes::FindComponent<SuperMissionV2ConfirmPopupFiller>();
  ASSERT_TRUE(popup);
  fills(popup->currentChest, popup->chestContainer);
}

TEST_F(SuperMissionRules, JackpotLinesReadTheLargestTheSmallestAndDrawsBetween) {
  const Node node = Node::Create("Jackpot");
  const auto filler = BuildSuperMissionJackpotLines(node, 4, 6);
  // Reads a line as text, with "*" for a cell that shows its star in place of a digit.
  const auto read = [](const SuperMissionLineJackpotAnimated& line) {
    std::string shown;
    for (const auto& cell : line.characters) {
      shown += cell.star.ActiveSelf() ? "*" : cell.num->GetText();
    }
    return shown;
  };
  // The first line takes the maximum, 500, the second the minimum, 50, and the last the maximum
  // again. The third draws from the amounts between them, so either 100 or 200 is right.
  filler->Fill({100, 500, 50, 200});
  EXPECT_EQ(read(*filler->lines[0]), "***500");
  EXPECT_EQ(read(*filler->lines[1]), "****50");
  EXPECT_THAT(read(*filler->lines[2]), testing::AnyOf("***100", "***200"));
  EXPECT_EQ(read(*filler->lines[3]), "***500");
  // Two amounts on four lines draw from both.
  filler->Fill({7, 9});
  EXPECT_THAT(read(*filler->lines[2]), testing::AnyOf("*****7", "*****9"));

  struct Case {
    std::int64_t value;
    std::string shown;
  };
  // Six cells are filled from the right. A shorter number is padded with stars, a longer one keeps
  // its last six digits, and zero still shows one digit. The locked value shows stars alone.
  for (const Case& c : List<Case>{
           {1234, "**1234"}, {12345678, "345678"}, {kLockedJackpot, "******"}, {0, "*****0"}}) {
    filler->lines[0]->Fill(c.value);
    EXPECT_EQ(read(*filler->lines[0]), c.shown) << c.value;
  }
  node.DestroyNow();
}

TEST_F(SuperMissionRules, TheRingAndTheSkipPopupCountTheWins) {
  const Node node = Node::Create("Ring");
  const auto ring = BuildSuperMissionChest(node);
  struct Case {
    int stars, active;
    float ring;
  };
  // The stars count within rounds of five: 7 lights 2 and 10 lights none, yet 5 shows a full
  // round.
  for (const Case& c : List<Case>{{5, 5, 1}, {7, 2, 0.4F}, {10, 0, 0}, {3, 3, 0.6F}}) {
    ring->Init(c.stars);
    EXPECT_EQ(ring->GetActiveStars(c.stars), c.active);
    int lit = 0;
    for (const auto& star : ring->stars) lit += star->isActive() ? 1 : 0;
    EXPECT_EQ(lit, c.active) << c.stars;
  }
  // The progress does not wrap at a full round: 7 / 5 gives 1.4.
  EXPECT_FLOAT_EQ(ring->GetCircleProgress(7), 1.4F);
  EXPECT_FLOAT_EQ(ring->GetCircleProgress(5), 1);

  const List<int> checkpoints = {3, 6, 10, 20};
  // Six is a checkpoint and the next is 10, so 4 wins are left. The last checkpoint has no next
  // one and 7 is not a checkpoint, so both give 0.
  EXPECT_EQ(SuperMissionV2ConfirmPopupFiller::MatchesLeft(checkpoints, 6), 4);
  EXPECT_EQ(SuperMissionV2ConfirmPopupFiller::MatchesLeft(checkpoints, 20), 0);
  EXPECT_EQ(SuperMissionV2ConfirmPopupFiller::MatchesLeft(checkpoints, 7), 0);
  node.DestroyNow();
}

TEST_F(SuperMissionRules, AWinAtTheSuperTablePlaysTheStarAndTheCountAtTheMatchsEnd) {
  // A record of its own, which reads no services.
  data::TreskUser record;
  record.UserId = "u1";
  record.superMission.isEnabled = true;
  record.superMission.stars = 6;
  const Ref<data::TreskUser> user = MakeRef<data::TreskUserSnapshot>(record);
  // The lambda keeps its own reference to the snapshot. The source is shared beyond this test,
  // which is why it is emptied at the end.
  data::SetCurrentUserSource({kNoOwner, [user] { return user; }});
  const Node node = Node::Create("End");
  BuildSuperMissionEndGame(node);
  const auto overlay = node.Get<SuperMissionEndGame>();
  auto table = MakeRef<data::TableConfig>();
  table->id = "Table_1";
  const auto text = [&] { return overlay->v2Animator->matchesWonText->GetText(); };

  overlay->Show(5, 6, table);
  EXPECT_FALSE(overlay->animator->GetBool("Visible")) << "another table";
  // The same table object is renamed to the config's tableId, so from here on the star counts
  // alone decide whether the overlay shows.
  table->id = "Table_Vegas";
  overlay->Show(6, 6, table);
  EXPECT_FALSE(overlay->animator->GetBool("Visible")) << "no star won";

  overlay->Show(5, 6, table);
  EXPECT_TRUE(overlay->animator->GetBool("Visible"));
  EXPECT_TRUE(overlay->v2Animator->GetNode().ActiveSelf());
  EXPECT_FALSE(overlay->starCounter->GetNode().ActiveSelf());
  // The count opens on the old value, 5, and has moved to 6 by the time the overlay hides itself.
  EXPECT_EQ(text(), "WON: 5");
  EXPECT_EQ(overlay->v2Animator->animatedStar->layoutElement->Width().preferred,
            overlay->v2Animator->animatedStar->minWidthBig)
      << "6 is a checkpoint: a big star";
  EXPECT_TRUE(StepUntil([&] { return !overlay->animator->GetBool("Visible"); }, 10));
  EXPECT_EQ(text(), "WON: 6");

  // Seven is no checkpoint, so the same animated star must go back to its small width.
  overlay->Show(6, 7, table);
  EXPECT_EQ(overlay->v2Animator->animatedStar->layoutElement->Width().preferred,
            overlay->v2Animator->animatedStar->minWidthSmall);
  data::SetCurrentUserSource({});
  node.DestroyNow();
}

}  // namespace
}  // namespace tresk::progression
