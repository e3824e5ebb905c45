/*
 * Checks that a bot club's look and name follow from the numbers it is given, so equal inputs give
 * an equal club. Emblems are held against the catalogue in the game's assets, and a figure whose
 * emblem is already worn moves on to the next free one. Names come from a list, entered where the
 * round's seed points and counted on by the bot's number.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/base/files.h"
#include "platform/base/json.h"
#include "server/club_wars/war_rounds.h"

namespace tresk::server {
namespace {

/// The names of one list of the game's emblem catalogue.
std::set<std::string> CatalogueNames(const Json& catalogue, const char* list) {
  std::set<std::string> names;
  for (const Json& entry : catalogue[list].Items()) names.insert(entry["name"].AsString());
  return names;
}

TEST(BotClubs, EachFigureGetsAnEmblemOfItsOwnThatTheGameDraws) {
  const Json catalogue = Json::Parse(
      ReadFile(JoinPath(ExecutableDirectory(), "../assets/clubs/emblems/catalogue.json")));
  const std::pair<const char*, const char*> fields[] = {{"bgSprite", "bgSprites"},
                                                        {"fgSprite", "fgSprites"},
                                                        {"bgColor", "bgColors"},
                                                        {"fgColor", "fgColors"}};
  std::set<std::string> logos;
  for (int figure = 0; figure < 24; ++figure) {
    const Json logo = BotClubLogo(figure);
    for (const auto& [field, list] : fields) {
      const std::string name = logo[field].StringOr("");
      EXPECT_TRUE(CatalogueNames(catalogue, list).contains(name))
          << figure << ": " << field << " \"" << name << "\" is drawn as the default";
      EXPECT_NE(name, "default") << figure << ": " << field;
    }
    // The set keeps one copy of equal emblems, so two figures that look the same would leave it
    // short of 24.
    logos.insert(logo.ToString());
  }
  EXPECT_EQ(logos.size(), 24u) << "bot clubs side by side look alike";
}

TEST(BotClubs, ABotTakesNoEmblemThatAClubBesideItWears) {
  EXPECT_EQ(BotClubLogo(5, {}).ToString(), BotClubLogo(5).ToString()) << "nobody wears its own";
  // A club wears the bot's own figure, written as the game writes it, and another the next one.
  const Json own = Json::Parse(
      R"({"fgColor":"cream","bgColor":"teal","fgSprite":"star","bgSprite":"square","x":1})");
  ASSERT_EQ(BotClubLogo(5)["fgSprite"], Json("star"));
  ASSERT_EQ(BotClubLogo(5)["bgColor"], Json("teal"));
  // Figures 5 and 6 are worn, so 7 is taken. The club's copy of 5 carries an extra x, so the match
  // must go by the emblem's own fields and not by the whole text.
  EXPECT_EQ(BotClubLogo(5, {own, BotClubLogo(6)}).ToString(), BotClubLogo(7).ToString());
  List<Json> all;
  for (int figure = 0; figure < 24; ++figure) all.Add(BotClubLogo(figure));
  EXPECT_EQ(BotClubLogo(5, all).ToString(), BotClubLogo(5).ToString())
      << "every emblem is worn: its own";
}

TEST(BotClubs, TheBotsOfARoundTakeTheNamesInTurnAndNumberThemOnceAllAreTaken) {
  const List<std::string> names{"I Cavalieri", "La Rocca", "Gli Arcieri"};
  struct Case {
    int64_t seed;
    int number;
    const char* name;
  };
  // The name is at (seed + number) % 3, and number / 3 full turns set the suffix: seed 7 with
  // number 3 gives 10 % 3 = 1 after one turn, "La Rocca 2".
  const Case cases[] = {{0, 0, "I Cavalieri"}, {0, 2, "Gli Arcieri"}, {7, 0, "La Rocca"},
                        {7, 1, "Gli Arcieri"}, {7, 2, "I Cavalieri"}, {7, 3, "La Rocca 2"},
                        {7, 6, "La Rocca 3"}};
  for (const auto& [seed, number, name] : cases) {
    EXPECT_EQ(BotClubName(names, seed, number, "Bot"), name) << seed << " " << number;
  }
  EXPECT_EQ(BotClubName({}, 7, 1, "Bot 2"), "Bot 2");
  EXPECT_EQ(BotSeedOf("fatRace-20250307.club"), BotSeedOf("fatRace-20250307.club"));
  EXPECT_NE(BotSeedOf("fatRace-20250307.club"), BotSeedOf("fatRace-20250314.club"));
}

}  // namespace
}  // namespace tresk::server
