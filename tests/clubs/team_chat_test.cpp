#include "backend/services/service_registrar.h"
#include "chat/service/chat_service.h"
#include "clubs/brunos_club.h"
#include "clubs/chat/chat_line_emoji.h"
#include "clubs/chat/team_chat_controller.h"
#include "clubs/chat/team_chat_message.h"
#include "clubs/chat/team_chat_operations.h"
#include "clubs/chat/team_chat_panel.h"
#include "clubs/controller/clubs_controller.h"
#include "clubs/install.h"
#include "clubs/service/clubs_service.h"
#include "clubs/service/team_operations.h"
#include "clubs/settings/team_settings_events.h"
#include "data/user/tresk_user.h"
#include "platform/base/enum_names.h"
#include "platform/base/format.h"
#include "platform/net/network.h"
#include "server/players/player.h"
#include "support/game/chat_channels.h"
#include "support/game/signed_in_test.h"

namespace tresk::clubs {
namespace {

chat::ChatMessage Raw(std::string type, std::string content, std::string senderId = "anna") {
  return {.messageId = "m1",
          .messageType = std::move(type),
          .senderId = std::move(senderId),
          .senderName = "Anna",
          .createTime = "2026-12-29T10:00:00.0000000Z",
          .content = std::move(content)};
}

std::string System(const std::string& kind, const std::string& extra = {}) {
  return Format(R"({{"systemMessageType":"{0}","toUserId":"bruno"{1}}})", kind, extra);
}

TEST(TeamChatMessageTest, AMessageReadsItsKindSubjectGradeCellAndEmoji) {
  const struct {
    const char* what;
    chat::ChatMessage raw;
    std::string type, subjectName, grade, cell;
  } cases[] = {
      {"a kick reads as a ban", Raw("ClubSystemMessage", System("CLUB_KICK")), "CLUB_BAN", "Anna",
       "Member", "ClubSystemMessage"},
      {"a promotion", Raw("ClubSystemMessage", System("CLUB_PROMOTION", R"(,"toRoleId":"Vice")")),
       "CLUB_PROMOTION", "Anna", "Vice", "CHANGE_GRADE"},
      {"a grade of the wrong case",
       Raw("ClubSystemMessage", System("CLUB_DEMOTION", R"(,"toRoleId":"vice")")), "CLUB_DEMOTION",
       "Anna", "Member", "CHANGE_GRADE"},
      {"a subject's own name",
       Raw("ClubSystemMessage", System("CLUB_LEAVE", R"(,"toUsername":"Bruno")")), "CLUB_LEAVE",
       "Bruno", "Member", "ClubSystemMessage"},
      {"a challenge in a system line", Raw("ClubSystemMessage", System("MATCH_REQUEST")),
       "MATCH_REQUEST", "Anna", "Member", "CHALLENGE"},
      {"a challenge that a member posted", Raw("MATCH_REQUEST", System("MATCH_REQUEST")),
       "MATCH_REQUEST", "Anna", "Member", "MATCH_REQUEST"},
      {"a donation", Raw("ClubSystemMessage", System("CLUB_DONATION")), "CLUB_DONATION", "Anna",
       "Member", "CLUB_DONATION"},
      {"a kind of its own", Raw("ClubSystemMessage", System("CLUB_CREATE")), "CLUB_CREATE", "Anna",
       "Member", "ClubSystemMessage"},
  };
  for (const auto& one : cases) {
    const TeamChatMessage message(one.raw);
    ASSERT_TRUE(message.SpecialMessage()) << one.what;
    EXPECT_EQ(message.SpecialMessage()->Type(), one.type) << one.what;
    EXPECT_EQ(message.SpecialMessage()->SubjectName(), one.subjectName) << one.what;
    EXPECT_EQ(EnumName(message.SpecialMessage()->ChangeGrade().Grade()), one.grade) << one.what;
    EXPECT_EQ(message.MessagePrefabID(), one.cell) << one.what;
    EXPECT_EQ(message.CellSize, 0) << one.what;
  }
  const TeamChatMessage text(Raw("ChatTextMessage", R"({"message":"Stasera partita?"})"));
  EXPECT_EQ(text.Message(), "Stasera partita?");
  EXPECT_FALSE(text.SpecialMessage());
  // The war's room keeps a text message under its own type; a line of plain text stays as it is.
  EXPECT_EQ(TeamChatMessage(Raw("MEDIEVALWAR_CHAT", R"({"message":"x"})")).Message(), "x");
  EXPECT_EQ(TeamChatMessage(Raw("MEDIEVALWAR_CHAT", "not json")).Message(), "not json");
  EXPECT_EQ(TeamChatMessage().CellSize, -1);

  for (const char* broken : {"not json", "[]", "null"}) {
    EXPECT_ANY_THROW(TeamChatMessage(Raw("ClubSystemMessage", broken))) << broken;
  }
  EXPECT_ANY_THROW(TeamChatMessage(Raw("ChatTextMessage", "not json")));

  // A token has "%%" at both ends; only a number between shows an emoji, in either chat's lines.
  const struct {
    const char* text;
    bool token;
    Optional<int> emoji;
  } tokens[] = {{"%%12%%", true, 12}, {"%%%%12%%%%", true, 12}, {"%%12", false, {}},
                {"12%%", false, {}},  {"%%dodici%%", true, {}}, {"%%", true, {}},
                {"12", false, {}}};
  for (const auto& token : tokens) {
    EXPECT_EQ(ChatLineEmoji::IsToken(token.text), token.token) << token.text;
    EXPECT_EQ(TeamChatMessage::EmojiId(token.text), token.emoji) << token.text;
  }
}

TEST(TeamChatMessageTest, TheUnreadCountStopsAtTheLastSeenMessageOfAnotherMember) {
  const auto message = [](std::string id, std::string from) {
    auto made = MakeRef<TeamChatMessage>();
    made->id = std::move(id);
    made->fromId = std::move(from);
    return made;
  };
  TeamChatContext context({message("5", "bruno"), message("4", ""), message("3", "carla"),
                           message("2", "bruno"), message("1", "bruno")},
                          {}, false, TeamData());
  EXPECT_EQ(TeamChatController::UnreadMessages("", &context), 0);
  EXPECT_EQ(TeamChatController::UnreadMessages("2", &context), 2);
  EXPECT_EQ(TeamChatController::UnreadMessages("5", &context), 0);
  EXPECT_EQ(TeamChatController::UnreadMessages("gone", &context), 4);
  EXPECT_EQ(TeamChatController::UnreadMessages("2", nullptr), 0);
}

class TeamChatTest : public InBrunosClubTest {
 protected:
  void Post(const Ref<TestUser>& user, const std::string& clubId, const std::string& type,
            const std::string& content) {
    const Json sent = Rpc(user, "Chat_SendMessage",
                          Json::Object({{"channelId", clubId},
                                        {"channelType", 3},
                                        {"messageType", type},
                                        {"messageContent", content}})
                              .ToString());
    ASSERT_EQ(sent["success"], true) << sent.ToString();
  }
};
TRESK_OVER_BOTH_TRANSPORTS(TeamChatTest);

TEST_P(TeamChatTest, ThePagesReachTheClubsFirstLineAndSkipABrokenMessage) {
  StartInBrunosClub({InstallChatChannels, Install});
  for (int index = 1; index <= 20; ++index) {
    Post(bruno, clubId, "ChatTextMessage", Format(R"({{"message":"Messaggio {0}"}})", index));
    if (index == 10) Post(bruno, clubId, "ChatTextMessage", "broken");
  }

  auto& controller = Shared<TeamChatController>();
  const auto context = Await(controller.GetTypedContext());
  ASSERT_TRUE(context);
  EXPECT_EQ(context->Messages[0]->Message(), "Messaggio 20");
  EXPECT_TRUE(context->HasMoreMessages);
  int pages = 0;
  controller.onOlderMessagesLoaded.Subscribe(kNoOwner, [&](bool) { ++pages; });
  for (int tries = 0; tries < 5 && context->HasMoreMessages; ++tries) {
    controller.GetMoreMessages();
    ASSERT_TRUE(StepUntil([&] { return pages == tries + 1; }));
  }
  EXPECT_FALSE(context->HasMoreMessages);
  // The founder's line, the newcomer's, and the twenty texts: the broken one is left out.
  ASSERT_EQ(context->Messages.Count(), 22);
  EXPECT_EQ(context->Messages.Last()->SpecialType(), "CLUB_CREATE");
  const int before = pages;
  controller.GetMoreMessages();
  EXPECT_EQ(pages, before + 1) << "the last page answers at once that nothing is older";

  controller.UpdateLastSavedMessageId();
  EXPECT_EQ(controller.GetNotificationCount("NOTIFICATION_CHAT"), 0);
  EXPECT_EQ(controller.GetNotificationCount("chat"), 0);
  int unread = 0;
  controller.onNotificationUpdated.Subscribe(kNoOwner,
                                             [&](std::string, int count) { unread = count; });
  Post(bruno, clubId, "ChatTextMessage", R"({"message":"Stasera partita?"})");
  ASSERT_TRUE(StepUntil([&] { return unread == 1; }));
  EXPECT_EQ(context->Messages[0]->Message(), "Stasera partita?");
  EXPECT_EQ(controller.GetNotificationCount("NOTIFICATION_CHAT"), 1);
}

TEST_P(TeamChatTest, AClubLeftWhileTheSocketWasDownIsLeftOnTheDeviceToo) {
  StartInBrunosClub({InstallChatChannels, Install});
  int heard = 0;
  ClubChatService()->ClubNewMessage.Subscribe(
      this, [&](const std::string&, const chat::ChatMessage&) { ++heard; });
  Post(bruno, clubId, "ChatTextMessage", R"({"message":"Benvenuta"})");
  ASSERT_TRUE(StepUntil([&] { return heard > 0; })) << "the device is in the club's channel";
  // The player is out of the club on the server, and this device has not heard of it.
  server.Run(Me()->UserId, [](server::Call& call) {
    call.Db().Execute("DELETE FROM club_members WHERE user_id = ?", call.UserId());
  });

  int left = 0;
  Shared<ClubsController>().OnClubLeft.Subscribe(this,
                                                 [&](const ClubNotificationMessage&) { ++left; });
  // The socket connects again: the device learns that the player left, and asks for no channel
  // that the server would refuse (a refusal would be an error in the log).
  Client()->Socket()->Connected.Raise();
  ASSERT_TRUE(StepUntil([&] { return !Me()->HasTeam(); }));
  EXPECT_EQ(left, 1);
  StepSeconds(1);
}

// A leave that the server did, but whose answer and notice never reached the device. The device
// takes it in once the club's record tells it, and until then asks the server for no chat of that
// club (the server would refuse it, and a refusal is logged as an error).
TEST_P(TeamChatTest, ALeaveWithoutItsAnswerIsTakenInOnceTheClubsRecordTells) {
  StartInBrunosClub({InstallChatChannels, Install});
  StepSeconds(1);  // the device is in the club's channel
  auto& clubs = Shared<ClubsController>();
  auto& faults = net::Network::Get().faults;
  const auto leaveUnheard = [&] {
    server.Run(Me()->UserId, [](server::Call& call) {
      call.Db().Execute("DELETE FROM club_members WHERE user_id = ?", call.UserId());
    });
    faults.Add({"Club_Leave"});
    return clubs.Leave(clubId);
  };
  const auto takeNetworkErrors = [&] {
    while (TakeError("while calling Api")) {
    }
    while (TakeError("ConnectionError")) {
    }
  };
  int left = 0;
  clubs.OnClubLeft.Subscribe(this, [&](const ClubNotificationMessage&) { ++left; });

  // The club's record, asked next, fails too: the device cannot know yet.
  faults.Add({"Club_GetClubById"});
  const auto leave = leaveUnheard();
  ASSERT_TRUE(StepUntil([&] { return leave.State() != PromiseState::Pending; }, 120));
  EXPECT_EQ(leave.State(), PromiseState::Rejected);
  takeNetworkErrors();
  EXPECT_TRUE(Me()->HasTeam());
  EXPECT_TRUE(clubs.LeaveUnsettled(clubId));

  // The chat asks for the club's record before its messages, and finds the player gone.
  faults.Clear();
  auto& chat = Shared<TeamChatController>();
  chat.InvalidateCachedContext();
  EXPECT_ANY_THROW(Await(chat.GetTypedContext()));
  EXPECT_FALSE(Me()->HasTeam());
  EXPECT_FALSE(clubs.LeaveUnsettled(clubId));
  EXPECT_EQ(left, 1);

  // With the record at hand, the leave is known as done at once.
  ASSERT_TRUE(Await(JoinTeam(clubId)).OperationCompleted());
  ASSERT_TRUE(StepUntil([&] { return Me()->Team().id == clubId; }));
  StepSeconds(1);  // in the club's channel again
  Await(leaveUnheard());
  takeNetworkErrors();
  EXPECT_FALSE(Me()->HasTeam());
  EXPECT_FALSE(clubs.LeaveUnsettled(clubId));
  EXPECT_EQ(left, 2);
  faults.Clear();
  StepSeconds(1);
}

// A message of the day changed alone has one line in the chat, its own, and every member still
// reads the club again; a change of the other details has its own line too.
TEST_P(TeamChatTest, AChangeOfTheMessageOfTheDayAloneHasOneLineInTheChat) {
  StartInBrunosClub({InstallChatChannels, Install});
  StepSeconds(1);  // the device is in the club's channel
  auto& controller = Shared<TeamChatController>();
  const auto context = Await(controller.GetTypedContext());
  ASSERT_TRUE(context);
  const auto brunosLines = [&] {
    List<std::string> kinds;
    for (const auto& line : FilterChatMessages(context->Messages, chat::ChatFilters::All)) {
      const auto& special = line->SpecialMessage();
      if (special && special->Subject() == bruno->Id()) kinds.Add(line->SpecialType());
    }
    return kinds;
  };
  const auto before = brunosLines();
  const auto update = [&](const std::string& key, const std::string& value) {
    Json data = Json::Object();
    for (const char* field :
         {"description", "open", "dailyMessage", "joinSkillMin", "logo", "customData"}) {
      data.Set(field, field == key ? value : "default");
    }
    Rpc(bruno, "Club_Update", Json::Object({{"clubId", clubId}, {"data", data}}).ToString());
  };

  const int heard = context->Messages.Count();
  update("dailyMessage", "Stasera torneo");
  ASSERT_TRUE(StepUntil([&] { return context->Messages.Count() == heard + 2; }));
  EXPECT_EQ(context->Messages[1]->SpecialType(), "CLUB_UPDATE") << "what the members refresh on";
  auto lines = before;
  lines.Insert(0, "CLUB_MOTD");
  EXPECT_EQ(brunosLines(), lines);
  ASSERT_TRUE(StepUntil([&] {
    const auto club = Services::Get<IKorvexClubs>().As<ClubsService>()->GetClubData(clubId);
    return club && club->dailyMessage == "Stasera torneo";
  }));

  update("description", "Chi va piano va sano");
  ASSERT_TRUE(StepUntil([&] { return context->Messages.Count() == heard + 3; }));
  lines.Insert(0, "CLUB_UPDATE");
  EXPECT_EQ(brunosLines(), lines);
}

// Carla joins while the chat's first page loads, once the page has been read: the line of her
// join, which comes live meanwhile, is in the chat as it opens, where it showed only once the chat
// was opened again.
TEST_P(TeamChatTest, AJoinWhileTheChatLoadsIsInTheChatAsItOpens) {
  StartInBrunosClub({InstallChatChannels, Install});
  StepSeconds(1);  // in the club's channel
  const auto carla = SignIn("carla");
  int heard = 0;
  ClubChatService()->ClubNewMessage.Subscribe(
      this, [&](const std::string&, const chat::ChatMessage&) { ++heard; });
  auto& chat = Shared<TeamChatController>();
  chat.InvalidateCachedContext();
  Services::Get<IKorvexClubs>()->InvalidateCache({});
  // The club's record is slow to come, and the page is read meanwhile.
  auto& faults = net::Network::Get().faults;
  faults.Add({"Club_GetClubById", net::FaultKind::Stall});
  const auto context = chat.GetTypedContext();
  StepSeconds(1);
  ASSERT_EQ(context.State(), PromiseState::Pending);
  const Json joined = Rpc(carla, "Club_JoinRequest", Json::Object({{"clubId", clubId}}).ToString());
  ASSERT_EQ(joined["operationCompleted"], true) << joined.ToString();
  ASSERT_TRUE(StepUntil([&] { return heard > 0; })) << "the line comes live";
  faults.Clear();
  const auto opened = Await(context);
  ASSERT_TRUE(opened);
  const auto joins = opened->Messages.Count([](const Ref<TeamChatMessage>& message) {
    return message->SpecialType() == TeamChatMessage::SM_CLUB_JOIN_ACCEPT;
  });
  EXPECT_EQ(joins, 2) << "the player's join and Carla's";
  EXPECT_EQ(opened->Messages[0]->SpecialType(), TeamChatMessage::SM_CLUB_JOIN_ACCEPT)
      << "Carla's, the newest";
}

// The chat is told to read again while a load of it runs, as a club's news makes it: the load
// that starts then runs beside the first, and each opens the chat with what came live meanwhile.
TEST_P(TeamChatTest, TwoLoadsOfTheChatAtOnceBothOpenIt) {
  StartInBrunosClub({InstallChatChannels, Install});
  StepSeconds(1);  // in the club's channel
  Post(bruno, clubId, "ChatTextMessage", R"({"message":"Ciao"})");
  auto& chat = Shared<TeamChatController>();
  chat.InvalidateCachedContext();
  const auto first = chat.GetTypedContext();
  chat.InvalidateCachedContext();
  const auto second = chat.GetTypedContext();
  for (const auto& load : {second, first}) {
    const auto opened = Await(load);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->Messages[0]->Message(), "Ciao");
  }
}

// The club goes while its chat loads, before the page is asked for (the game closing, a removal
// heard meanwhile): there is no chat to read, which is a refusal to expect, not an error.
TEST_P(TeamChatTest, AClubGoneWhileItsChatLoadsIsNoError) {
  StartInBrunosClub({InstallChatChannels, Install});
  StepSeconds(1);  // in the club's channel
  auto& chat = Shared<TeamChatController>();
  chat.InvalidateCachedContext();
  auto& faults = net::Network::Get().faults;
  faults.Add({"JoinChat", net::FaultKind::Stall});
  const auto context = chat.GetTypedContext();
  StepSeconds(1);
  ASSERT_EQ(context.State(), PromiseState::Pending) << "the channel is joined first";
  Me()->myTeam = {};
  faults.Clear();
  EXPECT_ANY_THROW(Await(context));
  StepSeconds(1);
}

// Removed from the club while its chat is open, the player scrolls to older messages: the server
// refuses them, which is no error of the game's, and the device learns that the club is gone.
TEST_P(TeamChatTest, OlderMessagesRefusedToAPlayerNoLongerInTheClubTellTheDeviceSo) {
  StartInBrunosClub({InstallChatChannels, Install});
  for (int index = 1; index <= 20; ++index) {
    Post(bruno, clubId, "ChatTextMessage", Format(R"({{"message":"Messaggio {0}"}})", index));
  }
  auto& controller = Shared<TeamChatController>();
  const auto context = Await(controller.GetTypedContext());
  ASSERT_TRUE(context && context->HasMoreMessages);
  server.Run(Me()->UserId, [](server::Call& call) {
    call.Db().Execute("DELETE FROM club_members WHERE user_id = ?", call.UserId());
  });
  int pages = 0;
  controller.onOlderMessagesLoaded.Subscribe(kNoOwner, [&](bool) { ++pages; });
  controller.GetMoreMessages();
  ASSERT_TRUE(StepUntil([&] { return pages == 1; }));
  EXPECT_TRUE(StepUntil([&] { return !Me()->HasTeam(); }));
}

TEST_P(TeamChatTest, APlayerWithoutAClubGetsNoChatNorSettingsAndNoErrorIsLogged) {
  StartInBrunosClub({InstallChatChannels, Install});
  StepSeconds(1);  // the device is in the club's channel
  // The player is out of the club, on the server and on the device (a leave, a removal).
  server.Run(Me()->UserId, [](server::Call& call) {
    call.Db().Execute("DELETE FROM club_members WHERE user_id = ?", call.UserId());
  });
  Me()->myTeam = {};
  auto& chat = Shared<TeamChatController>();
  auto& settings = Shared<TeamSettingsEventsController>();
  chat.InvalidateCachedContext();
  settings.InvalidateCachedContext();
  EXPECT_ANY_THROW(Await(chat.GetTypedContext()));
  // The server would refuse the settings to him: the device does not ask.
  EXPECT_ANY_THROW(Await(settings.GetTypedContext()));
}

TEST_P(TeamChatTest, AChallengeShowsWhileItIsOpenAndAPostedOneHasItsCell) {
  StartInBrunosClub({InstallChatChannels, Install});
  const auto Challenge = [&](const std::string& date) {
    return Json::Object(
               {{"systemMessageType", "MATCH_REQUEST"},
                {"toUserId", bruno->Id()},
                {"toUsername", "Bruno"},
                {"challenge", Json::Object({{"creationDate", date},
                                            {"table_id", "Table_1"},
                                            {"acceptedPlayers", Json::Array({bruno->Id()})}})}})
        .ToString();
  };
  const auto open =
      Rpc(bruno, "ClubMatch_CreateMatch",
          Json::Object({{"playersRequest", 2}, {"playersId", Json::Array({bruno->Id()})}})
              .ToString())["creationDate"]
          .AsString();
  Post(bruno, clubId, "MATCH_REQUEST", Challenge(open));
  const auto withdrawn =
      Rpc(bruno, "ClubMatch_CreateMatch",
          Json::Object({{"playersRequest", 2}, {"playersId", Json::Array({bruno->Id()})}})
              .ToString())["creationDate"]
          .AsString();
  // The second creation withdrew Bruno from the first, which is over.
  Post(bruno, clubId, "MATCH_REQUEST", Challenge(withdrawn));

  const auto context = Await(Shared<TeamChatController>().GetTypedContext());
  ASSERT_TRUE(context);
  List<std::string> shown;
  for (const auto& message : context->Messages) {
    if (message->Type() == "MATCH_REQUEST")
      shown.Add(message->SpecialMessage()->MatchData()->creationDate);
  }
  EXPECT_EQ(shown, List<std::string>({withdrawn}));
  EXPECT_EQ(context->Messages[0]->MessagePrefabID(), "MATCH_REQUEST");
}

TEST_P(TeamChatTest, AClubMatchUpdateOfAChallengeNotYetInTheChatDrawsTheChatAgain) {
  StartInBrunosClub({InstallChatChannels, Install});
  auto& controller = Shared<TeamChatController>();
  ASSERT_TRUE(Await(controller.GetTypedContext()));
  int drawn = 0;
  controller.OnContextUpdate.Subscribe(this,
                                       [&](const Ref<navigation::IPanelContext>&) { ++drawn; });
  // Bruno's challenge is created on the server; its line has not reached the chat yet.
  const Json created = Rpc(
      bruno, "ClubMatch_CreateMatch",
      Json::Object({{"playersRequest", 2}, {"playersId", Json::Array({bruno->Id()})}}).ToString());
  ASSERT_EQ(created["operationCompleted"], true) << created.ToString();
  EXPECT_TRUE(StepUntil([&] { return drawn > 0; }));
}

}  // namespace
}  // namespace tresk::clubs
