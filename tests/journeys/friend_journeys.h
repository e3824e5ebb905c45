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

/// The friends panel, from home.
inline void OpenFriends(Player& player) {
  player.Tap("Friends");
  player.WaitFor("FriendsPanel");
  player.Step(1);
}

/// Searches the other by name and opens the balloon of the row found.
inline void OpenBalloonOf(Player& player, const std::string& name) {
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

/// The request's popup, opened from its entry in the inbox.
inline void OpenTheRequest(Player& player) {
  player.Tap("Inbox");
  player.WaitFor("FriendRequestNotification/Positive");
  player.Step(1);
  player.Tap("FriendRequestNotification/Positive");
  player.WaitFor("TreskFriendRequestNotificationPopup");
  player.Step(1);
}

/// The entry of the request in the inbox, and its popup's Accept or Decline.
inline void Answer(Player& player, const std::string& button) {
  OpenTheRequest(player);
  player.Tap("TreskFriendRequestNotificationPopup/" + button);
  player.WaitUntilGone("TreskFriendRequestNotificationPopup");
}

/// From home, the store's gift popup for an offer of its gift section, with the friend listed.
inline void OpenTheGiftPopupFor(Player& player, const std::string& offer,
                                const std::string& friendName) {
  player.Tap("StoreButton");
  player.WaitFor("Store");
  player.WaitFor(offer + "/Gift");
  player.Step(1);
  player.Tap(offer + "/Gift");
  player.WaitFor("GiftShopPopup");
  player.WaitFor("Friend_" + friendName);
}

/// The gift popup for the offer, as `OpenTheGiftPopupFor` opens it, with the friend chosen as its
/// receiver.
inline void ChooseFriendFor(Player& player, const std::string& offer,
                            const std::string& friendName) {
  OpenTheGiftPopupFor(player, offer, friendName);
  player.Step(1);
  player.Tap("Friend_" + friendName);
  player.Step(1);
}

/// Anna finds Bruno by his name and asks for his friendship, and he accepts it from his inbox;
/// `home` brings each back home.
inline void BeFriends(Player& anna, Player& bruno, const std::string& brunoName,
                      void (*home)(Player&)) {
  OpenFriends(anna);
  OpenBalloonOf(anna, brunoName);
  anna.Tap("FriendBalloonPanel/Add");
  anna.WaitUntilGone("FriendBalloonPanel");
  home(anna);
  Answer(bruno, "Accept");
  bruno.Step(1);
  home(bruno);
}

/// Players on one server without the welcome broadcasts, so that the inbox holds only what they
/// send each other.
class QuietServer : public testing::Test {
 protected:
  explicit QuietServer(int people, PlayerOptions options = {})
      : online(people, std::move(options)) {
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
