#include <gmock/gmock.h>

#include "app/bundles/asset_bundle_manager.h"
#include "data/services/i_asset_bundle_manager.h"
#include "minigames/install.h"
#include "minigames/minigames_operations.h"
#include "minigames/pickaxe/pickaxe_controller.h"
#include "minigames/zarov_azar/zarov_azar_controller.h"
#include "platform/base/clock.h"
#include "platform/net/network.h"
#include "support/game/signed_in_test.h"

namespace tresk::minigames {
namespace {

/// The word game's calls stand in for the real ones, so that a test counts what reaches the server
/// and sees what the break sends.
struct Owner : RefCounted {};

/// Against the real server, in a week of the dig.
class MinigameOperations : public SignedInTest {
 protected:
  void SetUp() override {
    Clock::SetUtcTicks(DateTime::Parse("2025-03-17T10:00:00Z", DateStyle::RoundtripKind).Ticks());
    SignedInTest::SetUp();
    StartSignedIn({Install});
  }
  template <class T>
  bool Fails(Promise<T> promise) {
    return StepUntil([&] { return promise.State() != PromiseState::Pending; }, 120) &&
           promise.State() == PromiseState::Rejected;
  }
};
TRESK_OVER_BOTH_TRANSPORTS(MinigameOperations);

TEST_P(MinigameOperations, AWordGameActionIsCachedAndAnnouncedAfterItsHandlersReadTheOldState) {
  EXPECT_EQ(GetWordGameData().State(), PromiseState::Pending) << "nothing is cached yet";
  Await(GetWordGameData());
  EXPECT_EQ(GetWordGameData().State(), PromiseState::Pending) << "a fetched state is not cached";

  std::vector<std::string> seen;
  const auto owner = MakeRef<Owner>();
  OnWordGameChanged().Subscribe(owner, [&](const WordGameEventArgs& args) {
    const auto before = GetCachedWordGameData();
    seen.push_back((before ? before->current : "none") + ">" + args.Value.current);
  });
  const auto started = Await(GetNewWord(false)).status;
  const auto played = Await(WordGameSendLetter("e")).status;
  EXPECT_THAT(seen, testing::ElementsAre("none>" + started.current,
                                         started.current + ">" + played.current));
  const auto cached = GetWordGameData();
  ASSERT_EQ(cached.State(), PromiseState::Fulfilled) << "the state of an action is kept";
  EXPECT_EQ(Await(cached).current, played.current);

  Users()->LoginLogout.Raise();
  EXPECT_FALSE(GetCachedWordGameData());
  EXPECT_EQ(GetWordGameData().State(), PromiseState::Pending);
}

TEST_P(MinigameOperations, AWordGameActionThatFailsLeavesTheStateToTheServer) {
  Await(GetNewWord(false));
  Await(WordGameSendLetter("e"));
  ASSERT_TRUE(GetCachedWordGameData());

  // Its answer lost: the server played the letter, which the next read brings.
  net::Network::Get().faults.Add({"GuessTheWord_SendChar", net::FaultKind::LoseAnswer, 1});
  EXPECT_TRUE(Fails(WordGameSendLetter("s")));
  EXPECT_FALSE(GetCachedWordGameData()) << "a state the server has left behind is not kept";
  EXPECT_THAT(Await(GetWordGameData()).selected, testing::ElementsAre("e", "s"));

  // Refused: the game's state is behind the server's, which the next read brings too.
  Await(WordGameSendLetter("t"));
  ASSERT_TRUE(GetCachedWordGameData());
  EXPECT_TRUE(Fails(WordGameSendLetter("t")));
  EXPECT_FALSE(GetCachedWordGameData());
  while (!Logged(LogSeverity::Error).IsEmpty()) ASSERT_TRUE(TakeError(""));
}

TEST_P(MinigameOperations, ABreakSendsItsCellAndARefusalIsHandedOn) {
  Await(PickaxeGetStatus());
  const auto answer = Await(PickaxeBreakBlock({3, 5}));
  EXPECT_FALSE(answer.Success()) << "the first grid has five rows";
  EXPECT_EQ(answer.ErrorCode(), 3);
  EXPECT_FALSE(answer.ErrorMessage().empty());
  EXPECT_TRUE(Await(PickaxeBreakBlock({3, 4})).Success());
}

TEST_P(MinigameOperations, InAWeekOfTheDigTheOlderDigHasNoStatus) {
  EXPECT_FALSE(Await(ZarovAzar_GetStatus()));
  EXPECT_FALSE(Await(ZarovAzar_Dig(0)).result);
}

void InstallBundles(AppBuilder& app) {
  app.AddService<app::AssetBundleManager, data::IAssetBundleManager>(
      ServiceLocator::Provide<data::IAssetBundleManager>);
}

/// In a week of the dig, with its bundle of art to load.
class DigLocks : public SignedInTest {
 protected:
  void SetUp() override {
    Clock::SetUtcTicks(DateTime::Parse("2025-03-17T10:00:00Z", DateStyle::RoundtripKind).Ticks());
    SignedInTest::SetUp();
    StartSignedIn({InstallBundles, Install});
  }
};
TRESK_OVER_BOTH_TRANSPORTS(DigLocks);

// Both digs are live events, which open at the level of the others: a newcomer of this version
// sees neither at home, however open the week's dig is.
TEST_P(DigLocks, TheDigsShowOnlyFromTheLevelThatOpensTheLiveEvents) {
  Arrange([](server::Player& player) { player.SetData("joinVersion", "1.0.0"); });
  auto& pickaxe = Shared<PickaxeController>();
  auto& older = Shared<ZarovAzarController>();
  EXPECT_FALSE(pickaxe.IsVisibleForUser()) << "nothing loaded yet";
  ASSERT_TRUE(StepUntil([&] { return pickaxe.CurrentContext() != nullptr; }, 120));
  EXPECT_FALSE(pickaxe.IsVisibleForUser()) << "the dig at level " << Me()->Level();
  EXPECT_FALSE(older.IsVisibleForUser()) << "the older dig at level " << Me()->Level();

  Arrange([](server::Player& player) { player.AddExperience(100000); });
  EXPECT_TRUE(pickaxe.IsVisibleForUser()) << "the dig at level " << Me()->Level();
  EXPECT_TRUE(older.IsVisibleForUser()) << "the older dig at level " << Me()->Level();
}

/// Against the real server, in a week of the older dig.
class OlderDigOperations : public SignedInTest {
 protected:
  void SetUp() override {
    Clock::SetUtcTicks(DateTime::Parse("2025-03-10T10:00:00Z", DateStyle::RoundtripKind).Ticks());
    SignedInTest::SetUp();
    StartSignedIn({Install});
  }
};
TRESK_OVER_BOTH_TRANSPORTS(OlderDigOperations);

TEST_P(OlderDigOperations, TheOlderDigsCallsReachTheServerAndARefusalIsHandedOn) {
  const auto status = Await(ZarovAzar_GetStatus());
  ASSERT_TRUE(status);
  EXPECT_EQ(status->holes.Count(), 9);
  EXPECT_EQ(status->mission.targetValue, 3);
  const auto claim = Await(ZarovAzar_CompleteMission());
  EXPECT_FALSE(claim.result) << "no match is played yet";
  ASSERT_TRUE(claim.status);
  EXPECT_FALSE(claim.status->mission.completed);
  const auto dug = Await(ZarovAzar_Dig(7));
  EXPECT_FALSE(dug.result) << "the map waits for the mission";
  EXPECT_EQ(dug.holeId, 7);
  EXPECT_FALSE(dug.message.empty());
}

}  // namespace
}  // namespace tresk::minigames
