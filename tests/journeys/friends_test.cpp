#include <algorithm>
#include <random>

#include "journeys/friend_journeys.h"
#include "journeys/kills.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "support/journey/first_run.h"
#include "support/journey/logged_calls.h"

namespace tresk {
namespace {

using friend_journeys::Answer;
using friend_journeys::Call;
using friend_journeys::OpenBalloonOf;
using friend_journeys::OpenFriends;
using friend_journeys::OpenTheRequest;
using friend_journeys::Shown;

/// Two players on one server, who find each other by name in the friends panel; a friend request is
/// the inbox's only entry.
class Friends : public friend_journeys::QuietServer {
 protected:
  explicit Friends(int people = 2) : QuietServer(people) {}
  void SetUp() override { StartAll(); }
  static void Add(Player& player, const std::string& name) {
    OpenBalloonOf(player, name);
    player.Tap("FriendBalloonPanel/Add");
    player.WaitUntilGone("FriendBalloonPanel");
    player.Step(1);
  }
  List<std::string> FriendsOnServer(int index) {
    List<std::string> found;
    const Json answer = Call(*online.All()[index], "Friends_GetAllFriends");
    for (const auto& record : answer["friends"].Items()) {
      found.Add(record["userId"].AsString());
    }
    return found;
  }
  static void Home(Player& player) {
    player.Back();
    player.WaitFor("New Home");
    player.Step(1);
  }
};

TEST_F(Friends, ARequestAcceptedMakesBothFriendsForGood) {
  OpenFriends(anna);
  Add(anna, names[1]);
  EXPECT_EQ(anna.Text("Toast"), "FRIEND REQUEST SENT");
  Answer(bruno, "Accept");
  EXPECT_EQ(FriendsOnServer(0), List<std::string>{ids[1]});
  EXPECT_EQ(FriendsOnServer(1), List<std::string>{ids[0]});

  for (Player* player : online.All()) {
    player->Kill();
    player->StartAtHome();
    OpenFriends(*player);
    player->WaitFor("FriendRow/Badge");
    player->Step(2);
    EXPECT_TRUE(player->Sees("FriendRow/OnlineStatus/Online"));
  }
  EXPECT_EQ(anna.Text("FriendRow/Badge/PlayerName"), Shown(names[1]));
  EXPECT_EQ(bruno.Text("FriendRow/Badge/PlayerName"), Shown(names[0]));
}

// A request declined leaves nothing behind, so the other can ask in turn, in the same run.
TEST_F(Friends, ADeclinedRequestCanBeAskedBackAndAccepted) {
  OpenFriends(anna);
  Add(anna, names[1]);
  Answer(bruno, "Decline");
  EXPECT_TRUE(FriendsOnServer(0).IsEmpty());
  Home(bruno);
  OpenFriends(bruno);
  Add(bruno, names[0]);
  Home(anna);
  Answer(anna, "Accept");
  Home(anna);
  EXPECT_EQ(FriendsOnServer(0), List<std::string>{ids[1]});
  EXPECT_EQ(FriendsOnServer(1), List<std::string>{ids[0]});
  OpenFriends(anna);
  anna.WaitFor("FriendRow/Badge");
  EXPECT_EQ(anna.Text("FriendRow/Badge/PlayerName"), Shown(names[1]));
}

// While an answer to a request is on its way its wait shows on the button that sent it, and the
// popup's words stay in sight with no spinner over them.
TEST_F(Friends, AnAnswerOnItsWayShowsItsWaitOnItsButton) {
  OpenFriends(anna);
  Add(anna, names[1]);
  OpenTheRequest(bruno);
  bruno.Do("stall Friends_CanAddFriends");
  bruno.Tap("TreskFriendRequestNotificationPopup/Accept");
  EXPECT_EQ(bruno.AmissWithItsWaitOn("TreskFriendRequestNotificationPopup/Accept",
                                     {"TreskFriendRequestNotificationPopup/Message"}),
            "");
  bruno.Shot("/tmp/tresk/build/friend_request_accept_wait.png");
  bruno.Do("heal");
  bruno.WaitUntilGone("TreskFriendRequestNotificationPopup");
  EXPECT_EQ(FriendsOnServer(1), List<std::string>{ids[0]});
}

/// Anna and Bruno, friends from the start of the test.
class FriendsChat : public Friends {
 protected:
  void SetUp() override {
    Friends::SetUp();
    OpenFriends(anna);
    Add(anna, names[1]);
    Answer(bruno, "Accept");
    Home(bruno);
    Home(anna);
  }
  void AnnaWrites(const std::string& text) {
    anna.Tap("ConversationPanel/Input");
    anna.Type(text);
    anna.Enter();
    anna.WaitFor("Messages/CHAT_ME/Bubble/Text");
  }
  void OpenChats(Player& player) {
    OpenFriends(player);
    player.Tap("ChatsTab");
    player.Step(1);
  }
};

TEST_F(FriendsChat, AConversationIsReadOnceAndDeletedForGood) {
  OpenFriends(anna);
  OpenBalloonOf(anna, names[1]);
  anna.Shot("/tmp/friend_balloon.png");
  // What ends the friendship comes last, below what the friends do together.
  const int remove = anna.Where("FriendBalloonPanel/Remove")[1].AsInt();
  for (const char* together : {"Message", "Play", "Gift"}) {
    EXPECT_GT(remove, anna.Where(std::string("FriendBalloonPanel/") + together)[1].AsInt())
        << together;
  }
  anna.Tap("FriendBalloonPanel/Message");
  anna.WaitFor("ConversationPanel");
  anna.Step(1);
  AnnaWrites("ciao");
  anna.Tap("ConversationPanel/Emoji");
  anna.WaitFor("EmojiChatPanel");
  anna.Step(1);
  anna.Tap("EmojiChatPanel/Grid/Emoji_301");
  anna.WaitUntilGone("EmojiChatPanel");
  anna.WaitFor("Messages/CHAT_ME/Emoji");
  anna.Step(1);
  // The deck's cells on top send too.
  anna.Tap("ConversationPanel/Emoji");
  anna.WaitFor("EmojiChatPanel/Deck/Deck_7/Shows_308");
  anna.Step(1);
  anna.Shot("/tmp/friend_emoji_deck.png");
  anna.Tap("EmojiChatPanel/Deck/Deck_7");
  anna.WaitUntilGone("EmojiChatPanel");
  anna.Step(1);

  bruno.Step(2);
  EXPECT_EQ(bruno.Text("Friends/Count"), "1");
  OpenChats(bruno);
  EXPECT_EQ(bruno.Text("ConversationRow/Count"), "3");
  // The count stands whole at the first row's corner, inside the list that clips what overhangs.
  const Json count = bruno.Where("ConversationRow/Count");
  const Json list = bruno.Where("Conversations");
  EXPECT_GE(count[1].AsDouble(), list[1].AsDouble())
      << count.ToString() << " in " << list.ToString();
  bruno.Tap("ConversationRow");
  bruno.WaitFor("Messages/CHAT_OTHER/Bubble/Text");
  bruno.Step(1);
  EXPECT_EQ(bruno.Text("Messages/CHAT_OTHER/Bubble/Text"), "ciao");
  bruno.Back();
  bruno.WaitFor("FriendsPanel");
  bruno.Step(1);
  Home(bruno);
  EXPECT_FALSE(bruno.Sees("Friends/Count"));

  bruno.Kill();
  bruno.StartAtHome();
  bruno.Step(2);
  EXPECT_FALSE(bruno.Sees("Friends/Count"));
  OpenChats(bruno);
  bruno.WaitFor("ConversationRow/Delete");
  bruno.Tap("ConversationRow/Delete");
  bruno.WaitFor("DeleteConversationPopup");
  bruno.Step(1);
  bruno.Tap("DeleteConversationPopup/Delete");
  bruno.WaitUntilGone("DeleteConversationPopup");
  bruno.Step(1);
  EXPECT_FALSE(bruno.Sees("ConversationRow"));

  bruno.Kill();
  bruno.StartAtHome();
  OpenChats(bruno);
  EXPECT_FALSE(bruno.Sees("ConversationRow"));
  bruno.Tap("FriendsTab");
  bruno.Step(1);
  OpenBalloonOf(bruno, names[0]);
  bruno.Tap("FriendBalloonPanel/Message");
  bruno.WaitFor("ConversationPanel");
  bruno.Step(1);
  bruno.Drag("ConversationPanel/Messages", 0, -600);
  bruno.Step(2);
  EXPECT_FALSE(bruno.Sees("Messages/CHAT_OTHER"));
  bruno.Back();
  bruno.WaitFor("FriendsPanel");
  Home(bruno);

  anna.Back();
  anna.WaitFor("FriendsPanel");
  OpenBalloonOf(anna, names[1]);
  anna.Tap("FriendBalloonPanel/Message");
  anna.WaitFor("ConversationPanel");
  AnnaWrites("di nuovo");
  bruno.Step(2);
  EXPECT_EQ(bruno.Text("Friends/Count"), "1");
}

// A message's words stand clear of its bubble's rounded edge, the player's own as the friend's, at
// every size.
TEST_F(FriendsChat, AMessagesWordsStandClearOfItsBubblesEdge) {
  OpenFriends(anna);
  OpenBalloonOf(anna, names[1]);
  anna.Tap("FriendBalloonPanel/Message");
  anna.WaitFor("ConversationPanel");
  anna.Step(1);
  AnnaWrites("ciao");
  OpenChats(bruno);
  bruno.Tap("ConversationRow");
  bruno.WaitFor("Messages/CHAT_OTHER/Bubble/Text");
  bruno.Step(1);
  bruno.Tap("ConversationPanel/Input");
  bruno.Type("Ciao Anna, come va?");
  bruno.Enter();
  bruno.WaitFor("Messages/CHAT_ME/Bubble/Text");
  bruno.Step(1);
  online.PlayOnly({&anna});
  anna.AtEverySize(
      [&](const char* size, const char* language) {
        const std::string at = std::string(size) + " " + language;
        OpenChats(anna);
        anna.Tap("ConversationRow");
        anna.WaitFor("Messages/CHAT_OTHER/Bubble/Text");
        anna.WaitFor("Messages/CHAT_ME/Bubble/Text");
        anna.Step(1);
        anna.Shot(Format("/tmp/friend-chat-bubbles-{0}-{1}.png", size, language));
        EXPECT_EQ(WordsNearTheirBubblesEdge(anna), "") << at;
      },
      {"450x800", "1080x2400"});
}

TEST_F(FriendsChat, PlayInvitesTheFriendToATableThatAllowsIt) {
  OpenFriends(anna);
  OpenBalloonOf(anna, names[1]);
  anna.Tap("FriendBalloonPanel/Play");
  anna.WaitFor("ChooseTablePanel");
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("Invite/Guest"));
  EXPECT_FALSE(anna.Sees("InviteFriend"));
  anna.Do("choose Table_1");
  anna.WaitFor("Invite Sent Popup");
  bruno.WaitFor("InvitePopup");
  bruno.Step(1);
  bruno.Tap("Accept");
  anna.WaitFor("GameTablePanel");
  bruno.WaitFor("GameTablePanel");
  anna.Kill();
  bruno.Kill();
}

TEST_F(FriendsChat, AFriendWhoPlaysCannotBeInvited) {
  bruno.Tap("Training");
  bruno.WaitFor("TrainingPanel");
  bruno.Step(1);
  bruno.Tap("TrainingPanel/Start");
  bruno.WaitFor("GameTablePanel");
  bruno.Step(3);
  OpenFriends(anna);
  OpenBalloonOf(anna, names[1]);
  anna.Tap("FriendBalloonPanel/Play");
  EXPECT_EQ(anna.Text("Toast"), "You cannot invite someone while they are playing");
  EXPECT_FALSE(anna.Sees("ChooseTablePanel"));
  bruno.Kill();
}

// A friend's row shows the balances that their match left them, as they come back from it, where
// it kept those read as the list first opened.
TEST_F(FriendsChat, AFriendsRowShowsTheBalancesTheirMatchLeft) {
  OpenFriends(anna);
  anna.WaitFor("FriendRow/Coins");
  const auto coins = [](Player& player) {
    return Format("{0:n0}", Call(player, "OpenApp")["user"]["coins"].IntOr(0));
  };
  const std::string before = anna.Text("FriendRow/Coins");
  EXPECT_EQ(before, coins(bruno));
  bruno.Do("match Table_1");
  const std::string after = coins(bruno);
  ASSERT_NE(after, before) << "the match cost or paid";
  for (int steps = 0; steps < 20 && anna.Text("FriendRow/Coins") != after; ++steps) anna.Step(0.5);
  anna.Shot("/tmp/friends-row-after-a-match.png");
  EXPECT_EQ(anna.Text("FriendRow/Coins"), after);
}

// Bruno's match, its end cut by a kill of his game, the server or both, while Anna's friends list
// stands open: once he is back from it, or from the next one where his game was killed, Anna's row
// of him shows the coins that the server holds.
TEST_F(FriendsChat, AFriendsRowAfterAMatchWhoseEndAKillCutShowsWhatTheServerHolds) {
  std::mt19937 random(kills::Seed());
  for (Player* player : online.All()) kills::ExpectTheNetworkToFail(*player);
  const auto coins = [&] {
    return Format("{0:n0}", Call(bruno, "OpenApp")["user"]["coins"].IntOr(0));
  };
  OpenFriends(anna);
  anna.WaitFor("FriendRow/Coins");
  for (int round = 0; round < std::max(kills::Rounds() / 10, 3); ++round) {
    const kills::Instant instant = kills::DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    SCOPED_TRACE(kills::Told(round, "friend's match", instant, victim));
    bruno.Do("choose Table_1");
    kills::Arrange(bruno, instant, "EndMatch");
    // Hand after hand to the match's end, which waits for its end's answer while that is held.
    for (int hands = 0; hands < 20; ++hands) {
      const Json hand = bruno.Try("hand");
      if (!hand["ok"].AsBool() || hand["finished"].AsBool()) break;
      bruno.Tap("Choices/Continue");
    }
    kills::WaitToKill(bruno, instant, random);
    kills::KillAndStart(online, bruno, victim);
    ComeHome(bruno);
    bruno.Step(5);
    // A game killed does not come back from the match, whose end settles at its next start: the
    // row shows it as Bruno comes back from the next match.
    if (victim != 1) bruno.Do("match Table_1");
    const std::string after = coins();
    for (int steps = 0; steps < 40 && anna.Text("FriendRow/Coins") != after; ++steps) {
      anna.Step(0.5);
    }
    EXPECT_EQ(anna.Text("FriendRow/Coins"), after);
  }
}

// Bruno plays a match while Anna's friends list is closed, so that no row sees him come back from
// it: the list opened again shows the coins that the server holds, where it kept those it had read
// until the next sign-in.
/// The same, their games logging their calls to the server.
class FriendsChatLogged : public FriendsChat {
 protected:
  int ProfilesRead() { return anna.LogLinesWith({"SEND: id:TreskUser_Get "}); }

