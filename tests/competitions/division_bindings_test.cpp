/*
 * Tests the bindings through which other parts of the game ask about club divisions: the match
 * multiplier, the switch on the table chooser, division names and ranks, and division pictures.
 * The offline fixture puts the player in a club of division4 and lets a test start the
 * championship with Play, after which the data hooks and the chooser's filler read the shared
 * controller. The picture test needs a signed-in session with an asset bundle service instead,
 * because it loads real sprites.
 */
#include "competitions/divisions/division_bindings.h"
#include "analytics/suppliers.h"
#include "app/bundles/asset_bundle_manager.h"
#include "clubs/model/team_division_config.h"
#include "competitions/championship/club_division_championship_controller.h"
#include "competitions/divisions/division_data.h"
#include "data/config/records/locked_feature_config.h"
#include "data/tables/club_division_hooks.h"
#include "events/framework/unified_special_event.h"
#include "foundation/services/service_locator.h"
#include "home/choose_table/championship_multiplier.h"
#include "home/choose_table/choose_table_context.h"
#include "platform/base/clock.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/engine/services/asset_bundle.h"
#include "support/engine/engine_test.h"
#include "support/game/offline_data.h"
#include "support/game/signed_in_test.h"

namespace tresk::competitions {
namespace {

// Gives a UTC time relative to now, with negative hours lying in the past, so events can be
// running whatever the day of the test.
std::string At(double hours) {
  return DateTime::UtcNow().AddHours(hours).ToString("yyyy-MM-dd'T'HH:mm:ss'Z'");
}

/// A player of a club in the championship division, while the championship is played.
class DivisionBindingsTest : public EngineTest {
 public:
  // The controller is provided and the player's club set up before the bindings are installed. The
  // feature entry for special events asks for level 0 and version 0.0, so it holds no player back.
  DivisionBindingsTest() {
    data.SetConfig<data::KorvexLockedFeatureConfig>(
        R"({"featureId": "specialEvents", "version": "0.0", "level": 0})", "specialEvents");
    ServiceLocator::Provide<ClubDivisionChampionshipController>(championship);
    data.user->Team().id = "club";
    data.user->Team().division = "division4";
    InstallDivisionBindings(app);
  }

  // Makes an event the controller's current one. It becomes visible a day before it starts:
  // Play(-1, 5) is visible from 25 hours ago and active from one hour ago, and both end in five
  // hours.
  void Play(double fromHours, double toHours) {
    auto evt = MakeRef<events::UnifiedSpecialEvent>();
    evt->eventType = kChampionshipEventType;
    evt->visible = {.start = At(fromHours - 24), .end = At(toHours)};
    evt->active = {.start = At(fromHours), .end = At(toHours)};
    evt->enabled = true;
    evt->controller = Handle<events::IUnifiedSpecialEventController>(championship);
    championship.SetCurrentEvent(evt);
  }

