/*
 * Fills the minigames list from a context and reads back its rows, without drawing them. MakeList
 * builds the list together with the configuration that Context then hands out, so it has to be
 * called first. The tests cover the order of the rows, what a second Fill changes, and a context
 * that has no configuration.
 */
#include <gmock/gmock.h>

#include "minigames/hub/minigames_panel.h"
#include "support/engine/engine_test.h"

namespace tresk::minigames {
namespace {

MinigameData Game(std::string id, int rank, bool isNew = false, bool enabled = true) {
  return {.id = std::move(id), .rank = rank, .enabled = enabled, .newElement = isNew};
}

/// The list without its scroller: what it orders and keeps.
class HubList : public EngineTest {
 protected:
  // The cells decide which games can have a row, while the configuration is the same for each
  // list: A, B and C enabled, B new, D disabled.
  MinigameScrollEnhancedScroll& MakeList(bool byNotifications,
                                         const std::vector<std::string>& cells,
                                         int notificationsOfA = 0) {
    auto& list = *Spawn<MinigameScrollEnhancedScroll>();
    for (const auto& id : cells) list.cellViews.Add({.cellIdentifier = id, .size = 100});
    // The count is captured by value, since the source is called after this function has returned.
    list.notificationSourceList.Add(
        {.minigameId = "A", .source = [=] { return notificationsOfA; }});
    config_ = MakeRef<MinigameConfig>();
    config_->minigamesList = {Game("A", 1), Game("B", 5, true), Game("C", 3),
                              Game("D", 9, false, false)};
    config_->fillerBox.enabled = true;
    config_->shouldOrderByNotifications = byNotifications;
    return list;
  }
  Ref<MinigamesContext> Context(int currentOfA = 4) {
    auto context = MakeRef<MinigamesContext>();
    context->Config = config_;
    context->status =
        List<MinigameStatus>{{.id = "A", .targetValue = 10, .currentValue = currentOfA}};
    return context;
  }
  static std::vector<std::string> Rows(const MinigameScrollEnhancedScroll& list) {
    std::vector<std::string> rows;
    // A null row is the filler box.
    for (const auto& row : list.data) rows.push_back(row ? row->id : "box");
    return rows;
  }

  Ref<MinigameConfig> config_;
};

TEST_F(HubList, NewGamesComeFirstThenThoseWithNewsThenTheRanksAndTheBoxLast) {
  auto& plain = MakeList(false, {"A", "B", "C", "D"}, 1);
  plain.Fill(Context());
  // B is new and leads despite its place in the configuration; then the higher rank goes first, C
  // with 3 before A with 1. A's notification has no effect here.
  EXPECT_THAT(Rows(plain), testing::ElementsAre("B", "C", "A", "box")) << "D is not enabled";

  auto& byNews = MakeList(true, {"A", "B", "C"}, 1);
  byNews.Fill(Context());
  // Ordering by notifications lifts A, with one, above C, but not above the new B.
  EXPECT_THAT(Rows(byNews), testing::ElementsAre("B", "A", "C", "box"));

  auto& withoutCells = MakeList(false, {"C"});
  withoutCells.Fill(Context());
  EXPECT_THAT(Rows(withoutCells), testing::ElementsAre("C", "box"));
}

TEST_F(HubList, ALaterContextUpdatesTheStatusesOfTheFirstListOnly) {
  auto& list = MakeList(false, {"A", "B", "C"});
  list.Fill(Context(4));
  auto later = Context(7);
  later->status->Add({.id = "Z", .targetValue = 3});
  list.Fill(later);
  // Z was not in the first context and is dropped, while A moves from 4 to 7.
  ASSERT_EQ(list.currentContext->status->Count(), 1);
  EXPECT_EQ((*list.currentContext->status)[0].currentValue, 7);
  EXPECT_EQ(Rows(list).size(), 4u) << "the rows are made once";
}

TEST_F(HubList, AContextWithoutConfigurationShowsTheEmptyStateAndNoRows) {
  auto& list = MakeList(false, {"A"});
  list.empty = Instantiate([](Node) {}, {}, "Empty");
  auto context = Context();
  // Clears this context's reference alone; the fixture keeps its configuration.
  context->Config = nullptr;
  list.Fill(context);
  EXPECT_TRUE(list.empty.ActiveSelf());
  EXPECT_TRUE(list.data.IsEmpty());
}

TEST(MinigameStatus, IsValidOnlyWithAnIdAndNoNegativeValue) {
  EXPECT_TRUE((MinigameStatus{.id = "A", .targetValue = 10, .currentValue = 4}).IsValid());
  // Each refused status breaks a single rule, so a failure names the rule that was lost.
  EXPECT_FALSE((MinigameStatus{.id = "", .targetValue = 10}).IsValid());
  EXPECT_FALSE((MinigameStatus{.id = "A", .targetValue = -1}).IsValid());
  EXPECT_FALSE((MinigameStatus{.id = "A", .currentValue = -2}).IsValid());
}

}  // namespace
}  // namespace tresk::minigames
