/*
 * Tests the piggy bank from its configuration up to its hint. The plain tests build a config from
 * inline JSON and check how a league picks its segment and how a server record becomes a
 * PiggyBank. The engine tests look at the period texts and the swing of a PiggyController. The
 * signed-in tests change the saved row behind the client's back, so a new amount shows up once the
 * cached piggy has been dropped and fetched again.
 */
#include "ftue/install.h"
#include "ftue/steps/ftue_controller.h"
#include "monetization/install.h"
#include "monetization/piggy/piggy_config.h"
#include "monetization/piggy/piggy_hints.h"
#include "monetization/piggy/piggy_manager.h"
#include "monetization/piggy/piggy_views.h"
#include "platform/base/clock.h"
#include "platform/base/format.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "server/core/call.h"
#include "support/engine/engine_test.h"
#include "support/game/signed_in_test.h"

namespace tresk::monetization {
namespace {

/// Two segments of their own, 3 and 7, besides the first.
Ref<PiggyConfigData> Config(bool withTokens = true) {
  // The arrays run in parallel by segment index: slot 3 holds piggy_3 with capacity 33000 and
  // multiplier 0.03, and the blank or zero slots have no segment of their own. The distinct
  // numbers make a wrong slot show up in a test.
  Json content = Json::Parse(R"({"id": "default", "virtualGood": ["piggy_0", "", "", "piggy_3",
      "", "", "", "piggy_7"], "realPriceDiscounts": [{"shortCode": "piggy_0", "discount": 2}],
      "segmentedData": [
        {"id": "currency.coins", "initialAmount": [2000, 0, 0, 3000, 0, 0, 0, 7000],
         "maxAmount": [30000, 0, 0, 33000, 0, 0, 0, 77000], "maxPerMatch": [1000, 0, 0, 1, 0, 0, 0, 1],
         "multipliers": [0.05, 0, 0, 0.03, 0, 0, 0, 0.07]},
        {"id": "currency.tokens", "initialAmount": [5, 0, 0, 3, 0, 0, 0, 7],
         "maxAmount": [60, 0, 0, 33, 0, 0, 0, 77], "maxPerMatch": [5, 0, 0, 1, 0, 0, 0, 1],
         "multipliers": [0.05, 0, 0, 0.03, 0, 0, 0, 0.07]}]})");
  if (!withTokens) content.Set("segmentedData", Json::Array({content["segmentedData"][0]}));
  auto config = MakeRef<PiggyConfigData>();
  FromJsonValueInto(content, *config);
  config->OnAfterDeserialize();
  return config;
}

cloud::PiggyBank Piggy(int league, int coins, int tokens,
                       std::string start = "2024-01-01T00:00:00Z",
                       std::string end = "2024-01-15T00:00:00Z") {
  ui::DateRange dates;
  dates.start = std::move(start);
  dates.end = std::move(end);
  return {"default", league, coins, tokens, dates};
}

TEST(PiggyConfig, ALeagueReadsTheRulesOfItsSegmentFoldedOrElseTheFirst) {
  const auto config = Config();
  // League 4 has a blank slot and falls back on segment 3, and 8 lies past the eight slots and
  // reads segment 7. League 5 ends on a blank slot, hence capacity 0 and no virtual good, while 12
  // takes the first segment.
  const struct {
    int league;
    int capacity;
    std::string virtualGood;
  } cases[] = {{0, 30000, "piggy_0"},
               {3, 33000, "piggy_3"},
               {4, 33000, "piggy_3"},
               {8, 77000, "piggy_7"},
               {5, 0, ""},
               {12, 30000, "piggy_0"}};
  for (const auto& one : cases) {
    EXPECT_EQ(config->GetCoins(Piggy(one.league, 0, 0)).capacity, one.capacity) << one.league;
    EXPECT_EQ(config->GetVirtualGood(Piggy(one.league, 0, 0)), one.virtualGood) << one.league;
  }
  EXPECT_FLOAT_EQ(config->GetTokens(Piggy(4, 0, 0)).betMultiplier, 0.03f);
  EXPECT_EQ(config->GetCoins(Piggy(0, 0, 0)).startingAmount, 2000);

  // Full means that both currencies have reached their capacity: 30000 coins with 59 of 60 tokens
  // is not enough.
  EXPECT_TRUE(config->IsFull(Piggy(0, 30000, 60)));
  EXPECT_FALSE(config->IsFull(Piggy(0, 30000, 59)));
  EXPECT_DOUBLE_EQ(config->GetIncrement("piggy_0"), 2);
  EXPECT_DOUBLE_EQ(config->GetIncrement("piggy_3"), 0);
  EXPECT_ANY_THROW(Config(false));
}

TEST(PiggyRecords, AServerPiggyWithoutTokensCannotBeRead) {
  cloud::PiggyData data;
  data.id = "default";
  // The record's number is one higher than the client's league: 8 here is read as League() 7
  // below.
  data.segmentationValue = 8;
  data.creationDate = "2024-01-01T00:00:00Z";
  data.currencyData.Add({"currency.coins", 12, 30000});
  EXPECT_ANY_THROW(data.ToPiggyBank());
  data.currencyData.Add({"currency.tokens", 3, 60});
  const cloud::PiggyBank piggy = data.ToPiggyBank();
  EXPECT_EQ(piggy.League(), 7);
  EXPECT_EQ(piggy.coins, 12);
  EXPECT_EQ(piggy.dates.start, "2024-01-01T00:00:00Z");
}

using BigPiggy = EngineTest;

