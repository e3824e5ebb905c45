/*
 * Runs the ad service, the rewarded video manager, the banner manager and the revenue event
 * against a scripted ad network. A test first sets the network's reply (success, failure, silence
 * or the usual on-screen ad), then asks for an ad and steps the engine until the promise or task
 * settles. The network keeps a log of its calls, which the tests filter by prefix to count loads,
 * shows and consent changes. The service allows one full-screen show at a time, so each test that
 * shows several ads in a row checks that the service is free again after each one.
 */
#include "analytics/events/economy_events.h"
#include "foundation/services/services.h"
#include "monetization/ads/iron_source_service.h"
#include "monetization/ads/rewarded_video_manager.h"
#include "monetization/banner/banner_manager.h"
#include "platform/base/clock.h"
#include "platform/engine/application/application.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/services/settings.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/sdk/stand_in.h"
#include "support/consent/consent_service.h"
#include "support/engine/engine_test.h"

namespace tresk::monetization {
namespace {

class Ads : public EngineTest {
 protected:
  // The service is registered under its interface before a test spawns a manager, because the
  // managers are not handed one directly.
  void SetUp() override {
    EngineTest::SetUp();
    service = MakeRef<IronSourceService>(IronSourceSettings{.handleConsent = false});
    Services::RegisterInstance<IIronSourceService>(service);
    Step();
  }

  // Looked up afresh on each call, because the ad's screen comes and goes while a test runs. A
  // screen that is not there gives a node that converts to false.
  static Node AdScreen() { return Scenes::Persistent()->Root().Find("AdScreen"); }

