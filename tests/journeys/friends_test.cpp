#include "support/journey/online.h"

namespace tresk {
namespace {

Json Call(Player& player, const std::string& id, const Json& request = Json::Object()) {
  return Json::Parse(player.Do("call " + id + " " + request.ToString())["answer"].AsString());
}

/// A guest's name as the game writes it.
std::string Shown(const std::string& name) {
  const std::string guest = "$GUEST$";
  return name.starts_with(guest) ? "Player" + name.substr(guest.size()) : name;
}

/// Two players on one server, who find each other by name in the friends panel.
class Friends : public testing::Test {
 protected:
  void SetUp() override { Start(); }

  void Start() {
    online.StartAtHome();
    for (Player* player : online.All()) {
      const Json user = Call(*player, "OpenApp")["user"];
      ids.Add(user["id"].AsString());
      names.Add(user["name"].AsString());
    }
  }
  static void OpenFriends(Player& player) {
    player.Tap("Friends");
    player.WaitFor("FriendsPanel");
    player.Step(1);
  }
  /// Searches the other by name and opens the balloon of the row found.
  static void OpenBalloonOf(Player& player, const std::string& name) {
    player.Tap("FriendsPanel/Search");
    player.Type(name);
    player.Enter();
    player.Step(3);
    player.WaitFor("FriendRow/Menu");
    player.Step(1);
    player.Tap("FriendRow/Menu");
    player.WaitFor("FriendBalloonPanel");
    player.Step(1);
  }
  static void Add(Player& player, const std::string& name) {
    OpenBalloonOf(player, name);
    player.Tap("FriendBalloonPanel/Add");
    player.WaitUntilGone("FriendBalloonPanel");
    player.Step(1);
  }
  List<std::string> FriendsOnServer(int index) {
    List<std::string> found;
    const Json answer = Call(*online.All()[index], "Friends_GetAllFriends");
    for (const auto& record : answer["friends"].Items()) {
      found.Add(record["userId"].AsString());
    }
    return found;
  }

  Online online{2};
  Player& anna = online[0];
  Player& bruno = online[1];
  List<std::string> ids, names;
};

TEST_F(Friends, ARequestAcceptedMakesBothFriendsForGood) {
  OpenFriends(anna);
  Add(anna, names[1]);
  OpenFriends(bruno);
  Add(bruno, names[0]);
  EXPECT_EQ(FriendsOnServer(0), List<std::string>{ids[1]});
  EXPECT_EQ(FriendsOnServer(1), List<std::string>{ids[0]});

  for (Player* player : online.All()) {
    player->Kill();
    player->StartAtHome();
    OpenFriends(*player);
    player->WaitFor("FriendRow/Badge");
    player->Step(2);
    EXPECT_TRUE(player->Sees("FriendRow/OnlineStatus/Online"));
  }
  EXPECT_EQ(anna.Text("FriendRow/Badge/PlayerName"), Shown(names[1]));
  EXPECT_EQ(bruno.Text("FriendRow/Badge/PlayerName"), Shown(names[0]));
}

}  // namespace
}  // namespace tresk