  const LoggedCalls logged{online.All()};
};

TEST_F(FriendsChatLogged, TheFriendsListOpenedAgainShowsAFriendsCoinsAsTheServerHoldsThem) {
  OpenFriends(anna);
  anna.WaitFor("FriendRow/Coins");
  anna.Step(2);
  const std::string before = anna.Text("FriendRow/Coins");
  Home(anna);
  bruno.Do("match Table_1");
  const std::string after = Format("{0:n0}", Call(bruno, "OpenApp")["user"]["coins"].IntOr(0));
  ASSERT_NE(after, before) << "the match cost or paid";
  const int read = ProfilesRead();
  OpenFriends(anna);
  anna.WaitFor("FriendRow/Coins");
  for (int steps = 0; steps < 10 && anna.Text("FriendRow/Coins") != after; ++steps) anna.Step(0.5);
  EXPECT_EQ(anna.Text("FriendRow/Coins"), after);
  anna.Step(3);
  EXPECT_EQ(ProfilesRead() - read, 1) << "one friend shown, read once";
}

TEST_F(FriendsChat, ABlockedFriendIsGoneAndCannotBeInvitedUntilUnblocked) {
  OpenFriends(anna);
  OpenBalloonOf(anna, names[1]);
  anna.Tap("FriendBalloonPanel/Block");
  anna.WaitUntilGone("FriendBalloonPanel");
  EXPECT_EQ(anna.Text("Toast"), "PLAYER BLOCKED");
  anna.Tap("CancelSearch");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("FriendRow"));
  EXPECT_TRUE(FriendsOnServer(0).IsEmpty());

