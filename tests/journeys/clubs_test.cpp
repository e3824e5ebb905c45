#include "journeys/club_journeys.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "support/journey/logged_calls.h"
#include "support/journey/online.h"

namespace tresk {
namespace {

using club_journeys::Call;

/// Players on one server, each with the tokens to found a club.
class Clubs : public testing::Test {
 protected:
  /// With `membersMax`, clubs hold that many members at most.
  explicit Clubs(int people = 3, int membersMax = 0) : online(people) {
    club_journeys::StartWith(online, 130);
    if (membersMax > 0) {
      auto rules = Json::Parse(
          ReadFile(JoinPath(ExecutableDirectory(), "../assets/server/config/clubs/clubs.json")));
      rules.Edit("content").Set("membersMax", membersMax);
      online.server.WriteConfig("clubs.json", rules.ToString());
    }
    online.server.Start();
  }
  void SetUp() override {
    online.StartAtHome();
    for (Player* player : online.All()) {
      const Json user = Call(*player, "OpenApp")["user"];
      ids.Add(user["id"].AsString());
      names.Add(user["name"].AsString());
    }
  }

  /// The answer to a request shows at home by itself, once home is back on top.
  static void CloseJoinResponse(Player& player) {
    player.Step(1);
    if (!player.Sees("TeamNotificationJoinResponse_Popup/Close")) return;
    player.Tap("TeamNotificationJoinResponse_Popup/Close");
    player.WaitUntilGone("TeamNotificationJoinResponse_Popup");
  }
  static void OpenClubs(Player& player) {
    CloseJoinResponse(player);
    player.Tap("TeamButton");
    player.WaitFor("TeamMainPanel");
    player.Step(2);
  }
  /// Opens the clubs' requests tab and taps `button` on the request of the one with that id.
  static void TapOnTheRequestOf(Player& player, const std::string& id, const std::string& button) {
    OpenClubs(player);
    player.Tap("Tabs/Requests");
    player.WaitFor("Request_" + id + "/" + button);
    player.Step(1);
    player.Tap("Request_" + id + "/" + button);
  }
  /// Opens the clubs' panel and the info of the open club I Settebelli, its Join in sight.
  static void OpenSettebelli(Player& player) {
    OpenClubs(player);
    player.Tap("Team_I Settebelli");
    player.WaitFor("TeamInfoPanel/Join");
    player.Step(1);
  }
  /// Joins the open club I Settebelli from its info, and waits for the club's page.
  static void JoinSettebelli(Player& player) {
    OpenSettebelli(player);
    player.Tap("TeamInfoPanel/Join");
    player.WaitFor("ClubPage/Club/Name");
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
    club_journeys::NameANewClub(anna, "I Lupi");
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
    club_journeys::OpenTheClubFound(player, "Lupi", "I Lupi");
    player.WaitFor("TeamInfoPanel/JoinRequest");
    player.Step(1);
    player.Tap("TeamInfoPanel/JoinRequest");
    player.WaitFor("TeamSendJoinRequest_Popup");
    player.Step(1);
    player.Tap("TeamSendJoinRequest_Popup/Send");
    player.WaitFor("TeamInfoPanel/RequestSent");
    player.WaitUntilGone("TeamSendJoinRequestSuccess_Popup");
  }

