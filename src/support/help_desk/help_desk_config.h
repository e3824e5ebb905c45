#pragma once

#include <string>

#include "platform/base/event.h"
#include "platform/base/http_message.h"
#include "platform/base/task.h"
#include "platform/engine/application/shared_asset.h"
#include "support/badges/notification_source.h"
#include "support/help_desk/help_desk_contracts.h"

namespace tresk::support {

/// Builds the help desk's requests, with its token when it has one.
struct HelpDeskWebRequest {
  /// Names the signed-in player, whose conversation alone the service then shows.
  static constexpr char kSessionHeader[] = "X-Tresk-Session";

  static HttpRequest Get(std::string url, const std::string& authToken);
  static HttpRequest PostJson(std::string url, std::string json, const std::string& authToken);
  static HttpRequest Init(HttpRequest request, const std::string& authToken);
};

/// The help desk's spine: the address and token of its REST service (settings), what it learns at
/// run time, the REST calls and the player's unread count. It is not configured until the game has
/// opened; `Open` throws before that.
class HelpDeskConfig : public SharedAsset,
                       public IHelpDesk,
                       public IHelpDeskAPI,
                       public INotificationSource {
 public:
  HelpDeskConfig();

  /// Raised with the new unread count whenever a fetch changes it.
  navigation::MotraEventInt onNotificationUpdated;
  std::string baseUrl;
  std::string appId;
  std::string authToken;
  /// How long a fetched unread count is reused.
  int contextValiditySeconds = 180;

  bool TicketOpen = false;
  /// The section of questions shown at once when the help desk opens.
  std::string TargetFaq;
  bool ShouldExitHDonClose = false;

  void Configure(HelpDeskDynamicConfig config) override;
  void Open(const OpenArgs& args) override;
  bool IsConfigured() const { return dynamicConfig_.HasValue(); }
  /// In the set-up kept from the run before, until this run's open-app sets it up again.
  void ReplaceUploader(std::shared_ptr<IAttachmentUploader> uploader);

  void Close();
  void Tutorial();
  void LinkNavigation(const std::string& url);
  Optional<std::string> Localize(const std::string& phrase) const;
  Promise<std::string> PickImage();
  Promise<std::string> Upload(AttachmentInfo attachment);

  Promise<StatusResponse> Status() override;
  /// Follows only addresses of this service, so that its token goes nowhere else.
  Promise<GetMessagesResponse> GetMessages(std::string paginationUrl) override;
  Promise<MessageData> PostMessage(std::string message, std::string appv,
                                   List<MessageAttachment> attachments) override;
  /// The fake one when configured so, else this.
  IHelpDeskAPI& API();

  /// Reused within its validity window. A failed status counts as no unread messages.
  Task<int> GetUnreadMessageCount();
  /// The next count is fetched again.
  void SetMessagesRead();
  navigation::MotraEventInt& OnNotificationUpdated() override { return onNotificationUpdated; }
  /// The count known now, 0 before the first; a fetch that changes it raises the event.
  int GetNotificationCount() override;

  std::string AppVersion() const;
  Culture UserCulture() const;
  const Faqs* GetFaqs() const;
  Template Header() const;
  Template ConversationStatus() const;
  Template FaqDetailPrefab() const;
  Template AccountDeletionFaqDetailPrefab() const;
  Template FaqSectionFooterPrefab() const;

  std::string FetchUrl() const { return ConversationUrl() + "/status"; }
  std::string GetMessagesUrl() const { return ConversationUrl() + "/messages"; }
  std::string PostMessageUrl() const { return ConversationUrl() + "/messages"; }
  std::string ToString() const;

 private:
  struct UnreadCache : RefCounted {
    TaskCompletionSource<int> source;
    Optional<int> count;
  };

  std::string ConversationUrl() const;
  /// The service's token, and the player's session, which the conversation is kept under.
  HttpRequest Authorized(HttpRequest request) const;
  /// The service knows the player by the game's session: a call made before the game has signed
  /// in, as at a start that could not, or for a player other than the one signed in, is refused
  /// here rather than by the service.
  void RequireSession() const;
  bool IsOwnAddress(const std::string& url) const;
  Promise<> FetchUnread(Ref<UnreadCache> cache);

  /// The set-up that the open-app gave, kept by a start again in place as the service keeps it: a
  /// start that fails before its open-app still opens the help desk, for the player it was set up
  /// for only (`RequireSession`).
  static Optional<HelpDeskDynamicConfig>& KeptSetUp();
  Optional<HelpDeskDynamicConfig>& dynamicConfig_ = KeptSetUp();
  Optional<DateTime> lastUnreadMessagesCheck_;
  Ref<UnreadCache> unreadMessageCount_;
};

}  // namespace tresk::support
