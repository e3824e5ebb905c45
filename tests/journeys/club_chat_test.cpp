#include <algorithm>

#include "journeys/club_journeys.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "support/journey/online.h"

namespace tresk {
namespace {

using club_journeys::Call;

constexpr char kLogo[] =
    R"({"bgSprite":"shield","fgSprite":"coppe","bgColor":"red","fgColor":"gold"})";

/// Anna's open club "I Lupi", with Bruno in it, and what was said there before.
class ClubChat : public testing::Test {
 protected:
  explicit ClubChat(int people = 3) : online(people) {
    club_journeys::StartWith(online, 130, false);
    online.server.Start();
  }
  static std::string Found(Player& player, const std::string& name) {
    return Call(player, "Club_Create",
                Json::Object({{"data", Json::Object({{"name", name},
                                                     {"description", "Il branco del tresk"},
                                                     {"open", true},
                                                     {"joinSkillMin", 0},
                                                     {"logo", kLogo},
                                                     {"customData", ""}})}}))["club"]["id"]
        .AsString();
  }
  void SetUp() override {
    online.StartAtHome();
    clubId = Found(anna, "I Lupi");
    ASSERT_FALSE(clubId.empty());
    ASSERT_EQ(
        Call(bruno, "Club_JoinRequest", Json::Object({{"clubId", clubId}}))["operationCompleted"],
        true);
  }
  Json Post(Player& player, const std::string& club, const std::string& type,
            const std::string& content) {
    return Call(player, "Chat_SendMessage",
                Json::Object({{"channelId", club},
                              {"channelType", 3},
                              {"messageType", type},
                              {"messageContent", content}}));
  }
  void Says(Player& player, const std::string& text) {
    Post(player, clubId, "ChatTextMessage", Json::Object({{"message", text}}).ToString());
  }
  static void Restart(Player& player) {
    player.Kill();
    player.StartAtHome();
  }
  /// Scrolls the open chat up, a page of history at a time, to the line of the club's founding.
  static void BackToTheFounding(Player& player) {
    for (int page = 0; page < 6 && !player.Sees("Messages/ClubSystemMessage/Message"); ++page) {
      player.Drag("ClubPage/Messages", 0, -3000);
      player.Step(2);
      if (player.Sees("LoadMore")) {
        player.Tap("LoadMore");
        player.Step(3);
      }
    }
    player.Drag("ClubPage/Messages", 0, -3000);
    player.Step(2);
  }

  static void OpenChat(Player& player) { club_journeys::OpenClubChat(player); }
  static void Home(Player& player) {
    while (!player.Sees("New Home/TeamButton")) {
      player.Back();
      player.Step(1);
    }
    player.Step(1);
  }
  static void Write(Player& player, const std::string& text) {
    player.Tap("ClubPage/InputRow/Input");
    player.Type(text);
    player.Enter();
    player.Step(2);
  }

  /// Anna's chat opened and `text` typed in the message of the day's field, not yet sent. The
  /// message is cleared first, as the field opens with the message it changes.
  void TypeANewMessageOfTheDay(const std::string& text) {
    ASSERT_EQ(
        Call(anna, "Club_Update",
             Json::Object({{"clubId", clubId},
                           {"data", Json::Object({{"dailyMessage", ""}})}}))["operationCompleted"],
        true);
    OpenChat(anna);
    anna.WaitFor("Messages/ClubSystemMessage/Message");
    anna.Step(1);
    anna.Tap("ClubPage/Motd/Admin/Edit");
    anna.Step(1);
    anna.Tap("ClubPage/Motd/EditRow/Field");
    anna.Type(text);
  }