  // He no longer finds her; she still finds him, marked as blocked, to unblock him.
  OpenFriends(bruno);
  bruno.Tap("FriendsPanel/Search");
  bruno.Type(names[0]);
  bruno.Enter();
  bruno.WaitFor("NoResults");
  Home(bruno);
  Home(anna);
  anna.Do("invite " + ids[1]);
  anna.WaitFor("ChooseTablePanel");
  anna.Step(1);
  anna.Do("choose Table_1");
  EXPECT_EQ(anna.Text("Toast"), "You cannot invite a player you blocked");
  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(1);

  OpenFriends(anna);
  OpenBalloonOf(anna, names[1]);
  EXPECT_TRUE(anna.Sees("FriendRow/Blocked"));
  EXPECT_FALSE(anna.Sees("FriendBalloonPanel/Add"));
  anna.Tap("FriendBalloonPanel/Unblock");
  anna.WaitUntilGone("FriendBalloonPanel");
  EXPECT_EQ(anna.Text("Toast"), "PLAYER UNBLOCKED");
  OpenFriends(bruno);
  bruno.Tap("FriendsPanel/Search");
  bruno.Type(names[0]);
  bruno.Enter();
  bruno.WaitFor("FriendRow/Menu");
}

/// Friends who meet at a table of the matchmaker.
class FriendsAtTable : public FriendsChat {
 protected:
  FriendsAtTable() { online.SetTable("Table_1", R"({"points": 1})"); }
};

