/*
 * Checks cups in three places: looking them up in the configuration, holding them as prizes, and
 * showing them on a profile. Each test builds its own small data from JSON or a constructor, and
 * they share nothing but the engine fixture.
 */
#include "competitions/cups/cups.h"
#include "data/config/records/cups_config.h"
#include "social/trophies/trophy_views.h"
#include "support/engine/engine_test.h"

namespace tresk::competitions {
namespace {

class Cups : public EngineTest {};

// A cup answers to the two parts after the optional prefix, so "currency.cup.long.extra" is found
// by "cup.long" but not by "cup.long.extra". The prefix may stand in the configuration, not in the
// key asked for.
TEST_F(Cups, ACupIsFoundByItsInventoryKeyWithOrWithoutTheCurrencyPrefix) {
  const auto config = FromJson<data::CupsConfig>(R"({"bundleUrl": "cups", "cups": [
      {"cupName": "long", "currency": "currency.cup.long.extra", "description": "Long"},
      {"cupName": "full", "currency": "currency.cup.full", "description": "Full"},
      {"cupName": "bare", "currency": "cup.bare", "description": "Bare"}
    ]})");
  const struct {
    const char* key;
    const char* found;
  } cases[] = {{"cup.long", "long"},   {"cup.full", "full"},      {"cup.bare", "bare"},
               {"cup.long.extra", ""}, {"currency.cup.full", ""}, {"cup.none", ""}};
  for (const auto& one : cases) {
    const auto cup = config.GetCupWithCurrency(one.key);
    EXPECT_EQ(cup ? cup->cupName : std::string(), one.found) << one.key;
  }
  // GetCup goes by cupName, so an inventory key finds nothing here.
  EXPECT_EQ(config.GetCup("full")->description, "Full");
  EXPECT_FALSE(config.GetCup("cup.full"));
}

TEST_F(Cups, ACupPrizeKeepsItsCupWhenClonedAndNeverAggregates) {
  const auto prize = FromJson<CupPrize>(
      R"({"type": "Cup", "value": 1, "shortCode": "cup.tournament", "cupName": "tournament"})");
  const auto copy = prize.Clone().As<CupPrize>();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->CupName(), "tournament");
  EXPECT_FALSE(prize.CanAggregate(*copy));
}

TEST_F(Cups, AProfileCupShowsItsQuantityWithGroupSeparators) {
  auto& element = *Spawn<social::CupScrollElement>([](social::CupScrollElement& cup) {
    cup.quantityLabel = cup.GetNode().AddChild("Quantity").Add<Text>();
  });
  element.Fill(data::CupData("Cup_Tournament", nullptr, 1200));
  EXPECT_EQ(element.quantityLabel->GetText(), "x1,200");
  // Filling with empty data leaves the earlier text in place instead of blanking it.
  element.Fill({});
  EXPECT_EQ(element.quantityLabel->GetText(), "x1,200");
}

}  // namespace
}  // namespace tresk::competitions
