/*
 * Checks which features are locked for a player, and how a locked one answers a touch. The first
 * test asks the shipped LockedFeaturesConfig and the condition built on it before and after the
 * player gains levels. The second builds a lock by hand, with a text and a balloon, and clicks it
 * in both states. Both change the player on the server through Arrange and expect the answers to
 * follow without anything being rebuilt.
 */
#include "ftue/authorities/conditions.h"
#include "ftue/install.h"
#include "ftue/locks/locked_features.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/text/text.h"
#include "support/game/signed_in_test.h"
#include "ui/effects/fade_over_time.h"

namespace tresk::ftue {
namespace {

class FeatureLocks : public SignedInTest {};
TRESK_OVER_BOTH_TRANSPORTS(FeatureLocks);

TEST_P(FeatureLocks, TheShippedLocksOpenByLevelForPlayersOfThisVersionOnly) {
  StartSignedIn({ftue::Install});
  FeatureLockedCondition leaguesLocked;
  leaguesLocked.featureName = "leagues";
  leaguesLocked.locked = true;
  // A copy that differs only in locked, so the two conditions ask opposite questions about the
  // same feature and must give opposite answers.
  FeatureLockedCondition leaguesOpen = leaguesLocked;
  leaguesOpen.locked = false;

  Arrange([](server::Player& player) { player.SetData("joinVersion", "1.0.0"); });
  EXPECT_TRUE(LockedFeaturesConfig::IsLocked("teams"));
  EXPECT_TRUE(leaguesLocked.Evaluate());
  EXPECT_FALSE(leaguesOpen.Evaluate());
  // A name the config does not know counts as open, so a misspelled feature is never locked.
  EXPECT_FALSE(LockedFeaturesConfig::IsLocked("noSuchFeature"));

  // Taken before the experience is added: the comparison needs the player as they were, while Me
  // gives the player as they are now.
  const auto before = Me()->Snapshot();
  Arrange([](server::Player& player) { player.AddExperience(100000); });
  // Makes sure the experience was enough for the features below; otherwise a lock still closed
  // could be put down to the level.
  EXPECT_GE(Me()->Level(), 8);
  EXPECT_TRUE(LockedFeaturesConfig::UserChangedForFeatureUnlock(*before, *Me()));
  for (const char* feature : {"teams", "leagues", "tickets", "foodTruck", "bar"}) {
    EXPECT_FALSE(LockedFeaturesConfig::IsLocked(feature)) << feature;
  }
  const auto levelled = Me()->Snapshot();
  // Nothing has changed since this snapshot, so no unlock is reported, although the features are
  // open.
  EXPECT_FALSE(LockedFeaturesConfig::UserChangedForFeatureUnlock(*levelled, *Me()));

  // The level stays the same and only the text goes from 1.0.0 to 1.0, so the change reported
  // below comes from the version alone.
  Arrange([](server::Player& player) { player.SetData("joinVersion", "1.0"); });
  EXPECT_TRUE(LockedFeaturesConfig::UserChangedForFeatureUnlock(*levelled, *Me()))
      << "a version written otherwise counts as a change";
}

TEST_P(FeatureLocks, ATouchOnALockedFeatureShowsItsBalloonAndAnOpenOneGoesAhead) {
  StartSignedIn({ftue::Install});
  Arrange([](server::Player& player) {
    player.SetData("joinVersion", "1.0.0");
    player.AddExperience(1);
  });
  Handle<LockedFeatureAnimatorBased> lock;
  Handle<Text> level;
  Handle<ui::FadeOverTime> balloon;
  // The lock is given its text and balloon while its node is being made, and the handles outside
  // are filled for use afterwards. The steps that follow let it write its label.
  Instantiate([&](Node node) {
    lock = node.Add<LockedFeatureAnimatorBased>();
    lock->feature = "leagues";
    lock->featureUnlockFormat = "Ftue_LockedAtLevel";
    lock->featureNameText = level = node.AddChild("Name").Add<Text>();
    const Node bubble = node.AddChild("Balloon");
    bubble.Add<CanvasGroup>();
    lock->balloon = balloon = bubble.Add<ui::FadeOverTime>();
  });
  Step(2);
  EXPECT_TRUE(lock->IsLocked());
  // The number comes from the lock's own rule for leagues, put into the text named by
  // featureUnlockFormat.
  EXPECT_EQ(level->GetText(), "Unlocks at level 4");
  int opened = 0;
  lock->onClickUnlocked.Subscribe(kNoOwner, [&] { ++opened; });
  lock->OnClick();
  Step(5);
  // The balloon fades in over frames, so its alpha is read after the steps; onClickUnlocked must
  // not have fired.
  EXPECT_EQ(balloon->GetNode().Get<CanvasGroup>()->alpha, 1);
  EXPECT_EQ(opened, 0);

  Arrange([](server::Player& player) { player.AddExperience(100000); });
  // The same lock is asked again, so IsLocked has to follow the player's present level and not one
  // remembered from its start.
  EXPECT_FALSE(lock->IsLocked()) << "with no restart";
  lock->OnClick();
  EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace tresk::ftue
