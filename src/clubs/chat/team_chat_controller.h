#pragma once

#include <map>
#include <string>

#include "chat/widgets/chat_widgets.h"
#include "clubs/chat/team_chat_message.h"
#include "clubs/model/team_data.h"
#include "navigation/contexts/updating_context_provider.h"
#include "support/badges/notification_source.h"

namespace tresk::chat {
struct ChatMessage;
struct ChatMessageList;
}  // namespace tresk::chat

namespace tresk::clubs {

struct ClubNotificationMessage;
struct DonationData;
struct DonationNotificationData;
struct TeamChallengeData;

/// The club chat as its screens show it: the history loaded so far, newest first.
struct TeamChatContext : RefCounted, navigation::IPanelContext, TeamChatHistory {
  TeamChatContext(List<Ref<TeamChatMessage>> messages, std::string nextCursor, bool hasMoreMessages,
                  TeamData teamData)
      : TeamChatHistory{std::move(messages), std::move(nextCursor), hasMoreMessages},
        TeamData(std::move(teamData)) {}

  chat::ChatFilters CurrentChatFilter = chat::ChatFilters::All;
  clubs::TeamData TeamData;
};

/// The live chat of the player's own club: one cached history that it pages back on demand and
/// keeps current with the messages that arrive, and the count of those not yet seen. Only the
/// player's present club is heard: its channel is joined, and the one of a former club left.
class TeamChatController final
    : public navigation::UpdatingCachingPanelContextProvider<TeamChatContext, navigation::NoArgs>,
      public support::IMultipleNotificationSource {
 public:
  static constexpr char playerPrefMessageBaseKey[] = "Team_Last_Message_{0}";
  static constexpr char NOTIFICATION_CHAT[] = "chat";
  /// The kind of count that the home's club button asks for.
  static constexpr char NOTIFICATION_CHAT_KIND[] = "NOTIFICATION_CHAT";

  void Inject(Container& container) override;

  void SubscribeToNewMessage();
  void UnsubscribeToNewMessage();
  void CheckSocket();
  /// The socket has connected, for the first time or again.
  void OnSocketConnected();
  void OnClubJoined();
  void OnClubLeft();

  std::string LastMessageKey() const;
  std::string LastSavedMessageId() const;
  void SetLastSavedMessageId(const std::string& id);
  void UpdateLastSavedMessageId();

  /// Loads older pages until one reaches back to `until`, or the club has no older ones.
  Task<> GetOldMessages(DateTime until);
  /// Loads older pages, `pages` at most, until `found` holds or the club has no older ones.
  Task<> GetOldMessagesUntil(Func<bool()> found, int pages);
  /// One older page, for the list's load-more row.
  void GetMoreMessages();
  void TeamChatMessageReceived(const std::string& clubId, const chat::ChatMessage& message);
  static int UnreadMessages(const std::string& lastMessageId, const TeamChatContext* context);
  /// The one record of the message's challenge, which the message then holds.
  static Ref<TeamChallengeData> Track(TeamChatMessage& message);

  navigation::MotraEventStringInt& OnNotificationUpdated() override {
    return onNotificationUpdated;
  }
  int GetNotificationCount(const std::string& kind) override;
  /// Gives to a request of the chat through its feature; a completed donation fetches the club's
  /// entry again. A donation that is not completed says so.
  Promise<bool> DonateIngredient(Ref<RefCounted> request);

  Event<> onNewMessageReceived;
  Event<bool> onOlderMessagesLoaded;
  navigation::MotraEventStringInt onNotificationUpdated;

 protected:
  std::string FeatureName() const override { return "teamChat"; }
  Promise<Ref<TeamChatContext>> DoGetContext(Ref<navigation::NoArgs> args) override;

 private:
  /// The messages of a page that the chat shows; one that cannot be read is left out.
  Promise<List<Ref<TeamChatMessage>>> FilterMessageList(chat::ChatMessageList page);
  Promise<> GetTeamChat();
  Promise<> LoadMore();
  /// Joins the channel of the player's club; after a reconnection or a leave left unanswered,
  /// once the club's record shows that the player is still in it.
  Task<> JoinChannel(bool reconnected);
  void ClubChanged(const ClubNotificationMessage&) { OnClubJoined(); }
  /// A challenge's players changed: the screens draw the context again.
  void OnChallengeUpdated(const Ref<TeamChallengeData>& challenge);
  /// A member gave to a request of the club: its card shows what the server now holds.
  void OnIngredientDonation(const DonationNotificationData& notification);
  Task<> ReadIngredientDonation(DonationNotificationData notification);
  /// Reads every request that the chat shows, as if its gift's news had come.
  void ReadRequestsAgain();
  Task<> OnIngredientRequestUpdate(DonationData donation);
  /// Marks the requests of a history just read as read at `order`.
  void NoteRequestsRead(const List<Ref<TeamChatMessage>>& messages, int order);
  Promise<> CountWhenLoaded();

  bool _hasMoreMessages = true;
  bool subscribed_ = false;
  /// The club whose channel this device has joined.
  std::string joinedClubId_;
  /// What came live while the first page loaded, which the page may have been read without; kept
  /// while any of the loads that run at once is still running.
  List<Ref<TeamChatMessage>> heardWhileLoading_;
  int loadsRunning_ = 0;
  Subscription donationNotifications_;
  /// Counts the readings of requests' gifts as they are asked: a gift's news and the history's
  /// reading again, which reads every request of its page.
  int requestReads_ = 0;
  /// For each request, the latest-asked reading that the chat took: an answer asked before it holds
  /// no gift that the chat lacks.
  std::map<std::string, int, std::less<>> requestsRead_;
};

/// The messages of a page that a club chat shows, in its order: one that cannot be read, a request
/// to join and its refusal, and a challenge that is over or cannot be looked up are left out.
Promise<List<Ref<TeamChatMessage>>> FilterTeamChatPage(chat::ChatMessageList page);
/// A request to join the club, or its refusal: lines that the chat never shows.
bool IsTeamJoinLine(const TeamChatMessage& message);

}  // namespace tresk::clubs
