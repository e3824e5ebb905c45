#pragma once

#include <string>

#include "clubs/chat/team_chat_message.h"
#include "clubs/model/team_data.h"
#include "clubs/screens/team_info_panel.h"
#include "navigation/contexts/caching_context_provider.h"
#include "support/badges/notification_source.h"

namespace tresk::chat {
struct ChatMessage;
}

namespace tresk::data {
struct UserChangedEventArgs;
}

// The first generation of the club chat, which the older club panel reads. The game shows the
// second generation (`clubs/chat/`): wiring both would double every banner and count.
namespace tresk::clubs::legacy {

/// The club as the older panel shows it (its info, as the info screen has it), with the chat
/// history loaded so far, newest first.
struct TeamChatContext : TeamInfoContext, TeamChatHistory {
  explicit TeamChatContext(const TeamInfoContext& info)
      : TeamInfoContext(info.TeamData, info.PlayerGradeInTeam, info) {}

  // The club chest event's status is the chest's own (`ITeamChestEvent`), loaded with the history,
  // which schedules its reminders from it.
};

/// The first-generation club chat: one cached context of the player's club and its history, kept
/// current with the club's live messages and with the club changes that they announce; the counts
/// of unseen messages and of a new club event; and the message of the day.
class TeamChatController final
    : public navigation::CachingPanelContextProvider<TeamChatContext, navigation::NoArgs>,
      public support::IMultipleNotificationSource {
 public:
  static constexpr char playerPrefMessageBaseKey[] = "Team_Last_Message_{0}";
  static constexpr char playerPresLastEventActiveKey[] = "Team_Last_Event_{0}";
  static constexpr char BULLETIN_BOARD_KEY[] = "HasSeenBulletinBoardBalloon_{0}";
  static constexpr char NOTIFICATION_CHAT[] = "chat";
  static constexpr char NOTIFICATION_EVENT[] = "event";
  static constexpr char NOTIFICATION_JOINREQUEST[] = "joinRequest";

  void Inject(Container& container) override;
  /// Starts hearing the club's live messages.
  void SetEvents();
  void UserChanged(const data::UserChangedEventArgs& change);

  void GetMoreChats() { GetMoreMessages().Forget(); }
  Promise<> GetMoreMessages();
  Task<> GetOldMessages(DateTime until);
  void TeamChatMessageReceived(const std::string& clubId, const chat::ChatMessage& message);
  Promise<> UpdateMotd(std::string text = {});
  bool IsUserInTeam(const std::string& userId) const;

  std::string LastSavedMessageId() const;
  std::string LastEventActiveSeen() const;
  void SetLastEventActiveSeen(const std::string& value);
  bool HasSeenBulletinBalloon() const;
  void SetHasSeenBulletinBalloon(bool value);

  navigation::MotraEventStringInt& OnNotificationUpdated() override {
    return onNotificationUpdated;
  }
  int GetNotificationCount(const std::string& kind) override;
  static bool HasNewMessages(const std::string& lastMessageId, const TeamChatContext* context);
  static int unreadMessages(const std::string& lastMessageId, const TeamChatContext* context);

  Event<> onNewMessageReceived;
  Event<const std::string&> onMotdUpdated;
  Event<bool> onOlderMessagesLoaded;
  Event<Ref<navigation::IPanelContext>> onContextDataChanged;
  navigation::MotraEventStringInt onNotificationUpdated;

 protected:
  Promise<Ref<TeamChatContext>> DoGetContext(Ref<navigation::NoArgs> args) override;

 private:
  Promise<> GetTeamChat();
  Promise<> RefreshClub(std::string clubId, Ref<TeamChatMessage> message);
  void OnChallengeUpdated(const Ref<TeamChallengeData>&);

  bool hasMoreMessages = true;
};

}  // namespace tresk::clubs::legacy
