#include <cstdio>
#include <regex>

#include "journeys/club_journeys.h"
#include "support/journey/online.h"
#include "support/journey/online_table.h"

namespace tresk {
namespace {

using club_journeys::Call;

/// Anna founds "I Lupi" and Bruno joins it; Carla has no club. Each starts with 130 tokens.
class ClubLife : public club_journeys::OneClub {
 protected:
  ClubLife() : OneClub(3, 130) {}

  /// The club's greeting, the first time a member opens the club.
  static void Greet(Player& player) {
    player.WaitFor("MeetYourTeamFtue");
    player.Tap("MeetYourTeamFtue/Next");
    player.Tap("MeetYourTeamFtue/Next");
    player.Tap("MeetYourTeamFtue/SayHello");
    player.WaitUntilGone("MeetYourTeamFtue");
  }
  static void OpenBoard(Player& player, bool greet = false) {
    player.Tap("TeamButton");
    player.WaitFor("TeamMainPanel");
    if (greet) Greet(player);
    player.Tap("BulletinBoard");
    player.WaitFor("BulletinBoardPanel");
  }
  static void Write(Player& player, const std::string& message) {
    player.Tap("OwnPost/Tools/Publish");
    player.WaitFor("BulletinBoardEditorPopup");
    player.Tap("BulletinBoardEditorPopup/Message");
    player.Type(message);
    player.Enter();
    player.Tap("BulletinBoardEditorPopup/Buttons/Publish");
  }

  /// Taps `button`, whose post's write the server holds, and sees its wait on the button with
  /// `inSight` shown, then the post written once the server answers.
  static void TapWithItsWaitOn(Player& player, const std::string& button,
                               const std::string& inSight) {
    player.Tap(button);
    EXPECT_EQ(player.AmissWithItsWaitOn(button, {inSight}), "") << button;
    EXPECT_EQ(player.TakenDuringItsWaitOn(button), "") << button;
    EXPECT_FALSE(player.Sees("BulletinBoardPublishSuccessPopup")) << "before the server's answer";
    player.Do("heal");
    player.WaitFor("BulletinBoardPublishSuccessPopup");
    player.WaitUntilGone("BulletinBoardPublishSuccessPopup");
  }

  /// Bruno, made the club's vice, publishes its post.
  void PostAsVice() {
    online.PlayOnly({&anna, &bruno});
    Call(anna, "Club_ChangeRole",
         Json::Object({{"clubId", clubId}, {"userId", ids[1]}, {"newRoleId", "Vice"}}));
    ASSERT_EQ(Call(bruno, "BulletinBoard_SetBulletin",
                   Json::Object(
                       {{"message", "Il branco cerca giocatori"}, {"toDelete", false}}))["result"],
              true);
    online.PlayOnly({&bruno});
  }

