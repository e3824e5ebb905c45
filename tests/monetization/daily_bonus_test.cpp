/*
 * Checks when the daily prize may be opened, what the popup's box shows before and after opening,
 * and which ad unit the popup's video asks for. The first is a plain rule on dates and claimed day
 * indexes. The other two build the real popup and look up the part they need inside it, inactive
 * nodes included.
 */
#include "monetization/daily_bonus/daily_bonus.h"
#include "app/services/novrise_tresk_config.h"
#include "foundation/services/service_locator.h"
#include "monetization/daily_bonus/daily_bonus_popup.h"
#include "support/engine/engine_test.h"

namespace tresk::monetization {
namespace {

using DailyBonusRules = EngineTest;

TEST_F(DailyBonusRules, TodaysPrizeIsThereOnceADayUnlessItsDayIsClaimed) {
  const DateTime now = DateTime::Parse("2025-01-15T12:00:00Z");
  struct Case {
    std::string lastOpen;
    List<int> openedDays;
    bool available;
  } cases[] = {
      {"2025-01-14T23:59:00Z", {0}, true},
      {"2025-01-15T00:01:00Z", {0}, false},          // already today, in UTC
      {"2025-01-15T00:01:00.0000000Z", {0}, false},  // as the server writes a claim's moment
      {"2025-01-16", {}, false},                     // a later date too
      {"2025-01-14", {0, 1}, false},                 // today's index is claimed
      {"garbage", {}, true},                         // unreadable counts as long ago
      {"", {1}, false},
  };
  for (const auto& [lastOpen, openedDays, available] : cases) {
    DailyBonus bonus;
    // Today's index is 1 in each row, so an opened list of {0} leaves today unclaimed. A list that
    // holds 1 closes the prize even when the last opening was the day before, so the date and the
    // list can each refuse on their own.
    bonus.currentDay = 1;
    bonus.lastOpen = lastOpen;
    bonus.openedDays = openedDays;
    EXPECT_EQ(bonus.IsAvailable(now), available) << lastOpen;
  }
}

TEST_F(DailyBonusRules, TheBoxShowsWhatItHeldOnceOpenedAndHidingClearsEveryPrize) {
  const auto prizes = Instantiate([](Node node) {
                        BuildDailyBonusPopup(node);
                      }).GetInChildren<DailyBonusPrizesContainer>(Inactive::Include);
  ASSERT_TRUE(prizes);
  // Hiding everything first means that each part found active after OpenBox was turned on by
  // OpenBox itself.
  prizes->HidePrizes();
  for (const Node& shown : {prizes->doublePrizeContainer, prizes->singlePrize.node,
                            prizes->chestContainer, prizes->boxPrizeContainer}) {
    EXPECT_FALSE(shown.ActiveSelf()) << shown.Name();
  }

  const Promise<> opened = prizes->OpenBox();
  // Settled without a step: with the chest view in place, opening the box waits for no animation.
  EXPECT_EQ(opened.State(), PromiseState::Fulfilled);
  EXPECT_TRUE(prizes->boxPrizeContainer.ActiveSelf());
  for (const Node& part : {prizes->boxContainer, prizes->boxCoins, prizes->boxTokens, prizes->boxXP,
                           prizes->boxPrize1.node, prizes->boxPrize2.node}) {
    EXPECT_TRUE(part.ActiveSelf()) << part.Name();
  }
  EXPECT_EQ(prizes->boxSource2->currency, data::CurrencyType::Tokens);

  // Clears the handle to the chest view. OpenBox must then answer with a rejected promise and not
  // fail some other way.
  prizes->chest = {};
  EXPECT_EQ(prizes->OpenBox().State(), PromiseState::Rejected) << "no chest view";
}

TEST_F(DailyBonusRules, TheVideoAsksForTheUnitThatTheLocalConfigurationNames) {
  const auto video = Instantiate([](Node node) {
                       BuildDailyBonusPopup(node);
                     }).GetInChildren<DailyBonusVideoPanel>(Inactive::Include);
  ASSERT_TRUE(video);
  EXPECT_EQ(video->AD_UNIT_ID(), "tresk-daily-bonus") << "built in, without a configuration";

  // The same panel is asked again after each change below, so the unit is worked out at each call
  // and not kept from the first. Here "a" is taken over "i", and with only the iOS entry left the
  // built-in unit comes back.
  auto& config = Node::Create("Config").Add<app::Novrise_TreskConfig>();
  ServiceLocator::Provide<app::Novrise_TreskConfig>(config);
  EXPECT_EQ(video->AD_UNIT_ID(), "tresk-daily-bonus-android") << "as the game ships it";
  config.dailyBonus.elements = Json::Parse(R"({"adUnitAndroid": "a", "adUnitIOS": "i"})");
  EXPECT_EQ(video->AD_UNIT_ID(), "a");
  config.dailyBonus.elements = Json::Parse(R"({"adUnitIOS": "i"})");
  EXPECT_EQ(video->AD_UNIT_ID(), "tresk-daily-bonus") << "none for this device";
}

}  // namespace
}  // namespace tresk::monetization
