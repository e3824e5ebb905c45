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