  Player& carla = online[2];
};

TEST_F(ClubLife, AViceBoardPostIsPaidOnceSeenByAnyPlayerAndGoneAfterThreeDays) {
  // A plain member has no publish button.
  OpenBoard(bruno);
  EXPECT_FALSE(bruno.Sees("OwnPost/Tools/Publish"));
  EXPECT_TRUE(bruno.Sees("OwnPost/OnlyGrades"));

  // The founder, with 30 tokens left after founding, is told to buy more and pays nothing.
  OpenBoard(anna);
  Write(anna, "Il branco cerca giocatori");
  anna.WaitFor("NotEnoughPopup");
  EXPECT_EQ(Tokens(0), 30);

  Call(anna, "Club_ChangeRole",
       Json::Object({{"clubId", clubId}, {"userId", ids[1]}, {"newRoleId", "Vice"}}));
  bruno.WaitFor("OwnPost/Tools/Publish");
  bruno.Do("stall BulletinBoard_SetBulletin");
  Write(bruno, "Il branco cerca giocatori");
  bruno.WaitFor("BulletinBoardPublishConfirmPopup");
  // The wait stands on the button, the confirmation's words in sight.
  TapWithItsWaitOn(bruno, "BulletinBoardPublishConfirmPopup/Confirm",
                   "BulletinBoardPublishConfirmPopup/Message");
  EXPECT_EQ(Tokens(1), 80);
  bruno.WaitFor("OwnPost/Current");
  // Its change, which costs nothing, shows its wait on Save the same way.
  bruno.Tap("OwnPost/Tools/Publish");
  bruno.WaitFor("BulletinBoardEditorPopup/Buttons/Modify");
  bruno.Step(1);
  bruno.Tap("BulletinBoardEditorPopup/Message");
  bruno.Type("!");
  bruno.Enter();
  bruno.Do("stall BulletinBoard_SetBulletin");
  TapWithItsWaitOn(bruno, "BulletinBoardEditorPopup/Buttons/Modify",
                   "BulletinBoardEditorPopup/Message");
  EXPECT_EQ(Tokens(1), 80) << "a change is free";

  // Carla, without a club, finds the post and goes to the club from it.
  online.PlayOnly({&anna, &carla});
  OpenBoard(carla);
  carla.Step(1);  // the list slides in: a tap while it moves is a drag
  carla.Tap("Bulletin_" + clubId);
  carla.WaitFor("BulletinBoardDetailsPopup");
  EXPECT_EQ(carla.Text("BulletinBoardDetailsPopup/Message"), "Il branco cerca giocatori!");
  carla.Tap("BulletinBoardDetailsPopup/GoToTeam");
  carla.WaitFor("TeamInfoPanel");
  // The founder, in the game, is lit online among the club's members.
  carla.WaitFor("TeamInfoPanel/Member_" + names[0] + "/OnlineStatus/Online");
  EXPECT_FALSE(carla.Sees("TeamInfoPanel/Member_" + names[0] + "/OnlineStatus/Offline"));

  carla.Skip(TimeSpan::FromHours(72));
  carla.Back();
  carla.WaitFor("BulletinBoardPanel");
  carla.Tap("Newest");
  carla.Tap("Oldest");
  carla.WaitFor("NoData");
  EXPECT_FALSE(carla.Sees("Bulletin_" + clubId));
}

// A post that the player cannot pay for yet waits in its editor, as typed, while the player buys
// tokens in the store.
TEST_F(ClubLife, APostTypedWithoutTokensEnoughStandsInItsEditorAfterTheStore) {
  online.PlayOnly({&anna});
  OpenBoard(anna);
  Write(anna, "Il branco cerca giocatori");
  anna.WaitFor("NotEnoughPopup");
  anna.Step(1);
  anna.Tap("NotEnoughPopup/Store");
  anna.WaitFor("Store");
  anna.Step(1);
  anna.Tap("tokens_2/Buy");
  anna.WaitFor("SystemDialog");
  anna.Tap("Accept");
  anna.Step(3);
  EXPECT_EQ(Tokens(0), 75);
  anna.Back();
  anna.WaitFor("BulletinBoardPanel");
  anna.WaitFor("BulletinBoardEditorPopup");
  anna.Step(1);
  EXPECT_EQ(anna.Text("BulletinBoardEditorPopup/Message"), "Il branco cerca giocatori");
  EXPECT_TRUE(anna.Sees("BulletinBoardPanel"));
  anna.Shot("/tmp/tresk/build/board_editor_after_store.png");
  // Left without posting, the editor opens again empty, on its hint.
  anna.Tap("BulletinBoardEditorPopup/Close");
  anna.WaitFor("BulletinBoardEditorCloseConfirmPopup/Discard");
  anna.Step(1);
  anna.Tap("BulletinBoardEditorCloseConfirmPopup/Discard");
  anna.WaitUntilGone("BulletinBoardEditorPopup");
  anna.Tap("OwnPost/Tools/Publish");
  anna.WaitFor("BulletinBoardEditorPopup");
  anna.Step(1);
  EXPECT_EQ(anna.Text("BulletinBoardEditorPopup/Message"), "Tell the players about your club");
}

// The club's post reads its date in the format of the club's chat, in the player's language.
TEST_F(ClubLife, APostsDateReadsAsTheClubsChatDoes) {
  PostAsVice();
  OpenBoard(bruno);
  bruno.WaitFor("OwnPost/Current/Post");
  const std::string date = bruno.Text("OwnPost/Current/Post/Words/Date");
  EXPECT_TRUE(std::regex_match(date, std::regex(R"(\d\d/\d\d \d\d:\d\d)"))) << date;
  bruno.Step(1);
  bruno.Shot("/tmp/tresk/build/club_post_date.png");
}

// Deleted with its answer lost, the club's post is read again and shown gone, where it stayed with
// no word until Delete was tapped again.
TEST_F(ClubLife, APostDeletedWhoseAnswerIsLostShowsGone) {
  PostAsVice();
  OpenBoard(bruno);
  bruno.WaitFor("OwnPost/Current/Post");
  // The call's own failure, as the network's layer logs it.
  bruno.Expect("while calling Api");
  bruno.Expect("Request timeout");
  bruno.Do("lose BulletinBoard_SetBulletin 1");
  bruno.Tap("OwnPost/Tools/Delete");
  // Tapped as the popup comes in.
  bruno.WaitFor("BulletinBoardDeleteConfirmPopup");
  bruno.Tap("BulletinBoardDeleteConfirmPopup/Delete");
  for (int wait = 0; wait < 60 && bruno.Sees("OwnPost/Current"); ++wait) bruno.Step(1);
  EXPECT_FALSE(bruno.Sees("OwnPost/Current")) << "the post the server deleted still shows";
  EXPECT_TRUE(bruno.Sees("OwnPost/Empty"));
  bruno.Shot("/tmp/tresk/build/club_post_delete_answer_lost.png");
}

TEST_F(ClubLife, TheClubMenuOffersItsEditorOnlyToTheGradesThatMayEditIt) {
  online.PlayOnly({&anna, &bruno});
  for (Player* player : {&anna, &bruno}) {
    player->Tap("TeamButton");
    player->WaitFor("TeamMainPanel");
    player->Tap("TeamMenu");
    player->WaitFor("TeamMenuBalloon/TeamSettingsEvents");
    player->Step(1);
  }
  EXPECT_TRUE(anna.Sees("TeamMenuBalloon/Edit"));
  EXPECT_FALSE(bruno.Sees("TeamMenuBalloon/Edit"));
  anna.Tap("TeamMenuBalloon/Edit");
  anna.WaitFor("TeamEditorPanel");

  // The event settings from the same menu: the founder's slider shows its value as it moves.
  bruno.Tap("TeamMenuBalloon/TeamSettingsEvents");
  bruno.WaitFor("TeamSettingsEventsPopup");
  online.PlayOnly({&anna});
  anna.Step(1);
  anna.Tap("TeamEditorPanel/Back");
  anna.WaitUntilGone("TeamEditorPanel");
  anna.Step(1);
  anna.Tap("TeamMenu");
  anna.WaitFor("TeamMenuBalloon/TeamSettingsEvents");
  anna.Step(1);
  anna.Tap("TeamMenuBalloon/TeamSettingsEvents");
  anna.WaitFor("TeamSettingsEventsPopup/Edit/clubChest_redeem_thresold/Editable/Slider");
  anna.Step(1);
  anna.Drag("TeamSettingsEventsPopup/Edit/clubChest_redeem_thresold/Editable/Slider", 60, 0);
  anna.Step(0.2);
  EXPECT_EQ(anna.Text("clubChest_redeem_thresold/Editable/Slider/ValueBalloon/Value"),
            anna.Text("clubChest_redeem_thresold/Top/New"));
}

// The back key closes the club's menu, and a member's, before it leaves the screen they are open
// on.
TEST_F(ClubLife, TheBackKeyClosesAnOpenMenuBeforeItLeavesTheClub) {
  const auto backClosesIt = [&](const std::string& menu, const std::string& screen) {
    anna.WaitFor(menu);
    anna.Step(1);
    anna.Back();
    anna.Step(1);
    EXPECT_FALSE(anna.Sees(menu)) << menu << " stayed open";
    EXPECT_TRUE(anna.Sees(screen)) << "the key left " << screen << " with " << menu << " open";
  };
  online.PlayOnly({&anna});
  club_journeys::OpenClubChat(anna);
  anna.Tap("TeamMenu");
  backClosesIt("TeamMenuBalloon/TeamSettingsEvents", "TeamMainPanel");

  club_journeys::OpenTheMembers(anna);
  anna.Tap("TeamInfoMembersPopup/Member_" + names[1] + "/Menu");
  backClosesIt("MemberBalloon", "TeamInfoMembersPopup");
  anna.Back();
  anna.WaitUntilGone("TeamInfoMembersPopup");
}

// On a phone's screen as on a tablet's, in either language, the club's menu opens within the
// screen and clear of the bar's way back and title, and a tap on an entry's words takes it as one
// on its icon does.
TEST_F(ClubLife, TheClubMenuOpensWithinTheScreenAndTakesATapOnItsWords) {
  online.PlayOnly({&anna});
  anna.AtEverySize([&](const char* size, const char* language) {
    const std::string at = std::string(size) + " " + language;
    anna.Tap("TeamButton");
    anna.WaitFor("TeamMainPanel");
    anna.Step(1);
    anna.Tap("TeamMenu");
    anna.WaitFor("TeamMenuBalloon/TeamSettingsEvents/Label");
    anna.Step(1);
    anna.Shot(Format("/tmp/club-menu-{0}-{1}.png", size, language));
    const Json menu = anna.Where("TeamMenuBalloon");
    int width = 0, height = 0;
    ASSERT_EQ(std::sscanf(size, "%dx%d", &width, &height), 2);
    EXPECT_GE(menu[0].AsDouble(), 0) << at << ": " << menu.ToString();
    EXPECT_GE(menu[1].AsDouble(), 0) << at << ": " << menu.ToString();
    EXPECT_LE(menu[0].AsDouble() + menu[2].AsDouble(), width) << at << ": " << menu.ToString();
    EXPECT_LE(menu[1].AsDouble() + menu[3].AsDouble(), height) << at << ": " << menu.ToString();
    for (const char* part : {"TeamMainPanel/Back", "TeamMainPanel/Title"}) {
      if (!anna.Sees(part)) continue;
      EXPECT_FALSE(Overlap(menu, anna.Where(part))) << at << ": " << menu.ToString() << " over "
                                                    << part << " " << anna.Where(part).ToString();
    }

    const Json words = anna.Where("TeamMenuBalloon/TeamSettingsEvents/Label");
    // Its mark for a first look, or for a change since the last, stands clear of its words.
    for (const char* mark : {"TeamSettingsEvents/New", "TeamSettingsEvents/News"}) {
      if (!anna.Sees(mark)) continue;
      EXPECT_FALSE(Overlap(words, anna.Where(mark)))
          << at << ": " << mark << " " << anna.Where(mark).ToString() << " over "
          << words.ToString();
    }
    anna.Do(Format("tap-at {0} {1}", words[0].AsInt() + words[2].AsInt() / 2,
                   words[1].AsInt() + words[3].AsInt() / 2));
    EXPECT_TRUE(anna.SeesWithin("TeamSettingsEventsPopup", 3)) << at;
  });
}

// A founder with no friends to invite is told so in the invitations' popup, whose card stands
// whole above the banner at every size.
TEST_F(ClubLife, TheInvitationsPopupWithNobodyToInviteStandsWholeAboveTheBanner) {
  online.PlayOnly({&anna});
  anna.AtEverySize([&](const char* size, const char* language) {
    const std::string at = std::string(size) + " " + language;
    club_journeys::OpenClubChat(anna);
    anna.Tap("ClubPage/Head/Buttons/InviteFriends");
    anna.WaitFor("TeamInviteFriendsPopup/Nothing/Message");
    anna.Step(1);
    anna.Shot(Format("/tmp/club-invite-{0}-{1}.png", size, language));
    const Json card = anna.Where("TeamInviteFriendsPopup/Screen/Card");
    const Json banner = anna.Where("Persistent/AdBanner/Banner");
    EXPECT_GE(card[1].AsDouble(), 0) << at << ": " << card.ToString();
    EXPECT_LE(card[1].AsDouble() + card[3].AsDouble(), banner[1].AsDouble())
        << at << ": " << card.ToString() << " over the banner " << banner.ToString();
  });
}

// A search that finds no club says so just under the search's heading, at every size.
TEST_F(ClubLife, ASearchThatFindsNoClubSaysSoUnderItsHeading) {
  online.PlayOnly({&carla});
  carla.AtEverySize([&](const char* size, const char* language) {
    const std::string at = std::string(size) + " " + language;
    carla.Tap("TeamButton");
    carla.WaitFor("SuggestionsPage/Search");
    carla.Step(1);
    carla.Tap("SuggestionsPage/Search");
    carla.Type("zzzz");
    carla.Enter();
    carla.WaitFor("SuggestionsPage/Nothing/Empty/Title");
    carla.Step(1);
    carla.Shot(Format("/tmp/club-search-none-{0}-{1}.png", size, language));
    const Json sort = carla.Where("SuggestionsPage/Sort");
    const Json empty = carla.Where("SuggestionsPage/Nothing");
    const double gap = GapBelow(sort, empty);
    EXPECT_GE(gap, 0) << at << ": " << empty.ToString() << " under " << sort.ToString();
    EXPECT_LT(gap, sort[3].AsDouble())
        << at << ": " << empty.ToString() << " under " << sort.ToString();
  });
}

// A club listed again, as the suggestions are once a search is called off, shows its members as
// the server counts them now, where its row kept the count of the list that first showed it.
TEST_F(ClubLife, AClubListedAgainShowsItsMembersCountedAnew) {
  online.PlayOnly({&bruno, &carla});
  carla.Tap("TeamButton");
  carla.WaitFor("SuggestionsPage/Search");
  carla.Step(1);
  carla.Tap("SuggestionsPage/Search");
  carla.Type("lupi");
  carla.Enter();
  carla.WaitFor("SuggestionsPage/CancelSearch");
  carla.Step(1);
  EXPECT_EQ(carla.Text("Team_I Lupi/Members"), "2/20");
  Call(bruno, "Club_Leave", Json::Object({{"clubId", clubId}}));
  carla.Tap("SuggestionsPage/CancelSearch");
  carla.Step(3);
  ASSERT_FALSE(carla.Sees("SuggestionsPage/CancelSearch")) << "the suggestions";
  EXPECT_EQ(carla.Text("Team_I Lupi/Members"), "1/20");
}

// An edit of the club whose answer is late is saved once the club shows it: the editor goes to
// the club's page, with no connection error then nor when the late answer comes.
TEST_F(ClubLife, AnEditSeenSavedBeforeItsLateAnswerIsToldNoError) {
  online.PlayOnly({&anna});
  anna.Tap("TeamButton");
  anna.WaitFor("TeamMainPanel");
  club_journeys::EditTheDescription(anna, "Il branco del tresk");
  anna.Do("late Club_Update");
  anna.Tap("TeamEditorPanel/Save");
  const std::string toasts = anna.ToastsWithin(4);
  EXPECT_FALSE(anna.Sees("TeamEditorPanel")) << "still editing: " << toasts;
  EXPECT_TRUE(anna.Sees("TeamMainPanel"));
  anna.Do("heal");
  const std::string later = anna.ToastsWithin(4);
  for (const std::string& told : {toasts, later}) {
    EXPECT_EQ(told.find("CONNE"), std::string::npos) << told;
  }
  EXPECT_EQ(Call(anna, "Club_GetClubById",
                 Json::Object({{"clubId", clubId}}))["club"]["displayDescription"],
            "Il branco del tresk");
}

// An edit of the club on its way shows its wait on Save, the editor in sight around it, at every
// size, where the loading screen's spinner stood at the screen's centre over a league's shield.
TEST_F(ClubLife, AnEditOnItsWayShowsItsWaitOnSave) {
  online.PlayOnly({&anna});
  for (const char* size : {"450x800", "768x1024", "1080x2400"}) {
    anna.Kill();
    anna.SetWindow(size, "it");
    anna.StartAtHome();
    anna.Tap("TeamButton");
    anna.WaitFor("TeamMainPanel");
    club_journeys::EditTheDescription(anna, std::string("Il branco a ") + size);
    anna.Do("stall Club_Update");
    anna.Tap("TeamEditorPanel/Save");
    EXPECT_EQ(anna.AmissWithItsWaitOn("TeamEditorPanel/Save", {"TeamEditorPanel/Description",
                                                               "TeamEditorPanel/MinLeagues"}),
              "")
        << size;
    EXPECT_TRUE(
        Within(anna.Where("TeamEditorPanel/Save/Wait/Spinner"), anna.Where("TeamEditorPanel/Save")))
        << size;
    EXPECT_EQ(anna.TakenDuringItsWaitOn("TeamEditorPanel/Save"), "") << size;
    anna.Shot(std::string("/tmp/tresk/build/club113/edit_wait_") + size + ".png");
    anna.Do("heal");
    // The editor keeps the words saved in sight as it goes.
    for (int frame = 0; frame < 60 && anna.Sees("TeamEditorPanel"); ++frame) {
      EXPECT_FALSE(anna.Sees("TeamEditorPanel/Description/Placeholder")) << size << " " << frame;
      anna.Step(0.05);
    }
    anna.WaitUntilGone("TeamEditorPanel");
    anna.WaitFor("TeamMainPanel");
    // The field keeps the description saved before, and the typing goes on after it.
    const std::string saved = Call(anna, "Club_GetClubById",
                                   Json::Object({{"clubId", clubId}}))["club"]["displayDescription"]
                                  .AsString();
    EXPECT_TRUE(saved.ends_with(std::string("Il branco a ") + size)) << saved;
  }
}

// A club's page opened from the suggestions counts its members as the list beside it does, where
// it showed the record of an earlier visit, from before members came and went.
TEST_F(ClubLife, AClubsPageOpenedFromTheSuggestionsCountsItsMembersAsTheListDoes) {
  online.PlayOnly({&bruno, &carla});
  const std::string count = "TeamInfoPanel/Club/Head/Words/Members/Count";
  const auto openFromTheSuggestions = [&](const std::string& members) {
    carla.Tap("TeamButton");
    carla.WaitFor("SuggestionsPage/Search");
    carla.Step(1);
    EXPECT_EQ(carla.Text("Team_I Lupi/Members"), members);
    carla.Tap("Team_I Lupi");
    carla.WaitFor(count);
    EXPECT_EQ(carla.Text(count), members);
    carla.Back();
    carla.WaitUntilGone("TeamInfoPanel");
    carla.Back();
    carla.WaitUntilGone("SuggestionsPage");
  };
  openFromTheSuggestions("2/20");
  Call(bruno, "Club_Leave", Json::Object({{"clubId", clubId}}));
  openFromTheSuggestions("1/20");
  openFromTheSuggestions("1/20");
}

// A member's menu in the list of members opens clear of that member's name, at every size.
TEST_F(ClubLife, AMembersMenuOpensClearOfTheirName) {
  online.PlayOnly({&anna});
  anna.AtEverySize([&](const char* size, const char* language) {
    const std::string at = std::string(size) + " " + language;
    club_journeys::OpenClubChat(anna);
    club_journeys::OpenTheMembers(anna);
    const std::string row = "TeamInfoMembersPopup/Member_" + names[1];
    anna.Tap(row + "/Menu");
    anna.WaitFor("MemberBalloon");
    anna.Step(1);
    anna.Shot(Format("/tmp/club-member-menu-{0}-{1}.png", size, language));
    const Json balloon = anna.Where("MemberBalloon");
    const Json name = anna.Where(row + "/Badge/Lines/PlayerName");
    EXPECT_FALSE(Overlap(balloon, name))
        << at << ": " << balloon.ToString() << " over " << name.ToString();
  });
}

// The leader who leaves is sent to choose a new leader first, in a popup whose two buttons read at
// one size, at every size of the screen.
TEST_F(ClubLife, TheLeadersLeavePopupWritesItsButtonsAtOneSize) {
  online.PlayOnly({&anna});
  anna.AtEverySize([&](const char* size, const char* language) {
    const std::string at = std::string(size) + " " + language;
    club_journeys::OpenClubChat(anna);
    anna.Tap("ClubPage/Buttons/Leave");
    anna.WaitFor("TeamPositiveModalPopup/Buttons/Confirm/Label");
    anna.Step(1);
    anna.Shot(Format("/tmp/club-leave-leader-{0}-{1}.png", size, language));
    List<Json> labels;
    const Json screen = anna.Screen();
    for (const Json& text : screen["texts"].Items()) {
      const std::string path = text["path"].AsString();
      if (path.starts_with("TeamPositiveModalPopup/") &&
          (path.ends_with("/Buttons/Cancel/Label") || path.ends_with("/Buttons/Confirm/Label"))) {
        labels.Add(text);
      }
    }
    ASSERT_EQ(labels.Count(), 2) << at;
    for (const Json& label : labels) {
      EXPECT_FALSE(label["overflows"].AsBool()) << at << ": " << label.ToString();
    }
    EXPECT_EQ(labels[0]["fontSize"].AsDouble(), labels[1]["fontSize"].AsDouble())
        << at << ": " << labels[0].ToString() << " beside " << labels[1].ToString();
  });
}

TEST(MeetYourTeam, ANewcomerIsBroughtToAClubAfterThreeMatchesAndGreetsIt) {
  Online online(1, {.quickBots = true});
  // The journeys' first run leaves the newcomer's way out: this one takes it, as shipped.
  online.server.WriteConfig(
      "meet_your_team_off.json",
      ReadFile(
          JoinPath(ExecutableDirectory(), "../assets/server/config/clubs/meet_your_team.json")));
  // Its table as shipped, but one hand long: the popup counts matches, however long.
  Json table = Json::Parse(ReadFile(
      JoinPath(ExecutableDirectory(), "../assets/server/config/tables/two_players/Table_0.json")));
  Json content = table["content"];
  online.server.WriteConfig("Table_0.json",
                            table.Set("content", content.Set("points", 1)).ToString());
  online.server.Start();
  Player& newcomer = online[0];
  newcomer.StartAtHome();
  for (int match = 1; match <= 3; ++match) {
    EXPECT_FALSE(newcomer.Sees("MeetYourTeamPopup")) << "after " << match - 1 << " matches";
    newcomer.PlayMatch("Table_0");
    if (!newcomer.Sees("New Home")) newcomer.Back();
    newcomer.WaitFor("New Home");
    newcomer.Step(2);
  }
  newcomer.WaitFor("MeetYourTeamPopup");
  // The back key leaves it up; its own button closes it, and it invites again in the next run.
  newcomer.Back();
  newcomer.Step(1);
  EXPECT_TRUE(newcomer.Sees("MeetYourTeamPopup"));
  newcomer.Tap("MeetYourTeamPopup/Close");
  newcomer.WaitUntilGone("MeetYourTeamPopup");
  newcomer.Kill();
  newcomer.StartAtHome();
  newcomer.WaitFor("MeetYourTeamPopup");
  newcomer.Tap("MeetYourTeamPopup/GoToTeams");
  newcomer.WaitFor("TeamMainPanel");
  newcomer.WaitFor("MeetYourTeamFtue");
  // The tour stays with the club: home shows none of it, and the club shows it again.
  newcomer.Step(1);
  newcomer.Back();
  newcomer.WaitFor("New Home");
  newcomer.Step(2);
  EXPECT_FALSE(newcomer.Sees("MeetYourTeamFtue"));
  newcomer.Tap("TeamButton");
  newcomer.WaitFor("TeamMainPanel");
  newcomer.WaitFor("MeetYourTeamFtue");
  // It is the chat's tour: the divisions' page shows without it, and the chat's brings it back.
  newcomer.Tap("TeamMainPanel/Tabs/Divisions");
  newcomer.Step(1);
  EXPECT_FALSE(newcomer.Sees("MeetYourTeamFtue"));
  newcomer.Tap("TeamMainPanel/Tabs/Club");
  newcomer.WaitFor("MeetYourTeamFtue");
  newcomer.Step(1);
  newcomer.Tap("MeetYourTeamFtue/Next");
  newcomer.Tap("MeetYourTeamFtue/Next");
  newcomer.Tap("MeetYourTeamFtue/SayHello");
  newcomer.WaitUntilGone("MeetYourTeamFtue");
  // The greeting is the newcomer's own line in the club's chat.
  newcomer.WaitFor("Messages/CHAT_ME/Bubble/Text");
  EXPECT_NE(newcomer.Text("Messages/CHAT_ME/Bubble/Text").find("Hello everyone, happy to be here!"),
            std::string::npos);
  std::string status;
  for (int tries = 0; tries < 20 && status.find("MEET_YOUR_TEAM_CHAT_FTUE") == std::string::npos;
       ++tries) {
    newcomer.Step(0.5);
    status = newcomer.Do("call Ftue_GetFtueUser {}")["answer"].AsString();
  }
  EXPECT_NE(status.find("MEET_YOUR_TEAM_CHAT_FTUE"), std::string::npos) << status;

  newcomer.Kill();
  newcomer.StartAtHome();
  newcomer.Step(3);
  EXPECT_FALSE(newcomer.Sees("MeetYourTeamPopup"));
}

/// The meet-your-team invitation in its fast version, which invites from the first visit home:
/// the newcomer takes it, and is brought to a club and its tour.
void BringToAClubsTour(Online& online) {
  online.server.WriteConfig("meet_your_team_off.json",
                            R"({"type": "meetYourTeam", "tags": ["startup"], "content":
                            {"enabled": true, "version": 0, "minimumJoinVersion": "1.0.0"}})");
  online.server.Start();
  Player& newcomer = online[0];
  newcomer.StartAtHome();
  newcomer.WaitFor("MeetYourTeamPopup");
  newcomer.Tap("MeetYourTeamPopup/GoToTeams");
  newcomer.WaitFor("MeetYourTeamFtue");
  newcomer.Step(2);
}

/// The bottom of a thing, in window pixels from the top.
double BottomOf(Player& player, const std::string& name) {
  const Json rect = player.Where(name);
  return rect[1].AsDouble() + rect[3].AsDouble();
}

// The club's tour stands whole above the ads banner, its balloon over its button, at every size:
// its Next stood at the foot of the club's page, under the banner but for 8 px at 768x1024.
TEST(MeetYourTeam, TheToursButtonsStandAboveTheBanner) {
  for (const std::string language : {"it", "en"}) {
    for (const std::string size : {"450x800", "768x1024", "1080x2400"}) {
      SCOPED_TRACE(size + " " + language);
      Online online(1, {.language = language, .size = size, .quickBots = true});
      BringToAClubsTour(online);
      Player& newcomer = online[0];
      ASSERT_TRUE(newcomer.Sees("AdBanner/Banner"));
      const double bannerTop = newcomer.Where("AdBanner/Banner")[1].AsDouble();
      for (const std::string button : {"Next1", "Next2", "SayHello"}) {
        const std::string path =
            "MeetYourTeamFtue/Steps/" + (button == "SayHello" ? button : std::string("Next"));
        EXPECT_LE(BottomOf(newcomer, path), bannerTop) << button;
        EXPECT_GE(newcomer.Where(path)[1].AsDouble(), 0) << button;
        newcomer.Shot(
            Format("/tmp/tresk/build/meet_your_team_{0}_{1}_{2}.png", size, language, button));
        newcomer.Tap(path);
        newcomer.Step(0.5);
      }
      newcomer.WaitUntilGone("MeetYourTeamFtue");
    }
  }
}

TEST(MeetYourTeam, ANewcomerWhoLeavesTheClubFoundForThemFindsTheSuggestionsNext) {
  Online online(1, {.quickBots = true});
  BringToAClubsTour(online);
  Player& newcomer = online[0];
  // The newcomer leaves the club before greeting it, and comes back to the clubs to choose one.
  newcomer.Tap("ClubPage/Buttons/Leave");
  newcomer.WaitFor("TeamNegativeModalPopup");
  newcomer.Step(1);
  newcomer.Tap("TeamNegativeModalPopup/Confirm");
  newcomer.WaitFor("New Home");
  newcomer.Step(2);
  newcomer.Tap("TeamButton");
  newcomer.WaitFor("SuggestionsPage/Create");
  // Longer than the search's wait before it joins.
  newcomer.Step(3);
  EXPECT_TRUE(newcomer.Sees("SuggestionsPage/Create"));
  EXPECT_FALSE(newcomer.Sees("ClubPage/Buttons/Leave"));
}

}  // namespace
}  // namespace tresk

