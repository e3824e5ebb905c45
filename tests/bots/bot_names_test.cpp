#include <gmock/gmock.h>

#include "bots/bot_names.h"

namespace tresk::bots {
namespace {

// One seed names one bot, on the server as on every device; a name already at the table is drawn
// again, and a table where every name is taken still gets one.
TEST(BotNames, ASeedGivesOneNameThatNoOtherSeatHas) {
  const List<std::string> names = {"Rosa", "Ugo", "Vera"};
  const auto Name = [&](uint64_t seed, const List<std::string>& taken) {
    Random random(seed);
    std::string name = DrawFirstName(random, names, taken);
    AddNameSuffix(random, name);
    return name;
  };
  for (uint64_t seed = 1; seed < 40; ++seed) {
    const std::string name = Name(seed, {});
    EXPECT_EQ(Name(seed, {}), name);
    EXPECT_TRUE(names.Contains(FirstNameOf(name))) << name;
    const std::string other = Name(seed, {name, "Ugo C."});
    EXPECT_NE(FirstNameOf(other), FirstNameOf(name));
    EXPECT_NE(FirstNameOf(other), "Ugo");
  }
  Random random(3);
  EXPECT_TRUE(names.Contains(DrawFirstName(random, names, {"Rosa", "Ugo71", "Vera"})));
}

}  // namespace
}  // namespace tresk::bots