  /// A club made by a call, as a founder would from the editor.
  static std::string Create(Player& founder, const std::string& name, bool open) {
    const Json answer =
        Call(founder, "Club_Create",
             Json::Object({{"data", Json::Object({{"name", name}, {"open", open}})}}));
    return answer["club"]["id"].AsString();
  }
  /// `member` asks, and the founder lets them in.
  void Admit(Player& founder, int member, const std::string& clubId) {
    Call(*online.All()[member], "Club_JoinRequest", Json::Object({{"clubId", clubId}}));
    Call(founder, "Club_JoinResponse",
         Json::Object({{"clubId", clubId}, {"userId", ids[member]}, {"accepted", true}}));
  }
  static void OpenOwnClub(Player& player) {
    OpenClubs(player);
    club_journeys::ShowClubTab(player);
    player.WaitFor("ClubPage/Buttons/Info");
    player.Step(1);
  }
  static void OpenMembers(Player& player) {
    OpenOwnClub(player);
    club_journeys::OpenTheMembers(player);
  }
  /// Opens a member's menu in the members popup.
  static void MemberMenu(Player& player, const std::string& name) {
    player.Tap("Member_" + name + "/Menu");
    player.WaitFor("MemberBalloon");
    player.Step(1);
  }
  /// Taps an action of a member's menu, and confirms in the popup that it opens.
  static void OnMember(Player& player, const std::string& name, const std::string& button,
                       const std::string& popup) {
    MemberMenu(player, name);
    player.Tap("MemberBalloon/" + button);
    player.WaitFor(popup);
    player.Step(1);
    player.Tap(popup + "/Confirm");
    player.WaitUntilGone(popup);
    player.Step(1);
    // The confirmation took the members popup's place.
    if (!player.Sees("TeamInfoMembersPopup")) {
      player.Tap("TeamInfoPanel/MembersHeading/All");
      player.WaitFor("TeamInfoMembersPopup");
      player.Step(1);
    }
  }
  /// `asker` finds the player of that index by name and asks for a friendship, which they accept
  /// from their inbox; both end at home.
  void BeFriends(Player& asker, Player& friendOf, int index) {
    CloseJoinResponse(asker);
    asker.Tap("Friends");
    asker.WaitFor("FriendsPanel");
    asker.Step(1);
    asker.Tap("FriendsPanel/Search");
    asker.Type(names[index]);
    asker.Enter();
    asker.Step(3);
    asker.WaitFor("FriendRow/Menu");
    asker.Step(1);
    asker.Tap("FriendRow/Menu");
    asker.WaitFor("FriendBalloonPanel");
    asker.Step(1);
    asker.Tap("FriendBalloonPanel/Add");
    asker.WaitUntilGone("FriendBalloonPanel");
    CloseJoinResponse(friendOf);
    friendOf.Tap("Inbox");
    friendOf.WaitFor("FriendRequestNotification/Positive");
    friendOf.Step(1);
    friendOf.Tap("FriendRequestNotification/Positive");
    friendOf.WaitFor("TreskFriendRequestNotificationPopup");
    friendOf.Step(1);
    friendOf.Tap("TreskFriendRequestNotificationPopup/Accept");
    friendOf.WaitUntilGone("TreskFriendRequestNotificationPopup");
    Home(friendOf);
    Home(asker);
  }
  static void OpenInviteList(Player& player) {
    OpenOwnClub(player);
    player.Tap("ClubPage/Buttons/InviteFriends");
    player.WaitFor("TeamInviteFriendsPopup");
    player.Step(2);
  }
  static std::string Grade(Player& player, const std::string& name) {
    const auto grade = "TeamInfoMembersPopup/Member_" + name + "/Grade";
    player.WaitFor(grade);
    return player.Text(grade);
  }

