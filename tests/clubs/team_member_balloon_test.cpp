#include <string>

#include "clubs/brunos_club.h"
#include "clubs/install.h"
#include "navigation/contexts/panel_context.h"
#include "navigation/install.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "platform/engine/services/screen.h"
#include "support/engine/touch_test.h"
#include "support/game/chat_channels.h"
#include "ui/install.h"

namespace tresk::clubs {
namespace {

/// Bruno's club of ten, in which the game's player is the vice, who may act on every plain member.
class MemberBalloonTest : public InBrunosClubTest {
 protected:
  void SetUp() override {
    InBrunosClubTest::SetUp();
    StartInBrunosClub({navigation::Install, ui::Install, InstallChatChannels, Install});
    for (int member = 0; member < 8; ++member) {
      const auto joining = SignIn(Format("member-{0}", member));
      Rpc(joining, "Club_JoinRequest", Json::Object({{"clubId", clubId}}).ToString());
    }
    Rpc(bruno, "Club_ChangeRole",
        Json::Object({{"clubId", clubId}, {"userId", Me()->UserId}, {"newRoleId", "Vice"}})
            .ToString());
    ASSERT_TRUE(StepUntil([&] { return Me()->Team().Grade() == data::TeamGrade::Vice; }));
  }

  static std::string Shown(const Rect& box) {
    return Format("{0},{1} {2}x{3}", box.x, box.y, box.width, box.height);
  }
  static Node Find(const Node& under, std::string_view name) { return under.FindDescendant(name); }

  Node OpenMembers() {
    const auto opened = ServiceLocator::Navigator()->OpenWith(
        "TeamInfoMembersPopup", MakeRef<navigation::StringPanelContextProviderArgs>(clubId));
    EXPECT_TRUE(StepUntil([&] { return opened.State() != PromiseState::Pending; }));
    StepSeconds(1);
    return Scenes::World().FindDescendant("TeamInfoMembersPopup");
  }

  /// The rows whose menu button shows, top first.
  static List<Node> RowsWithAMenu(const Node& popup) {
    List<Node> rows;
    const Node list = Find(popup, "Members").FindDescendant("Content");
    for (const Node& row : list.Children()) {
      const Node menu = row.FindDescendant("Menu");
      if (menu && menu.ActiveInHierarchy()) rows.Add(row);
    }
    return rows;
  }
};
TRESK_OVER_BOTH_TRANSPORTS(MemberBalloonTest);

// A member's balloon of actions points at their button and covers nothing of their row, from the
// list's top row and from its bottom one, where a phone has it rise, in every window.
TEST_P(MemberBalloonTest, AMembersBalloonLeavesTheirRowUncoveredAtTheListsTopAndBottom) {
  for (const Vector2 size : {Vector2{450, 800}, Vector2{768, 1024}, Vector2{1080, 2400}}) {
    Screen::Resize(size);
    const std::string at = Format("{0}x{1}", size.x, size.y);
    const Node popup = OpenMembers();
    ASSERT_TRUE(popup) << at;
    const auto rows = RowsWithAMenu(popup);
    ASSERT_EQ(rows.Count(), 8) << at;
    for (const bool bottom : {false, true}) {
      const std::string where = at + (bottom ? " bottom" : " top");
      Find(popup, "Members").Get<ScrollRect>()->SetVerticalNormalizedPosition(bottom ? 0 : 1);
      StepSeconds(0.5);
      const Node row = bottom ? rows[rows.Count() - 1] : rows[0];
      TapOn(*this, row.FindDescendant("Menu"));
      StepSeconds(0.5);
      const Node balloon = Find(popup, "MemberBalloon");
      ASSERT_TRUE(balloon && balloon.ActiveInHierarchy()) << where;
      Shot(Format("club_member_balloon_{0}_{1}", at, bottom ? "bottom" : "top"));
      const Rect paper = balloon.WorldRect();
      const Rect own = row.WorldRect();
      EXPECT_FALSE(paper.Overlaps(own)) << where << ": " << Shown(paper) << " over " << Shown(own);
      EXPECT_TRUE(View::WorldRect().Intersection(paper) == paper) << where << " in view";
      // It hangs from the row, or rises from it where there is no room below, as on a phone.
      const bool rises = paper.y >= own.YMax() - 0.01f;
      if (!bottom || size.y == 800) EXPECT_EQ(rises, bottom) << where;
      // Its pointer points at the row's menu button from the paper's edge towards the row.
      const Vector2 tip = balloon.FindDescendant("Pointer").Position().XY();
      const Rect button = row.FindDescendant("Menu").WorldRect();
      EXPECT_NEAR(tip.x, button.Center().x, 0.5f) << where;
      EXPECT_NEAR(tip.y, rises ? own.YMax() : own.y, 12) << where;
      EXPECT_FALSE(own.Overlaps(Rect{tip.x - 1, tip.y - 1, 2, 2})) << where;
      TapOn(*this, Find(balloon.Parent(), "Shade"), {-300, 0});
      StepSeconds(0.5);
      EXPECT_FALSE(balloon.ActiveInHierarchy()) << where << ": a tap beside it closes it";
    }
    ServiceLocator::Navigator()->Back();
    StepSeconds(1);
  }
}

}  // namespace
}  // namespace tresk::clubs
