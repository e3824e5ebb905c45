/*
 * Runs the signed-in player's friends code against a server, with Bruno acting from a client of
 * his own. Bruno's calls change the server's state, and the tests then look at what the player's
 * services, caches and lists make of it. They cover requests and their notifications, the shared
 * load of the friends, records refreshed in place, and conversations loaded page by page from the
 * newest message back. What the player's side caches can lag behind the server, so tests
 * invalidate it, reload it or step the game before they look.
 */
#include "backend/services/service_registrar.h"
#include "chat/service/chat_service.h"
#include "cloud/i_user_manager.h"
#include "cloud/users/user_data_manager.h"
#include "platform/base/format.h"
#include "platform/engine/scene/scenes.h"
#include "platform/net/network.h"
#include "social/conversations/friends_conversations_controller.h"
#include "social/friends/friend_list_controller.h"
#include "social/friends/friends_manager.h"
#include "social/friends/friends_operations.h"
#include "social/friends/friends_service.h"
#include "social/install.h"
#include "support/game/chat_channels.h"
#include "support/game/signed_in_test.h"

namespace tresk::social {
namespace {

/// The game's player, and Bruno on a client of his own.
class FriendsGame : public SignedInTest {
 protected:
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedIn({InstallChatChannels, social::Install});
    bruno = SignIn("bruno");
  }
  static Ref<IKorvexFriends> Service() { return Services::Get<IKorvexFriends>(); }
  static std::string MyId() { return Me()->UserId; }
  // Sends a friends operation that names the player. "AddFriends" makes a request, and
  // "DeleteFriends" takes it back or declines the player's own, depending on what stands between
  // the two. The wait ensures that the server has answered before the test goes on.
  void BrunoDoes(const std::string& operation) {
    Await(bruno->client->Request(bruno->session, operation,
                                 Json::Object({{"ids", Json::Array({MyId()})}})));
  }
  // Sends a direct message to the player. The content is itself JSON in a string, such as
  // {"message":"uno"}, and the answer carries the id that a conversation can be started from.
  Json BrunoSays(const std::string& content) {
    return Rpc(bruno, "Chat_SendMessage",
               Json::Object({{"channelId", MyId()},
                             {"channelType", 2},
                             {"messageType", "ChatTextMessage"},
                             {"messageContent", content}})
                   .ToString());
  }
  // Asks the service anew on each call, so that a withdrawn request is seen to go.
  List<std::string> Pending() {
    List<std::string> ids;
    for (const auto& record : Await(Service()->GetPendingFriendRequests())) ids.Add(record.userId);
    return ids;
  }
  int RequestNotifications() {
    const auto listed = Await(Client()->ListNotificationsAsync(100));
    return listed.Notifications.Count([](const auto& each) { return each.Code == -2; });
  }
  // Takes the logged errors one at a time. The assertion leaves the loop if one cannot be taken,
  // since the log would then never become empty.
  void TakeAllErrors() {
    while (!Logged(LogSeverity::Error).IsEmpty()) ASSERT_TRUE(TakeError(""));
  }

