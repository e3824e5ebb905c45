#include "platform/base/files.h"
#include "platform/base/text.h"
#include "support/journey/online.h"

namespace tresk {
namespace {

Json Call(Player& player, const std::string& id, const Json& request = Json::Object()) {
  return Json::Parse(player.Do("call " + id + " " + request.ToString())["answer"].AsString());
}

/// Players on one server, each with the tokens to found a club.
class Clubs : public testing::Test {
 protected:
  explicit Clubs(int people = 3) : online(people) {
    std::string newPlayer = ReadFile(
        JoinPath(ExecutableDirectory(), "../assets/server/config/players/new_player.json"));
    newPlayer = Replace(newPlayer, R"("tokens": 30})", R"("tokens": 130})");
    online.server.WriteConfig("new_player.json", newPlayer);
    online.server.Start();
  }
  void SetUp() override {
    online.StartAtHome();
    for (Player* player : online.All()) {
      names.Add(Call(*player, "OpenApp")["user"]["name"].AsString());
    }
  }

  static void OpenClubs(Player& player) {
    player.Tap("TeamButton");
    player.WaitFor("TeamMainPanel");
    player.Step(2);
  }
  static void Home(Player& player) {
    while (!player.Sees("New Home/TeamButton")) {
      player.Back();
      player.Step(1);
    }
  }
  static int Tokens(Player& player) {
    const Json me = Call(player, "OpenApp")["user"];
    const auto request = Json::Object({{"userIds", Json::Array({me["id"]})}});
    return Call(player, "TreskUser_GetFriendsByIds", request)["profiles"]
        .Items()[0]["tokens"]
        .AsInt();
  }
  /// Anna founds "I Lupi", private, with an emblem of her own colour.
  void Found() {
    OpenClubs(anna);
    anna.Tap("SuggestionsPage/Create");
    anna.WaitFor("TeamEditorPanel");
    anna.Step(1);
    anna.Tap("NameBlock/Name");
    anna.Type("I Lupi");
    anna.Enter();
    anna.Tap("TeamEditorPanel/Description");
    anna.Type("Il branco del tresk");
    anna.Enter();
    anna.Tap("TeamEditorPanel/Private");
    anna.WaitFor("TeamPrivateClub_Popup");
    anna.Step(1);
    anna.Tap("TeamPrivateClub_Popup/Ok");
    anna.WaitUntilGone("TeamPrivateClub_Popup");
    anna.Tap("EditEmblem");
    anna.WaitFor("TeamEmblemEditorPanel");
    anna.Step(1);
    anna.Drag("ShapeColor/Slider", 150, 0);
    anna.Tap("TeamEmblemEditorPanel/Confirm");
    anna.WaitUntilGone("TeamEmblemEditorPanel");
    anna.Step(1);
    anna.Tap("CreateRow/Create");
    anna.WaitFor("ClubPage/Club/Name");
    anna.Step(1);
  }
  static void Leave(Player& player) {
    player.Step(2);
    player.Tap("ClubPage/Buttons/Leave");
    player.WaitFor("TeamNegativeModalPopup");
    player.Step(1);
    player.Tap("TeamNegativeModalPopup/Confirm");
    player.WaitUntilGone("TeamNegativeModalPopup");
    player.WaitFor("SuggestionsPage/Create");
  }
  void AskToJoin(Player& player) {
    OpenClubs(player);
    player.Tap("SuggestionsPage/Search");
    player.Type("Lupi");
    player.Enter();
    player.WaitFor("Team_I Lupi");
    player.Step(1);
    player.Tap("Team_I Lupi");
    player.WaitFor("TeamInfoPanel/JoinRequest");
    player.Step(1);
    player.Tap("TeamInfoPanel/JoinRequest");
    player.WaitFor("TeamSendJoinRequest_Popup");
    player.Step(1);
    player.Tap("TeamSendJoinRequest_Popup/Send");
    player.WaitFor("TeamInfoPanel/RequestSent");
    player.WaitUntilGone("TeamSendJoinRequestSuccess_Popup");
  }

