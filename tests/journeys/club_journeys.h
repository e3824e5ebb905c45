#pragma once

#include <string>

#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "support/journey/first_run.h"
#include "support/journey/online.h"

// What the journeys of the clubs share: calls made as the game makes them, and players who start
// with the tokens to found a club.
namespace tresk::club_journeys {

inline Json Call(Player& player, const std::string& id, const Json& request = Json::Object()) {
  return Json::Parse(player.Do("call " + id + " " + request.ToString())["answer"].AsString());
}

/// From the clubs' panel to the page of the player's club: through its tab, where the player also
/// sees the club's notifications, and at once otherwise.
inline void ShowClubTab(Player& player) {
  for (int tries = 0; tries < 50; ++tries) {
    if (player.Sees("TeamMainPanel/Tabs/Club")) return player.Tap("TeamMainPanel/Tabs/Club");
    if (player.Sees("ClubPage/Club/Name")) return;
    player.Step(0.2);
  }
  ADD_FAILURE() << "Neither the club's tab nor its page shows";
}

/// From home to the club's chat, on the page of the player's club.
inline void OpenClubChat(Player& player) {
  player.Tap("TeamButton");
  player.WaitFor("TeamMainPanel");
  player.Step(1);
  ShowClubTab(player);
  player.WaitFor("ClubPage/Club/Name");
  player.Step(2);
}

/// From the club's panel to its editor, by the club's menu, with `words` typed after the club's
/// description.
inline void EditTheDescription(Player& player, const std::string& words) {
  player.Tap("TeamMenu");
  player.WaitFor("TeamMenuBalloon/Edit");
  player.Step(1);
  player.Tap("TeamMenuBalloon/Edit");
  player.WaitFor("TeamEditorPanel/Description");
  player.Step(1);
  player.Tap("TeamEditorPanel/Description");
  player.Type(words);
  player.Enter();
}

/// From the club's page to the list of all its members, by its info.
inline void OpenTheMembers(Player& player) {
  player.Tap("ClubPage/Buttons/Info");
  player.WaitFor("TeamInfoPanel/MembersHeading/All");
  player.Step(1);
  player.Tap("TeamInfoPanel/MembersHeading/All");
  player.WaitFor("TeamInfoMembersPopup");
  player.Step(1);
}

/// Whether the member, asking to join the open club `clubId`, is taken in at once.
inline bool JoinsTheClub(Player& member, const std::string& clubId) {
  return Call(member, "Club_JoinRequest",
              Json::Object({{"clubId", clubId}}))["operationCompleted"] == Json(true);
}

/// The founder founds the open club `name`, "I Lupi" unless told, and the member joins it; the
/// club's id.
inline std::string FoundAndJoin(Player& founder, Player& member,
                                const std::string& name = "I Lupi") {
  const Json created =
      Call(founder, "Club_Create",
           Json::Object({{"data", Json::Object({{"name", name}, {"open", true}})}}));
  EXPECT_EQ(created["operationCompleted"], true) << created.ToString();
  const std::string clubId = created["club"]["id"].StringOr("");
  EXPECT_TRUE(JoinsTheClub(member, clubId));
  return clubId;
}

/// Takes the club division's popup over home, which a round's end opens at the start: its chest,
/// when it offers one, is opened and the player comes back home. The coins that it paid.
inline int64_t TakeTheDivisionsPopup(Player& player) {
  const auto coins = [&] { return Call(player, "OpenApp")["user"]["coins"].IntOr(0); };
  const int64_t before = coins();
  for (int popups = 0; popups < 3 && player.Sees("DivisionUpdatePopup"); ++popups) {
    if (player.CanTap("DivisionUpdatePopup/Redeem")) {
      player.Tap("DivisionUpdatePopup/Redeem");
      player.WaitFor("ChestRedeemPanel");
      player.Step(1);
      player.Tap("Stage");
      player.Step(3);
      for (int back = 0; back < 5 && !player.CanTap("New Home/TeamButton"); ++back) {
        player.Back();
        player.Step(1);
      }
    } else {
      player.Tap("DivisionUpdatePopup/Close");
      player.Step(2);
    }
  }
  return coins() - before;
}

/// From home, opens the inbox and the token donation waiting there, up to its popup's Redeem.
inline void OpenTheDonationReceived(Player& player) {
  player.Tap("Inbox");
  player.WaitFor("TokenDonationNotification/Positive");
  player.Step(1);
  player.Tap("TokenDonationNotification/Positive");
  player.WaitFor("DonationReceivedPopup/Redeem");
  player.Step(1);
}

/// A popup's card and its close button keep a margin from both sides of the window, as on a phone
/// a card as wide as the window did not.
inline void ExpectClearOfTheSides(Player& player, const std::string& popup) {
  const double width = player.Where(popup + "/Screen")[2].AsDouble();
  for (const char* part : {"Screen/Card", "Screen/Card/Close"}) {
    const Json where = player.Where(popup + "/" + part);
    EXPECT_GE(where[0].AsDouble(), 0.02 * width) << popup << "/" << part << where.ToString();
    EXPECT_LE(where[0].AsDouble() + where[2].AsDouble(), 0.98 * width)
        << popup << "/" << part << where.ToString() << " in " << width;
  }
}

/// The piece of a chat row lies wholly within the row, and the row within the chat's list, as a
/// row that has just arrived at the end of the list must.
inline void ExpectWithinItsRow(Player& player, const std::string& row, const std::string& piece) {
  const auto bounds = [&](const std::string& name) {
    const Json rect = player.Where(name);
    EXPECT_TRUE(rect.IsArray()) << name << " is not shown";
    if (!rect.IsArray()) return std::pair{0, 0};
    return std::pair{rect[1].AsInt(), rect[1].AsInt() + rect[3].AsInt()};
  };
  const auto list = bounds("ClubPage/Messages");
  const auto cell = bounds(row);
  const auto inside = bounds(row + "/" + piece);
  EXPECT_LE(list.first, cell.first) << row;
  EXPECT_LE(cell.second, list.second) << row;
  EXPECT_LE(cell.first, inside.first) << row << "/" << piece;
  EXPECT_LE(inside.second, cell.second) << row << "/" << piece;
}

/// From the clubs' suggestions to a new club's editor, its name typed.
inline void NameANewClub(Player& player, const std::string& name) {
  player.Tap("SuggestionsPage/Create");
  player.WaitFor("TeamEditorPanel");
  player.Step(1);
  player.Tap("NameBlock/Name");
  player.Type(name);
  player.Enter();
}

/// From the clubs' suggestions, the info of the club `name` that a search for `query` finds.
inline void OpenTheClubFound(Player& player, const std::string& query, const std::string& name) {
  player.Tap("SuggestionsPage/Search");
  player.Type(query);
  player.Enter();
  player.WaitFor("Team_" + name);
  player.Step(1);
  player.Tap("Team_" + name);
}

/// Each new player starts with `tokens`; with `quietInbox`, the inbox holds only what the players
/// send each other. Call it before the server starts.
inline void StartWith(Online& online, int tokens, bool quietInbox = true) {
  online.server.WriteConfig("new_player.json", NewPlayerWith(Format(R"("tokens": {0})", tokens)));
  if (quietInbox) {
    online.server.WriteConfig(
        "broadcasts.json",
        R"({"type": "broadcasts", "serverOnly": true, "content": {"broadcasts": []}})");
  }
}

/// Anna founds the open club "I Lupi" and Bruno joins it; the others have no club.
class OneClub : public testing::Test {
 protected:
  OneClub(int players, int tokens, PlayerOptions options = {})
      : online(players, std::move(options)) {
    StartWith(online, tokens);
    online.server.Start();
  }
  void SetUp() override {
    online.StartAtHome();
    for (Player* player : online.All()) {
      const Json user = Call(*player, "OpenApp")["user"];
      ids.Add(user["id"].AsString());
      names.Add(user["name"].AsString());
    }
    clubId = FoundAndJoin(anna, bruno);
  }
  /// The player writes `text` to the club's chat.
  void Says(Player& player, const std::string& text) {
    const Json line = Json::Object({{"message", text}});
    const Json posted = Call(player, "Chat_SendMessage",
                             Json::Object({{"channelId", clubId},
                                           {"channelType", 3},
                                           {"messageType", "ChatTextMessage"},
                                           {"messageContent", line.ToString()}}));
    EXPECT_EQ(posted["success"], true) << posted.ToString();
  }
  /// The tokens of the player of that index, as the server has them.
  int Tokens(int index) {
    const auto request = Json::Object({{"userIds", Json::Array({ids[index]})}});
    return Call(anna, "TreskUser_GetFriendsByIds", request)["profiles"]
        .Items()[0]["tokens"]
        .AsInt();
  }

