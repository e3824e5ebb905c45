/*
 * Exercises the treasure-dig minigame's controller, its overlay, its mission texts and its status
 * helpers against a scripted server. The fake operations hold JSON texts and flags that a test
 * rewrites between steps, and each call parses the text as it stands at that moment. The fixture
 * collects the controller's events into two lists and a counter, so a test checks both what was
 * announced and what the cached status now holds. The controller is a shared instance, and the
 * fixture gives it a new fake before each test body runs.
 */
#include "foundation/preferences/selectable_prefs.h"
#include "minigames/zarov_azar/zarov_azar_controller.h"
#include "minigames/zarov_azar/zarov_azar_views.h"
#include "platform/base/archive.h"
#include "platform/base/format.h"
#include "support/engine/engine_test.h"
#include "support/game/offline_data.h"

namespace tresk::minigames {
namespace {

Ref<ZarovAzarStatus> Status(std::string_view json) {
  return FromJson<Ref<ZarovAzarStatus>>(std::string(json));
}

// A reached mission, 5 of 5, with one shovel left, one prize not yet redeemed and the third of
// three holes dug. It is the default of all three scripted answers, so a test overrides just the
// answer it is about.
constexpr char kReached[] = R"({"instanceEndTime": "2027-01-02T00:00:00Z", "shovels": 1,
    "mission": {"completed": true, "currentValue": 5, "targetValue": 5, "reward": 3,
                "missionId": "play5", "objective": "matches", "missionInstanceId": "day1"},
    "prizes": [{"type": "big", "redeemed": false}], "holes": [false, false, true]})";

/// The event's server, as the test scripts it: no real server serves the three calls.
class FakeOperations : public ZarovAzarOperations {
 public:
  Promise<Ref<ZarovAzarStatus>> GetStatus() override {
    ++statusCalls;
    return Promise<Ref<ZarovAzarStatus>>::Fulfilled(Status(status));
  }
  // The status goes out with the answer even when `completes` is false, which lets a test see
  // whether the controller leaves a refusal's status alone.
  Promise<ZarovAzar_CompleteMission_Response> CompleteMission() override {
    ZarovAzar_CompleteMission_Response answer;
    answer.result = completes;
    answer.status = Status(afterClaim);
    return Promise<ZarovAzar_CompleteMission_Response>::Fulfilled(answer);
  }
  // The hole's id is echoed whatever `digs` says, so that the success event and the failure event
  // can both be matched to the hole that was asked for.
  Promise<ZarovAzar_Dig_Response> Dig(int holeId) override {
    ZarovAzar_Dig_Response answer;
    answer.result = digs;
    answer.holeId = holeId;
    answer.status = Status(afterDig);
    answer.prize.prizeFound = true;
    return Promise<ZarovAzar_Dig_Response>::Fulfilled(answer);
  }

  std::string status = kReached;
  std::string afterClaim = kReached;
  std::string afterDig = kReached;
  bool completes = true;
  bool digs = true;
  // Tells a cached status from one fetched again, since both would hold the same values.
  int statusCalls = 0;
};

class OlderDig : public EngineTest {
 public:
  // Member initialisers run before this body, so the controller, the fake and the owner all exist
  // when they are wired together here.
  OlderDig() {
    controller.operations = fake;
    controller.OnHoleDigged.Subscribe(owner,
                                      [this](const DiggedHoleData& data) { dug.Add(data.holeId); });
    controller.OnHoleFailedToDig.Subscribe(
        owner, [this](const DiggedHoleData& data) { failed.Add(data.holeId); });
    controller.OnShovelsAdded.Subscribe(owner, [this] { ++shovelsAdded; });
  }

  struct Owner : RefCounted {};

  // Declared before the other members, so it is constructed before the controller is fetched and
  // destroyed after the fake and the owner are released. Keep it first.
  OfflineData data;
  ZarovAzarController& controller = Shared<ZarovAzarController>();
  Ref<FakeOperations> fake = MakeRef<FakeOperations>();
  Ref<Owner> owner = MakeRef<Owner>();
  List<int> dug;
  List<int> failed;
  int shovelsAdded = 0;
};

TEST_F(OlderDig, TheStatusIsCachedAndADigUpdatesItInPlace) {
  const auto first = controller.GetTypedContext();
  Step(1);
  ASSERT_EQ(first.State(), PromiseState::Fulfilled);
  const auto cached = first.Result();
  EXPECT_EQ(
      SelectablePrefs::GetString(Format(ZarovAzarController::KEY_FIRST_TIME, data.user->UserId)),
      cached->instanceEndTime.ToString("O"))
      << "the start of the mission is told once an instance";

  // The answer names no mission id, so the check for "play5" below shows that an update keeps the
  // ids it is not told about. The second hole stays false, yet IsAllDigged is expected to be true:
  // with the one prize redeemed and no shovel left, it does not mean that each hole was dug.
  fake->afterDig = R"({"shovels": 0, "shovelsUsed": 1, "mission": {"completed": true,
      "currentValue": 5, "targetValue": 5}, "prizes": [{"type": "big", "redeemed": true}],
      "holes": [true, false, true]})";
  controller.DigHole(0);
  Step(1);
  EXPECT_EQ(dug, List<int>{0});
  EXPECT_EQ(cached->shovels, 0);
  EXPECT_TRUE(GotAllPrizes(*cached));
  EXPECT_TRUE(IsAllDigged(*cached));
  EXPECT_EQ(cached->mission.missionId, "play5") << "a mission's ids stay as they were";
  EXPECT_EQ(fake->statusCalls, 1);

  fake->digs = false;
  controller.DigHole(1);
  Step(1);
  EXPECT_EQ(failed, List<int>{1}) << "a refused dig leaves the map usable";
}