namespace tresk {
namespace {

/// Anna and Bruno of one club, at a table that takes invitations.
class ClubChallenge : public OnlineTable {
 protected:
  void SetUp() override {
    club_journeys::StartWith(online, 130, false);
    StartAt("Table_1", R"({"points": 1, "canInvite": true})");
    const Json created =
        Call(anna, "Club_Create",
             Json::Object({{"data", Json::Object({{"name", "I Lupi"}, {"open", true}})}}));
    const auto clubId = created["club"]["id"].AsString();
    Call(bruno, "Club_JoinRequest", Json::Object({{"clubId", clubId}}));
    for (Player* player : online.All()) {
      player->Tap("TeamButton");
      player->WaitFor("TeamMainPanel");
      club_journeys::ShowClubTab(*player);
      player->WaitFor("ClubPage/Club/Name");
    }
  }
  /// From the club's panel, or again from the challenge screen: two players, and a quick match
  /// or one to 11 points.
  void Challenge(bool again = false, bool elevenPoints = false) {
    if (!again) {
      anna.Tap("Challenge");
      anna.WaitFor("TeamChallenge");
      anna.Step(1);
    }
    anna.Tap("Choices/Players/TwoPlayers");
    if (elevenPoints) anna.Tap("Choices/Points/ElevenPoints");
    anna.Tap("Table_Table_1/Choose");
    anna.WaitFor("TeamChallengeWaitingRoom");
  }