  Ref<TestUser> bruno;
};
TRESK_OVER_BOTH_TRANSPORTS(FriendsGame);

TEST_P(FriendsGame, TheServiceFollowsTheServerAndAnswersEveryPendingRequest) {
  // A request that is withdrawn leaves the pending ones with the next answer.
  BrunoDoes("AddFriends");
  EXPECT_EQ(Pending(), List<std::string>{bruno->Id()});
  BrunoDoes("DeleteFriends");
  EXPECT_TRUE(Pending().IsEmpty());

  // Asked, declined, then asked back: the accept is sent although our old request is still listed.
  Await(Service()->SendFriendRequest(bruno->Id()));
  EXPECT_TRUE(Service()->IsAlreadyInvited(bruno->Id()));
  BrunoDoes("DeleteFriends");
  // Twelve requests and eleven withdrawals leave just the last request pending, while the
  // notifications of the earlier ones pile up.
  for (int times = 0; times < 12; ++times) {  // more requests than one page of notifications
    BrunoDoes("AddFriends");
    if (times < 11) BrunoDoes("DeleteFriends");
  }
  EXPECT_EQ(Pending(), List<std::string>{bruno->Id()});
  ASSERT_GT(RequestNotifications(), 10);
  Await(Service()->AcceptFriendRequest(bruno->Id()));
  // The friendship is read from Bruno's side, which shows that the accept reached the server and
  // not only the player's own lists.
  const Json friends = Rpc(bruno, "Friends_GetAllFriends", "{}");
  ASSERT_EQ(friends["friends"].Count(), 1);
  EXPECT_EQ(friends["friends"][0]["userId"], MyId());
  // The one accept must clear the whole pile, and this may still be under way when the accept is
  // answered, hence the stepping.
  ASSERT_TRUE(StepUntil([&] { return RequestNotifications() == 0; }));
}

TEST_P(FriendsGame, AFailedLoadFailsEveryWaiterAndTheNextUseLoadsAgain) {
  const auto manager = ServiceLocator::FriendsManager();
  manager->InvalidateFriends();
  net::Network::Get().faults.Add(
      {"Friends_GetAllFriendsLastMessage", net::FaultKind::Fail, 1, 500});
  // Both are asked before the game steps, so they wait for the same load, and its one failure must
  // reject both.
  const auto first = manager->GetAllFriends();
  const auto second = manager->GetFriendsPage(0);
  ASSERT_TRUE(StepUntil([&] {
    return first.State() != PromiseState::Pending && second.State() != PromiseState::Pending;
  }));
  EXPECT_EQ(first.State(), PromiseState::Rejected);
  EXPECT_EQ(second.State(), PromiseState::Rejected);
  TakeAllErrors();
  // The friendship is made only after the failure, so finding Bruno below proves a new load and
  // not a remembered result.
  BrunoDoes("AddFriends");
  Await(Service()->AcceptFriendRequest(bruno->Id()));
  const auto friends = Await(manager->GetAllFriends());
  ASSERT_EQ(friends.Count(), 1);
  EXPECT_EQ(friends[0]->UserId, bruno->Id());
}

// A friend's record loaded afresh, as their card does after their match, takes the place of the one
// read with the friends: the list that shows it, and the list of the next opening.
TEST_P(FriendsGame, AFriendLoadedAfreshIsListedWithTheirNewBalances) {
  BeFriendsWith(bruno->Id());
  // The friendship was made behind the manager's back, so what it holds is dropped before the list
  // opens.
  ServiceLocator::FriendsManager()->InvalidateFriends();
  auto& list = *Scenes::Persistent()->GetContainer().Resolve<FriendListController>();
  const auto opened = Await(list.GetContext()).As<FriendListContext>();
  ASSERT_TRUE(opened);
  ASSERT_EQ(opened->friends.Count(), 1);
  // The number is copied now, because the record in the list is about to change.
  const int64_t before = opened->friends[0]->coins;
  List<bool> updates;
  list.onFriendListUpdated.Subscribe(this, [&](bool reload) { updates.Add(reload); });

  // The coins are added on the server alone; the player's side learns of them through the reload
  // that follows.
  server.Run(bruno->Id(), [](server::Call& call) { server::Player(call).Add("coins", 700); });
  Await(ServiceLocator::UserDataManager()->Reload(bruno->Id()));
  Step();
  EXPECT_EQ(opened->friends[0]->coins, before + 700) << "the list shown";
  EXPECT_EQ(updates, List<bool>{true});
  const auto friends = Await(ServiceLocator::FriendsManager()->GetAllFriends());
  ASSERT_EQ(friends.Count(), 1);
  EXPECT_EQ(friends[0]->coins, before + 700) << "the next opening";
  // The handler refers to the local updates, so it must be gone before the test returns.
  list.onFriendListUpdated.Unsubscribe(*this);
}

TEST_P(FriendsGame, AConversationSkipsWhatItCannotReadAndKeepsItsDeletion) {
  BrunoDoes("AddFriends");
  Await(Service()->AcceptFriendRequest(bruno->Id()));
  const auto controller = ServiceLocator::FriendsConversationsController();
  // The summary of one message has the conversation load a page to count what is unread.
  const auto startFrom = [&](const Json& newest, const std::string& text) {
    controller->InitConversations(
        {{bruno->Id(), FriendChatConversation(
                           bruno->Id(),
                           {FriendChatMessage(newest["messageDetails"]["messageId"].AsString(),
                                              bruno->Id(), "", text)},
                           "", "")}});
    const auto conversation = controller->GetConversation(bruno->Id());
    Await(conversation->LoadMoreMessages());
    return conversation;
  };

  ASSERT_EQ(BrunoSays(R"({"message":"uno"})")["success"], true);
  ASSERT_EQ(BrunoSays(R"({"emojiId":301})")["success"], true);  // not a text: left out
  auto conversation = startFrom(BrunoSays(R"({"message":"tre"})"), "tre");
  // Three messages were sent and the emoji is left out, so two remain, newest first. The summary's
  // "tre" must not be listed a second time by the loaded page.
  ASSERT_EQ(conversation->MessageList().Count(), 2);
  EXPECT_EQ(conversation->MessageList()[0].content, "tre");
  EXPECT_EQ(conversation->MessageList()[1].content, "uno");

  // A whole page, so that there is more to load when it is deleted.
  Json newest;
  for (int index = 0; index < FriendsConversationsController::PageSize() + 2; ++index) {
    newest = BrunoSays(Format(R"({{"message":"m{0}"}})", index));
  }
  // Starting again replaces the earlier conversation, now from the last message sent, with more
  // than a page behind it.
  conversation = startFrom(newest, "newest");
  ASSERT_TRUE(conversation->CanLoadMore());
  conversation->Delete();
  EXPECT_TRUE(conversation->MessageList().IsEmpty());
  EXPECT_FALSE(conversation->CanLoadMore());
  // The server still has the older messages, so only the mark left by the deletion keeps this load
  // from bringing them back.
  Await(conversation->LoadMoreMessages());
  EXPECT_TRUE(conversation->MessageList().IsEmpty()) << "nothing older than the mark comes back";
}

TEST_P(FriendsGame, APageThatHeldWhatCannotBeReadStillLeadsToTheOlderMessages) {
  BrunoDoes("AddFriends");
  Await(Service()->AcceptFriendRequest(bruno->Id()));
  const int page = FriendsConversationsController::PageSize();
  // Sends m0 up to m(page) and then an emoji as the newest, page + 2 messages in all.
  for (int index = 0; index < page + 2; ++index) {
    BrunoSays(index == page + 1 ? R"({"emojiId":301})" : Format(R"({{"message":"m{0}"}})", index));
  }
  const auto controller = ServiceLocator::FriendsConversationsController();
  controller->InitConversations({{bruno->Id(), FriendChatConversation(bruno->Id(), {}, "", "")}});
  const auto conversation = controller->GetConversation(bruno->Id());
  Await(conversation->LoadMoreMessages());
  // The newest page holds the emoji and m(page) down to m2, so page - 1 can be read. A list
  // shorter than a page must not be taken for the end.
  ASSERT_EQ(conversation->MessageList().Count(), page - 1);
  ASSERT_TRUE(conversation->CanLoadMore()) << "the server has older ones";
  Await(conversation->LoadMoreMessages());
  // The second load adds m1 and m0: page - 1 + 2 = page + 1, with m0 last.
  EXPECT_EQ(conversation->MessageList().Count(), page + 1);
  EXPECT_EQ(conversation->MessageList()[page].content, "m0");
  EXPECT_FALSE(conversation->CanLoadMore()) << "the server said there is nothing older";
}

TEST_P(FriendsGame, TheRequestEntriesMadeHereGoWithTheirAnswerOneAtATime) {
  const auto manager = ServiceLocator::FriendsManager();
  int changes = 0;
  ServiceLocator::UserManager()->NotificationsListChanged.Subscribe(kNoOwner, [&] { ++changes; });
  const auto carla = SignIn("carla");
  // Lists who sent each cached request, in order. The cache must exist, as it is dereferenced
  // unchecked.
  const auto Cached = [&] {
    List<std::string> ids;
    for (const auto& entry : *manager->cachedNotifications) ids.Add(entry->receiver->UserId);
    return ids;
  };

  // Without a cache an answer changes nothing here.
  BrunoDoes("AddFriends");
  Await(DeclineFriendRequest(bruno->Id()));
  // The decline neither creates the cache nor announces a change.
  EXPECT_FALSE(manager->cachedNotifications);
  EXPECT_EQ(changes, 0);

  BrunoDoes("AddFriends");
  Await(carla->client->Request(carla->session, "AddFriends",
                               Json::Object({{"ids", Json::Array({MyId()})}})));
  // The entries are made by calling the handler directly. Bruno's is made twice on purpose, to
  // show that equal entries are kept apart and each announces a change.
  OnFriendRequest({.userId = bruno->Id()});
  OnFriendRequest({.userId = bruno->Id()});
  OnFriendRequest({.userId = carla->Id()});
  EXPECT_EQ(changes, 3);
  EXPECT_EQ((*manager->cachedNotifications)[0]->id, bruno->Id());
  EXPECT_FALSE((*manager->cachedNotifications)[0]->dateTime.empty());

  Await(AcceptFriendRequest(bruno->Id()));
  EXPECT_EQ(Cached(), (List<std::string>{bruno->Id(), carla->Id()})) << "only the first goes";
  EXPECT_EQ(changes, 4);
  Await(DeclineFriendRequest(carla->Id()));
  EXPECT_EQ(Cached(), List<std::string>{bruno->Id()});
  EXPECT_EQ(changes, 5);
  // An id without an entry leaves the list as it is, so the count stays at 5.
  Await(DeclineFriendRequest("nobody"));
  EXPECT_EQ(changes, 5) << "no entry of that id";

  // The reset drops the cache itself, Bruno's second entry included, and announces that as one
  // change.
  ResetNotificationsCache();
  EXPECT_FALSE(manager->cachedNotifications);
  EXPECT_EQ(changes, 6);
}

}  // namespace
}  // namespace tresk::social