  Online online;
  Player& anna = online[0];
  Player& bruno = online[1];
  Player& carla = online[2];
  List<std::string> ids, names;
};

/// The same, each game logging its calls to the server.
class ClubsLogged : public Clubs {
 protected:
  const LoggedCalls logged{online.All()};
};

// Anna saves her club's details and taps Save again in every frame while the editor goes: the
// club is updated once.
TEST_F(ClubsLogged, TapsOnSaveWhileTheEditorGoesUpdateTheClubOnce) {
  Found();
  anna.Tap("TeamMenu");
  anna.WaitFor("TeamMenuBalloon/Edit");
  anna.Step(1);
  anna.Tap("TeamMenuBalloon/Edit");
  anna.WaitFor("TeamEditorPanel/Save");
  anna.Step(1);
  const int before = anna.LogLinesWith({"SEND: id:Club_Update"});
  anna.Tap("TeamEditorPanel/Save");
  for (int frame = 0; frame < 200 && anna.Sees("TeamEditorPanel"); ++frame) {
    anna.Try("tap-now TeamEditorPanel/Save");
    anna.Step(0.02);
  }
  anna.Step(1);
  EXPECT_EQ(anna.LogLinesWith({"SEND: id:Club_Update"}) - before, 1);
  EXPECT_TRUE(anna.Sees("ClubPage/Club/Name"));
}

TEST_F(Clubs, AClubFoundedOnceIsChargedOnceAndShownAtHomeForGood) {
  online.PlayOnly({&anna});
  const int before = Tokens(anna);
  Found();
  EXPECT_EQ(anna.Text("ClubPage/Club/Name"), "I LUPI");
  EXPECT_EQ(Tokens(anna), before - 100);
  Home(anna);
  EXPECT_EQ(anna.Text("TeamButton/Team/Words/Name"), "I Lupi");
  anna.Kill();
  anna.StartAtHome();
  anna.Step(2);
  EXPECT_EQ(anna.Text("TeamButton/Team/Words/Name"), "I Lupi");
  const Json found = Call(anna, "Club_Search", Json::Object({{"key", "Lupi"}}));
  EXPECT_EQ(found["result"]["clubs"].Items().Count(), 1);
}

TEST_F(Clubs, AFoundingKilledOnItsWayOrUnansweredStillChargesOnceForOneClub) {
  online.PlayOnly({&anna});
  const int before = Tokens(anna);
  OpenClubs(anna);
  club_journeys::NameANewClub(anna, "I Lupi");
  anna.Do("stall Club_Create");
  anna.Tap("CreateRow/Create");
  EXPECT_EQ(anna.AmissWithItsWaitOn("CreateRow/Create", {"TeamEditorPanel/Description"}), "");
  anna.Shot("/tmp/tresk/build/club113/found_wait.png");
  anna.Kill();
  anna.StartAtHome();
  EXPECT_EQ(Tokens(anna), before) << "a call that never arrived charges nothing";
  EXPECT_TRUE(Call(anna, "Club_Search", Json::Object({{"key", "Lupi"}}))["result"]["clubs"]
                  .Items()
                  .IsEmpty());

  // Done by the server, but killed before its answer came.
  OpenClubs(anna);
  club_journeys::NameANewClub(anna, "I Lupi");
  anna.Do("lose Club_Create");
  anna.Tap("CreateRow/Create");
  anna.Step(1);
  anna.Kill();
  anna.StartAtHome();
  anna.Step(2);
  EXPECT_EQ(Tokens(anna), before - 100);
  EXPECT_EQ(anna.Text("TeamButton/Team/Words/Name"), "I Lupi");
  EXPECT_EQ(
      Call(anna, "Club_Search", Json::Object({{"key", "Lupi"}}))["result"]["clubs"].Items().Count(),
      1);
}

TEST_F(Clubs, ARequestAcceptedMakesAMemberAtOnceAndARefusedOneCanBeAskedAgain) {
  Found();
  AskToJoin(bruno);
  AskToJoin(carla);

  // The founder's home button counts the two requests.
  Home(anna);
  anna.Step(2);
  EXPECT_EQ(anna.Text("TeamButton/Count"), "2");
  TapOnTheRequestOf(anna, ids[1], "Accept");
  anna.WaitUntilGone("Request_" + ids[1]);
  anna.Tap("Request_" + ids[2] + "/Refuse");
  anna.WaitUntilGone("Request_" + ids[2]);

  // Bruno is a member without starting again, and is told so at home.
  bruno.Back();
  bruno.WaitFor("TeamMainPanel");
  bruno.Step(1);
  bruno.Back();
  bruno.WaitFor("TeamNotificationJoinResponse_Popup/Go");
  bruno.Step(1);
  EXPECT_EQ(bruno.Text("TeamButton/Team/Words/Name"), "I Lupi");
  bruno.Tap("TeamNotificationJoinResponse_Popup/Go");
  bruno.WaitFor("ClubPage/Club/Name");
  EXPECT_EQ(bruno.Text("ClubPage/Club/Name"), "I LUPI");
  bruno.Kill();
  bruno.StartAtHome();
  bruno.Step(2);
  EXPECT_EQ(bruno.Text("TeamButton/Team/Words/Name"), "I Lupi");

  // Carla may ask again.
  Home(carla);
  OpenClubs(carla);
  club_journeys::OpenTheClubFound(carla, "Lupi", "I Lupi");
  carla.WaitFor("TeamInfoPanel/JoinRequest");
  EXPECT_TRUE(carla.Sees("TeamInfoPanel/JoinRequest"));
}

TEST_F(Clubs, AnOpenClubTakesANewcomerAtOnceAndItsLoneMemberEndsIt) {
  online.PlayOnly({&anna});
  JoinSettebelli(anna);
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

// A member who leaves from the club's info is taken to the search for another at once, and so is
// the lone member whose leave ends the club: no page of the club is left behind, at home or over
// the clubs.
TEST_F(Clubs, AMemberLeavingFromTheInfoFindsTheSearchAtOnceAlsoWhenTheClubEnds) {
  online.PlayOnly({&anna});
  const auto leaveFromTheInfo = [&](const std::string& club) {
    anna.Tap("ClubPage/Buttons/Info");
    anna.WaitFor("TeamInfoPanel/Own/Leave");
    anna.Step(1);
    anna.Tap("TeamInfoPanel/Own/Leave");
    anna.WaitFor("TeamNegativeModalPopup");
    anna.Step(1);
    anna.Tap("TeamNegativeModalPopup/Confirm");
    anna.WaitUntilGone("TeamNegativeModalPopup");
    EXPECT_TRUE(anna.SeesWithin("SuggestionsPage/Create", 4)) << club;
    EXPECT_FALSE(anna.Sees("TeamInfoPanel")) << club;
    EXPECT_FALSE(anna.Sees("ClubPage")) << club;
    Home(anna);
    EXPECT_TRUE(anna.Sees("TeamButton/NoTeam")) << club;
    EXPECT_FALSE(anna.Sees("TeamButton/Team")) << club;
    OpenClubs(anna);
    EXPECT_TRUE(anna.Sees("SuggestionsPage/Create")) << club;
    EXPECT_FALSE(anna.Sees("ClubPage")) << club;
    Home(anna);
  };
  JoinSettebelli(anna);
  anna.Step(1);
  leaveFromTheInfo("I Settebelli");
  Found();
  leaveFromTheInfo("I Lupi");
}

// The form of a new club keeps the words typed on the way to the emblem's editor and back, and
// starts empty once the editor was left: by its back button, or by the club founded with it.
TEST_F(Clubs, ANewClubsFormKeepsItsWordsForTheEmblemAndStartsEmptyOnceLeft) {
  online.PlayOnly({&anna});
  // A field's hint shows while it holds no words.
  const auto expectEmpty = [&](const std::string& at) {
    EXPECT_TRUE(anna.Sees("NameBlock/Name/Placeholder")) << at << anna.Text("NameBlock/Name");
    EXPECT_TRUE(anna.Sees("TeamEditorPanel/Description/Placeholder"))
        << at << anna.Text("TeamEditorPanel/Description");
  };
  Found();
  EXPECT_EQ(anna.Text("ClubPage/Club/Name"), "I LUPI");
  Leave(anna);
  anna.Tap("SuggestionsPage/Create");
  anna.WaitFor("TeamEditorPanel");
  anna.Step(1);
  expectEmpty("after a founding");
  anna.Back();
  anna.WaitUntilGone("TeamEditorPanel");

  anna.AtEverySize([&](const char* size, const char* language) {
    const std::string at = std::string(size) + " " + language;
    OpenClubs(anna);
    club_journeys::NameANewClub(anna, "Le Volpi");
    anna.Tap("TeamEditorPanel/Description");
    anna.Type("Amici del tresk");
    anna.Enter();
    anna.Tap("EditEmblem");
    anna.WaitFor("TeamEmblemEditorPanel");
    anna.Step(1);
    anna.Tap("TeamEmblemEditorPanel/Confirm");
    anna.WaitUntilGone("TeamEmblemEditorPanel");
    anna.Step(1);
    EXPECT_EQ(anna.Text("NameBlock/Name"), "Le Volpi") << at;
    EXPECT_EQ(anna.Text("TeamEditorPanel/Description"), "Amici del tresk") << at;
    anna.Tap("TeamEditorPanel/Back");
    // Left, the editor keeps its words in sight as it goes.
    for (int frame = 0; frame < 60 && anna.Sees("TeamEditorPanel"); ++frame) {
      EXPECT_FALSE(anna.Sees("NameBlock/Name/Placeholder")) << at << " " << frame;
      anna.Step(0.05);
    }
    anna.WaitUntilGone("TeamEditorPanel");
    anna.Step(1);
    anna.Tap("SuggestionsPage/Create");
    anna.WaitFor("TeamEditorPanel");
    anna.Step(1);
    expectEmpty("after the back button at " + at);
    anna.Shot(Format("/tmp/tresk/build/club_new_form_{0}_{1}.png", size, language));
  });
}

// While a join is on its way its wait shows on Join, in place of its words, and the club's members
// stay in sight with no spinner over them; no tap is taken meanwhile.
TEST_F(Clubs, AJoinOnItsWayShowsItsWaitOnJoinAndTheClubStaysInSight) {
  online.PlayOnly({&anna});
  anna.AtEverySize([&](const char* size, const char* language) {
    const std::string at = std::string(size) + " " + language;
    OpenSettebelli(anna);
    anna.Do("stall Club_JoinRequest");
    anna.Tap("TeamInfoPanel/Join");
    EXPECT_EQ(anna.AmissWithItsWaitOn("TeamInfoPanel/Join"), "") << at;
    EXPECT_FALSE(anna.Try("tap-now TeamInfoPanel/Join")["ok"].AsBool()) << at;
    anna.Shot(Format("/tmp/tresk/build/club_join_wait_{0}_{1}.png", size, language));
    anna.Do("heal");
    anna.WaitFor("ClubPage/Club/Name");
    Leave(anna);
  });
}

// Another player's card opens from their picture, as it does from the table's seats, and names
// the club that they joined after the card was last seen.
TEST_F(Clubs, AMembersPictureOpensTheirCardFromTheListOfMembers) {
  online.PlayOnly({&anna, &bruno});
  const auto clubId = Create(anna, "I Lupi", false);
  Call(bruno, "Club_JoinRequest", Json::Object({{"clubId", clubId}}));
  TapOnTheRequestOf(anna, ids[1], "Badge");
  anna.WaitFor("NewUserProfilePopup/NoClub");
  anna.Back();
  anna.WaitUntilGone("NewUserProfilePopup");
  anna.Tap("Request_" + ids[1] + "/Accept");
  anna.WaitUntilGone("Request_" + ids[1]);
  Home(anna);
  OpenMembers(anna);
  club_journeys::ExpectClearOfTheSides(anna, "TeamInfoMembersPopup");
  anna.Tap("TeamInfoMembersPopup/Member_" + names[1] + "/Badge/Picture");
  anna.WaitFor("NewUserProfilePopup");
  anna.Step(1);
  anna.Shot("/tmp/club_member_card.png");
  EXPECT_TRUE(anna.Sees("NewUserProfilePopup/AddFriend")) << "the card of another player";
  EXPECT_EQ(anna.Text("NewUserProfilePopup/Club/TeamName"), "I LUPI");
  EXPECT_FALSE(anna.Sees("NewUserProfilePopup/NoClub"));
}

// While a block or an unblock from another player's card is on its way its wait shows on the button
// that asked, and a second tap on it sends nothing more: each is sent once, and the card closes.
TEST_F(ClubsLogged, ABlockOnItsWayShowsItsWaitOnItsButtonAndASecondTapSendsNothing) {
  online.PlayOnly({&anna, &bruno});
  const auto clubId = Create(anna, "I Lupi", false);
  Call(bruno, "Club_JoinRequest", Json::Object({{"clubId", clubId}}));
  anna.AtEverySize([&](const char* size, const char* language) {
    const std::string at = std::string(size) + " " + language;
    for (const std::string button : {"Block", "Unblock"}) {
      const std::string operation = button == "Block" ? "BlockFriends" : "DeleteFriends";
      const std::string sent = "CallApi(" + operation + "Async)";
      const std::string card = "NewUserProfilePopup/" + button;
      Home(anna);
      TapOnTheRequestOf(anna, ids[1], "Badge");
      anna.WaitFor(card);
      anna.Step(1);
      const int before = anna.LogLinesWith({sent});
      anna.Do("stall " + operation);
      anna.Tap(card);
      EXPECT_EQ(anna.AmissWithItsWaitOn(card, {"NewUserProfilePopup/Badge"}), "")
          << at << " " << button;
      EXPECT_FALSE(anna.Try("tap-now " + card)["ok"].AsBool())
          << at << " " << button << ": a second tap is taken";
      anna.Shot(Format("/tmp/tresk/build/profile_{0}_wait_{1}_{2}.png", button, size, language));
      anna.Do("heal");
      anna.WaitUntilGone("NewUserProfilePopup");
      anna.Step(1);
      EXPECT_EQ(anna.LogLinesWith({sent}) - before, 1) << at << " " << button;
    }
  });
}

TEST_F(Clubs, TheLeaderPromotesHandsOverAndIsBannedByTheNewOne) {
  online.PlayOnly({&anna, &bruno});
  const auto clubId = Create(anna, "I Lupi", false);
  Admit(anna, 1, clubId);
  OpenMembers(anna);
  // Each promotion goes one grade up, a demotion one down.
  for (const auto* grade : {"Affiliate", "Associate", "Vice"}) {
    OnMember(anna, names[1], std::string("PromoteTo") + grade, "TeamPromotionModalPopup");
    EXPECT_EQ(Grade(anna, names[1]), grade);
  }
  OnMember(anna, names[1], "DemoteToAssociate", "TeamNegativeModalPopup");
  EXPECT_EQ(Grade(anna, names[1]), "Associate");
  OnMember(anna, names[1], "PromoteToVice", "TeamPromotionModalPopup");
  EXPECT_EQ(Grade(anna, names[1]), "Vice");
  OpenMembers(bruno);
  EXPECT_EQ(Grade(bruno, names[1]), "Vice");

  OnMember(anna, names[1], "Leader", "TeamPromotionModalPopup");
  Home(bruno);
  OpenMembers(bruno);
  EXPECT_EQ(Grade(bruno, names[1]), "Leader");
  MemberMenu(bruno, names[0]);
  bruno.Tap("MemberBalloon/Kick");
  bruno.WaitFor("TeamConfirmKickModalPopup");
  bruno.Step(1);
  // The member is named as the game shows them, not by the stored guest's name.
  ASSERT_TRUE(names[0].starts_with("$GUEST$ "));
  EXPECT_EQ(bruno.Text("TeamConfirmKickModalPopup/Description"),
            "Do you really want to remove Player " + names[0].substr(8) + " from your club?");
  bruno.Tap("TeamConfirmKickModalPopup/Ban");
  bruno.Tap("TeamConfirmKickModalPopup/Confirm");
  bruno.WaitUntilGone("TeamConfirmKickModalPopup");
  bruno.WaitUntilGone("Member_" + names[0]);
  online.PlayOnly({&anna});

  Home(anna);
  anna.WaitFor("TeamButton/NoTeam");
  OpenClubs(anna);
  club_journeys::OpenTheClubFound(anna, "Lupi", "I Lupi");
  anna.WaitFor("TeamInfoPanel/JoinRequest");
  anna.Step(1);
  anna.Tap("TeamInfoPanel/JoinRequest");
  anna.WaitFor("TeamSendJoinRequest_Popup");
  anna.Step(1);
  anna.Tap("TeamSendJoinRequest_Popup/Send");
  anna.WaitFor("Toast");
  EXPECT_EQ(anna.Text("Toast"), "You have been banned from this club");
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("LoadingScreen"));
  EXPECT_FALSE(anna.Sees("TeamInfoPanel/RequestSent"));
}

TEST_F(Clubs, AFriendInvitedJoinsTheClubOfTheInvitationAtOnce) {
  const auto clubId = Create(anna, "I Lupi", false);
  Admit(anna, 1, clubId);
  online.PlayOnly({&bruno, &carla});
  BeFriends(bruno, carla, 2);

  OpenOwnClub(bruno);
  bruno.Tap("ClubPage/Buttons/InviteFriends");
  bruno.WaitFor("Friend_" + names[2] + "/Invite");
  bruno.Step(1);
  bruno.Tap("Friend_" + names[2] + "/Invite");
  bruno.WaitFor("Friend_" + names[2] + "/Sent");
  EXPECT_FALSE(bruno.Sees("Friend_" + names[2] + "/Invite"));

  // Bruno moves to another club: the invitation still leads to the one it was sent from.
  Call(bruno, "Club_Leave", Json::Object({{"clubId", clubId}}));
  Create(bruno, "I Falchi", true);

  Home(carla);
  carla.Tap("Inbox");
  carla.WaitFor("TeamInviteNotification/Positive");
  carla.Step(1);
  carla.Tap("TeamInviteNotification/Positive");
  carla.WaitFor("TeamInvitePopup/Accept");
  carla.Step(1);
  carla.Tap("TeamInvitePopup/Accept");
  carla.WaitFor("TeamInfoPanel");
  carla.Step(2);
  EXPECT_EQ(Call(carla, "OpenApp")["club"]["id"].AsString(), clubId);
  Home(carla);
  EXPECT_EQ(carla.Text("TeamButton/Team/Words/Name"), "I Lupi");
  // The invitation she took is gone from the inbox.
  carla.Tap("Inbox");
  carla.WaitFor("NotificationPanel");
  carla.Step(1);
  EXPECT_FALSE(carla.Sees("TeamInviteNotification"));
}

TEST_F(Clubs, AFriendRemovedFromTheClubCanBeInvitedAgainAndAMemberIsNotOffered) {
  const auto clubId = Create(anna, "I Lupi", false);
  Admit(anna, 2, clubId);
  BeFriends(anna, bruno, 1);
  BeFriends(anna, carla, 2);
  const std::string brunoRow = "Friend_" + names[1];
  const std::string carlaRow = "Friend_" + names[2];

  OpenInviteList(anna);
  anna.WaitFor(brunoRow + "/Invite");
  club_journeys::ExpectClearOfTheSides(anna, "TeamInviteFriendsPopup");
  EXPECT_TRUE(anna.Sees(carlaRow + "/Member"));
  EXPECT_FALSE(anna.Sees(carlaRow + "/Invite"));
  anna.Tap(brunoRow + "/Invite");
  anna.WaitFor(brunoRow + "/Sent");
  Home(anna);

  // Bruno takes the invitation, and anna removes him again.
  Home(bruno);
  bruno.Tap("Inbox");
  bruno.WaitFor("TeamInviteNotification/Positive");
  bruno.Step(1);
  bruno.Tap("TeamInviteNotification/Positive");
  bruno.WaitFor("TeamInvitePopup/Accept");
  bruno.Step(1);
  bruno.Tap("TeamInvitePopup/Accept");
  bruno.WaitFor("TeamInfoPanel");
  bruno.Step(2);
  ASSERT_EQ(Call(bruno, "OpenApp")["club"]["id"].AsString(), clubId);
  Home(bruno);
  OpenMembers(anna);
  MemberMenu(anna, names[1]);
  anna.Tap("MemberBalloon/Kick");
  anna.WaitFor("TeamConfirmKickModalPopup");
  anna.Step(1);
  anna.Tap("TeamConfirmKickModalPopup/Confirm");
  anna.WaitUntilGone("TeamConfirmKickModalPopup");
  anna.WaitUntilGone("Member_" + names[1]);
  Home(anna);

  // The list, opened again, offers him an invitation, and still none to a member.
  OpenInviteList(anna);
  anna.WaitFor(brunoRow + "/Invite");
  EXPECT_FALSE(anna.Sees(brunoRow + "/Sent"));
  EXPECT_FALSE(anna.Sees(brunoRow + "/Member"));
  EXPECT_TRUE(anna.Sees(carlaRow + "/Member"));
  EXPECT_FALSE(anna.Sees(carlaRow + "/Invite"));
  anna.Shot("/tmp/clubs_invite_after_removal.png");
  // Bruno is told, and his club button shows no club.
  bruno.Step(2);
  bruno.WaitFor("TeamButton/NoTeam");
}

class SmallClubs : public Clubs {
 protected:
  SmallClubs() : Clubs(3, 2) {}
};

TEST_F(SmallClubs, AFullClubKeepsTheRequestAndAFailedJoinLeavesThePlayerClubless) {
  const auto clubId = Create(anna, "I Lupi", false);
  Call(carla, "Club_JoinRequest", Json::Object({{"clubId", clubId}}));
  Admit(anna, 1, clubId);
  Call(anna, "Club_ChangeRole",
       Json::Object({{"clubId", clubId}, {"userId", ids[1]}, {"newRoleId", "Vice"}}));

  TapOnTheRequestOf(bruno, ids[2], "Accept");
  bruno.WaitFor("Toast");
  EXPECT_EQ(bruno.Text("Toast"), "THIS CLUB IS FULL");
  bruno.Step(1);
  EXPECT_TRUE(bruno.Sees("Request_" + ids[2]));
  EXPECT_FALSE(bruno.Sees("LoadingScreen"));

  // Carla tries an open club while the server cannot be reached.
  online.PlayOnly({&carla});
  Call(carla, "Club_RemoveAllUserJoinRequestPending", Json::Object({{"userId", ids[2]}}));
  OpenSettebelli(carla);
  carla.Do("fail Club_JoinRequest");
  carla.Expect("RpcAsync(Club_JoinRequest)");
  carla.Expect("Cannot connect to destination host");
  carla.Tap("TeamInfoPanel/Join");
  carla.WaitFor("Toast");
  EXPECT_EQ(carla.Text("Toast"), "CONNECTION ERROR");
  carla.Do("heal");
  carla.Step(1);
  EXPECT_FALSE(carla.Sees("LoadingScreen"));
  EXPECT_EQ(Call(carla, "OpenApp")["club"]["id"].StringOr(""), "");
}

TEST_F(Clubs, ALeaderWithMembersMustHandOverBeforeLeaving) {
  online.PlayOnly({&anna, &bruno});
  const auto clubId = Create(anna, "I Lupi", false);
  Admit(anna, 1, clubId);
  EXPECT_EQ(Call(anna, "Club_Leave", Json::Object({{"clubId", clubId}}))["errorCode"].AsInt(), 106);
  OpenOwnClub(anna);
  anna.Tap("ClubPage/Buttons/Leave");
  anna.WaitFor("TeamPositiveModalPopup");
  anna.Step(1);
  anna.Tap("TeamPositiveModalPopup/Confirm");
  anna.WaitFor("TeamInfoMembersPopup");
  anna.WaitFor("Member_" + names[1] + "/Menu");
  EXPECT_EQ(Call(anna, "OpenApp")["club"]["id"].AsString(), clubId);
}

// On a 4:3 screen in Italian the list of members shows more than two rows above the buttons.
TEST(ClubInfo, TheMembersKeepTheirRowsOnAShortScreen) {
  Online online(3, {.language = "it", .size = "768x1024"});
  club_journeys::StartWith(online, 130);
  online.server.Start();
  online.StartAtHome();
  List<std::string> ids, names;
  for (Player* player : online.All()) {
    const Json user = Call(*player, "OpenApp")["user"];
    ids.Add(user["id"].AsString());
    names.Add(user["name"].AsString());
  }
  Player& anna = online[0];
  const std::string clubId =
      Call(anna, "Club_Create",
           Json::Object(
               {{"data", Json::Object({{"name", "I Lupi"}, {"open", true}})}}))["club"]["id"]
          .AsString();
  for (int member = 1; member < 3; ++member) {
    Call(online[member], "Club_JoinRequest", Json::Object({{"clubId", clubId}}));
    Call(anna, "Club_JoinResponse",
         Json::Object({{"clubId", clubId}, {"userId", ids[member]}, {"accepted", true}}));
  }
  anna.Tap("TeamButton");
  anna.WaitFor("TeamMainPanel");
  anna.Step(2);
  club_journeys::ShowClubTab(anna);
  anna.WaitFor("ClubPage/Buttons/Info");
  anna.Step(1);
  anna.Tap("ClubPage/Buttons/Info");
  anna.WaitFor("TeamInfoPanel/MembersHeading/All");
  anna.Step(2);
  anna.Shot("/tmp/club_info_768x1024.png");
  const Json list = anna.Where("TeamInfoPanel/MembersList");
  const Json row = anna.Where("TeamInfoPanel/MembersList/Member_" + names[0]);
  const Json buttons = anna.Where("TeamInfoPanel/Own");
  EXPECT_GE(list[3].AsDouble(), 2.5 * row[3].AsDouble());
  EXPECT_LE(list[1].AsDouble() + list[3].AsDouble(), buttons[1].AsDouble());
}

// On a narrow phone the club's page cuts none of its words, and the info card names the league that
// the club asks for.
TEST(ClubInfo, NothingIsCutAndTheMinimumLeagueIsNamed) {
  Online online(1, {.size = "450x800"});
  club_journeys::StartWith(online, 130);
  online.server.Start();
  online.StartAtHome();
  Player& anna = online[0];
  Call(anna, "Club_Create",
       Json::Object({{"data", Json::Object({{"name", "I Lupi di Napoli"}, {"open", true}})}}));
  anna.Kill();
  anna.StartAtHome();
  anna.Step(2);
  anna.Tap("TeamButton");
  anna.WaitFor("TeamMainPanel");
  anna.Step(2);
  club_journeys::ShowClubTab(anna);
  anna.WaitFor("ClubPage/Buttons/Info");
  anna.Step(1);
  anna.Shot("/tmp/club_page_450x800.png");
  const Json screen = anna.Screen();
  for (const Json& text : screen["texts"].Items()) {
    EXPECT_FALSE(text["overflows"].AsBool())
        << text["path"].AsString() << ": " << text["text"].AsString();
  }
  anna.Tap("ClubPage/Buttons/Info");
  anna.WaitFor("TeamInfoPanel/MinLeague");
  anna.Step(1);
  anna.Shot("/tmp/club_info_450x800.png");
  EXPECT_EQ(anna.Text("TeamInfoPanel/MinLeague"), "Minimum league: Wood");
}

// Anna founds a club on her second game while her first game stays at home after a look at the
// clubs: that home shows the club once the club's news comes, the founding's own, or, where the
// first game was off the network as the club was founded, the news of an edit after, and its tap
// opens the club's page, where it opened the search as for a player in no club.
TEST(ClubsOfOneAccount, AClubFoundedOnTheOtherGameOpensItsPageFromHome) {
  for (const bool offline : {false, true}) {
    SCOPED_TRACE(offline ? "off the network at the founding, then edited" : "founded");
    ServerProcess server;
    server.WriteConfig("new_player.json", NewPlayerWith(R"("tokens": 130)"));
    server.Start();
    Player anna({.language = "it", .size = "450x800", .server = server.Address()});
    anna.StartAtHome();
    anna.Tap("TeamButton");
    anna.WaitFor("SuggestionsPage/Create");
    anna.Step(1);
    anna.Back();
    anna.WaitFor("New Home/TeamButton");
    if (offline) {
      for (const char* text : {"ConnectionError:", "Cannot connect", "The connection was cut"}) {
        anna.Expect(text);
      }
      anna.Do("offline");
      anna.Step(2);
    }
    Player other({.server = server.Address(), .seed = 2, .with = &anna});
    other.TakeTheDeviceOf(anna);
    other.StartAtHome();
    other.Tap("TeamButton");
    other.WaitFor("SuggestionsPage/Create");
    other.Step(1);
    club_journeys::NameANewClub(other, "I Golosi");
    other.Tap("CreateRow/Create");
    other.WaitFor("ClubPage/Club/Name");
    other.Step(1);
    if (offline) {
      anna.Do("online");
      anna.Step(5);
      EXPECT_TRUE(anna.Sees("TeamButton/NoTeam")) << "the founding's news missed";
      club_journeys::EditTheDescription(other, "Si mangia e si gioca");
      other.Tap("TeamEditorPanel/Save");
      other.WaitFor("ClubPage/Club/Name");
    }
    anna.Step(2);
    EXPECT_EQ(anna.Text("TeamButton/Team/Words/Name"), "I Golosi");
    anna.Tap("TeamButton");
    anna.WaitFor("TeamMainPanel");
    anna.Step(2);
    EXPECT_TRUE(anna.Sees("ClubPage/Club/Name"));
    EXPECT_FALSE(anna.Sees("SuggestionsPage/Create"));
  }
}

}  // namespace
}  // namespace tresk