  Ref<IronSourceService> service;
};

TEST_F(Ads, TheAdvertisingConsentReachesTheMediationOnlyWhenTheMapSaysIt) {
  const auto calls = [] {
    return sdk::StandIn("ads").Calls().Where(
        [](const std::string& call) { return call.starts_with("SetConsent"); });
  };
  // The checks compare with this count rather than with zero, so consent calls logged earlier do
  // not matter.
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
  // Succeed and Fail settle without the test touching a screen. Usual puts up an ad, which pays
  // when it runs to its end and pays nothing when its close button is pressed.
  for (const auto [reply, closeEarly, earned] :
       {Case{sdk::Reply::Succeed, false, true}, Case{sdk::Reply::Fail, false, false},
        Case{sdk::Reply::Usual, false, true}, Case{sdk::Reply::Usual, true, false}}) {
    sdk::StandIn("ads").Script(reply);
    const auto manager = Spawn<RewardedVideoManager>();
    const Promise<bool> shown = manager->ShowRewardedVideo("unit", "FreePrize");
    // Read before any step, so the flag has to go up within the call itself and not a frame later.
    EXPECT_TRUE(manager->ShowingVideo);
    if (reply == sdk::Reply::Usual) {
      ASSERT_TRUE(StepUntil([] { return static_cast<bool>(AdScreen()); }));
      if (closeEarly) AdScreen().Find("AdClose").Get<Button>()->onClick.Raise();
    }
    // Waiting for "no longer pending" rather than for "fulfilled" also ends the wait when the
    // promise is rejected, so a failure is reported by the next check and not as a timeout.
    ASSERT_TRUE(StepUntil([&] { return shown.State() != PromiseState::Pending; }, 30));
    EXPECT_EQ(Task<bool>(shown).Result(), earned) << static_cast<int>(reply) << closeEarly;
    EXPECT_FALSE(manager->ShowingVideo);
    // The next round of the loop depends on this: a show still in progress would have the service
    // refuse the following one.
    EXPECT_FALSE(service->IsShowAdInProgress());
    Step();
    EXPECT_FALSE(AdScreen());
  }
  EXPECT_EQ(sdk::StandIn("ads").Calls().Last(), "Closed");
}

// Counts the frames that reach an ordinary game component, which is how the pause is observed from
// the game's side.
class Ticker : public Component {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

TEST_F(Ads, AFullScreenAdSendsTheGameToTheBackgroundAndStillCountsDown) {
  sdk::StandIn("ads").Script(sdk::Reply::Usual);
  const auto game = Spawn<Ticker>();
  const auto manager = Spawn<RewardedVideoManager>();
  const Promise<bool> shown = manager->ShowRewardedVideo("unit", "FreePrize");
  ASSERT_TRUE(StepUntil([] { return static_cast<bool>(AdScreen()); }));
  Step();
  EXPECT_TRUE(Application::IsPaused());
  const int updatesBefore = game->updates;
  const double gameTime = Clock::Time();
  ASSERT_TRUE(StepUntil([&] { return shown.State() != PromiseState::Pending; }, 400));
  EXPECT_TRUE(Task<bool>(shown).Result()) << "the countdown ran while the game was paused";
  EXPECT_FALSE(Application::IsPaused());
  // One update, and less than a second of game time, are tolerated because the wait ends only once
  // the game has resumed.
  EXPECT_LE(game->updates, updatesBefore + 1) << "the game's components waited";
  EXPECT_LT(Clock::Time() - gameTime, 1) << "and so did the game's time";
}

TEST_F(Ads, TheBannerLoadsOnceAndShowsOnlyWhileAdsAreOn) {
  sdk::StandIn("ads").Script(sdk::Reply::Succeed);
  const auto banner = Spawn<BannerManager>();
  // Asked for before any panel has changed, so the promise must stay open and not fail. The
  // OnPanelChanged call below lets it go on.
  const Promise<> early = banner->ShowBanner();
  Step(3);
  EXPECT_EQ(early.State(), PromiseState::Pending) << "not before home";
  banner->OnPanelChanged();
  ASSERT_TRUE(StepUntil([&] { return early.State() != PromiseState::Pending; }));
  EXPECT_TRUE(sdk::AdMediation().IsBannerShown());
  // Hides the banner within the call: the next check runs without a step in between.
  banner->SetAdsDisabled(true);
  EXPECT_FALSE(sdk::AdMediation().IsBannerShown());
  const auto loads = [] {
    return sdk::StandIn("ads").Calls().Where(
        [](const std::string& call) { return call.starts_with("LoadBanner"); });
  };
  const auto loaded = loads().Count();
  // With ads off the promise still settles, so a caller that awaits it is not left hanging, and no
  // further load reaches the network.
  const Promise<> off = banner->ShowBanner();
  ASSERT_TRUE(StepUntil([&] { return off.State() != PromiseState::Pending; }));
  EXPECT_FALSE(sdk::AdMediation().IsBannerShown()) << "ads went off, so nothing shows";
  EXPECT_EQ(loads().Count(), loaded) << "loaded once a run";
}

TEST_F(Ads, OneShowAtATimeAndASecondLoadWaitsOnTheFirst) {
  // Silence keeps the first load open, so the second is sure to arrive while the first is under
  // way.
  sdk::StandIn("ads").Script(sdk::Reply::Silent);
  const Task<bool> first = service->LoadAd(IronSourceAdUnit::Interstitial);
  const Task<bool> second = service->LoadAd(IronSourceAdUnit::Interstitial);
  Step(3);
  EXPECT_FALSE(first.IsCompleted() || second.IsCompleted());

  sdk::StandIn("ads").Script(sdk::Reply::Succeed);
  // This goes to the mediation directly, past the service. One load that succeeds there completes
  // both tasks, which shows that they wait on the same outcome.
  sdk::AdMediation().LoadInterstitial();
  ASSERT_TRUE(StepUntil([&] { return first.IsCompleted() && second.IsCompleted(); }));
  EXPECT_TRUE(first.Result() && second.Result());

  const Task<bool> shown = service->ShowAd(IronSourceAdUnit::Interstitial, "interstitial");
  // No step separates the two shows, so the second meets the first in progress. It is complete at
  // once and holds an exception, where a show that merely did not work out ends in false.
  const Task<bool> refused = service->ShowAd(IronSourceAdUnit::Interstitial, "interstitial");
  ASSERT_TRUE(refused.IsCompleted());
  EXPECT_THROW(refused.Result(), InvalidOperationError);
  ASSERT_TRUE(StepUntil([&] { return shown.IsCompleted(); }));
  EXPECT_TRUE(shown.Result());

  // The banner unit ends in false here rather than in an exception, and it must not leave the
  // service marked as busy.
  const Task<bool> banner = service->ShowAd(IronSourceAdUnit::Banner, "");
  ASSERT_TRUE(StepUntil([&] { return banner.IsCompleted(); }));
  EXPECT_FALSE(banner.Result());
  EXPECT_FALSE(service->IsShowAdInProgress());
}

TEST_F(Ads, AnInterstitialThatNeverSaysItClosedEndsAfterItsBoundWhichALongAdDoesNotReach) {
  const auto shows = [] {
    return sdk::StandIn("ads").Calls().Count(
        [](const std::string& call) { return call.starts_with("ShowInterstitial"); });
  };
  // `closed` is the result expected of the show: true when the network reported the ad closed,
  // false when the service gave up waiting.
  struct Case {
    sdk::Reply reply;
    bool closed;
    const char* interstitialShows = "";
  };
  Settings::Set("ads.seconds", "10");
  // The setting is how a game in a window meets a network that never answers a show.
  for (const auto [reply, closed, interstitialShows] :
       {Case{sdk::Reply::Silent, false}, Case{sdk::Reply::Usual, true},
        Case{sdk::Reply::Usual, false, "silent"}}) {
    Settings::Set("ads.interstitialShows", interstitialShows);
    // Loading is scripted to succeed in each case, so that only the show meets the reply under
    // test.
    sdk::StandIn("ads").Script(sdk::Reply::Succeed);
    const Task<bool> loaded = service->LoadAd(IronSourceAdUnit::Interstitial);
    ASSERT_TRUE(StepUntil([&] { return loaded.IsCompleted(); }));
    sdk::StandIn("ads").Script(reply);
    const auto asked = shows();
    const Task<bool> shown = service->ShowAd(IronSourceAdUnit::Interstitial, "interstitial");
    // One second short of the bound none of the three shows has ended. Past it, the two unanswered
    // ones end in false, while the ad that was really shown still ends in true.
    StepSeconds(IronSourceService::kLongestUnansweredShow - 1);
    EXPECT_FALSE(shown.IsCompleted());
    ASSERT_TRUE(StepUntil([&] { return shown.IsCompleted(); }, 30));
    EXPECT_EQ(shown.Result(), closed) << static_cast<int>(reply);
    EXPECT_FALSE(service->IsShowAdInProgress());
    // Exactly one show was asked for, so running into the bound does not start a second attempt.
    EXPECT_EQ(shows(), asked + 1);
  }
}

TEST(AdImpressions, TheRevenueTravelsInWholeMillionthsAndEmptyTextsStayUnset) {
  struct Case {
    Optional<double> revenue;
    double value;
    std::string precision;
  };
  // Revenue is multiplied by a million and sent whole: 0.02 gives 20000, and 0.0012345, which is
  // 1234.5 millionths, gives 1234. A missing or negative revenue gives 0.
  const Case cases[] = {{{}, 0, "BID"}, {0.0012345, 1234, "BID"}, {-0.5, 0, ""}, {0.02, 20000, ""}};
  for (const auto& [revenue, value, precision] : cases) {
    // The reference is to one record that each send reuses, so its fields have to be read before
    // the next send overwrites them.
    const auto& event =
        IronSourceService::SendAnalyticsEvent("network", "Home", precision, "USD", revenue);
    EXPECT_EQ(event.adv_source, "network");
    EXPECT_EQ(event.adv_type, "Home");
    EXPECT_EQ(event.admob_value, value);
    EXPECT_EQ(event.admob_precision, precision);
    EXPECT_EQ(event.admob_currency, "USD");
  }
  const auto& bare = IronSourceService::SendAnalyticsEvent("other", "", "", "", 0.001);
  EXPECT_EQ(bare.adv_source, "other");
  EXPECT_TRUE(bare.adv_type.empty() && bare.admob_precision.empty() && bare.admob_currency.empty())
      << "the shared record is cleared by each send";
  EXPECT_EQ(bare.admob_value, 1000);
}

}  // namespace
}  // namespace tresk::monetization