  Online online;
  Player& anna = online[0];
  Player& bruno = online[1];
  Player& carla = online[2];
  List<std::string> names;
};

TEST_F(Clubs, AClubFoundedOnceIsChargedOnceAndShownAtHomeForGood) {
  const int before = Tokens(anna);
  Found();
  EXPECT_EQ(anna.Text("ClubPage/Club/Name"), "I LUPI");
  EXPECT_EQ(Tokens(anna), before - 100);
  Home(anna);
  EXPECT_EQ(anna.Text("TeamButton/Team/Name"), "I Lupi");
  anna.Kill();
  anna.StartAtHome();
  anna.Step(2);
  EXPECT_EQ(anna.Text("TeamButton/Team/Name"), "I Lupi");
  const Json found = Call(anna, "Club_Search", Json::Object({{"key", "Lupi"}}));
  EXPECT_EQ(found["result"]["clubs"].Items().Count(), 1);
}

TEST_F(Clubs, ARequestAcceptedMakesAMemberAtOnceAndARefusedOneCanBeAskedAgain) {
  Found();
  AskToJoin(bruno);
  AskToJoin(carla);

  // The founder's home button counts the two requests.
  Home(anna);
  anna.Step(2);
  EXPECT_EQ(anna.Text("TeamButton/Count"), "2");
  OpenClubs(anna);
  anna.Tap("Tabs/Requests");
  anna.WaitFor("Request_" + names[1] + "/Accept");
  anna.Step(1);
  anna.Tap("Request_" + names[1] + "/Accept");
  anna.WaitUntilGone("Request_" + names[1]);
  anna.Tap("Request_" + names[2] + "/Refuse");
  anna.WaitUntilGone("Request_" + names[2]);

  // Bruno is a member without starting again, and is told so at home.
  bruno.Back();
  bruno.WaitFor("TeamMainPanel");
  bruno.Step(1);
  bruno.Back();
  bruno.WaitFor("TeamNotificationJoinResponse_Popup/Go");
  bruno.Step(1);
  EXPECT_EQ(bruno.Text("TeamButton/Team/Name"), "I Lupi");
  bruno.Tap("TeamNotificationJoinResponse_Popup/Go");
  bruno.WaitFor("ClubPage/Club/Name");
  EXPECT_EQ(bruno.Text("ClubPage/Club/Name"), "I LUPI");
  bruno.Kill();
  bruno.StartAtHome();
  bruno.Step(2);
  EXPECT_EQ(bruno.Text("TeamButton/Team/Name"), "I Lupi");

  // Carla may ask again.
  Home(carla);
  OpenClubs(carla);
  carla.Tap("SuggestionsPage/Search");
  carla.Type("Lupi");
  carla.Enter();
  carla.WaitFor("Team_I Lupi");
  carla.Step(1);
  carla.Tap("Team_I Lupi");
  carla.WaitFor("TeamInfoPanel/JoinRequest");
  EXPECT_TRUE(carla.Sees("TeamInfoPanel/JoinRequest"));
}

TEST_F(Clubs, AnOpenClubTakesANewcomerAtOnceAndItsLoneMemberEndsIt) {
  OpenClubs(anna);
  anna.Tap("Team_I Settebelli");
  anna.WaitFor("TeamInfoPanel/Join");
  anna.Step(1);
  anna.Tap("TeamInfoPanel/Join");
  anna.WaitFor("ClubPage/Club/Name");
  EXPECT_EQ(anna.Text("ClubPage/Club/Name"), "I SETTEBELLI");
  Leave(anna);
  EXPECT_EQ(Call(anna, "Club_Search", Json::Object({{"key", "Settebelli"}}))["result"]["clubs"]
                .Items()
                .Count(),
            1);

  // Her own club ends when she, its only member, leaves it.
  Home(anna);
  Found();
  Leave(anna);
  EXPECT_TRUE(Call(anna, "Club_Search", Json::Object({{"key", "Lupi"}}))["result"]["clubs"]
                  .Items()
                  .IsEmpty());
}

}  // namespace
}  // namespace tresk