  Online online;
  Player& anna = online[0];
  Player& bruno = online[1];
  List<std::string> ids, names;
  std::string clubId;
};

/// Names `players`, who are running, on the server's developer list: their games are quit and the
/// server started again, so that each one's next start is a developer's.
inline void MakeDevelopers(Online& online, const List<Player*>& players) {
  List<std::string> ids;
  for (Player* player : players) {
    ids.Add(Call(*player, "OpenApp")["user"]["id"].AsString());
    player->Kill();
  }
  online.server.Kill();
  online.server.WriteDevelopers(ids);
  online.server.Start();
}

/// On a war's panel (`war` names its screens: "MedievalWar", "TeamWar"), restarts the ladder from
/// the awareness popup, which the player cannot afford, and then declines the payment of the paid
/// track opened at `paidTrack`: the store alone tells each, no connection error follows, and the
/// track is still on offer.
inline void RestartTheLadderAndDeclineThePaidTrack(Player& player, const std::string& war,
                                                   const std::string& paidTrack) {
  const std::string awareness = war + "AwarenessPopup";
  const std::string restart = awareness + "/Screen/Card/Body/Restart";
  const std::string buy = war + "IntermediatePrizesPopup/Buy";
  player.Do("open " + awareness);
  player.WaitFor(restart);
  player.Step(1);
  player.Tap(restart);
  player.WaitFor("NotEnoughPopup");
  EXPECT_EQ(player.ToastsWithin(8), "");
  player.Tap("NotEnoughPopup/Close");
  player.WaitUntilGone("NotEnoughPopup");
  if (player.Sees(awareness)) player.Back();
  player.WaitUntilGone(awareness);

  player.Tap(paidTrack);
  player.WaitFor(buy);
  player.Step(2);
  player.Tap(buy);
  player.WaitFor("SystemDialog");
  player.Tap("Decline");
  EXPECT_EQ(player.ToastsWithin(8), "PURCHASE FAILED;");
  EXPECT_TRUE(player.Sees(buy)) << "still on offer";
}

}  // namespace tresk::club_journeys