TEST_F(OlderDig, AClaimedMissionAddsShovelsAndARefusedOneChangesNothing) {
  fake->afterClaim = R"({"shovels": 3, "mission": {"completed": true, "currentValue": 5,
      "targetValue": 5}, "holes": [false, false, false]})";
  controller.CompleteMission();
  Step(1);
  EXPECT_EQ(shovelsAdded, 1);
  EXPECT_EQ(controller.cachedContext->shovels, 3);

  fake->completes = false;
  // The refusal carries 9 shovels, so a cache that still reads 3 shows that the refusal's status
  // was dropped and did not merely happen to match.
  fake->afterClaim = R"({"shovels": 9})";
  controller.CompleteMission();
  Step(1);
  EXPECT_EQ(shovelsAdded, 1);
  EXPECT_EQ(controller.cachedContext->shovels, 3);
}

TEST_F(OlderDig, LeavingWithAMissionBelowItsTargetLoadsItAgainNextTime) {
  // 2 of 5 is below the target, so leaving drops the cache. The script changes only after the
  // cache is seen empty, and the next read then fetches the mission at 5 of 5, which leaving
  // keeps.
  fake->status = R"({"mission": {"currentValue": 2, "targetValue": 5}, "holes": [false]})";
  controller.GetTypedContext().Forget();
  Step(1);
  controller.InvalidateContextOnExit();
  EXPECT_FALSE(controller.cachedContext);
  fake->status = kReached;
  controller.GetTypedContext().Forget();
  Step(1);
  controller.InvalidateContextOnExit();
  EXPECT_TRUE(controller.cachedContext) << "a reached mission keeps its status";
}

TEST_F(OlderDig, TheShovelsFlightLeavesTheOverlaysShadeAsItFoundItForTheNextPack) {
  const auto overlay = Spawn<ZarovAzarOverlayFiller>([this](ZarovAzarOverlayFiller& filler) {
    filler.controller = controller;
    // The 0.72 alpha is what has to be back after the flight. A fade that ended at another value
    // would carry over to the next time the overlay is shown.
    filler.background = filler.GetNode().AddChild("Shade").Add<Image>(Color::Hex(0x06100a, 0.72f));
  });
  overlay->Fill(Status(kReached));
  overlay->OnShovelAdd();
  StepSeconds(1.5);
  EXPECT_FALSE(overlay->GetNode().ActiveSelf()) << "the pickaxe has flown to the bar";
  EXPECT_FLOAT_EQ(overlay->background->color.a, 0.72f) << "the dig still shows behind the pack";
}

TEST(OlderDigStatus, TheNextPackFollowsThePacksBoughtAndNoneIsOfferedOnceAllIsDug) {
  const ZarovAzarConfig config{.iap = {{"pack_a", 5}, {"pack_b", 10}}, .maxShovels = 10};
  struct Case {
    const char* status;
    const char* pack;
  };
  // With two packs, an `iap_purchased` of 0 gives the first and one of 2 gives the last, rather
  // than running past the end of the list. The other three rows each have one reason for no offer:
  // a shovel is left, the holes are all dug, or the prizes are all redeemed.
  for (const auto& [json, pack] : std::initializer_list<Case>{
           {R"({"shovels": 0, "iap_purchased": 0, "holes": [false], "prizes": [{"type": "a"}]})",
            "pack_a"},
           {R"({"shovels": 0, "iap_purchased": 2, "holes": [false], "prizes": [{"type": "a"}]})",
            "pack_b"},
           {R"({"shovels": 1, "holes": [false], "prizes": [{"type": "a"}]})", ""},
           {R"({"shovels": 0, "holes": [true], "prizes": [{"type": "a"}]})", ""},
           {R"({"shovels": 0, "holes": [false], "prizes": [{"type": "a", "redeemed": true}]})", ""},
       }) {
    const auto next = NextIAP(*Status(json), config);
    EXPECT_EQ(next ? next->shortCode : std::string(), pack) << json;
  }
}

TEST_F(OlderDig, ADescriptionFillsItsArgumentsPlainOrTranslated) {
  // An argument is a pair of a kind and a value. The kind "leanKey" has its value translated
  // before it replaces {0}, and the match is case-sensitive.
  ZarovAzarMission mission;
  mission.descriptionKey.descriptionKey = "Play {0} matches";
  mission.descriptionKey.args = {{"plain", "3"}};
  EXPECT_EQ(GetTranslatedDescription(mission), "Play 3 matches");
  mission.descriptionKey.args = {{"leanKey", "ZarovAzar_Title"}};
  EXPECT_EQ(GetTranslatedDescription(mission), "Play Treasure dig matches");
  mission.descriptionKey.args = {{"LeanKey", "ZarovAzar_Title"}};
  EXPECT_EQ(GetTranslatedDescription(mission), "Play ZarovAzar_Title matches") << "read as plain";
}

TEST_F(OlderDig, OnADayWhenTheReachedMissionWasShownANewMissionShowsNothing) {
  ZarovAzarAuthority authority;
  EXPECT_FALSE(authority.NewMissionSeen());
  // Both marks are set before either is read back, so the checks also show that writing the second
  // does not clear the first.
  authority.SetCompletedMissionSeen(true);
  authority.SetNewMissionSeen(true);
  EXPECT_TRUE(authority.NewMissionSeen());
  EXPECT_TRUE(authority.CompletedMissionSeen());
  authority.SetNewMissionSeen(false);
  EXPECT_FALSE(authority.NewMissionSeen());
}

}  // namespace
}  // namespace tresk::minigames
