#pragma once

#include <string>

#include "data/user/tresk_user.h"
#include "foundation/async/promise.h"
#include "navigation/contexts/context_provider.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"

namespace tresk::social {

class FriendsManager;
class FriendsConversationsController;
class IConversationListContext;

class IFriendListContext : public navigation::IPanelContext {
 public:
  virtual const List<Ref<data::TreskUser>>& Friends() const = 0;
  virtual bool CanLoadMore() const = 0;
  virtual bool IsSearchResult() const = 0;
};

struct FriendListContext : RefCounted, IFriendListContext {
  FriendListContext(List<Ref<data::TreskUser>> friends, bool canLoadMore, bool isSearchResult)
      : friends(std::move(friends)), canLoadMore(canLoadMore), isSearchResult(isSearchResult) {}

  const List<Ref<data::TreskUser>>& Friends() const override { return friends; }
  bool CanLoadMore() const override { return canLoadMore; }
  bool IsSearchResult() const override { return isSearchResult; }

  List<Ref<data::TreskUser>> friends;
  bool canLoadMore = false;
  bool isSearchResult = false;
};

/// The friends panel's one context: the friend list and the conversation list. A half that could
/// not be built is absent, and the friend half then answers an empty list.
struct FriendsPanelContext : RefCounted, IFriendListContext {
  const List<Ref<data::TreskUser>>& Friends() const override;
  bool CanLoadMore() const override { return FriendList && FriendList->CanLoadMore(); }
  bool IsSearchResult() const override { return FriendList && FriendList->IsSearchResult(); }

  Ref<IConversationListContext> ConversationList;
  Ref<IFriendListContext> FriendList;
};

/// The friends panel's list: the friends a page at a time, then a search among the friends and,
/// past them, among all players; and the actions of a row's balloon, with their messages.
class FriendListController : public Component, public navigation::IPanelContextProvider {
 public:
  using User = Ref<data::TreskUser>;

  void Inject(Container& container) override;
  void OnDestroy() override;

  navigation::ContextPromise GetContext(
      Ref<navigation::IPanelContextProviderArgs> args = {}) override;
  void InvalidateCachedContext();
  Promise<> ReloadContext();
  Promise<> LoadMoreFriends();
  Promise<> SearchFriends(std::string query);
  void FriendAdded(const std::string& userId);
  void FriendRemoved(const std::string& userId);
  void FriendStatusChanged(const std::string& userId);
  /// A friend's record taken in afresh replaces the one listed, whose rows draw it again.
  void FriendUpdated(const std::string& userId);
  Promise<> SendFriendRequest(std::string userId);
  Promise<> RemoveFriend(std::string userId);
  Promise<> BlockUser(std::string userId);
  Promise<> UnblockUser(std::string userId);

  /// True when rows were added, removed or replaced; false when the shown ones need redrawing.
  Event<bool> onFriendListUpdated;

 private:
  static void ShowSearchFailed();
  static int PageSize();
  Promise<bool> LoadMore();
  Promise<bool> Search(std::string query);

  Handle<FriendsManager> friendsManager;
  Ref<FriendListContext> _cachedContext;
  int _currentPage = 0;
  std::string _cursor;
  std::string _currentSearchQuery;
};

/// Builds the friends panel's context from its two halves; a half that fails is left out.
class FriendsAggregateContextProvider : public Component, public navigation::IPanelContextProvider {
 public:
  void Inject(Container& container) override;
  navigation::ContextPromise GetContext(
      Ref<navigation::IPanelContextProviderArgs> args = {}) override;

  Handle<FriendListController> friendListController;
  Handle<FriendsConversationsController> conversationManager;
};

}  // namespace tresk::social
