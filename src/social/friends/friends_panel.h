#pragma once

#include <string>

#include "data/user/tresk_user.h"
#include "foundation/async/promise.h"
#include "foundation/services/loading_cover.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scroll/list_view.h"
#include "ui/lists/list_sources.h"

namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk {
class Button;
class Image;
class InputField;
class Text;
}  // namespace tresk
namespace tresk::cloud {
class OnlineStatusController;
}
namespace tresk::data {
class TableConfig;
}

namespace tresk::social {

class FriendListController;
class FriendsConversationsController;
class IFriendListContext;

inline constexpr char kFriendsPanel[] = "FriendsPanel";
inline constexpr char kFriendBalloonPanel[] = "FriendBalloonPanel";

struct FriendBalloonPanelContext : RefCounted, navigation::IPanelContext {
  FriendBalloonPanelContext(Ref<data::TreskUser> user, bool isFriend, bool isBlocked, bool isAdded,
                            bool isBot, List<Ref<data::TableConfig>> validTables)
      : user(std::move(user)),
        isFriend(isFriend),
        isBlocked(isBlocked),
        isAdded(isAdded),
        isBot(isBot),
        validTables(std::move(validTables)) {}

  Ref<data::TreskUser> user;
  bool isFriend = false;
  bool isBlocked = false;
  bool isAdded = false;
  bool isBot = false;
  List<Ref<data::TableConfig>> validTables;
};

/// One player of the friends list: the badge, the status, the balances or the blocked mark, and
/// the button of the balloon of actions.
class FriendsListEnhancedScrollElement : public ui::EnhancedScrollerCellViewWithSize {
 public:
  void Fill(Ref<data::TreskUser> user, bool backgroundEnabled);
  void RefreshCellView();
  void OpenTeamInfo();
  void OpenContextMenu();
  void InviteToPlay();

  Node background;
  Handle<ui::UserInfoPanel> userInfoPanel;
  Handle<cloud::OnlineStatusController> onlineStatusController;
  Handle<Text> coinsPanel;
  Handle<Text> tokensPanel;
  Node contextMenuButton;
  Node currenciesContainer;
  Node blockedContainer;

 private:
  Promise<> OpenBalloon();
  Promise<> Invite();

  Ref<data::TreskUser> user_;
  /// The status that the row last showed for its friend.
  std::string shownStatus_;
};

/// The data of the friends list: the context's players, whose statuses it follows, and the two
/// empty states.
class FriendListPanelScrollerDelegate : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void DataUpdated(bool reload);
  void OnEnable() override;
  void OnDisable() override;

  bool CanLoadMore() const;
  int NumberOfCells() const;
  const CellTemplate& GetCellTemplate(int) const { return friendTemplate; }
  void Fill(ListCell& cell, int dataIndex);

  CellTemplate friendTemplate;
  Node noFriends;
  Node noSearchResults;
  Handle<FriendListController> controller;
  Event<bool> OnDataUpdated;

 private:
  Task<> FollowListed(Ref<IFriendListContext> context);
  void StatusesChanged(const OrderedMap<std::string, std::string>& statuses);

  Ref<IFriendListContext> context_;
  /// The friends read again since the panel was last filled.
  List<std::string> readThisOpening_;
};

/// The recycling list of the friends, with a row that loads more at its end while there is more.
class FriendListScroller : public Component, public IListSource {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void Refresh(bool reload);

  int GetNumberOfCells(ListView& list) override;
  float GetCellViewSize(ListView& list, int dataIndex) override;
  Handle<ListCell> GetCellView(ListView& list, int dataIndex) override;

  Handle<ListView> scroller;
  CellTemplate moreResultsTemplate;
  Handle<FriendListPanelScrollerDelegate> friendListScrollerDelegate;

 private:
  bool IsMoreResults(int dataIndex);

  bool dirty_ = false;
  float position_ = 0;
};

/// The balloon of a row's actions: message, play, add, remove, block and unblock.
class FriendBalloonContextMenuFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void SendMessage();
  void PlayTresk();
  void PlayTreskoneTeam();
  void PlayTreskoneOpponent();
  void AddFriend();
  void RemoveFriend();
  void Block();
  void Unblock();

  Handle<FriendListController> friendListController;
  Node sendMessageButton;
  Node playTresk;
  Node playTreskoneWith;
  Node playTreskoneAgainst;
  Node removeFriend;
  Node addFriend;
  Node block;
  Node unblock;
  Node gift;
  Node friendAdded;

 private:
  void Play(bool treskone, bool asFriend);

  Ref<FriendBalloonPanelContext> context_;
};

/// The friends panel's header: the search among the players and among the conversations, and the
/// screen that offers to load again when nothing could be loaded.
class FriendsPanelFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void OnExit() { ExitPanel(); }
  void OnEndEdit(const std::string& text);
  Promise<> FindPlayer(std::string text);
  void SearchPlayer();
  void CancelSearch();
  void ResetSearchBox();
  void OnEndEditSearchConversation(const std::string& text);
  void FindPlayerInConversations(const std::string& text);
  void SearchConversation();
  void CancelSearchConversation();
  void ResetSearchConversationBox();
  static std::string CleanupString(const std::string& input);
  void ExitPanel();
  void ReloadPanel();

  Node reloadScreen;
  Node giftButton;
  Handle<InputField> searchBar;
  Node searchPlayersButton;
  Node cancelSearchButton;
  Node loginContainer;
  Handle<FriendListController> friendListController;
  Handle<InputField> searchBarConversation;
  Node searchConversationButton;
  Node cancelSearchConversationButton;
  Handle<FriendsConversationsController> conversationManager;
};

}  // namespace tresk::social