  Online online;
  Player& anna = online[0];
  Player& bruno = online[1];
  Player& carla = online[2];
  std::string clubId;
};

TEST_F(ClubChat, TheClubTalksAndAMemberReadsItOnceBackToTheClubsFirstLine) {
  for (int index = 1; index <= 24; ++index) Says(anna, Format("Messaggio {0}", index));
  Restart(anna);
  Restart(bruno);
  OpenChat(bruno);
  bruno.WaitFor("Messages/CHAT_OTHER/Bubble/Text");
  bruno.Step(2);
  bruno.Shot("/tmp/club_chat_first.png");

  EXPECT_NE(bruno.Text("Messages/CHAT_OTHER/Bubble/Text").find("Messaggio 24"), std::string::npos);
  Home(bruno);

  OpenChat(anna);
  Write(anna, "Stasera partita?");
  anna.WaitFor("Messages/CHAT_ME/Bubble/Text");
  EXPECT_NE(anna.Text("Messages/CHAT_ME/Bubble/Text").find("Stasera partita?"), std::string::npos);

  bruno.Step(3);
  EXPECT_EQ(bruno.Text("TeamButton/Count"), "1");
  OpenChat(bruno);
  EXPECT_NE(bruno.Text("Messages/CHAT_OTHER/Bubble/Text").find("Stasera partita?"),
            std::string::npos);
  bruno.Shot("/tmp/club_chat.png");
  // Back up the history, a page at a time, to the line of the club's founding.
  BackToTheFounding(bruno);
  EXPECT_NE(bruno.Text("Messages/ClubSystemMessage/Message").find("founded the club"),
            std::string::npos);
  EXPECT_FALSE(bruno.Sees("LoadMore"));
  bruno.Shot("/tmp/club_chat_top.png");
  Home(bruno);
  EXPECT_FALSE(bruno.Sees("TeamButton/Count"));
  Restart(bruno);
  bruno.Step(3);
  EXPECT_FALSE(bruno.Sees("TeamButton/Count"));
}

// A filter that leaves nothing says so: the chat of a new club, which holds only the club's own
// lines, invites a first word, and its donations, with no request for an ingredient, say where
// requests come from; all of it shows the club's lines and neither.
TEST_F(ClubChat, AFilterThatLeavesNothingSaysWhatWouldShowThere) {
  OpenChat(bruno);
  bruno.WaitFor("Messages/ClubSystemMessage/Message");
  EXPECT_FALSE(bruno.Sees("NoMessages/Empty/Title"));
  EXPECT_FALSE(bruno.Sees("NoRequests/Empty/Title"));
  bruno.Tap("Filters/Donations");
  bruno.Step(1);
  EXPECT_EQ(bruno.Text("NoRequests/Empty/Title"), "No requests yet");
  EXPECT_FALSE(bruno.Sees("NoMessages/Empty/Title"));
  bruno.Shot("/tmp/club_chat_no_requests.png");
  bruno.Tap("Filters/Chat");
  bruno.Step(1);
  EXPECT_EQ(bruno.Text("NoMessages/Empty/Title"), "Nothing said yet");
  EXPECT_FALSE(bruno.Sees("NoRequests/Empty/Title"));
  bruno.Tap("Filters/All");
  bruno.Step(1);
  EXPECT_FALSE(bruno.Sees("NoMessages/Empty/Title"));
  EXPECT_FALSE(bruno.Sees("NoRequests/Empty/Title"));
}

// A message's words stand clear of its bubble's rounded edge, the player's own as the others', at
// every size.
TEST_F(ClubChat, AMessagesWordsStandClearOfItsBubblesEdge) {
  Says(bruno, "Ciao");
  Says(anna, "Ciao a tutti");
  online.PlayOnly({&anna});
  anna.AtEverySize([&](const char* size, const char* language) {
    const std::string at = std::string(size) + " " + language;
    OpenChat(anna);
    anna.WaitFor("Messages/CHAT_OTHER/Bubble/Text");
    anna.Step(1);
    anna.Shot(Format("/tmp/club-chat-bubbles-{0}-{1}.png", size, language));
    EXPECT_EQ(WordsNearTheirBubblesEdge(anna), "") << at;
  });
}

// A reader back at the club's first line stays there while the chat reads its history again.
TEST_F(ClubChat, TheOlderPagesThatAMemberLoadedStayWhenTheHistoryIsReadAgain) {
  for (int index = 1; index <= 24; ++index) Says(anna, Format("Messaggio {0}", index));
  OpenChat(bruno);
  bruno.WaitFor("Messages/CHAT_OTHER/Bubble/Text");
  bruno.Step(2);
  BackToTheFounding(bruno);
  ASSERT_NE(bruno.Text("Messages/ClubSystemMessage/Message").find("founded the club"),
            std::string::npos);
  bruno.Step(65);
  EXPECT_NE(bruno.Text("Messages/ClubSystemMessage/Message").find("founded the club"),
            std::string::npos);
}

TEST_F(ClubChat, AnEmojiShowsAsItsPictureAndOnlyTheClubReadsAPageThatSkipsABrokenMessage) {
  Found(carla, "Le Volpi");
  Says(anna, "Prima");
  // A test socket writes what no game would.
  Post(bruno, clubId, "ChatTextMessage", "not json at all");
  Says(anna, "Dopo");
  Restart(anna);
  Restart(bruno);
  Restart(carla);
  OpenChat(anna);
  EXPECT_NE(anna.Text("Messages/CHAT_ME/Bubble/Text").find("Dopo"), std::string::npos);
  EXPECT_NE(anna.Text("Messages/CHAT_ME/Bubble/Text").find("Prima"), std::string::npos);
  anna.Tap("ClubPage/InputRow/Emoji");
  anna.WaitFor("TeamEmojiChatPanel");
  anna.Step(1);
  anna.Shot("/tmp/club_chat_emojis.png");
  anna.Tap("TeamEmojiChatPanel/Deck_0");
  anna.WaitUntilGone("TeamEmojiChatPanel");
  anna.WaitFor("Messages/CHAT_ME/Emoji");
  anna.Step(1);
  EXPECT_EQ(anna.Text("Messages/CHAT_ME/Bubble/Text").find("%%"), std::string::npos);
  // One of every emoji that the player owns, which then shows among the recent ones.
  anna.Tap("ClubPage/InputRow/Emoji");
  anna.WaitFor("TeamEmojiChatPanel/Grid/Emoji_309");
  anna.Step(1);
  anna.Tap("TeamEmojiChatPanel/Grid/Emoji_309");
  anna.WaitUntilGone("TeamEmojiChatPanel");
  anna.Step(2);
  anna.Tap("ClubPage/InputRow/Emoji");
  anna.WaitFor("TeamEmojiChatPanel/Recent/Emoji_309");
  anna.Step(1);
  anna.Shot("/tmp/club_chat_emojis_recent.png");
  anna.Back();
  anna.WaitUntilGone("TeamEmojiChatPanel");
  anna.Step(1);

  OpenChat(bruno);
  bruno.WaitFor("Messages/CHAT_OTHER/Emoji");
  EXPECT_EQ(bruno.Text("Messages/CHAT_OTHER/Bubble/Text").find("%%"), std::string::npos);
  bruno.Shot("/tmp/club_chat_emoji.png");

  OpenChat(carla);
  EXPECT_FALSE(carla.Sees("Messages/CHAT_OTHER/Emoji"));
  EXPECT_FALSE(carla.Sees("Messages/CHAT_OTHER/Bubble/Text"));
}

TEST_F(ClubChat, TheFounderSetsTheMessageOfTheDayForEveryMemberAndAMemberCannot) {
  Restart(anna);
  Restart(bruno);
  OpenChat(bruno);
  EXPECT_FALSE(bruno.Sees("ClubPage/Motd/Admin/Edit"));
  // A member who may not see the club's notifications has no tab of requests: the club's page and
  // its divisions.
  EXPECT_FALSE(bruno.Sees("TeamMainPanel/Tabs/Requests"));
  EXPECT_TRUE(bruno.Sees("TeamMainPanel/Tabs/Divisions"));
  bruno.Shot("/tmp/club_page_member.png");
  OpenChat(anna);
  const std::string none = anna.Text("ClubPage/Motd/Text");
  // The tools stay where they were as the field opens below them.
  const Json tools = anna.Where("ClubPage/Motd/Admin/Edit");
  anna.Tap("ClubPage/Motd/Admin/Edit");
  anna.Step(1);
  EXPECT_EQ(anna.Where("ClubPage/Motd/Admin/Edit").ToString(), tools.ToString());
  // Confirmed as it stands, the empty message changes nothing: its field closes all the same.
  anna.Tap("ClubPage/Motd/EditRow/Save");
  anna.WaitFor("Toast");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("ClubPage/Motd/EditRow/Field")) << "the field stayed open";
  EXPECT_EQ(anna.Text("ClubPage/Motd/Text"), none);
  anna.Shot("/tmp/tresk/build/club_motd_unchanged.png");
  anna.Tap("ClubPage/Motd/Admin/Edit");
  anna.Step(1);
  anna.Tap("ClubPage/Motd/EditRow/Field");
  anna.Type("Torneo sabato alle 21");
  anna.Enter();
  anna.WaitFor("Toast");
  anna.Step(3);
  EXPECT_NE(anna.Text("ClubPage/Motd/Text").find("Torneo sabato alle 21"), std::string::npos);

