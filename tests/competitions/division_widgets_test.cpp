/*
 * Drives the division medal, the team chest, its preview picture and the end screen's points row
 * on nodes made in the test. The fixture puts the division pictures straight into the shared
 * controller's cached context, and the tests then fill a widget, step the engine and read back
 * sprites, offsets and active flags. The chest comes through a promise, so those checks step until
 * it completes.
 */
#include "competitions/divisions/division_widgets.h"
#include "competitions/divisions/division_end_match.h"
#include "competitions/divisions/division_team_chest.h"
#include "competitions/divisions/team_division_controller.h"
#include "match/rooms/i_current_room.h"
#include "platform/engine/graphics/image.h"
#include "store/prizes/chest/prize_chest.h"
#include "support/engine/engine_test.h"
#include "support/game/offline_data.h"
#include "ui/time/app_clock.h"

namespace tresk::competitions {
namespace {

/// The division pictures at hand, as once the bundle has come: "division1" has no chest.
class DivisionWidgets : public EngineTest {
 public:
  DivisionWidgets() {
    auto graphics = MakeRef<DivisionGraphics>();
    graphics->defaultVanity = "ui/things/medal_1";
    graphics->divisions.Add({.name = "division0",
                             .teamChestPreview = "ui/things/chest_open",
                             .teamChest = "ui/things/chest"});
    graphics->divisions.Add({.name = "division1"});
    auto context = MakeRef<TeamDivisionContext>();
    context->Graphics = graphics;
    Shared<TeamDivisionController>().CachedContext = context;
  }

  template <class T>
  T Await(const Promise<T>& promise) {
    // The wait is an expectation and not an assertion, as GoogleTest's fatal assertions cannot
    // stand in a function that returns a value. A refused chest leaves through here as an
    // exception, which the EXPECT_THROW checks rely on.
    const Task<T> task = promise;
    EXPECT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
    return task.Result();
  }

  OfflineData data;
  const Node root = Node::Create("Root");
};

TEST_F(DivisionWidgets, TheMedalTakesItsWidthFromTheNameWhileItLastsAndGivesItBackAfter) {
  const Node name = root.AddChild("Name");
  name.SetAnchors({0, 0}, {1, 1});
  name.SetOffsets({0, 0}, {-20, 0});
  auto& vanity = BuildDivisionVanity(root, "Medal", 36);
  vanity.rectTeamName = name;
  const DateTime now = ui::AppClock()->UtcNow();

  vanity.Fill(0, now.AddDays(3));
  StepSeconds(0.1);
  // The name's right offset starts at -20 and the medal was built with 36, so the name ends at -20
  // - 36 = -56.
  EXPECT_EQ(name.OffsetMax().x, -56) << "the name ends where the medal starts";
  EXPECT_TRUE(vanity.imageVanity->GetNode().ActiveSelf());
  EXPECT_EQ(vanity.imageVanity->GetSprite()->Name(), "ui/things/medal_1");
  // A fill that took the narrowed offset for the name's own would subtract 36 again and land at
  // -92.
  vanity.Fill(0, now.AddDays(3));
  StepSeconds(0.1);
  EXPECT_EQ(name.OffsetMax().x, -56) << "a second fill moves it no further";

  vanity.Fill(0, now.AddDays(-1));
  // Read without a step in between, so Fill itself must restore the offset.
  EXPECT_EQ(name.OffsetMax().x, -20) << "an expired medal gives the room back";
  EXPECT_FALSE(vanity.imageVanity->GetNode().ActiveSelf());
  vanity.ignoreExpiration = true;
  vanity.Fill(0, now.AddDays(-1));
  StepSeconds(0.1);
  EXPECT_TRUE(vanity.imageVanity->GetNode().ActiveSelf()) << "shown whatever its expiry";
}

TEST_F(DivisionWidgets, ADivisionsChestIsPlacedOnceAndOneWithoutAChestIsRefused) {
  auto& chests = root.Add<DivisionTeamChestInstantiator>();
  chests.container = root.AddChild("Container");
  chests.container.SetSize({240, 260});
  const auto first = Await(chests.GetChest("division0"));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->closed->GetSprite()->Name(), "ui/things/chest");
  StepSeconds(0.1);
  const Rect rays = first->glow.WorldRect();
  const Rect room = chests.container.WorldRect();
  EXPECT_TRUE(rays.x >= room.x && rays.XMax() <= room.XMax() && rays.y >= room.y &&
              rays.YMax() <= room.YMax())
      << "the rays keep within the chest's room";
  EXPECT_EQ(Await(chests.GetChest("division0")), first) << "the same chest again";
  EXPECT_EQ(chests.container.ChildCount(), 1);
  EXPECT_THROW(Await(chests.GetChest("division1")), ArgumentError);
  StepSeconds(0.1);
  // The handle turns false once its chest is destroyed. The refused request for division1 has
  // cleared the container, so a failure does not leave the former chest standing.
  EXPECT_FALSE(first) << "the older chest goes";
  EXPECT_THROW(Await(chests.GetChest("division9")), ArgumentError);

  const Node picture = root.AddChild("Preview");
  auto& preview = picture.Add<DivisionTeamChestPreview>();
  preview.image = picture.Add<Image>();
  preview.Fill("division0");
  StepSeconds(0.1);
  EXPECT_EQ(preview.image->GetSprite()->Name(), "ui/things/chest_open");
  // division1 names no preview, so the fill leaves both the sprite and currentDivision as
  // division0 set them.
  preview.Fill("division1");
  StepSeconds(0.1);
  EXPECT_EQ(preview.image->GetSprite()->Name(), "ui/things/chest_open") << "keeps its picture";
  EXPECT_EQ(preview.currentDivision, "division0");
}

// The end screen's row of division points, hidden with its screen before it shows them, ends its
// showing with nothing logged.
TEST_F(DivisionWidgets, TheEndScreensPointsRowHiddenWithItsScreenEndsItsShowingQuietly) {
  // At no table: its match's end is told by a test.
  RootContainer().Bind<match::ICurrentRoom>(Handle<match::ICurrentRoom>());
  const Node place = root.AddChild("EndGameSheet");
  auto& row = BuildDivisionEndMatchRow(place);
  Step();
  place.SetActive(false);
  // Whoever awaits the showing goes on only when this task completes, so it must end even where
  // nothing can be seen.
  const Task<> shown = row.ShowScore(12);
  EXPECT_TRUE(StepUntil([&] { return shown.IsCompleted(); }));
}

}  // namespace
}  // namespace tresk::competitions
