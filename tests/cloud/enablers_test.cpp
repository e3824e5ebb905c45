/*
 * Tests components that show or hide objects by the mode of the table, the player's level and the
 * layout of the home. Each takes its rule while being built, and is then checked by the active
 * state of its target, first as it appears and then after a change of user.
 */
#include "cloud/conditions/player_enablers.h"

#include "cloud/conditions/home_mode_enabler.h"
#include "data/config/records/app_configs.h"
#include "data/tables/table_config.h"
#include "data/user/tresk_user.h"
#include "support/engine/engine_test.h"
#include "support/game/signed_in_test.h"

namespace tresk::cloud {
namespace {

using ModeEnablers = EngineTest;

TEST_F(ModeEnablers, AnObjectHidesItselfAtTablesOfItsModes) {
  const auto table = MakeRef<data::TableConfig>();
  RootContainer().Bind<data::TableConfig>(table);
  for (const auto mode : {data::PlayMode::Training, data::PlayMode::Multiplayer}) {
    // Set before the spawn, as the rule is checked straight afterwards with no step between.
    table->playMode = mode;
    const auto rule =
        Spawn<DisableInPlayMode>([](auto& one) { one.disableFor = {data::PlayMode::Training}; });
    EXPECT_EQ(rule->GetNode().ActiveSelf(), mode == data::PlayMode::Multiplayer);
  }
}

class PlayerEnablers : public SignedInTest {};
TRESK_OVER_BOTH_TRANSPORTS(PlayerEnablers);

TEST_P(PlayerEnablers, FollowThePlayersLevelAndTheHomeLayout) {
  StartSignedIn();
  const Node lock = Node::Create("Lock"), legacy = Node::Create("Legacy");
  Instantiate([=](Node node) {
    auto& below = node.Add<EnableBelowLevelMin>();
    // One above the present level, so the lock starts out shown.
    below.levelMin = Me()->Level() + 1;
    below.target = lock;
    node.Add<EnableWithTreskLayoutHomeMode>().groups = {
        {data::TreskLayoutHomeMode::home_2020, {}, {legacy}},
        {data::TreskLayoutHomeMode::home_legacy, {legacy}, {}}};
  });
  EXPECT_TRUE(lock.ActiveSelf());
  EXPECT_FALSE(legacy.ActiveSelf());

  // Shown by hand, so that its being hidden again proves that the layout rule ran on the event.
  legacy.SetActive(true);
  Arrange([](server::Player& player) { player.AddExperience(5000); });
  // Raised by hand with the same user as old and new; the level alone has changed.
  Users()->OnUserChanged.Raise({Me(), Me()});
  EXPECT_FALSE(lock.ActiveSelf());
  EXPECT_FALSE(legacy.ActiveSelf());
}

}  // namespace
}  // namespace tresk::cloud