TEST_F(FriendsAtTable, ABlockedPlayersChatDoesNotReachTheTable) {
  OpenFriends(anna);
  OpenBalloonOf(anna, names[1]);
  anna.Tap("FriendBalloonPanel/Block");
  anna.WaitUntilGone("FriendBalloonPanel");
  // The block's cover keeps the back key until its answer, which the toast tells.
  anna.WaitFor("Toast");
  Home(anna);
  for (Player* player : online.All()) player->Do("choose Table_1");
  anna.WaitFor("GameTablePanel");
  bruno.WaitFor("GameTablePanel");
  bruno.Step(2);
  bruno.Tap("ChatButton");
  bruno.Tap("Phrases/Phrase_4");
  EXPECT_EQ(bruno.Text("Near/Balloon/Bubble/Phrase"), "What a sweep!");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("Far/Balloon/Bubble/Phrase"));
  anna.Kill();
  bruno.Kill();
}

// A request that the server never got changes nothing; once it is back, the lists are its own.
TEST_F(Friends, AnAddWithoutTheServerChangesNothing) {
  OpenFriends(anna);
  OpenBalloonOf(anna, names[1]);
  for (Player* player : online.All()) {
    player->Expect("Connection");
    player->Expect("connect");
    player->Expect("Generic Error");
  }
  online.server.Kill();
  anna.Tap("FriendBalloonPanel/Add");
  EXPECT_EQ(anna.Text("Toast"), "CONNECTION ERROR");
  online.server.Start();
  anna.Step(5);
  bruno.Step(5);
  EXPECT_TRUE(FriendsOnServer(0).IsEmpty());
  EXPECT_TRUE(Call(bruno, "Friends_GetPendingFriendRequests")["pending"].Items().IsEmpty());
  anna.Tap("FriendRow/Menu");
  anna.WaitFor("FriendBalloonPanel");
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("FriendBalloonPanel/Add"));
  anna.Tap("FriendBalloonPanel/Add");
  EXPECT_EQ(anna.Text("Toast"), "FRIEND REQUEST SENT");
  EXPECT_EQ(Call(bruno, "Friends_GetPendingFriendRequests")["pending"].Count(), 1);
}