TEST_F(BigPiggy, NamesTheMonthOnlyForAPeriodOfExactlyOneMonth) {
  const auto since = [](const char* date) {
    return Format(Localization::TextOr("Piggy_FormatSince", "DAL {0}"), date);
  };
  const auto till = [](const char* date) {
    return Format(Localization::TextOr("Piggy_FormatTill", "AL {0}"), date);
  };
  // The month's name needs showMonth, a start on the first and an end on the last day, and the
  // second text is then empty. Failing one of these, both dates are written as day/month, so
  // 2024-01-02 gives 02/01.
  const struct {
    std::string start, end;
    bool showMonth;
    std::string since, till;
  } cases[] = {
      {"2024-01-01T00:00:00Z", "2024-01-31T12:00:00Z", true, Localization::Text("January"), ""},
      {"2024-01-01T00:00:00Z", "2024-01-31T12:00:00Z", false, since("01/01"), till("31/01")},
      {"2024-01-02T00:00:00Z", "2024-01-31T12:00:00Z", true, since("02/01"), till("31/01")},
      // A leap year's February ends on the 29th.
      {"2024-02-01T00:00:00Z", "2024-02-28T12:00:00Z", true, since("01/02"), till("28/02")},
  };
  const auto config = Config();
  for (const auto& one : cases) {
    // A new controller for each case keeps the texts of the last one from passing for this one's.
    const auto view = Spawn<PiggyController>([](PiggyController& controller) {
      controller.sinceText = controller.GetNode().AddChild("Since").Add<Text>();
      controller.tillText = controller.GetNode().AddChild("Till").Add<Text>();
    });
    config->showMonth = one.showMonth;
    view->Set(*config, Piggy(0, 0, 0, one.start, one.end));
    EXPECT_EQ(view->sinceText->GetText(), one.since) << one.start;
    EXPECT_EQ(view->tillText->GetText(), one.till) << one.start;
  }
}

// The big piggy swings a few times as it waits to be broken, and then rests, so that its popup
// left alone is still.
TEST_F(BigPiggy, SwingsAFewTimesAsItWaitsAndThenRests) {
  const auto piggy =
      Instantiate<PiggyController>(PiggyViews("monetization/piggy/full").bigPiggy, {}, "Big");
  piggy->Move();
  piggy->SetMoving();
  const Node body = piggy->GetNode().FindDescendant("Piggy");
  const auto swinging = [&] { return Turns(body, 0.3); };
  EXPECT_TRUE(swinging());
  StepSeconds(6);
  EXPECT_FALSE(swinging());
}

class PiggyBanks : public SignedInTest {
 protected:
  // Writes straight to the database, so the client is not told and keeps the piggy it has cached.
  void SetSaved(int64_t coins, int64_t tokens) {
    server.Run(Me()->UserId, [&](server::Call& call) {
      call.Db().Execute("UPDATE piggy_banks SET coins = ?, tokens = ? WHERE user_id = ?", coins,
                        tokens, call.UserId());
    });
  }
};
TRESK_OVER_BOTH_TRANSPORTS(PiggyBanks);

TEST_P(PiggyBanks, TheUserManagerServesItsCachedPiggyUntilAMatchStarts) {
  StartSignedIn({Install});
  const auto first = Await(Users()->GetPiggyBank("default"));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->coins, 2000);
  EXPECT_EQ(first->tokens, 5);
  SetSaved(3000, 6);
  EXPECT_EQ(Await(Users()->GetPiggyBank("default"))->coins, 2000);
  Users()->StartMatch_AfterDeltaOperation();
  EXPECT_FALSE(Users()->GetCachedPiggyBank("default"));
  EXPECT_EQ(Await(Users()->GetPiggyBank("default"))->coins, 3000);
  EXPECT_FALSE(Await(Users()->GetPiggyBank("nothing")));
  EXPECT_FALSE(Users()->GetCachedPiggyBank("nothing"));
  // Nothing to open for free: the piggy is sold.
  EXPECT_FALSE(Await(Users()->OpenPiggyBank("default")).Redeemed);
}

// Three things must hold at once: a full piggy, the finished gift shop step and no hint yet on
// this UTC day.
TEST_P(PiggyBanks, AFullPiggyHintsOnceAUtcDayAfterTheGiftShopsIntroduction) {
  StartSignedIn({Install, ftue::Install});
  auto& hint = Shared<PiggyRecurrentHintCondition>();
  Await(ServiceLocator::FTUEController()->GetContext());
  Await(Users()->GetPiggyBank("default"));
  EXPECT_FALSE(hint.HasPiggyToRedeem());
  EXPECT_FALSE(hint.Evaluate());
  SetSaved(30000, 60);
  // Without this the next read would serve the cached piggy with its old amounts, and the hint
  // would see nothing to redeem.
  Users()->ClearCachedPiggy();
  Await(Users()->GetPiggyBank("default"));
  EXPECT_TRUE(hint.HasPiggyToRedeem());
  // A refusal does not use up the day's hint: once the step is set, Evaluate succeeds on the same
  // day.
  EXPECT_FALSE(hint.Evaluate());
  Await(ServiceLocator::FTUEController()->SetStep("GIFT_SHOP_FTUE_00", true));
  // A true answer spends the hint, so the same call right after it returns false.
  EXPECT_TRUE(hint.Evaluate());
  EXPECT_FALSE(hint.Evaluate());
  Clock::Jump(TimeSpan::FromDays(1));
  EXPECT_TRUE(hint.Evaluate());
}

}  // namespace
}  // namespace tresk::monetization