  bruno.Step(4);
  EXPECT_NE(bruno.Text("ClubPage/Motd/Text").find("Torneo sabato alle 21"), std::string::npos);
  bruno.WaitFor("Messages/ClubSystemMessage/Message");
  EXPECT_NE(bruno.Text("Messages/ClubSystemMessage/Message").find("message of the day"),
            std::string::npos);
  bruno.Shot("/tmp/club_chat_motd.png");
}

// The message of the day deleted, the answer lost on its way back: the page reads the club again
// and shows the message gone, as the server holds it, where the old one stayed with no word and a
// second tap deleted it again.
TEST_F(ClubChat, AMessageOfTheDayDeletedWhoseAnswerIsLostShowsGone) {
  online.PlayOnly({&anna});
  ASSERT_EQ(Call(anna, "Club_Update",
                 Json::Object(
                     {{"clubId", clubId},
                      {"data",
                       Json::Object({{"dailyMessage", "Torneo stasera"}})}}))["operationCompleted"],
            true);
  OpenChat(anna);
  EXPECT_NE(anna.Text("ClubPage/Motd/Text").find("Torneo stasera"), std::string::npos);
  // The call reaches the server, whose answer is lost, and so is the news of the change, the
  // socket cut.
  anna.Expect("while calling Api");
  anna.Expect("onnect");
  anna.Expect("imeout");
  anna.Do("lose Club_Update 1");
  anna.Tap("ClubPage/Motd/Admin/Delete");
  anna.Do("cut");
  for (int wait = 0;
       wait < 60 && anna.Text("ClubPage/Motd/Text").find("Torneo") != std::string::npos; ++wait) {
    anna.Step(1);
  }
  const Json held = Call(anna, "Club_GetClubById", Json::Object({{"clubId", clubId}}))["club"];
  EXPECT_EQ(held["dailyMessage"].AsString(), "") << "the server deleted it";
  EXPECT_EQ(anna.Text("ClubPage/Motd/Text").find("Torneo"), std::string::npos)
      << "the message the server deleted still shows";
  EXPECT_FALSE(anna.Sees("ClubPage/Motd/Admin/Delete")) << "nothing left to delete";
  anna.Shot("/tmp/tresk/build/club_motd_delete_answer_lost.png");
}

// While a change of the message of the day is on its way its wait shows in place of the tool that
// asked for it, and the chat's messages stay in sight with no spinner over them; once it is
// answered the new message shows. So too for its delete.
TEST_F(ClubChat, AChangeOfTheMessageOfTheDayOnItsWayShowsItsWaitInItsRowAndTheChatStaysInSight) {
  online.PlayOnly({&anna});
  const auto held = [&](const std::string& at, const char* spinner, const char* tool) {
    for (int frame = 0; frame < 4; ++frame) {
      anna.Step(0.25);
      EXPECT_TRUE(anna.Sees(spinner)) << at << " at frame " << frame;
      EXPECT_FALSE(anna.Sees(tool)) << at << " at frame " << frame;
      EXPECT_FALSE(anna.Sees("LoadingScreen")) << at << " at frame " << frame;
      EXPECT_TRUE(anna.Sees("Messages/ClubSystemMessage/Message")) << at << " at frame " << frame;
    }
  };
  int change = 0;
  anna.AtEverySize(
      [&](const char* size, const char* language) {
        const std::string at = std::string(size) + " " + language;
        const std::string text = Format("Torneo sabato alle {0}", 20 + ++change);
        TypeANewMessageOfTheDay(text);
        anna.Do("stall Club_Update");
        anna.Enter();
        held(at, "ClubPage/Motd/EditRow/Saving", "ClubPage/Motd/EditRow/Save");
        anna.Shot(Format("/tmp/tresk/build/club_motd_held_{0}_{1}.png", size, language));
        anna.Do("heal");
        anna.WaitFor("Toast");
        anna.Step(2);
        EXPECT_NE(anna.Text("ClubPage/Motd/Text").find(text), std::string::npos) << at;
        EXPECT_FALSE(anna.Sees("ClubPage/Motd/EditRow/Saving")) << at;
      },
      {"450x800", "768x1024", "1080x2400"});

  anna.WaitUntilGone("Toast");
  anna.Do("stall Club_Update");
  anna.Tap("ClubPage/Motd/Admin/Delete");
  held("delete", "ClubPage/Motd/Admin/Deleting", "ClubPage/Motd/Admin/Delete");
  anna.Shot("/tmp/tresk/build/club_motd_delete_held.png");
  anna.Do("heal");
  anna.WaitFor("Toast");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("ClubPage/Motd/Admin/Deleting"));
  EXPECT_FALSE(anna.Sees("ClubPage/Motd/Admin/Delete")) << "nothing left to delete";
}