// A search that gets no answer is said so, rather than leave the list to read as its answer; the
// next one finds the player.
TEST_F(Friends, ASearchWithoutTheServerIsSaidSo) {
  online.PlayOnly({&anna});
  OpenFriends(anna);
  anna.Expect("TreskUser_FindPlayers");
  anna.Expect("ConnectionError");
  anna.Do("fail TreskUser_FindPlayers 1");
  anna.Tap("FriendsPanel/Search");
  anna.Type(names[1]);
  anna.Enter();
  anna.Step(1);
  EXPECT_EQ(anna.Text("Toast"), "CONNECTION ERROR");
  anna.Shot("/tmp/friends_search_failed.png");
  anna.Tap("CancelSearch");
  anna.Step(2);
  OpenBalloonOf(anna, names[1]);
}

/// Anna and Bruno, friends, each owning the pack of cards beside the deck's emojis.
class FriendsWithMoreEmojis : public FriendsChat {
 protected:
  FriendsWithMoreEmojis() {
    online.server.WriteConfig("new_player.json", NewPlayerWith(R"("emoji.Carte": 1)"));
    online.server.Start();
  }
};

TEST_F(FriendsWithMoreEmojis, TheEmojisBeyondTheDeckScrollBelowItAndSendToTheFriend) {
  online.PlayOnly({&anna});
  OpenFriends(anna);
  OpenBalloonOf(anna, names[1]);
  anna.Tap("FriendBalloonPanel/Message");
  anna.WaitFor("ConversationPanel");
  anna.Step(1);
  anna.Tap("ConversationPanel/Emoji");
  anna.WaitFor("EmojiChatPanel/More/Cells/More_8/Shows_401");
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("EmojiChatPanel/Deck/Deck_0"));
  EXPECT_TRUE(anna.Sees("EmojiChatPanel/More/Cells/Deck_0/Shows_301"));
  anna.Shot("/tmp/friend_emoji_more.png");
  anna.Tap("EmojiChatPanel/More/Cells/More_8");
  anna.WaitUntilGone("EmojiChatPanel");
  anna.WaitFor("Messages/CHAT_ME/Emoji");
}

