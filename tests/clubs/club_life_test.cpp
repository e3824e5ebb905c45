/*
 * Drives the club screens and controllers of a signed-in player against a test server, with Bruno
 * as the second member where one is needed. A test changes the server's state through Rpc or
 * server.Run, then steps the game until the device has caught up, because the two do not change
 * together. Challenges are checked through their tracked record, or through the warnings and
 * toasts that a failed call leaves. Three of the fixtures run over both transports; the one for a
 * settings row needs neither a server nor a sign-in.
 */
#include <functional>

#include "backend/services/service_registrar.h"
#include "chat/service/chat_service.h"
#include "clubs/brunos_club.h"
#include "clubs/bulletin/bulletin_board.h"
#include "clubs/challenges/team_challenge_controller.h"
#include "clubs/controller/clubs_controller.h"
#include "clubs/install.h"
#include "clubs/meet_your_team/meet_your_team.h"
#include "clubs/service/team_operations.h"
#include "clubs/settings/team_settings_events.h"
#include "data/tables/table_config.h"
#include "data/tables/tables_service.h"
#include "data/user/tresk_user.h"
#include "foundation/services/services.h"
#include "navigation/contexts/panel_context.h"
#include "navigation/install.h"
#include "navigation/navigator.h"
#include "navigation/tutorials/show_once.h"
#include "platform/base/clock.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/input/input.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "platform/net/network.h"
#include "support/engine/canvas_test.h"
#include "support/engine/engine_test.h"
#include "support/engine/touch_test.h"
#include "support/game/chat_channels.h"
#include "support/game/signed_in_test.h"
#include "ui/install.h"
#include "ui/toast/toast.h"

