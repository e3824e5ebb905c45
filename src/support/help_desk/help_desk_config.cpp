/*
 * Calls the help desk's REST service and holds its set-up, the options of the last `Open`, the
 * ticket's state and the unread count. The three REST calls first pass `RequireSession`, then send
 * to an address under `ConversationUrl` with headers from `Authorized`, and turn a network error
 * or a status other than 200 into an `InvalidOperationError`. The unread count goes through
 * `API()`, so a configured fake answers it too, and its result is cached for a limited time.
 * `Configure` has to come before `Open`, `PickImage` and `Upload`, which throw without it, while
 * the plain getters fall back to empty or default values.
 */
#include "support/help_desk/help_desk_config.h"

#include "backend/adapters/i_korvex_client.h"
#include "foundation/services/services.h"
#include "foundation/time/now_provider.h"
#include "platform/base/encoding.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/engine/services/settings.h"
#include "platform/net/network.h"
#include "platform/net/session.h"
#include "support/help_desk/open_args.h"

namespace tresk::support {
namespace {

std::string StatusName(int status) {
  static constexpr std::pair<int, std::string_view> kNames[] = {{200, "OK"},
                                                                {201, "Created"},
                                                                {204, "NoContent"},
                                                                {301, "Moved"},
                                                                {302, "Redirect"},
                                                                {304, "NotModified"},
                                                                {400, "BadRequest"},
                                                                {401, "Unauthorized"},
                                                                {403, "Forbidden"},
                                                                {404, "NotFound"},
                                                                {405, "MethodNotAllowed"},
                                                                {408, "RequestTimeout"},
                                                                {409, "Conflict"},
                                                                {413, "RequestEntityTooLarge"},
                                                                {429, "TooManyRequests"},
                                                                {500, "InternalServerError"},
                                                                {502, "BadGateway"},
                                                                {503, "ServiceUnavailable"},
                                                                {504, "GatewayTimeout"}};
  for (const auto& [code, name] : kNames) {
    if (code == status) return std::string(name);
  }
  // A code outside the table is given as its number: 503 reads "503 ServiceUnavailable" in
  // `NotOk`, but 418 reads "418 418".
  return ToText(status);
}

InvalidOperationError NotOk(const HttpResponse& response) {
  return InvalidOperationError(
      Format("expecting HTTP 200, was {0} {1}", response.status, StatusName(response.status)));
}

}  // namespace

HttpRequest HelpDeskWebRequest::Get(std::string url, const std::string& authToken) {
  return Init({.url = std::move(url)}, authToken);
}

HttpRequest HelpDeskWebRequest::PostJson(std::string url, std::string json,
                                         const std::string& authToken) {
  return Init({.method = "POST",
               .url = std::move(url),
               .headers = {{"Content-Type", "application/json"}},
               .body = std::move(json)},
              authToken);
}

// An empty token adds no header, which lets `PostMessage` build its request without one and leave
// the token to `Authorized`.
HttpRequest HelpDeskWebRequest::Init(HttpRequest request, const std::string& authToken) {
  if (!authToken.empty()) request.headers.Set("Authorization", Format("Token {0}", authToken));
  return request;
}

HelpDeskConfig::HelpDeskConfig()
    : baseUrl(Settings::Get("helpDesk.baseUrl", "")),
      appId(Settings::Get("helpDesk.appId", "")),
      authToken(Settings::Get("helpDesk.authToken", "")) {}

// `dynamicConfig_` is a reference to this one object, so all instances share a set-up, and
// configuring through one changes it for the others.
Optional<HelpDeskDynamicConfig>& HelpDeskConfig::KeptSetUp() {
  return Singleton<Optional<HelpDeskDynamicConfig>>();
}

void HelpDeskConfig::Configure(HelpDeskDynamicConfig config) { dynamicConfig_ = std::move(config); }

void HelpDeskConfig::ReplaceUploader(std::shared_ptr<IAttachmentUploader> uploader) {
  // Without a set-up there is nothing to change, and the uploader passed in is dropped silently.
  if (IsConfigured()) dynamicConfig_->AttachmentUploader = std::move(uploader);
}

void HelpDeskConfig::Open(const OpenArgs& args) {
  if (!IsConfigured()) throw InvalidOperationError("Helpdesk is not configured");
  // Both options are stored before the callback runs, so whatever it brings up can already read
  // them. Each `Open` overwrites them, so a target does not carry over to the next one.
  TargetFaq = args.target;
  ShouldExitHDonClose = args.shouldExitHDonClose;
  if (dynamicConfig_->ExternalNavigation)
    dynamicConfig_->ExternalNavigation(ExternalNavigation::Open);
}

void HelpDeskConfig::Close() {
  // Unlike `Open`, closing without a set-up is silently ignored.
  if (IsConfigured() && dynamicConfig_->ExternalNavigation) {
    dynamicConfig_->ExternalNavigation(ExternalNavigation::Close);
  }
}

void HelpDeskConfig::Tutorial() {
  if (IsConfigured() && dynamicConfig_->ExternalNavigation) {
    dynamicConfig_->ExternalNavigation(ExternalNavigation::Tutorial);
  }
}

void HelpDeskConfig::LinkNavigation(const std::string& url) {
  if (IsConfigured() && dynamicConfig_->LinkNavigation) dynamicConfig_->LinkNavigation(url);
}

Optional<std::string> HelpDeskConfig::Localize(const std::string& phrase) const {
  if (!IsConfigured() || !dynamicConfig_->Localization) return {};
  return dynamicConfig_->Localization->Localize(phrase);
}

Promise<std::string> HelpDeskConfig::PickImage() {
  if (!IsConfigured() || !dynamicConfig_->ImagePicker) {
    throw InvalidOperationError("The help desk has no image picker");
  }
  // The local copy keeps the picker alive through the wait, even if `Configure` replaces the
  // set-up meanwhile.
  const auto picker = dynamicConfig_->ImagePicker;
  co_return co_await picker->GetImage();
}

Promise<std::string> HelpDeskConfig::Upload(AttachmentInfo attachment) {
  if (!IsConfigured() || !dynamicConfig_->AttachmentUploader) {
    throw InvalidOperationError("The help desk has no uploader");
  }
  // Held for the same reason as the picker; here `ReplaceUploader` can also swap it during the
  // upload.
  const auto uploader = dynamicConfig_->AttachmentUploader;
  co_return co_await uploader->Upload(std::move(attachment));
}

Promise<StatusResponse> HelpDeskConfig::Status() {
  // Comes before the address is built, because the address names the player of the set-up.
  RequireSession();
  const std::string url = FetchUrl();
  LogDebug("sending UWR to {0}", url);
  const HttpResponse response =
      co_await net::Network::Get().Send(Authorized({.url = url}), "HelpDeskStatus");
  LogDebug("sent. isError = {0}", response.IsNetworkError());
  if (response.IsNetworkError()) throw InvalidOperationError(response.Error());
  // Only 200 is accepted; another success code, such as 204, is an error as well.
  if (response.status != 200) throw NotOk(response);
  const auto status = FromJson<StatusResponse>(response.body, JsonMode::Graph);
  if (!unreadMessageCount_) unreadMessageCount_ = MakeRef<UnreadCache>();
  // Reached only after a good answer, so a failed call leaves the last known state standing.
  TicketOpen = status.Open();
  co_return status;
}

Promise<GetMessagesResponse> HelpDeskConfig::GetMessages(std::string paginationUrl) {
  RequireSession();
  // A given address is used whole, not joined to the base.
  const std::string url = paginationUrl.empty() ? GetMessagesUrl() : paginationUrl;
  // Must stay ahead of `Authorized`, which attaches the token and the player's session to whatever
  // address it is given.
  if (!IsOwnAddress(url)) {
    throw InvalidOperationError(Format("Not an address of the help desk: {0}", url));
  }
  LogInfo("sending request to {0}", url);
  const HttpResponse response =
      co_await net::Network::Get().Send(Authorized({.url = url}), "HelpDeskGet");
  if (response.IsNetworkError()) {
    LogError("Error getting messages from help desk: {0}", response.Error());
    throw InvalidOperationError(response.Error());
  }
  if (response.status != 200) throw NotOk(response);
  LogDebug("resp: {0}", response.body);
  co_return FromJson<GetMessagesResponse>(response.body, JsonMode::Graph);
}

// A refusal is no stored message: answering one would let the chat clear what the player wrote.
Promise<MessageData> HelpDeskConfig::PostMessage(std::string message, std::string appv,
                                                 List<MessageAttachment> attachments) {
  RequireSession();
  const std::string body =
      ToJson(MessageSendData(std::move(message), std::move(appv), std::move(attachments)),
             JsonMode::Graph);
  const std::string url = PostMessageUrl();
  LogInfo("sending request to {0}, {1}", url, body);
  // The token argument is empty on purpose: `Authorized` sets that header together with the
  // session's.
  const HttpResponse response = co_await net::Network::Get().Send(
      Authorized(HelpDeskWebRequest::PostJson(url, body, {})), "HelpDeskPost");
  if (response.IsNetworkError()) {
    LogError("error: {0}", response.Error());
    throw InvalidOperationError(response.Error());
  }
  if (response.status != 200) {
    LogError("expecting HTTP 200, was {0} {1}\n{2}", response.status, StatusName(response.status),
             response.body);
    throw NotOk(response);
  }
  LogDebug("response: {0}", response.body);
  co_return FromJson<MessageData>(response.body, JsonMode::Graph);
}

// Callers that should respect a configured fake have to go through here; calling `Status` or
// `GetMessages` on this object directly reaches the real service.
IHelpDeskAPI& HelpDeskConfig::API() {
  if (IsConfigured() && dynamicConfig_->FakeHelpDeskAPI) return *dynamicConfig_->FakeHelpDeskAPI;
  return *this;
}

Task<int> HelpDeskConfig::GetUnreadMessageCount() {
  // The limit is inclusive: with 180 seconds, a check finished at 12:00:00 still serves a call at
  // 12:03:00, but not one at 12:03:01. Before the first check has finished there is no time to
  // compare, so a second call starts its own request.
  if (unreadMessageCount_ && lastUnreadMessagesCheck_ &&
      lastUnreadMessagesCheck_->AddSeconds(contextValiditySeconds) >= TrustedUtcNow()) {
    return unreadMessageCount_->source.GetTask();
  }
  // Stored before the fetch starts, so the fetch finds it as the current cache, and later callers
  // can share its task.
  unreadMessageCount_ = MakeRef<UnreadCache>();
  FetchUnread(unreadMessageCount_).Forget();
  return unreadMessageCount_->source.GetTask();
}

// Each request completes the cache that it made, whatever came meanwhile, so that no waiter is
// left without an answer.
Promise<> HelpDeskConfig::FetchUnread(Ref<UnreadCache> cache) {
  // Stays 0 when the status call fails, so waiters get a number rather than the error.
  int unread = 0;
  try {
    unread = (co_await API().Status()).unread;
  } catch (const Error& error) {
    LogWarning("[HelpDesk] The unread count is unknown: {0}", error.Message());
  }
  // Set after a failure too, so the 0 of a failed call is reused for the whole window, unless
  // `SetMessagesRead` drops it.
  lastUnreadMessagesCheck_ = TrustedUtcNow();
  cache->count = unread;
  // `TrySetResult`, because an older request may already have completed this cache through the
  // branch below.
  cache->source.TrySetResult(unread);
  // A status that arrives after the count was dropped leaves a new cache with its answer.
  if (!unreadMessageCount_ || !unreadMessageCount_->count) {
    if (!unreadMessageCount_) unreadMessageCount_ = MakeRef<UnreadCache>();
    // For example, request A is running when `SetMessagesRead` drops its cache, and a new call
    // makes cache B. If A then answers 2, B has no count yet and is completed with 2 as well,
    // without waiting for its own request.
    if (unreadMessageCount_ != cache) {
      unreadMessageCount_->count = unread;
      unreadMessageCount_->source.TrySetResult(unread);
    }
  }
}

// Only this reference is dropped: a request under way holds its own cache and still answers those
// waiting on it.
void HelpDeskConfig::SetMessagesRead() { unreadMessageCount_ = {}; }

int HelpDeskConfig::GetNotificationCount() {
  // Read before the call below, which may replace the cache with one that has no count yet.
  const int current =
      unreadMessageCount_ && unreadMessageCount_->count ? *unreadMessageCount_->count : 0;
  GetUnreadMessageCount()
      .Then(this,
            [this, current](int count) {
              // With 2 known and 5 fetched, the caller gets 2 at once and the event later brings
              // 5; if 2 is fetched again, nothing is raised.
              if (count != current) onNotificationUpdated.Raise(count);
            })
      .Forget();
  return current;
}

std::string HelpDeskConfig::AppVersion() const {
  return IsConfigured() ? dynamicConfig_->AppVersion : std::string();
}

Culture HelpDeskConfig::UserCulture() const {
  // A set-up without a culture is treated like no set-up: both fall back to the current culture.
  if (IsConfigured() && dynamicConfig_->UserCulture) return *dynamicConfig_->UserCulture;
  LogInfo("dynamicConfig or UserCulture not set. using default (QFApplication)");
  return Culture::Current();
}

// Points into the shared set-up rather than to a copy, so the sections behind it change with the
// next `Configure`; do not hold on to it across one.
const Faqs* HelpDeskConfig::GetFaqs() const {
  return IsConfigured() ? &dynamicConfig_->LocalizedFaq : nullptr;
}

// Without a set-up this gives an empty template, as do the getters below, so test the result
// before instantiating it.
Template HelpDeskConfig::Header() const {
  return IsConfigured() ? dynamicConfig_->HeaderPrefab : Template();
}

Template HelpDeskConfig::ConversationStatus() const {
  return IsConfigured() ? dynamicConfig_->ConversationStatusPrefab : Template();
}

Template HelpDeskConfig::FaqDetailPrefab() const {
  return IsConfigured() ? dynamicConfig_->FaqDetailPrefab : Template();
}

Template HelpDeskConfig::AccountDeletionFaqDetailPrefab() const {
  return IsConfigured() ? dynamicConfig_->AccountDeletionFaqDetailPrefab : Template();
}

Template HelpDeskConfig::FaqSectionFooterPrefab() const {
  return IsConfigured() ? dynamicConfig_->FaqSectionFooterPrefab : Template();
}

// Leaves `authToken` out, and gives the number of sections instead of their content.
std::string HelpDeskConfig::ToString() const {
  const auto* faqs = GetFaqs();
  return Format("[HelpDeskConfig: BaseUrl={0}, AppId={1}, UserId={2}, Faq={3}]", baseUrl, appId,
                IsConfigured() ? dynamicConfig_->UserId : std::string(),
                faqs ? Format("{0} sections", faqs->sections.Count()) : std::string());
}

// The player's id is escaped so that its characters cannot be read as part of the path. The
// slashes are added here, so `baseUrl` is expected without one at its end; `FetchUrl` and the
// message addresses append to the result.
std::string HelpDeskConfig::ConversationUrl() const {
  return Format("{0}/{1}/{2}", baseUrl, appId,
                IsConfigured() ? UrlEscape(dynamicConfig_->UserId) : std::string());
}

HttpRequest HelpDeskConfig::Authorized(HttpRequest request) const {
  request = HelpDeskWebRequest::Init(std::move(request), authToken);
  // Looked up for each request, so the header carries the session current at that moment; with no
  // client or no session, only the token is sent.
  const auto client = Services::GetIfRegistered<backend::IKorvexClient>();
  if (const auto session = client ? client->CurrentSession() : nullptr) {
    request.headers.Set(HelpDeskWebRequest::kSessionHeader, session->AuthToken);
  }
  return request;
}

void HelpDeskConfig::RequireSession() const {
  const auto client = Services::GetIfRegistered<backend::IKorvexClient>();
  // Without a registered client there is no player to compare with, so the call is let through; a
  // client without a session is refused.
  if (!client) return;
  const auto session = client->CurrentSession();
  if (!session) throw InvalidOperationError("Not signed in yet");
  // Set up for the player signed in before (an account deleted or left since), the addresses name
  // that player's conversation until the next open-app sets the help desk up again.
  if (IsConfigured() && session->UserId != dynamicConfig_->UserId) {
    throw InvalidOperationError("Not set up for this player yet");
  }
}

bool HelpDeskConfig::IsOwnAddress(const std::string& url) const {
  // The added slash makes the match end at a path boundary: a base ending in "/v1" accepts "/v1/x"
  // but not "/v10/x". An empty base is ruled out first, since otherwise anything starting with a
  // slash would pass.
  return !baseUrl.empty() && url.starts_with(baseUrl + "/");
}

}  // namespace tresk::support