// A request answered by the asked one's own Add makes them friends, is told accepted, and takes its
// entry out of his inbox as an accept does, which leaves it empty.
TEST_F(Friends, AnAddToWhoAskedTakesTheRequestOutOfTheInbox) {
  OpenFriends(anna);
  Add(anna, names[1]);
  bruno.Step(2);
  ASSERT_TRUE(bruno.Sees("Inbox/Count"));
  OpenFriends(bruno);
  Add(bruno, names[0]);
  EXPECT_EQ(bruno.Text("Toast"), "FRIEND REQUEST ACCEPTED");
  EXPECT_EQ(FriendsOnServer(1), List<std::string>{ids[0]});
  Home(bruno);
  bruno.Step(2);
  EXPECT_FALSE(bruno.Sees("Inbox/Count"));
  const double bannerTop = bruno.Where("AdBanner/Banner")[1].AsDouble();
  bruno.Tap("Inbox");
  bruno.WaitFor("NotificationPanel");
  bruno.Step(2);
  EXPECT_FALSE(bruno.Sees("FriendRequestNotification"));
  // The empty inbox says so above the banner.
  const Json words = bruno.Where("NotificationPanel/Nothing/Empty/Message");
  EXPECT_LE(words[1].AsDouble() + words[3].AsDouble(), bannerTop);
}

class FullFriends : public Friends {
 protected:
  FullFriends() : Friends(3) {
    online.server.WriteConfig(
        "friend_limits.json",
        R"({"type": "friendLimits", "serverOnly": true, "content": {"maxFriends": 1, "maxInvites": 30}})");
    online.server.Start();
  }
};

TEST_F(FullFriends, AnAcceptPastTheLimitIsRefusedAndTheRequestStays) {
  Player& carla = online[2];
  OpenFriends(carla);
  Add(carla, names[1]);
  Answer(bruno, "Accept");
  online.PlayOnly({&anna, &bruno});
  Home(bruno);
  OpenFriends(anna);
  Add(anna, names[1]);
  online.PlayOnly({&bruno});
  OpenTheRequest(bruno);
  bruno.Tap("TreskFriendRequestNotificationPopup/Accept");
  EXPECT_EQ(bruno.Text("Toast"), "ERROR: FRIEND LIMIT REACHED");
  bruno.WaitUntilGone("TreskFriendRequestNotificationPopup");
  EXPECT_EQ(FriendsOnServer(1), List<std::string>{ids[2]});
  const Json pending = Call(bruno, "Friends_GetPendingFriendRequests");
  ASSERT_EQ(pending["pending"].Count(), 1);
  EXPECT_EQ(pending["pending"][0]["userId"], ids[0]);
}

}  // namespace
}  // namespace tresk
