#include "ftue/authorities/conditions.h"
#include "ftue/install.h"
#include "ftue/locks/locked_features.h"
#include "support/game/signed_in_test.h"

namespace tresk::ftue {
namespace {

class FeatureLocks : public SignedInTest {};
TRESK_OVER_BOTH_TRANSPORTS(FeatureLocks);

TEST_P(FeatureLocks, TheShippedLocksOpenByLevelForPlayersOfThisVersionOnly) {
  StartSignedIn({ftue::Install});
  FeatureLockedCondition leaguesLocked;
  leaguesLocked.featureName = "leagues";
  leaguesLocked.locked = true;
  FeatureLockedCondition leaguesOpen = leaguesLocked;
  leaguesOpen.locked = false;

  Arrange([](server::Player& player) { player.SetData("joinVersion", "1.0.0"); });
  EXPECT_TRUE(LockedFeaturesConfig::IsLocked("teams"));
  EXPECT_TRUE(leaguesLocked.Evaluate());
  EXPECT_FALSE(leaguesOpen.Evaluate());
  EXPECT_FALSE(LockedFeaturesConfig::IsLocked("noSuchFeature"));

  const auto before = Me()->Snapshot();
  Arrange([](server::Player& player) { player.AddExperience(100000); });
  EXPECT_GE(Me()->Level(), 8);
  EXPECT_TRUE(LockedFeaturesConfig::UserChangedForFeatureUnlock(*before, *Me()));
  for (const char* feature : {"teams", "leagues", "tickets", "foodTruck", "bar"}) {
    EXPECT_FALSE(LockedFeaturesConfig::IsLocked(feature)) << feature;
  }
  const auto levelled = Me()->Snapshot();
  EXPECT_FALSE(LockedFeaturesConfig::UserChangedForFeatureUnlock(*levelled, *Me()));

  Arrange([](server::Player& player) { player.SetData("joinVersion", "1.0"); });
  EXPECT_TRUE(LockedFeaturesConfig::UserChangedForFeatureUnlock(*levelled, *Me()))
      << "a version written otherwise counts as a change";
}

}  // namespace
}  // namespace tresk::ftue