// A change of the message of the day whose answer is late is seen saved once the club's news of it
// comes: the row shows the new message, the change is told saved once, and the page takes a tap at
// once, where its tools showed done while every tap went unheard until the answer gave up.
TEST_F(ClubChat, AChangeOfTheMessageOfTheDaySeenSavedBeforeItsAnswerLeavesThePageFree) {
  online.PlayOnly({&anna});
  int change = 0;
  anna.AtEverySize([&](const char* size, const char* language) {
    const std::string at = std::string(size) + " " + language;
    const std::string text = Format("Stasera torneo alle {0}", 20 + ++change);
    TypeANewMessageOfTheDay(text);
    anna.Do("late Club_Update");
    anna.Enter();
    for (int wait = 0; wait < 12 && anna.Text("ClubPage/Motd/Text").find(text) == std::string::npos;
         ++wait) {
      anna.Step(0.25);
    }
    ASSERT_NE(anna.Text("ClubPage/Motd/Text").find(text), std::string::npos) << at;
    anna.Step(0.5);
    EXPECT_TRUE(anna.Sees("Toast")) << at << ": the change is not told saved";
    EXPECT_FALSE(anna.Sees("ClubPage/Motd/EditRow/Saving")) << at;
    anna.Shot(Format("/tmp/tresk/build/club_motd_seen_saved_{0}_{1}.png", size, language));
    // Where a real click lands, whatever lies over it.
    anna.Do("tap-now Filters/Chat");
    anna.Step(2);
    EXPECT_TRUE(anna.Sees("NoMessages/Empty/Title")) << at << ": the tap on Chat went unheard";
    anna.Shot(Format("/tmp/tresk/build/club_motd_seen_saved_chat_{0}_{1}.png", size, language));
    anna.WaitUntilGone("Toast");
    anna.Do("heal");
    anna.Step(3);
    EXPECT_FALSE(anna.Sees("Toast")) << at << ": the late answer told it again";
  });
}

