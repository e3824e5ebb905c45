/*
 * Checks what the outside services for analytics, attribution, app events and screen recording are
 * told about the game. Their calls are recorded as text; a test reports something through the
 * wrapper, raises an ad or scene event or pauses the app, and then reads the new calls. The
 * fixture remembers a position for each service, so a read returns just the calls since the one
 * before and the order of reads matters. Start comes first in each test, because it registers the
 * fakes for attribution and prices.
 */
#include "analytics/external/analytics_wrapper.h"
#include "analytics/external/i_apps_flyer_service.h"
#include "analytics/suppliers.h"
#include "data/tables/table_config.h"
#include "monetization/ads/ads_manager.h"
#include "monetization/ads/iron_source_service.h"
#include "navigation/navigator.h"
#include "platform/engine/application/application.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/sdk/stand_in.h"
#include "platform/sdk/store_product.h"
#include "rules/play/state_change.h"
#include "support/game/analytics_test.h"

namespace tresk::analytics {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// Turns an event into its key, a space and its data as JSON, which is the text the tests compare.
struct Attribution : RefCounted, analytics::IAppsFlyerService {
  std::string LatestAcquisitionChannel() const override { return {}; }
  std::string LatestAcquisitionCampaign() const override { return {}; }
  void SendEvent(const std::string& key,
                 const OrderedMap<std::string, std::string>& data) override {
    sdk::StandIn("attribution").Record(key + " " + ToJson(data));
  }
};

struct Prices : RefCounted, IPurchaseFacts {
  // A fixed net price that differs from the prices in the purchase test, so a revenue of 1.25
  // there points to this method.
  Decimal NetPrice(const sdk::StoreProduct&) const override { return *Decimal::TryParse("1.25"); }
  std::string GetOrderId(const sdk::StoreProduct&) const override { return "order"; }
};

class OutsideServices : public AnalyticsTest {
 public:
  // Hides the base method of the same name and adds the fakes after it. The last line discards the
  // analytics calls made while starting, so a test sees only its own.
  void Start() {
    AnalyticsTest::Start();
    Services::RegisterInstance<analytics::IAppsFlyerService>(MakeRef<Attribution>());
    Scenes::Persistent()->GetContainer().BindSingle<IPurchaseFacts, Prices>();
    Heard("analytics");
  }
  /// Since the last time.
  List<std::string> Heard(const std::string& service) {
    const auto calls = sdk::StandIn(service).Calls();
    // The exchange stores the new total and hands back the old one, which is the number to skip.
    // With 3 calls read before and 5 now, the last 2 are returned; a service read for the first
    // time starts at 0.
    return calls.Skip(std::exchange(heard_[service], calls.Count()));
  }
  static AnalyticsWrapper& Tell() { return *ServiceLocator::ExternalAnalytics(); }

