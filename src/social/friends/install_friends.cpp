#include "social/friends/install_friends.h"

#include "backend/services/service_registrar.h"
#include "chat/service/chat_service.h"
#include "cloud/context/context_hooks.h"
#include "cloud/i_user_manager.h"
#include "cloud/users/user_manager_hooks.h"
#include "foundation/services/service_locator.h"
#include "platform/engine/application/app_builder.h"
#include "social/conversations/conversation_panel.h"
#include "social/conversations/friends_conversations_controller.h"
#include "social/conversations/friends_scenes.h"
#include "social/conversations/legacy/older_conversation.h"
#include "social/friends/friend_list_controller.h"
#include "social/friends/friends_authorities.h"
#include "social/friends/friends_manager.h"
#include "social/friends/friends_service.h"
#include "support/inbox/notifications_manager.h"

namespace tresk::social {
namespace {

/// The friends service must hear the first session, so it is made as the game starts.
class FriendsServiceStarter : public Component {
 public:
  void Awake() override { Services::Get<IKorvexFriends>(); }
};

/// The new friend's messages arrive once their channel is joined, and the lists load again.
void OnFriendRequestAccepted(const Friend& user) {
  Task<>(Services::Get<chat::IKorvexChat>()->JoinDirectChat(user.userId, false, false)).Forget();
  if (const auto friends = ServiceLocator::FriendsManager()) friends->InvalidateFriends();
}

/// Hears of accepted requests from the first open-app on, and reloads the blocked players after
/// each one.
void OnOpenAppDone(cloud::IUserManager& users, bool first) {
  if (first) {
    if (const auto friends = Services::GetIfRegistered<IKorvexFriends>()) {
      friends->FriendRequestAccepted.Subscribe(&users, OnFriendRequestAccepted);
    }
  }
  if (const auto friends = ServiceLocator::FriendsManager()) {
    Promise<>(friends->GetBlockedUsers()).Forget();
  }
}

}  // namespace

void InstallFriends(AppBuilder& app) {
  app.Add(backend::Provided<KorvexFriendsServiceProvider>());
  app.AddService<FriendsServiceStarter>();
  app.Add(cloud::OpenAppDoneHook{OnOpenAppDone});
  // There is no decline of its own: the request is removed.
  app.Add(cloud::FriendRequestAnswers{
      .accept = [](std::string userId) -> Promise<> {
        return Services::Get<IKorvexFriends>()->AcceptFriendRequest(std::move(userId));
      },
      .decline = [](std::string userId) -> Promise<> {
        return Services::Get<IKorvexFriends>()->RemoveFriend(std::move(userId));
      }});
  ServiceLocator::AddService<FriendsManager>(app);
  ServiceLocator::AddService<FriendsConversationsController>(app);
  app.AddService<FriendListController>();
  app.AddService<FriendsAggregateContextProvider>();
  app.AddService<ConversationContextProvider>();
  support::AddNotificationHandler<FriendsManager>(app, support::NotificationType::FriendRequest,
                                                  {.typed = true});
  // A request that arrives while the game runs reaches the inbox at once.
  app.Add(support::InboxFeed{
      .follow =
          [](support::NotificationsManager& inbox) {
            if (const auto friends = Services::GetIfRegistered<IKorvexFriends>()) {
              friends->FriendRequestReceived.Subscribe(&inbox, [&inbox](const Friend& requester) {
                inbox.OnNotificationReceived<Friend>(support::NotificationType::FriendRequest,
                                                     requester);
              });
            }
          },
      .leave =
          [](support::NotificationsManager& inbox) {
            if (const auto friends = Services::GetIfRegistered<IKorvexFriends>()) {
              friends->FriendRequestReceived.Unsubscribe(inbox);
            }
          }});
  navigation::AddAuthority<SetOnlineStatusAuthority>(app);
  app.AddService<CacheInvitesListener>();
  InstallFriendsScreens(app);
  InstallConversationScreens(app);
  legacy::InstallOlderConversationScreen(app);
}

}  // namespace tresk::social
