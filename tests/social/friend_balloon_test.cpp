#include <string>

#include "navigation/install.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/engine/canvas/view.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/scroll/list_view.h"
#include "platform/engine/services/screen.h"
#include "social/friends/friends_manager.h"
#include "social/friends/friends_panel.h"
#include "social/install.h"
#include "support/engine/canvas_test.h"
#include "support/engine/touch_test.h"
#include "support/game/chat_channels.h"
#include "support/game/signed_in_test.h"
#include "ui/install.h"

namespace tresk::social {
namespace {

/// The game's player with ten friends, more than one window's list shows.
class FriendBalloonTest : public SignedInTest {
 protected:
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedIn({navigation::Install, ui::Install, InstallChatChannels, social::Install});
    for (int each = 0; each < 10; ++each) {
      BeFriendsWith(SignIn(Format("friend-{0}", each))->Id());
    }
    ServiceLocator::FriendsManager()->InvalidateFriends();
  }

  static std::string Shown(const Rect& box) {
    return Format("{0},{1} {2}x{3}", box.x, box.y, box.width, box.height);
  }

  Node OpenFriends() {
    const auto opened = ServiceLocator::Navigator()->Open(kFriendsPanel);
    EXPECT_TRUE(StepUntil([&] { return opened.State() != PromiseState::Pending; }));
    StepSeconds(1);
    return Scenes::World().FindDescendant(kFriendsPanel);
  }

  /// The friends' rows wholly inside the list's window, top first.
  static List<Node> RowsInSight(const Node& list) {
    List<Node> rows;
    const Rect view = list.WorldRect();
    const Rect window{view.x - 1, view.y - 1, view.width + 2, view.height + 2};
    for (const Node& row : list.Get<ListView>()->content.Children()) {
      if (!row.ActiveInHierarchy() || !row.Get<FriendsListEnhancedScrollElement>()) continue;
      if (window.Intersection(row.WorldRect()) == row.WorldRect()) rows.Add(row);
    }
    rows.Sort([](const Node& a, const Node& b) { return a.WorldRect().y > b.WorldRect().y; });
    return rows;
  }
};
TRESK_OVER_BOTH_TRANSPORTS(FriendBalloonTest);

// A friend's balloon of actions covers nothing of their row (the name and level it acts on), at
// the list's top and at its bottom, where it rises, in every window; its pointer stays on the
// row's button.
TEST_P(FriendBalloonTest, AFriendsBalloonLeavesTheirRowUncoveredAtTheListsTopAndBottom) {
  for (const Vector2 size : {Vector2{450, 800}, Vector2{768, 1024}, Vector2{1080, 2400}}) {
    Screen::Resize(size);
    const std::string at = Format("{0}x{1}", size.x, size.y);
    const Node panel = OpenFriends();
    ASSERT_TRUE(panel) << at;
    const Node list = panel.FindDescendant("List");
    for (const bool bottom : {false, true}) {
      const std::string where = at + (bottom ? " bottom" : " top");
      list.Get<ListView>()->SetScrollPosition(bottom ? 1e6f : 0);
      StepSeconds(0.5);
      const auto rows = RowsInSight(list);
      ASSERT_GE(rows.Count(), 2) << where;
      const Node row = bottom ? rows[rows.Count() - 1] : rows[0];
      // The list may lay its cells out again as the balloon opens, so the row is taken as it was.
      const Rect own = row.WorldRect();
      const Rect button = row.FindDescendant("Menu").WorldRect();
      TapOn(*this, row.FindDescendant("Menu"));
      ASSERT_TRUE(StepUntil([] {
        return ServiceLocator::Navigator()->IsOpen(kFriendBalloonPanel);
      })) << where;
      StepSeconds(0.5);
      const Node balloon =
          Scenes::World().FindDescendant(kFriendBalloonPanel).FindDescendant("Balloon");
      ASSERT_TRUE(balloon && balloon.ActiveInHierarchy()) << where;
      Shot(Format("friend_balloon_{0}_{1}", at, bottom ? "bottom" : "top"));
      const Rect paper = balloon.WorldRect();
      EXPECT_FALSE(paper.Overlaps(own)) << where << ": " << Shown(paper) << " over " << Shown(own);
      EXPECT_TRUE(View::WorldRect().Intersection(paper) == paper) << where << " in view";
      // It hangs from the row, or rises from it at the list's bottom: beside it, not a row away.
      const bool rises = paper.y >= own.YMax() - 0.01f;
      if (bottom) EXPECT_TRUE(rises) << where;
      const float gap = rises ? paper.y - own.YMax() : own.y - paper.YMax();
      EXPECT_LT(gap, 30) << where << ": " << Shown(paper) << " beside " << Shown(own);
      const Vector2 tip = balloon.FindDescendant("Tail").Position().XY();
      EXPECT_NEAR(tip.x, button.Center().x, 1) << where;
      ServiceLocator::Navigator()->Back();
      ASSERT_TRUE(StepUntil([] {
        return !ServiceLocator::Navigator()->IsOpen(kFriendBalloonPanel);
      })) << where;
    }
    ServiceLocator::Navigator()->Back();
    StepSeconds(1);
  }
}

}  // namespace
}  // namespace tresk::social
