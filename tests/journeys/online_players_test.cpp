/*
 * Signs two players in to a single server, then checks that they get different ids, that one can
 * look the other up by id, and that their clocks agree.
 */
#include "support/journey/online.h"

namespace tresk {
namespace {

// The driver's reply holds the call's answer as JSON text inside its own JSON, hence the second
// parse.
Json CallAs(Player& player, const std::string& id, const Json& request) {
  return Json::Parse(player.Do("call " + id + " " + request.ToString())["answer"].AsString());
}

// Two devices, each with its own profile and process, on one server and one clock.
TEST(OnlinePlayers, TwoOfThemSignInToOneServerAndSeeEachOther) {
  Online online(2);
  Player& anna = online[0];
  Player& bruno = online[1];
  online.StartAtHome();

  const Json annaProfile = CallAs(anna, "OpenApp", Json::Object())["user"];
  const Json brunoProfile = CallAs(bruno, "OpenApp", Json::Object())["user"];
  // Fatal, since the lookup below sends this id.
  ASSERT_TRUE(annaProfile["id"].IsString());
  EXPECT_NE(annaProfile["id"], brunoProfile["id"]);

  const auto annaSeen = CallAs(bruno, "TreskUser_GetFriendsByIds",
                               Json::Object({{"userIds", Json::Array({annaProfile["id"]})}}));
  ASSERT_EQ(annaSeen["profiles"].Count(), 1);
  EXPECT_EQ(annaSeen["profiles"][0]["name"], annaProfile["name"]);

  // Only Anna is stepped, so equal times show that Bruno's clock moved with hers.
  anna.Step(2);
  EXPECT_EQ(anna.Do("clock")["now"].AsString(), bruno.Do("clock")["now"].AsString());
}

}  // namespace
}  // namespace tresk
