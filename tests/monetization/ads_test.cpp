#include "foundation/services/services.h"
#include "monetization/ads/iron_source_service.h"
#include "monetization/ads/rewarded_video_manager.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/scene/scenes.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/sdk/stand_in.h"
#include "support/consent/consent_service.h"
#include "support/engine/engine_test.h"

namespace tresk::monetization {
namespace {

class Ads : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    service = MakeRef<IronSourceService>(IronSourceSettings{.handleConsent = false});
    Services::RegisterInstance<IIronSourceService>(service);
    Step();
  }

  static Node AdScreen() { return Scenes::Persistent()->Root().Find("AdScreen"); }

  Ref<IronSourceService> service;
};

TEST_F(Ads, TheAdvertisingConsentReachesTheMediationOnlyWhenTheMapSaysIt) {
  const auto calls = [] {
    return sdk::StandIn("ads").Calls().Where(
        [](const std::string& call) { return call.starts_with("SetConsent"); });
  };
  const auto before = calls().Count();
  support::ConsentHelper::ApplyConsent({{"9dchbL797", true}});
  ASSERT_EQ(calls().Count(), before + 1);
  EXPECT_EQ(calls().Last(), "SetConsent true");
  support::ConsentHelper::ApplyConsent({{"another", false}});
  EXPECT_EQ(calls().Count(), before + 1) << "a map without the network's id changes nothing";
  EXPECT_TRUE(*support::ConsentHelper::HasAdvConsent);
}

TEST_F(Ads, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  struct Case {
    sdk::Reply reply;
    bool closeEarly;
    bool earned;
  };
  for (const auto [reply, closeEarly, earned] :
       {Case{sdk::Reply::Succeed, false, true}, Case{sdk::Reply::Fail, false, false},
        Case{sdk::Reply::Usual, false, true}, Case{sdk::Reply::Usual, true, false}}) {
    sdk::StandIn("ads").Script(reply);
    const auto manager = Spawn<RewardedVideoManager>();
    const Promise<bool> shown = manager->ShowRewardedVideo("unit", "FreePrize");
    EXPECT_TRUE(manager->ShowingVideo);
    if (reply == sdk::Reply::Usual) {
      ASSERT_TRUE(StepUntil([] { return static_cast<bool>(AdScreen()); }));
      if (closeEarly) AdScreen().Find("AdClose").Get<Button>()->onClick.Raise();
    }
    ASSERT_TRUE(StepUntil([&] { return shown.State() != PromiseState::Pending; }, 30));
    EXPECT_EQ(Task<bool>(shown).Result(), earned) << static_cast<int>(reply) << closeEarly;
    EXPECT_FALSE(manager->ShowingVideo);
    EXPECT_FALSE(service->IsShowAdInProgress());
    Step();
    EXPECT_FALSE(AdScreen());
  }
  EXPECT_EQ(sdk::StandIn("ads").Calls().Last(), "Closed");
}

TEST_F(Ads, OneShowAtATimeAndASecondLoadWaitsOnTheFirst) {
  sdk::StandIn("ads").Script(sdk::Reply::Silent);
  const Task<bool> first = service->LoadAd(IronSourceAdUnit::Interstitial);
  const Task<bool> second = service->LoadAd(IronSourceAdUnit::Interstitial);
  Step(3);
  EXPECT_FALSE(first.IsCompleted() || second.IsCompleted());

  sdk::StandIn("ads").Script(sdk::Reply::Succeed);
  sdk::AdMediation().LoadInterstitial();
  ASSERT_TRUE(StepUntil([&] { return first.IsCompleted() && second.IsCompleted(); }));
  EXPECT_TRUE(first.Result() && second.Result());

  const Task<bool> shown = service->ShowAd(IronSourceAdUnit::Interstitial, "interstitial");
  const Task<bool> refused = service->ShowAd(IronSourceAdUnit::Interstitial, "interstitial");
  ASSERT_TRUE(refused.IsCompleted());
  EXPECT_THROW(refused.Result(), InvalidOperationError);
  ASSERT_TRUE(StepUntil([&] { return shown.IsCompleted(); }));
  EXPECT_TRUE(shown.Result());

  const Task<bool> banner = service->ShowAd(IronSourceAdUnit::Banner, "");
  ASSERT_TRUE(StepUntil([&] { return banner.IsCompleted(); }));
  EXPECT_FALSE(banner.Result());
  EXPECT_FALSE(service->IsShowAdInProgress());
}

}  // namespace
}  // namespace tresk::monetization