// The header counts a member who joins while it shows, and again when the club's page opens anew.
TEST_F(ClubChat, TheHeaderCountsAMemberWhoJoinsWhileItShowsAndWhenItOpensAgain) {
  online.PlayOnly({&anna, &carla});
  const std::string count = "ClubPage/Head/Club/Names/Members/Count";
  Restart(anna);
  OpenChat(anna);
  EXPECT_EQ(anna.Text(count), "2/20");
  ASSERT_EQ(
      Call(carla, "Club_JoinRequest", Json::Object({{"clubId", clubId}}))["operationCompleted"],
      true);
  for (int wait = 0; wait < 20 && anna.Text(count) != "3/20"; ++wait) anna.Step(0.25);
  EXPECT_EQ(anna.Text(count), "3/20") << "while the page shows";
  Home(anna);
  OpenChat(anna);
  EXPECT_EQ(anna.Text(count), "3/20") << "on the page opened again";
}

// The arrow sends as Enter does; while the server is away the chat says so, and the message waits
// with its mark until the server is back.
TEST_F(ClubChat, AMessageWrittenWhileTheServerIsAwayIsMarkedAndGoesOnceItIsBack) {
  online.PlayOnly({&anna});
  OpenChat(anna);
  EXPECT_FALSE(anna.Sees("ClubPage/ConnectionLost"));
  anna.Expect("onnect");
  anna.Do("offline");
  anna.Step(3);
  EXPECT_TRUE(anna.Sees("ClubPage/ConnectionLost"));
  anna.Tap("ClubPage/InputRow/Input");
  anna.Type("Ci siete?");
  anna.Tap("ClubPage/InputRow/Send");
  anna.Step(2);
  EXPECT_NE(anna.Text("ClubPage/NotSent").find("Ci siete?"), std::string::npos);
  anna.Shot("/tmp/club_chat_offline.png");

  anna.Do("online");
  anna.WaitFor("Messages/CHAT_ME/Bubble/Text");
  EXPECT_NE(anna.Text("Messages/CHAT_ME/Bubble/Text").find("Ci siete?"), std::string::npos);
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("ClubPage/NotSent"));
  EXPECT_FALSE(anna.Sees("ClubPage/ConnectionLost"));
}