namespace tresk::clubs {
namespace {

class ClubLifeTest : public InBrunosClubTest {
 protected:
  // The base set-up has to come first, as the club helper uses its server and users. A fatal
  // assertion inside the helper leaves only the helper, but since this is SetUp, googletest then
  // skips the test's body.
  void SetUp() override {
    InBrunosClubTest::SetUp();
    StartInBrunosClub({navigation::Install, ui::Install, InstallChatChannels, Install});
  }
  // Changes the balance on the server only. Me()->Tokens() follows later, so a caller waits for
  // the new amount before relying on it.
  void GiveTokens(int amount) {
    server.Run(Me()->UserId,
               [amount](server::Call& call) { server::Player(call).Add("tokens", amount); });
  }
};
TRESK_OVER_BOTH_TRANSPORTS(ClubLifeTest);

TEST_P(ClubLifeTest, AChallengeIsPostedJoinedAndEndsWithItsTimeOrWithoutATable) {
  CreateClubMatchRequest request;
  // Two seats with the player already in one of them, so a single join fills the challenge.
  request.playersRequest = 2;
  request.playersId = {Me()->UserId};
  const auto created = Await(CreateClubMatch(request, "Table_1", true, false, true, 11));
  ASSERT_FALSE(created.challengeInstanceId.empty());

  // The record repeats the table, flags and points of the request. The flags true, false, true
  // read back below as AceTakesAll and Napola set and GoldKing clear.
  auto challenge = MakeRef<TeamChallengeData>(created.challengeInstanceId, "Table_1", true, false,
                                              true, 11, request.playersId);
  // The record that Track returns replaces the local one: it is the one watched below for Bruno's
  // join, which arrives as an update and not through this test's own calls.
  challenge = Shared<TeamChallengeController>().Track(challenge);
  ASSERT_TRUE(challenge->Table());
  EXPECT_TRUE(challenge->Table()->rules.AceTakesAll);
  EXPECT_TRUE(challenge->Table()->rules.Napola);
  EXPECT_FALSE(challenge->Table()->rules.GoldKing);
  EXPECT_EQ(challenge->Table()->pointsToWin, 11);
  EXPECT_FALSE(challenge->Ended());
  // A quick challenge is one hand, whatever the table's own target.
  const auto quick = MakeRef<TeamChallengeData>(created.challengeInstanceId, "Table_1", true, false,
                                                true, 0, request.playersId);
  EXPECT_EQ(quick->Table()->pointsToWin, 0);

  // Bruno's join fills it, and the update reaches the one record of the challenge.
  const Json joined = Rpc(bruno, "ClubMatch_JoinMatch",
                          Json::Object({{"creationDate", created.challengeInstanceId}}).ToString());
  EXPECT_EQ(joined["ready"], true);
  ASSERT_TRUE(StepUntil([&] { return challenge->AcceptedPlayers().Count() == 2; }));

  // The test steps no frame between the jump and the check, so Ended has to answer from the clock
  // by itself. Having both players does not keep the challenge open.
  Clock::Jump(TimeSpan::FromSeconds(61));
  EXPECT_TRUE(challenge->Ended());

  // Each row has one fault only. The second is dated 2099, so its time cannot be what ends it and
  // the missing table must be.
  const struct {
    const char* what;
    std::string date;
    std::string table;
  } over[] = {{"a date that does not parse", "ieri", "Table_1"},
              {"a table that the catalogue lacks", "2099-01-01T00:00:00.0000000Z", "Table_999"}};
  for (const auto& one : over) {
    const auto read = TeamChallengeData::Read(Json::Object(
        {{"creationDate", one.date}, {"table_id", one.table}, {"acceptedPlayers", Json::Array()}}));
    // Bad fields still give a record, one that counts as ended. Only a value that is no challenge
    // at all, such as the plain string below, gives none.
    ASSERT_TRUE(read) << one.what;
    EXPECT_TRUE(read->Ended()) << one.what;
  }
  EXPECT_FALSE(TeamChallengeData::Read(Json("not a challenge")));
}

// A challenge's call that has no answer in time is the network's failure, told to the player as
// the others are: it is no error of the game's (the fixture fails on one).
TEST_P(ClubLifeTest, AChallengeCallWithNoAnswerInTimeLogsNoError) {
  CreateClubMatchRequest request;
  request.playersRequest = 2;
  request.playersId = {Me()->UserId};
  // The challenge is really created before any fault is set, so that the join and the leave below
  // have one to name.
  const auto created = Await(CreateClubMatch(request, "Table_1", false, false, false, 0));
  auto& challenges = Shared<TeamChallengeController>();
  const auto challenge = challenges.Track(MakeRef<TeamChallengeData>(
      created.challengeInstanceId, "Table_1", false, false, false, 0, request.playersId));
  ASSERT_TRUE(challenge->Table());
  // No challenge screen is opened in this test, so it supplies the controller's context itself.
  challenges.currentContext = MakeRef<TeamChallengeContext>();

  // The calls stall longer than the challenge waits for them.
  Client()->SetTimeout(60);
  const struct {
    const char* call;
    std::function<void()> act;
  } cases[] = {{"ClubMatch_CreateMatch", [&] { challenges.ChooseTable(challenge->Table()); }},
               {"ClubMatch_JoinMatch", [&] { challenges.AcceptChallenge(challenge).Forget(); }},
               {"ClubMatch_LeaveMatch", [&] { challenges.WithdrawChallenge(challenge).Forget(); }}};
  // The log is not cleared between the cases, so the expected count runs 1, 2, 3. A call that
  // warned twice, or not at all, would break it.
  int told = 0;
  for (const auto& one : cases) {
    // The fault is added just before its own call and names it, so each case stalls the request it
    // is about.
    net::Network::Get().faults.Add({one.call, net::FaultKind::Stall});
    one.act();
    // Sixteen seconds outlast the challenge's own wait but stay far below the client's 60, so the
    // warning comes from the challenge and not from the client's timeout.
    StepSeconds(16);
    const int warned = Logged(LogSeverity::Warning)
                           .Where([](const std::string& message) {
                             return message == "[TeamChallenge] No answer in time";
                           })
                           .Count();
    EXPECT_EQ(warned, ++told) << one.call;
  }
}

// Removed from the club while the device has not heard yet, the player posts a challenge: the
// server refuses it and the toast says that it could not be made. The refusal is no error of the
// game's (the fixture fails on one).
TEST_P(ClubLifeTest, AChallengeThatTheServerRefusesIsToldAndLogsNoError) {
  auto& challenges = Shared<TeamChallengeController>();
  challenges.currentContext = MakeRef<TeamChallengeContext>();
  // This record is made only to look up its table: it has no id and no players, and it is never
  // tracked.
  const auto table =
      MakeRef<TeamChallengeData>("", "Table_1", false, false, false, 0, List<std::string>{})
          ->Table();
  ASSERT_TRUE(table);
  // The row is deleted in the database, without a leave call, so the device still believes in its
  // club. That matters because a device that knows of no club sends no request at all, and there
  // would be nothing to refuse.
  server.Run(Me()->UserId, [](server::Call& call) {
    call.Db().Execute("DELETE FROM club_members WHERE user_id = ?", call.UserId());
  });
  challenges.ChooseTable(table);
  StepSeconds(2);
  const auto toasts = Scenes::World().GetAllInChildren<ui::Toast>().Select(
      [](const Handle<ui::Toast>& toast) { return toast->textComp->PlainText(); });
  // The whole list is compared, so a second toast would fail the test as surely as a missing one.
  EXPECT_EQ(toasts, List{Localization::Text("Teams_CreateChallengeError")});
  EXPECT_TRUE(Logged(LogSeverity::Warning).Contains("[TeamChallenge] The club match was refused"));
}

// A table of the two-seat list, tapped while a switch to four seats rebuilds it, creates nothing:
// the challenge has the seats that the screen says.
TEST_P(ClubLifeTest, AChallengeHasTheSeatsThatTheScreenShows) {
  auto& challenges = Shared<TeamChallengeController>();
  challenges.currentContext = MakeRef<TeamChallengeContext>();
  const auto tables = Services::Get<data::ITreskKorvexTablesService>();
  // Both tables are copies, so the changes made to the four-seat one do not touch the catalogue's
  // entry.
  const auto two = MakeRef<data::TableConfig>(*tables->GetFromId(-1, "Table_1"));
  ASSERT_EQ(two->maxPlayers, 2);
  // Keeps the id Table_1 and differs only in seats and rule, so the different outcome below cannot
  // come from the table's name.
  auto four = MakeRef<data::TableConfig>(*two);
  four->maxPlayers = 4;
  four->rules.Treskone = true;
  Client()->SetTimeout(60);
  // A stalled request ends in a warning, which turns the question of whether anything was sent
  // into something the log can answer.
  net::Network::Get().faults.Add({"ClubMatch_CreateMatch", net::FaultKind::Stall});
  // Steps past the challenge's wait and looks for the warning in the whole log. Once it has been
  // true it stays true, so the case that expects no request has to come first.
  const auto Asked = [&] {
    StepSeconds(16);
    return Logged(LogSeverity::Warning).Contains("[TeamChallenge] No answer in time");
  };
  challenges.GameModeChanged("treskone");
  // The mode is already the four-seat one while this table still has two seats, so the choice is
  // dropped.
  challenges.ChooseTable(two);
  EXPECT_FALSE(Asked());
  // Two switches in a row with no step between them: the first must not finish late and override
  // the second.
  challenges.GameModeChanged("tresk");
  challenges.GameModeChanged("treskone");
  StepSeconds(1);
  ASSERT_TRUE(challenges.currentContext->treskone) << "the last switch stands";
  challenges.ChooseTable(four);
  EXPECT_TRUE(Asked());
}

TEST_P(ClubLifeTest, ABulletinIsWrittenOnlyWhenTheServerSaysSo) {
  auto& board = Shared<BulletinBoardController>();
  // Bruno, as founder, makes the player Vice, and the test waits for the device to show the new
  // grade before it uses the board.
  Rpc(bruno, "Club_ChangeRole",
      Json::Object({{"clubId", clubId}, {"userId", Me()->UserId}, {"newRoleId", "Vice"}})
          .ToString());
  ASSERT_TRUE(StepUntil([&] { return Me()->Team().Grade() == data::TeamGrade::Vice; }));
  const auto first = Await(board.GetTypedContext());
  // Before anything is written the context still holds a bulletin, with the club's id but not
  // current. Code that reads it has to ask Current() and not merely whether the pointer is set.
  ASSERT_TRUE(first->BulletinBoardData.clubBulletin);
  EXPECT_EQ(first->BulletinBoardData.clubBulletin->clubId, clubId);  // the placeholder
  EXPECT_FALSE(first->BulletinBoardData.clubBulletin->Current());

  // A bulletin costs 50: with 30 the call gives false and the balance stays at 30, and after 20
  // more it gives true and leaves 0.
  EXPECT_FALSE(Await(board.ModifyBulletin("Cerchiamo giocatori", false)));  // 30 tokens
  EXPECT_EQ(Me()->Tokens(), 30);
  GiveTokens(20);
  ASSERT_TRUE(StepUntil([&] { return Me()->Tokens() == 50; }));
  EXPECT_TRUE(Await(board.ModifyBulletin("Cerchiamo giocatori", false)));
  ASSERT_TRUE(StepUntil([&] { return Me()->Tokens() == 0; }));
  // Read from the cached context without asking for it again, so a successful ModifyBulletin has
  // to have brought the cache up to date.
  ASSERT_TRUE(board.CachedContext->BulletinBoardData.clubBulletin);
  EXPECT_TRUE(board.CachedContext->BulletinBoardData.clubBulletin->Current());
  EXPECT_EQ(board.CachedContext->BulletinBoardData.board.Count(), 1);
}

TEST_P(ClubLifeTest, TheSettingsBadgeCountsOneChangeOrManyAndTheClubLeftIsHeardAfterASignIn) {
  auto& settings = Shared<TeamSettingsEventsController>();
  const auto context = Await(settings.GetTypedContext());
  ASSERT_EQ(context->events.Count(), 4);
  EXPECT_EQ(settings.GetNotificationCount(), 1);  // never seen
  for (const auto& event : context->events) {
    // Marks each setting as seen at its own update time, which clears the badge until a setting
    // has a newer time.
    settings.SetLastUpdateSettingEvents(event.id, event.updateTime);
  }
  EXPECT_EQ(settings.GetNotificationCount(), 0);

  // Moves the clock on so that the coming changes are dated after the times just marked as seen.
  Clock::Jump(TimeSpan::FromMinutes(1));
  Json changes = Json::Array();
  for (const auto& event : context->events) {
    // Adding one makes every value differ from the one it replaces.
    changes.Add(Json::Object({{"id", event.id}, {"value", event.value + 1}}));
  }
  Rpc(bruno, "Clubs_UpdateSettings",
      Json::Object({{"settings", Json::Object({{"events", changes}})}}).ToString());
  // Without this the next GetTypedContext could answer from the cache, with the values from before
  // Bruno's change.
  settings.InvalidateCachedContext();
  Await(settings.GetTypedContext());
  EXPECT_EQ(settings.GetNotificationCount(), 1);  // four changed, one badge

  // Each row of a setting changed since it was seen glows as the popup opens.
  Await(settings.EditTeamSettingsEvents());
  StepSeconds(0.3);
  Shot("team_settings_events_changed");
  int glowing = 0;
  // Walks the popup's whole tree. It is a std::function captured by reference because the lambda
  // calls itself by name. A glow counts only if it is active with all its parents and more than
  // half opaque, so one that is present but faded out is not taken for a change.
  const std::function<void(const Node&)> count = [&](const Node& node) {
    if (node.Name() == "Glow" && node.ActiveInHierarchy() &&
        node.Get<CanvasGroup>()->alpha > 0.5f) {
      ++glowing;
    }
    for (const Node& child : node.Children()) count(child);
  };
  count(Scenes::World().FindDescendant("TeamSettingsEventsPopup"));
  EXPECT_EQ(glowing, 4);
  // Closes the popup and gives it a second to go before the sign-in part begins.
  ServiceLocator::Navigator()->Back();
  StepSeconds(1);

  // After a sign-out and in, leaving the club still drops the old club's settings.
  Users()->LoginLogout.Raise();
  // Fills the cache again after the event, so that there is an old copy for the club's loss to
  // drop.
  Await(settings.GetTypedContext());
  ASSERT_TRUE(settings.CachedContext);
  const Json changed = Rpc(
      bruno, "Clubs_UpdateSettings",
      Json::Object(
          {{"settings",
            Json::Object({{"events", Json::Array({Json::Object({{"id", "clubChest_redeem_thresold"},
                                                                {"value", 77}})})}})}})
          .ToString());
  // One setting was sent, yet it is found at index 3: the answer lists the club's settings in
  // full, in the same order as the context's events read below.
  ASSERT_EQ(changed["teamSettings"]["events"][3]["value"], 77);
  // The event is raised by hand while the player is in fact still a member, so the reload reads
  // the same club. A cache that survived the event would still hold the value from before 77.
  Shared<ClubsController>().OnClubLeft.Raise(ClubNotificationMessage{});
  const auto reloaded = Await(settings.GetTypedContext());
  EXPECT_EQ(reloaded->events[3].value, 77) << "the club's settings are read again";
}

TEST_P(ClubLifeTest, AnEditByAMemberWithoutTheRightIsRefusedAsSuch) {
  try {
    // The player joined as a plain member and this test gives no promotion. The failure on the
    // next line is reached only if the server lets the edit through.
    Await(UpdateTeam("Solo amici", {}, false, 0));
    ADD_FAILURE() << "a plain member may not edit the club";
  } catch (const ClubRefusedError& refused) {
    EXPECT_EQ(refused.Message(), "Don't have permissions to do this action");
  }
}

TEST_P(ClubLifeTest, AClubWithoutWarsShowsAnEmptyHistory) {
  const auto opened = ServiceLocator::Navigator()->OpenWith(
      "TeamInfoStatsMedievalWarPopup", MakeRef<navigation::StringPanelContextProviderArgs>(clubId));
  // A promise that was rejected also stops being pending, so it is the search for the popup below
  // that shows whether it opened.
  ASSERT_TRUE(StepUntil([&] { return opened.State() != PromiseState::Pending; }));
  StepSeconds(0.5);
  Shot("team_info_stats_medieval_war");
  const auto popup = Scenes::World().FindDescendant("TeamInfoStatsMedievalWarPopup");
  ASSERT_TRUE(popup);
  EXPECT_TRUE(popup.FindDescendant("NoWars").ActiveInHierarchy());
  // With no wars there is no total to take a percentage of, so the label shows a dash and not a
  // number.
  EXPECT_EQ(popup.FindDescendant("WinPercentage").Get<Text>()->GetText(), "-");
}

TEST_P(ClubLifeTest, TheChallengeScreenMarksTheChoicesMadeAndKeepsThemForTheNextOpening) {
  // Checks with EXPECT because googletest's fatal assertions need a function that returns void,
  // and this one returns the screen.
  const auto open = [&] {
    const auto opened = ServiceLocator::Navigator()->Open(kTeamChallengePanel);
    EXPECT_TRUE(StepUntil([&] { return opened.State() != PromiseState::Pending; }));
    StepSeconds(0.5);
    return Scenes::World().FindDescendant(kTeamChallengePanel);
  };
  // Joins the names of all the marked segments in a row. Two marks would read as
  // "TwoPlayersFourPlayers" and none as an empty string, so one comparison proves that exactly the
  // expected choice is marked.
  const auto chosen = [](const Node& screen, const char* row) {
    std::string marked;
    const Node segments = screen.FindDescendant("Choices").Find(row);
    for (int index = 0; index < segments.ChildCount(); ++index) {
      const Node segment = segments.Child(index);
      if (segment.Find("Mark").ActiveSelf()) marked += segment.Name();
    }
    return marked;
  };
  Node screen = open();
  ASSERT_TRUE(screen);
  // The choices on a first opening are two players and a quick game. The taps below change both,
  // so what is kept later cannot be mistaken for these.
  EXPECT_EQ(chosen(screen, "Players"), "TwoPlayers");
  EXPECT_EQ(chosen(screen, "Points"), "Quick");
  TapOn(*this, screen.FindDescendant("FourPlayers"));
  TapOn(*this, screen.FindDescendant("ElevenPoints"));
  StepSeconds(0.5);
  EXPECT_EQ(chosen(screen, "Players"), "FourPlayers");
  EXPECT_EQ(chosen(screen, "Points"), "ElevenPoints");
  Shot("team_challenge_choices");

  Await(ServiceLocator::Navigator()->Back());
  // The screen is looked up again after the new opening, so the marks are read from what is now
  // shown.
  screen = open();
  EXPECT_EQ(chosen(screen, "Players"), "FourPlayers") << "the choices survive a new opening";
  EXPECT_EQ(chosen(screen, "Points"), "ElevenPoints");
}

TEST_P(ClubLifeTest, JoiningAClubCountsAsHavingSeenTheMeetYourTeamPopup) {
  auto& meet = Shared<MeetYourTeamController>();
  // Nothing in this test marks the popup as shown: joining the club in the set-up has done it.
  EXPECT_TRUE(meet.WasPopupShown());
  // Empties the team on the device only. The popup must stay away even for a player who seems to
  // have no club.
  Me()->myTeam = {};
  EXPECT_FALSE(meet.ShouldShowPopup());
}

class TeamSettingsRowTest : public EngineTest {};

// A setting's row dates its last change by the day's own hour, as an afternoon change reads.
TEST_F(TeamSettingsRowTest, DatesAnAfternoonChangeByTheDaysHour) {
  Handle<Text> date;
  // The row is given only the label that Fill writes the date to, and the test keeps the same
  // handle to read it back.
  const auto row = Spawn<TeamSettingsEventsViewElement>([&](TeamSettingsEventsViewElement& row) {
    row.dateLabel = date = row.GetNode().AddChild("Date").Add<Text>();
  });
  // A quarter to six in the afternoon by this device's clock, whatever its zone.
  const DateTime shown = DateTime(2027, 1, 3, 17, 46, 0).WithKind(DateTimeKind::Utc);
  TeamSettingsEvent settings;
  // The bracket is the zone's offset, and taking it away gives the moment whose local time is
  // 17:46. One hour ahead of UTC, for example, 16:46 is stored and the row turns it back into
  // 17.46. A twelve-hour format would show 05.46.
  settings.updateTime = (shown - (shown.ToLocalTime() - shown)).ToString("O");
  row->Fill(settings);
  EXPECT_EQ(date->GetText(), "03-01-2027 17.46");
}

// Signs the player in without joining a club, the state that these tests start from.
class MeetYourTeamTest : public SignedInTest {};
TRESK_OVER_BOTH_TRANSPORTS(MeetYourTeamTest);

// The club menu's settings button, tapped by a player the device knows of no club for, opens
// nothing and asks nothing.
TEST_P(MeetYourTeamTest, TheSettingsOfNoClubOpenNothing) {
  StartSignedIn({navigation::Install, ui::Install, Install});
  ASSERT_FALSE(Me()->HasTeam());
  Shared<TeamSettingsEventsController>().EditTeamSettingsEvents().Forget();
  // Gives a popup opened by mistake the time to appear; checked at once, the test would pass
  // without proving anything.
  StepSeconds(1);
  EXPECT_FALSE(ServiceLocator::Navigator()->IsOpen("TeamSettingsEventsPopup"));
}

// A table chosen on the challenge screen once the device knows of no club (the club lost while the
// screen was open) asks nothing and logs no error.
TEST_P(MeetYourTeamTest, AChallengeForNoClubAsksNothing) {
  StartSignedIn({navigation::Install, Install});
  ASSERT_FALSE(Me()->HasTeam());
  auto& challenges = Shared<TeamChallengeController>();
  challenges.currentContext = MakeRef<TeamChallengeContext>();
  // The table is built by hand, as the test needs only something to choose and no entry from the
  // catalogue.
  auto table = MakeRef<data::TableConfig>();
  table->id = "Table_1";
  table->free = true;
  challenges.ChooseTable(table);
  StepSeconds(1);  // the fixture fails on the error that a request would log
}

TEST_P(MeetYourTeamTest, ThePopupWaitsForItsMatchesAndShowsOnce) {
  StartSignedIn({Install});
  auto& meet = Shared<MeetYourTeamController>();
  EXPECT_TRUE(meet.IsEnabled());
  EXPECT_FALSE(meet.IsFastVersion());
  // The popup needs three matches: two are still too few. The cases rise because they all set the
  // statistic of the same player.
  const struct {
    int played;
    bool shows;
  } cases[] = {{0, false}, {2, false}, {3, true}};
  for (const auto& one : cases) {
    server.Run(Me()->UserId, [&](server::Call& call) {
      server::Player(call).SetStatistic("gPlayed", one.played);
      // Sends the new statistic to the device. The test then waits for MatchesPlayed to show it,
      // or ShouldShowPopup would still judge the old number.
      server::Player(call).PushAll();
    });
    ASSERT_TRUE(StepUntil([&] { return meet.MatchesPlayed() == one.played; }));
    EXPECT_EQ(meet.ShouldShowPopup(), one.shows) << one.played;
  }
  // The argument false does not mean that the popup is still to be shown: the call itself stops it
  // for this run, though the player has enough matches. Asking ShouldShowPopup in the loop above
  // did not.
  meet.SetPopupShown(false);
  EXPECT_FALSE(meet.ShouldShowPopup()) << "shown for the rest of the run";
}

class OlderClubTutorialTest : public SignedInTest {};
TRESK_OVER_BOTH_TRANSPORTS(OlderClubTutorialTest);

TEST_P(OlderClubTutorialTest, ShowsOnceToAPlayerWhomMeetYourTeamHasNotIntroduced) {
  StartSignedIn({navigation::Install, ui::Install, InstallChatChannels, Install});
  // The card is for players whom the other popup has not introduced. Joining a club would set that
  // flag, so this fixture stays out of Bruno's club.
  ASSERT_FALSE(Shared<MeetYourTeamController>().WasPopupShown());
  const auto Open = [&] {
    const auto opened = ServiceLocator::Navigator()->Open("TeamMainPanel");
    ASSERT_TRUE(StepUntil([&] { return opened.State() != PromiseState::Pending; }));
    StepSeconds(0.5);
  };
  Open();
  Shot("team_tutorial_old");
  const auto tutorial = Scenes::World().FindDescendant("TeamTutorial");
  ASSERT_TRUE(tutorial);
  ASSERT_TRUE(tutorial.ActiveInHierarchy());
  // Closes the card through its own component and not by hiding the node, so that it is also
  // remembered as seen.
  tutorial.Get<navigation::ShowOnce>()->Close();
  EXPECT_FALSE(tutorial.ActiveSelf());

  Await(ServiceLocator::Navigator()->Back());
  // The handle found on the first opening is used again below, since the panel's scene is not
  // unloaded in between.
  Open();
  EXPECT_FALSE(tutorial.ActiveSelf()) << "once is enough";
}

// The panel's scene stays loaded once left, and the card with it.
TEST_P(OlderClubTutorialTest, TheBackKeyClosesTheCardAndItStaysClosedWhenThePanelOpensAgain) {
  StartSignedIn({navigation::Install, InstallChatChannels, Install});
  const auto navigator = ServiceLocator::Navigator();
  // Waits for a navigation to settle and then for the panel to come to rest. A fatal assertion
  // here leaves only the lambda, so the tests of CurrentPanel below stop the test if a panel did
  // not open.
  const auto Go = [&](Promise<> navigation) {
    ASSERT_TRUE(StepUntil([&] { return navigation.State() != PromiseState::Pending; }));
    StepSeconds(0.5);
  };
  Go(navigator->Open("TeamMainPanel"));
  const auto tutorial = Scenes::World().FindDescendant("TeamTutorial");
  ASSERT_TRUE(tutorial && tutorial.ActiveInHierarchy());
  // The card takes the key before the navigator does: the same key must not also leave the panel
  // beneath it.
  Input::PressKey(Key::Back);
  StepSeconds(0.5);
  EXPECT_FALSE(tutorial.ActiveSelf());
  EXPECT_EQ(navigator->CurrentPanel, "TeamMainPanel") << "only the card closed";

  // Puts the card back up by hand, so that the panel is left with an active card in its loaded
  // scene. On the return, the memory of having been seen has to hide it, as nothing else here
  // switches it off.
  tutorial.SetActive(true);  // seen, and left with the card still up
  Go(navigator->Open("TeamEditorPanel"));
  ASSERT_EQ(navigator->CurrentPanel, "TeamEditorPanel");
  Go(navigator->Back());
  ASSERT_EQ(navigator->CurrentPanel, "TeamMainPanel");
  EXPECT_FALSE(tutorial.ActiveSelf()) << "seen once is enough";
}

}  // namespace
}  // namespace tresk::clubs