  OfflineData data;
  AppBuilder app;
  ClubDivisionChampionshipController& championship = Shared<ClubDivisionChampionshipController>();
};

// The stored multiplier is 3 throughout, so each 1 below comes from a condition that is not met:
// no championship running, a table outside it, a game with a friend, or a club in a lower
// division.
TEST_F(DivisionBindingsTest, GiveTheChampionshipsMultiplierOnlyToItsTablesAndClubs) {
  ClubDivisionChampionshipController::SetStoredMultiplier(3);
  EXPECT_EQ(data::ChampionshipMatchMultiplier(std::string("Table_5"), false), 1)
      << "before the championship";
  Play(-1, 5);
  const struct {
    Optional<std::string> table;
    bool friends;
    int multiplier;
  } cases[] = {
      {"Table_5", false, 3}, {"Table_7", false, 3}, {std::nullopt, false, 3},
      {"Table_1", false, 1}, {"Table_5", true, 1},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(data::ChampionshipMatchMultiplier(each.table, each.friends), each.multiplier)
        << each.table.ValueOr("no table") << (each.friends ? " with a friend" : "");
    EXPECT_EQ(data::ChampionshipMultiplierEnabled(each.table, each.friends), each.multiplier > 1);
  }
  // The event is still running, so only the changed division can bring the multiplier back to 1.
  data.user->Team().division = "division3";
  EXPECT_EQ(data::ChampionshipMatchMultiplier(std::string("Table_5"), false), 1)
      << "a club below the championship";
}

// The cycle is 1, 3, 5 and round again. The stored 2 is not in it and counts as 1, so four presses
// give 3, 5, 1, 3.
TEST_F(DivisionBindingsTest, TheChoosersSwitchCyclesFromTheStoredMultiplierForClubsThatPlay) {
  const Node row = Node::Create("Championship");
  auto& filler = row.Add<home::ClubDivisionChampionshipMultiplierFiller>();
  // The row is its own container, so its active state shows directly what the filler decided.
  filler.multiplierContainer = row;
  EXPECT_FALSE(filler.SetMultiplierContainerActive(nullptr)) << "before the championship";
  Play(-1, 5);
  ClubDivisionChampionshipController::SetStoredMultiplier(2);
  filler.Fill(nullptr);
  EXPECT_TRUE(row.ActiveSelf());
  List<int> cycle;
  for (int press = 0; press < 4; ++press) cycle.Add(filler.GetNextMultiplier());
  EXPECT_EQ(cycle, List<int>({3, 5, 1, 3})) << "a multiplier outside the cycle starts it at 1";
  auto invited = MakeRef<home::ChooseTableContext>();
  // An invited user makes this a game with a friend, which hides the switch even while the
  // championship runs.
  invited->invitedUser = MakeRef<data::TreskUser>();
  EXPECT_FALSE(filler.SetMultiplierContainerActive(invited));
  EXPECT_TRUE(filler.SetMultiplierContainerActive(MakeRef<home::ChooseTableContext>()));
}

// A member without a division gets a default: "division0" with no configuration, then "division1"
// once divisions are listed. The list puts 2 before 1, so taking its first entry would be wrong.
TEST_F(DivisionBindingsTest, NameTheFirstConfiguredDivisionAndTheRanks) {
  data::TeamUserData member;
  member.id = "club";
  EXPECT_EQ(member.Division(), "division0");
  data.SetConfig<clubs::TeamDivisionGenericConfig>(
      R"({"divisions": [{"division": 2, "rank": 7}, {"division": 1, "rank": 5}],
          "boosterItemType": "items.x2", "boosterItemTypeX3": "items.x3"})");
  EXPECT_EQ(member.Division(), "division1");
  // A division of the member's own takes precedence over the default.
  member.division = "division2";
  EXPECT_EQ(member.Division(), "division2");
  auto& facts = Shared<DivisionBindings>();
  EXPECT_EQ(facts.Rank("division2"), 7);
  // A division that is not in the configuration has an empty rank, not 0.
  EXPECT_FALSE(facts.Rank("division4"));
  EXPECT_EQ(facts.Boosters().x3, "items.x3");
}

class DivisionFrames : public SignedInTest {};
TRESK_OVER_BOTH_TRANSPORTS(DivisionFrames);

TEST_P(DivisionFrames, FindTheirPicturesAgainAfterAHardResetUnloadsTheBundle) {
  StartSignedIn({[](AppBuilder& app) {
                   // Registers the bundle manager under its interface, the type by which the
                   // service locator hands it out.
                   app.AddService<app::AssetBundleManager, data::IAssetBundleManager>(
                       ServiceLocator::Provide<data::IAssetBundleManager>);
                 },
                 InstallDivisionBindings});
  // The same bindings object is used before and after the unload, so anything it remembers from
  // the first load must not stop the second.
  auto& frames = Shared<DivisionBindings>();
  const std::string before = Await(frames.GetFrame("division0"));
  // GetFrame returns a sprite's name, so the check is that the name leads to a loaded sprite.
  EXPECT_TRUE(Sprite::Find(before)) << before;
  AssetBundle::UnloadAll();
  // A picture not drawn before the reset is read from the bundle's files afresh.
  const std::string after = Await(frames.GetFrame("division2"));
  EXPECT_TRUE(Sprite::Find(after)) << after << " once the bundle is gone";
}

}  // namespace
}  // namespace tresk::competitions