 private:
  std::map<std::string, int> heard_;
};
TRESK_OVER_THE_DIRECT_TRANSPORT(OutsideServices);

TEST_P(OutsideServices, HearInOrderUpToOneThatFails) {
  Start();
  sdk::StandIn("analytics").Script(sdk::Reply::Fail);
  Tell().LevelUp(4);
  // The failure at analytics ends the round, so app-events, which comes later, hears nothing of
  // level 4.
  EXPECT_THAT(Heard("app-events"), IsEmpty());

  sdk::StandIn("analytics").Script(sdk::Reply::Usual);
  Tell().LevelUp(5);
  EXPECT_THAT(Heard("analytics"), ElementsAre(R"(level_up {"level":5})", "Level_reached_5"));
  EXPECT_THAT(Heard("attribution"), ElementsAre(R"(af_level_achieved {"af_level":"5"})",
                                                R"(Level_reached_5 {"af_level":"5"})"));
  EXPECT_THAT(Heard("app-events"), ElementsAre(R"(fb_mobile_level_achieved {"fb_level":5})"));
}

TEST_P(OutsideServices, HearOfALeagueOnceAndOfTheThirdMatch) {
  Start();
  // The first step up tells the change and the league reached. The second tells just the change,
  // as league 2 is already known, 0 tells nothing, and -1 tells a change: 2 + 1 + 0 + 1 = 4
  // entries.
  for (const int delta : {1, 1, 0, -1}) Tell().LeagueChanged(2, delta);
  for (const char* service : {"analytics", "attribution"}) {
    EXPECT_THAT(Heard(service),
                ElementsAre(StartsWith("qf_league_changed"), StartsWith("League_reached_2"),
                            StartsWith("qf_league_changed"), HasSubstr("-1")));
  }

  const auto table = MakeRef<data::TableConfig>();
  table->bet.value = 100;
  table->fee.value = 2;
  rules::TreskEndGame end;
  Tell().GameEnded(table, end, 1, 2, 0);
  for (int match = 0; match < 2; ++match) Tell().GameStarted(table, 2);
  // Two for each start. The ending above, with no scores or result filled in, adds none.
  EXPECT_EQ(Heard("analytics").Count(), 4);
  // The third start puts MatchesStarted3 between the two usual events.
  Tell().GameStarted(table, 2);
  EXPECT_THAT(Heard("analytics"),
              ElementsAre(HasSubstr(R"("bet_type":"Coins","bet_value":100)"), "MatchesStarted3",
                          HasSubstr(R"("qf_hard_currency":2,"qf_soft_currency":100)")));

  rules::GameScore hand;
  // The user's side is index 1 here. Two equal hands give 4 + 4 = 8 points against 1 + 1 = 2.
  hand.TotalScores = {1, 4};
  // Treske are counted by entries, not added up: one entry of 3 in each of two hands makes 2.
  hand.teamScores[1] = rules::TeamScore{.Treske = {3}};
  end.Result = rules::MatchResult::Won1;
  end.PreviousScores = {hand, hand};
  Tell().GameEnded(table, end, 1, 2, 0);
  EXPECT_THAT(
      Heard("analytics"),
      ElementsAre(
          HasSubstr(R"("user_points":8,"user_treske":2,"opponent_points":2,"opponent_treske":0)"),
          R"(post_score {"score":8})"));
}

TEST_P(OutsideServices, HearOfAPurchaseNetOrGross) {
  Start();
  const sdk::StoreProduct gold{.storeSpecificId = "gold",
                               .localizedPrice = *Decimal::TryParse("4.99")};
  // A failed purchase is told to app-events but not to attribution.
  Tell().PurchaseFinished(gold, false, 3.49f);
  // Attribution gets the amount handed over, 3.49, while app-events gets the product's own price,
  // 4.99.
  Tell().PurchaseFinished(gold, true, 3.49f);
  Tell().PurchaseForAudience({"unknown"}, true, gold);
  // Two audiences in one call lead to a single event, which carries the net price from the
  // purchase facts. The unknown audience above leads to none.
  Tell().PurchaseForAudience({"de54635c", "65d018c8"}, true, gold);
  EXPECT_THAT(
      Heard("attribution"),
      ElementsAre(
          R"(af_purchase {"af_sku":"gold","af_currency":"EUR","af_revenue":"3.49","af_quantity":"1"})",
          R"(purchase_Minnows {"af_sku":"gold","af_currency":"EUR","af_revenue":"1.25","af_quantity":"1"})"));
  EXPECT_THAT(
      Heard("app-events"),
      ElementsAre(StartsWith(R"(fb_mobile_purchase_failed 4.99 {"fb_transaction_id":"order")"),
                  StartsWith("Purchase 4.99")));
}

TEST_P(OutsideServices, HearOfEachAdImpressionAndOfTheConsentOnceForEachPlayer) {
  Start();
  const auto ads = MakeRef<monetization::IronSourceService>(
      monetization::IronSourceSettings{.handleConsent = false});
  const auto impression = [](std::string unit, Optional<double> revenue) {
    sdk::AdMediation().ImpressionDataReady.Raise(sdk::ImpressionData{
        .adUnit = std::move(unit), .adNetwork = "network", .revenue = revenue, .precision = "BID"});
  };
  // Revenue is written with six decimals, so 0.0012 becomes 0.001200, and a missing one is written
  // as -1. The rewarded video also has a start event before its revenue.
  impression("Rewarded Video", 0.0012);
  impression("banner", {});
  impression("offerwall", 0.5);
  const auto revenues = ElementsAre(
      StartsWith("adv_rv_start"),
      R"(adv_revenues {"af_precision":"BID","af_content_type":"RewardedVideo","af_revenue":"0.001200","af_currency":"USD"})",
      HasSubstr(R"("af_content_type":"Banner","af_revenue":"-1.000000")"),
      HasSubstr(R"("af_content_type":"","af_revenue":"0.500000")"));
  EXPECT_THAT(Heard("analytics"), revenues);
  EXPECT_THAT(Heard("attribution"), revenues);

  monetization::AdsManager::TellConsentOnce(true);
  // The second answer is not told, although it differs from the first.
  monetization::AdsManager::TellConsentOnce(false);
  EXPECT_THAT(Heard("analytics"),
              ElementsAre("qf_Google_consent_first", "Google_consent_yes_first"));
  ads->Dispose();
}

TEST_P(OutsideServices, TheRecordingAfterTheOpeningResumesForWhatIsLeftOfIt) {
  Configure("screenRecording",
            R"({"enabled": true, "recordingAfterOpenApp": {"enabled": true, "duration": 3}})");
  Start();
  EXPECT_THAT(Heard("recording"), ElementsAre("User " + Me()->UserId, "SetUp", "Start"));
  StepSeconds(1);
  Application::SetPaused(true);
  Clock::Jump(TimeSpan::FromMinutes(1));
  Application::SetPaused(false);
  // That makes 1 + 1.8 = 2.8 seconds recorded of the 3 allowed. The minute in the background does
  // not count, so the recording is running again, and the 0.4 seconds below take it over the
  // limit.
  StepSeconds(1.8);
  EXPECT_THAT(Heard("recording"),
              ElementsAre("Enter Focus OFF", "Stop", "Enter Focus ON", "Start"));
  StepSeconds(0.4);
  EXPECT_THAT(Heard("recording"), ElementsAre("Enter OpenApp Stops Recording", "Stop"));
}

TEST_P(OutsideServices, TheRecordingOfScenesKeepsToItsBudgets) {
  // Scene A may be recorded on five visits for 3 seconds in total, scene B on one visit for up to
  // 9. The outer limits of 9 are not reached in this test.
  Configure("screenRecording", R"({"enabled": true, "recordingTargets": {"enabled": true,
    "targetType_scene_or_panel": "scene", "maxRegistrations": 9, "maxDuration": 9, "targets": [
      {"targetName": "A", "maxRegistrations": 5, "maxDuration": 3},
      {"targetName": "B", "maxRegistrations": 1, "maxDuration": 9}]}})");
  Start();
  Heard("recording");
  const auto visit = [&](const std::string& scene, double seconds) {
    ServiceLocator::Navigator()->OnSceneActivated.Raise(scene);
    StepSeconds(seconds);
    return Join(", ", Heard("recording"));
  };
  EXPECT_EQ(visit("A", 2.1), "Start, Enter A");
  // B is a target too, so the recording goes on without a stop in between.
  EXPECT_EQ(visit("B", 0.1), "Enter B");
  EXPECT_EQ(visit("Other", 0.1), "Stop");
  // B has used up its one registration, so nothing starts.
  EXPECT_EQ(visit("B", 0.1), "");
  // A has 3 - 2.1 = 0.9 seconds left, so the recording ends by itself within these 1.2 seconds.
  EXPECT_EQ(visit("A", 1.2), "Start, Enter A, Enter Scene Timeout Stops Recording, Stop");
  // A still has registrations left but no time.
  EXPECT_EQ(visit("A", 0.1), "");
}

}  // namespace
}  // namespace tresk::analytics
