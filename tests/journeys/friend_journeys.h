#pragma once

#include <string>

#include "support/journey/online.h"

// What the journeys of friends share: players on one server who know each other's ids and names.
namespace tresk::friend_journeys {

inline Json Call(Player& player, const std::string& id, const Json& request = Json::Object()) {
  return Json::Parse(player.Do("call " + id + " " + request.ToString())["answer"].AsString());
}

/// A guest's name as the game writes it.
inline std::string Shown(const std::string& name) {
  const std::string guest = "$GUEST$";
  return name.starts_with(guest) ? "Player" + name.substr(guest.size()) : name;
}

/// Anna finds Bruno by his name and asks for his friendship, and he accepts it from his inbox;
/// `home` brings each back home.
inline void BeFriends(Player& anna, Player& bruno, const std::string& brunoName,
                      void (*home)(Player&)) {
  anna.Tap("Friends");
  anna.WaitFor("FriendsPanel");
  anna.Step(1);
  anna.Tap("FriendsPanel/Search");
  anna.Type(brunoName);
  anna.Enter();
  anna.Step(3);
  anna.WaitFor("FriendRow/Menu");
  anna.Step(1);
  anna.Tap("FriendRow/Menu");
  anna.WaitFor("FriendBalloonPanel");
  anna.Step(1);
  anna.Tap("FriendBalloonPanel/Add");
  anna.WaitUntilGone("FriendBalloonPanel");
  home(anna);
  bruno.Tap("Inbox");
  bruno.WaitFor("FriendRequestNotification/Positive");
  bruno.Step(1);
  bruno.Tap("FriendRequestNotification/Positive");
  bruno.WaitFor("TreskFriendRequestNotificationPopup");
  bruno.Step(1);
  bruno.Tap("TreskFriendRequestNotificationPopup/Accept");
  bruno.WaitUntilGone("TreskFriendRequestNotificationPopup");
  bruno.Step(1);
  home(bruno);
}

/// Players on one server without the welcome broadcasts, so that the inbox holds only what they
/// send each other.
class QuietServer : public testing::Test {
 protected:
  explicit QuietServer(int people) : online(people) {
    online.server.WriteConfig(
        "broadcasts.json",
        R"({"type": "broadcasts", "serverOnly": true, "content": {"broadcasts": []}})");
    online.server.Start();
  }
  /// Everyone at home, with their ids and names learnt.
  void StartAll() {
    online.StartAtHome();
    for (Player* player : online.All()) {
      const Json user = Call(*player, "OpenApp")["user"];
      ids.Add(user["id"].AsString());
      names.Add(user["name"].AsString());
    }
  }

  Online online;
  Player& anna = online[0];
  Player& bruno = online[1];
  List<std::string> ids, names;
};

}  // namespace tresk::friend_journeys