  Player& anna = online[0];
  Player& bruno = online[1];
};

TEST_F(ClubChallenge, AMemberAcceptsFromTheChatAndBothPlayItOut) {
  const auto before = online.ServerCoins();
  Challenge(false, true);
  bruno.WaitFor("TeamChallengeBanner/Plate");
  // The banner shows on the screen, and names the challenger as players see her.
  EXPECT_GE(bruno.Where("TeamChallengeBanner/Plate")[1].AsInt(), 0);
  EXPECT_EQ(bruno.Text("TeamChallengeBanner/Plate/Message").find('$'), std::string::npos);
  bruno.WaitFor("Accept");
  bruno.Step(1);
  club_journeys::ExpectWithinItsRow(bruno, "Messages/Content/MATCH_REQUEST", "Line/Glass");
  club_journeys::ExpectWithinItsRow(bruno, "Messages/Content/MATCH_REQUEST", "Line/Glass/Open");
  // The challenger's badge has a pointer that touches it, level with it, and no sign like a "<".
  {
    const std::string who = "Messages/Content/MATCH_REQUEST/Line/Glass/Who/";
    const Json badge = bruno.Where(who + "Other");
    const Json pointer = bruno.Where(who + "ArrowOther");
    ASSERT_TRUE(badge.IsArray() && pointer.IsArray());
    EXPECT_NEAR(pointer[0].AsInt(), badge[0].AsInt() + badge[2].AsInt(), 1);
    EXPECT_NEAR(pointer[1].AsInt() + pointer[3].AsInt() / 2,
                badge[1].AsInt() + badge[3].AsInt() / 2, 1);
    EXPECT_FALSE(bruno.Sees(who + "ArrowMe"));
    bruno.Shot("/tmp/club_challenge_card.png");
  }
  bruno.Tap("Accept");
  for (int round = 0;; ++round) {
    ASSERT_LT(round, 300) << "never at the table together";
    const auto turns = online.Turns();
    if (turns.All([](const Json& turn) { return turn["atTable"].AsBool(); })) break;
    anna.Step(0.2);
  }
  PlayItOut();
  // Played to 11 points on every device, and paid by the table's stake as the server replays it.
  const auto turns = online.Turns();
  const Json& score = turns[0]["score"];
  EXPECT_GE(std::max(score["Ours"]["MatchScore"].AsInt(), score["Theirs"]["MatchScore"].AsInt()),
            11)
      << score.ToString();
  for (Player* player : online.All()) player->Tap("Choices/Leave");
  anna.Step(4);
  List<int> expected;
  for (int i = 0; i < 2; ++i) {
    const bool drawn = !turns[0]["score"]["won"].AsBool() && !turns[1]["score"]["won"].AsBool();
    expected.Add(before[i] + (drawn ? 0 : turns[i]["score"]["won"].AsBool() ? 100 : -100));
  }
  EXPECT_EQ(online.ServerCoins(), expected) << score.ToString();
}

TEST_F(ClubChallenge, AnUnansweredChallengeIsCalledOffAndSoIsTheNext) {
  for (int twice = 0; twice < 2; ++twice) {
    Challenge(twice > 0);
    anna.Skip(TimeSpan::FromSeconds(61));
    anna.Step(1);
    anna.WaitUntilGone("TeamChallengeWaitingRoom");
    EXPECT_EQ(anna.Text("Toast/Plate/Message"), "THE CHALLENGE WAS CALLED OFF") << twice;
    anna.WaitUntilGone("Toast");
  }
}

}  // namespace
}  // namespace tresk