// The game starts again in place after a long pause with the club's chat open: the chat's reading
// again, which was joining its channel, fails as the restart closes the connection and finds no
// player signed in. That run is over, and the chat opens again in the new one.
TEST_F(ClubChat, AChatOpenAsTheGameStartsAgainAfterALongPauseEndsWithItsRunUnheard) {
  online.PlayOnly({&anna});
  OpenChat(anna);
  anna.Do("pause");
  anna.Skip(TimeSpan::FromHours(2));
  anna.Do("resume");
  anna.Step(1);
  anna.WaitFor("New Home");
  anna.Step(3);
  OpenChat(anna);
}

// The game closes while the club's chat, opening, waits to join its channel: the closing ends the
// connection, and with it that run; nothing of it is a fault.
TEST_F(ClubChat, AChatThatTheGameClosesAsItJoinsItsChannelEndsWithItsRunUnheard) {
  online.PlayOnly({&anna});
  anna.Do("stall JoinChat");
  anna.Tap("TeamButton");
  anna.WaitFor("TeamMainPanel");
  anna.Step(1);
  club_journeys::ShowClubTab(anna);
  anna.Step(1);
  anna.Quit();
}

// What a member said lies under a page of the club's own lines, as after a run of changes to the
// message of the day: the Chat filter shows it, reading the older pages for it, and says that
// nothing was said only of a chat that holds nothing said.
TEST_F(ClubChat, TheChatFilterShowsWhatWasSaidUnderAPageOfTheClubsOwnLines) {
  online.PlayOnly({&anna, &bruno});
  Says(bruno, "Ci sono!");
  for (int change = 0; change < 8; ++change) {
    ASSERT_EQ(
        Call(anna, "Club_Update",
             Json::Object({{"clubId", clubId},
                           {"data", Json::Object({{"dailyMessage",
                                                   Format("Torneo alle {0}",
                                                          20 + change)}})}}))["operationCompleted"],
        true);
  }
  OpenChat(anna);
  anna.WaitFor("Messages/ClubSystemMessage/Message");
  anna.Tap("Filters/Chat");
  anna.Step(2);
  anna.Shot("/tmp/tresk/build/club_chat_filter_said_under_lines.png");
  EXPECT_FALSE(anna.Sees("NoMessages/Empty/Title"));
  EXPECT_NE(anna.Text("ClubPage/Messages").find("Ci sono!"), std::string::npos);
}

}  // namespace
}  // namespace tresk
