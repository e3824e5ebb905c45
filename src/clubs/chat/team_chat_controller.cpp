#include "clubs/chat/team_chat_controller.h"

#include <set>

#include "app/app_initializer.h"
#include "backend/adapters/i_korvex_client.h"
#include "backend/adapters/i_korvex_socket.h"
#include "backend/adapters/notifications.h"
#include "chat/service/chat_service.h"
#include "cloud/i_user_manager.h"
#include "clubs/challenges/team_challenge_controller.h"
#include "clubs/chat/team_chat_operations.h"
#include "clubs/chat/team_chat_requests.h"
#include "clubs/controller/clubs_controller.h"
#include "clubs/donations/donation_operations.h"
#include "clubs/donations/donation_records.h"
#include "clubs/donations/donations_service.h"
#include "clubs/model/club_player.h"
#include "clubs/screens/team_info_panel.h"
#include "clubs/service/club_records.h"
#include "clubs/service/clubs_service.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/base/scope_guard.h"
#include "platform/net/api_errors.h"
#include "support/notifications/notification_codes.h"
#include "ui/kit/labels.h"

namespace tresk::clubs {
namespace {

/// Whether the server refused the club's chat because the player is no longer in that club, and
/// this device has not heard yet: a warning, and the club's record is asked so that it hears.
bool TakeRefusal(const ErrorPtr& error, const std::string& clubId, const char* what) {
  const auto* refusal = error.As<net::ApiResponseException>();
  if (!refusal || refusal->StatusCode() != 403) return false;
  LogWarning("[TeamChat] {0}: {1}", what, error.Message());
  Shared<ClubsController>().ConfirmMembership(clubId).Forget();
  return true;
}

}  // namespace

bool IsTeamJoinLine(const TeamChatMessage& message) {
  const auto kind = message.SpecialType();
  return kind == TeamChatMessage::SM_CLUB_JOIN_REQUEST ||
         kind == TeamChatMessage::SM_CLUB_JOIN_REJECT;
}

void TeamChatController::Inject(Container& container) {
  UpdatingCachingPanelContextProvider::Inject(container);
  if (const auto initializer = ServiceLocator::AppInitializer()) {
    initializer->OpenAppDone.Unsubscribe(*this);
    initializer->OpenAppDone.Subscribe(this, &TeamChatController::SubscribeToNewMessage);
  }
  if (const auto users = ServiceLocator::UserManager()) {
    users->LoginLogout.Unsubscribe(*this);
    users->LoginLogout.Subscribe(this, &TeamChatController::UnsubscribeToNewMessage);
  }
  auto& clubs = Shared<ClubsController>();
  for (auto* event : {&clubs.OnClubJoined, &clubs.OnClubLeft}) {
    event->Unsubscribe(*this);
  }
  clubs.OnClubJoined.Subscribe(this, &TeamChatController::ClubChanged);
  clubs.OnClubLeft.Subscribe(this, [this](const ClubNotificationMessage&) { OnClubLeft(); });
  clubs.OnClubCreated.Unsubscribe(*this);
  clubs.OnClubCreated.Subscribe(this, &TeamChatController::OnClubJoined);
  // The challenges of the chat are the very records that the challenge controller updates.
  auto& challenges = Shared<TeamChallengeController>();
  challenges.OnChallengeUpdated.Unsubscribe(*this);
  challenges.OnChallengeUpdated.Subscribe(this, &TeamChatController::OnChallengeUpdated);
}

void TeamChatController::OnChallengeUpdated(const Ref<TeamChallengeData>&) {
  if (CachedContext) UpdateContext();
}

void TeamChatController::SubscribeToNewMessage() {
  // The open-app comes again after each sign-in: the message handler is added only once.
  if (!subscribed_ && ClubChatService()) {
    ClubChatService()->ClubNewMessage.Subscribe(this, &TeamChatController::TeamChatMessageReceived);
    subscribed_ = true;
  }
  const auto client = Services::Get<backend::IKorvexClient>();
  if (const auto socket = client ? client->Socket() : nullptr) {
    socket->Connected.Unsubscribe(*this);
    socket->Connected.Subscribe(this, &TeamChatController::OnSocketConnected);
    donationNotifications_.Cancel();
    donationNotifications_ =
        backend::OnNotification(*this, support::TreskNotificationsCodes::IngredientDonation,
                                &TeamChatController::OnIngredientDonation);
  }
}

void TeamChatController::OnIngredientDonation(const DonationNotificationData& notification) {
  ReadIngredientDonation(notification).Forget();
}

Task<> TeamChatController::ReadIngredientDonation(DonationNotificationData notification) {
  const auto donations = Services::GetIfRegistered<IKorvexDonations>();
  if (!donations) co_return;
  const int asked = ++requestReads_;
  auto donation = co_await donations->GetInfo(notification.donationType, notification.donationId);
  // The history is being read again, with its requests maybe asked before this gift: the news
  // is for that reading, once it is in.
  if (!CachedContext && IsFetching() && !co_await Settled(GetTypedContext())) co_return;
  if (!CachedContext) co_return;
  // News answered after later-asked news of the same request, or than the history's reading, are
  // older than what the card shows.
  auto& newest = requestsRead_[notification.donationId];
  if (asked < newest) co_return;
  newest = asked;
  co_await OnIngredientRequestUpdate(std::move(donation));
}

void TeamChatController::ReadRequestsAgain() {
  if (!CachedContext) return;
  std::set<std::string, std::less<>> read;
  for (const auto& message : CachedContext->Messages) {
    const auto& special = message->SpecialMessage();
    if (!special || !special->requestData) continue;
    if (!read.insert(special->foodTruckResourceRequestId).second) continue;
    DonationNotificationData news;
    news.donationId = special->foodTruckResourceRequestId;
    news.donationType = std::string(kIngredientsDonation);
    ReadIngredientDonation(std::move(news)).Forget();
  }
}

void TeamChatController::NoteRequestsRead(const List<Ref<TeamChatMessage>>& messages, int order) {
  for (const auto& message : messages) {
    const auto& special = message->SpecialMessage();
    if (!special || !special->requestData) continue;
    auto& newest = requestsRead_[special->foodTruckResourceRequestId];
    newest = std::max(newest, order);
  }
}

Task<> TeamChatController::OnIngredientRequestUpdate(DonationData donation) {
  if (!CachedContext) co_return;
  bool changed = false;
  // A copy: the list may change while a request loads.
  for (const auto& message : List<Ref<TeamChatMessage>>(CachedContext->Messages)) {
    const auto& special = message->SpecialMessage();
    const auto* kind = special ? RequestKindOf(message->Type()) : nullptr;
    if (!kind || !kind->update || !special->requestData) continue;
    const auto request = co_await Settled(*special->requestData);
    if (request && kind->update(request.Value(), donation)) changed = true;
  }
  if (changed && CachedContext) UpdateContext();
}

void TeamChatController::UnsubscribeToNewMessage() {
  InvalidateCachedContext();
  if (const auto chat = ClubChatService()) chat->ClubNewMessage.Unsubscribe(*this);
  subscribed_ = false;
  joinedClubId_.clear();
}

void TeamChatController::OnClubJoined() {
  InvalidateCachedContext();
  CheckSocket();
}

void TeamChatController::OnClubLeft() {
  InvalidateCachedContext();
  CheckSocket();
}

void TeamChatController::CheckSocket() { JoinChannel(false).Forget(); }

void TeamChatController::OnSocketConnected() { JoinChannel(true).Forget(); }

Task<> TeamChatController::JoinChannel(bool reconnected) {
  const auto client = Services::Get<backend::IKorvexClient>();
  const auto socket = client ? client->Socket() : nullptr;
  const auto clubId = ClubPlayerClubId();
  if (!ClubChatService()) co_return;
  try {
    if (!joinedClubId_.empty() && joinedClubId_ != clubId) {
      // A former club's channel is left, so that its messages stop coming.
      const auto old = std::exchange(joinedClubId_, {});
      co_await ClubChatService()->LeaveClubChat(old);
    }
    if (clubId.empty() || !socket || !socket->IsConnected()) co_return;
    // What the server pushed while the socket was down is lost, the player's own departure from
    // the club too (a leave answered meanwhile, a removal), as is a leave whose answer never came.
    auto& controller = Shared<ClubsController>();
    if ((reconnected || controller.LeaveUnsettled(clubId)) &&
        !co_await controller.ConfirmMembership(clubId)) {
      co_return;
    }
    co_await ClubChatService()->JoinClubChat(clubId, false, false);
    joinedClubId_ = clubId;
    // The gifts told while the socket was down are lost with their news.
    if (reconnected) ReadRequestsAgain();
  } catch (const net::ApiResponseException& refusal) {
    // The server no longer counts the player in that club, and this device has not heard yet.
    LogWarning("CANNOT JOIN THE TEAM CHAT: {0}", refusal.Message());
  } catch (...) {
    // Without a connection the channel is joined at the next one.
    LogWarning("CANNOT JOIN THE TEAM CHAT");
    LogException(ErrorPtr::Current());
  }
}

Promise<Ref<TeamChatContext>> TeamChatController::DoGetContext(Ref<navigation::NoArgs>) {
  // A player who left or lost the club has no chat: a refusal to expect, not a fault.
  const auto clubId = ClubPlayerClubId();
  auto& controller = Shared<ClubsController>();
  // A leave whose answer never came may have been done: the club's record tells first, as the
  // server refuses the chat of a club left.
  if (clubId.empty() ||
      (controller.LeaveUnsettled(clubId) && !co_await controller.ConfirmMembership(clubId))) {
    LogWarning("[TeamChat] No chat to load: the player has no club");
    throw navigation::ContextRefusedError("The player has no club");
  }
  // In the channel before the page is read, so that what is written after the reading comes live;
  // what comes while the page loads is kept for it.
  co_await JoinChannel(false);
  // The club may have gone meanwhile (a removal heard, the game closing): no chat to read either.
  if (ClubPlayerClubId() != clubId) {
    LogWarning("[TeamChat] No chat to load: the player's club is gone");
    throw navigation::ContextRefusedError("The player has no club");
  }
  // Another load may run beside this one (the chat told to read again meanwhile): what comes live
  // is kept until the last of them ends.
  if (loadsRunning_++ == 0) heardWhileLoading_.Clear();
  ScopeGuard heard([this] {
    if (--loadsRunning_ == 0) heardWhileLoading_.Clear();
  });
  auto page = clubs::GetTeamChat({});
  auto club = controller.GetContext({});
  const auto settled = co_await Settled(Promise<>::All(page, club));
  if (!settled) {
    if (!TakeRefusal(settled.Error(), clubId, "The chat was refused")) {
      LogException(settled.Error());
    }
    settled.Error().Throw();
  }
  const auto list = page.Result();
  _hasMoreMessages = !list.nextCursor.empty();
  const auto clubContext = club.Result().As<ClubContext>();
  // Each request of the page is read as its message is.
  const int read = ++requestReads_;
  auto messages = co_await FilterMessageList(list);
  NoteRequestsRead(messages, read);
  for (const auto& live : heardWhileLoading_) {
    if (!messages.Any([&](const Ref<TeamChatMessage>& held) { return held->ID() == live->ID(); })) {
      messages.Insert(0, live);
    }
  }
  co_return MakeRef<TeamChatContext>(std::move(messages), list.nextCursor, _hasMoreMessages,
                                     clubContext ? clubContext->ClubData() : TeamData());
}

Promise<List<Ref<TeamChatMessage>>> TeamChatController::FilterMessageList(
    chat::ChatMessageList page) {
  return FilterTeamChatPage(std::move(page));
}

Promise<List<Ref<TeamChatMessage>>> FilterTeamChatPage(chat::ChatMessageList page) {
  List<Ref<TeamChatMessage>> read;
  for (const auto& raw : page.messages) {
    try {
      read.Add(MakeRef<TeamChatMessage>(raw));
    } catch (const Error& error) {
      // One member's broken message must not break the chat for the whole club.
      LogWarning("[TeamChat] Skipped the message {0}: {1}", raw.messageId, error.what());
    }
  }
  // The challenges still open are asked about together; one whose lookup fails is left out.
  List<Ref<TeamChatMessage>> asked;
  List<Promise<Club_AcceptMatchResponse>> answers;
  for (const auto& message : read) {
    const auto challenge = TeamChatController::Track(*message);
    if (!challenge || challenge->Ended()) continue;
    asked.Add(message);
    answers.Add(GetClubMatchInfo(challenge));
  }
  List<std::string> completed;
  for (int index = 0; index < answers.Count(); ++index) {
    const auto answer = co_await Settled(answers[index]);
    if (!answer) LogWarning("[TeamChat] No news of a challenge: {0}", answer.Error().Message());
    if (!answer || answer.Value().playersId.IsEmpty()) completed.Add(asked[index]->ID());
  }
  // So are the requests, each asked as its message was read: one that is over leaves the page
  // here, since nothing lists the page again once a late answer comes.
  for (const auto& message : read) {
    const auto& special = message->SpecialMessage();
    if (special && special->requestData) co_await Settled(*special->requestData);
  }
  co_return read.Where([&](const Ref<TeamChatMessage>& message) {
    if (!message->SpecialMessage()) return true;
    if (!RequestListed(*message)) return false;
    if (IsTeamJoinLine(*message) || completed.Contains(message->ID())) return false;
    if (message->Type() != TeamChatMessage::SM_MATCH_REQUEST) return true;
    const auto& challenge = message->SpecialMessage()->MatchData();
    return !challenge || challenge->creationDate.empty() || !challenge->Ended();
  });
}

Ref<TeamChallengeData> TeamChatController::Track(TeamChatMessage& message) {
  if (!message.specialMessage || !message.specialMessage->matchData) return nullptr;
  auto& challenge = message.specialMessage->matchData;
  challenge = Shared<TeamChallengeController>().Track(challenge);
  return challenge;
}

Promise<> TeamChatController::GetTeamChat() {
  const auto cursor = CachedContext ? CachedContext->NextCursor : std::string();
  const auto answer = co_await clubs::GetTeamChat(cursor);
  _hasMoreMessages = !answer.nextCursor.empty();
  if (!CachedContext) co_return;
  const auto context = CachedContext;
  const int read = ++requestReads_;
  auto older = co_await FilterMessageList(answer);
  NoteRequestsRead(older, read);
  context->AddOlderPage(std::move(older), answer.nextCursor, _hasMoreMessages);
}

Task<> TeamChatController::GetOldMessages(DateTime until) {
  while (CachedContext && CachedContext->HasMoreMessages && CachedContext->AllSentAfter(until)) {
    co_await GetTeamChat();
  }
}

Task<> TeamChatController::GetOldMessagesUntil(Func<bool()> found, int pages) {
  for (; pages > 0 && CachedContext && CachedContext->HasMoreMessages && !found(); --pages) {
    co_await GetTeamChat();
  }
}

void TeamChatController::GetMoreMessages() {
  if (!_hasMoreMessages) {
    if (CachedContext) CachedContext->HasMoreMessages = false;
    onOlderMessagesLoaded.Raise(false);
    return;
  }
  LoadMore().Forget();
}

Promise<> TeamChatController::LoadMore() {
  LoadingCover cover;
  const auto clubId = ClubPlayerClubId();
  const auto loaded = co_await Settled(GetTeamChat());
  if (!loaded && clubId.empty()) {
    LogWarning("[TeamChat] No older messages: the player has no club");
  } else if (!loaded && !TakeRefusal(loaded.Error(), clubId, "The older messages were refused")) {
    LogException(loaded.Error());
  }
  onOlderMessagesLoaded.Raise(CachedContext && CachedContext->HasMoreMessages);
}

void TeamChatController::TeamChatMessageReceived(const std::string& clubId,
                                                 const chat::ChatMessage& raw) {
  try {
    // A former club's message may still be on its way.
    if (clubId != ClubPlayerClubId()) return;
    const int read = ++requestReads_;
    const auto message = MakeRef<TeamChatMessage>(raw);
    NoteRequestsRead({message}, read);
    LogDebug("Got message {0}", message->ID());
    if (IsTeamJoinLine(*message)) return;
    Track(*message);
    if (CachedContext) {
      auto& messages = CachedContext->Messages;
      if (!messages.Any(
              [&](const Ref<TeamChatMessage>& held) { return held->ID() == raw.messageId; })) {
        messages.Insert(0, message);
      }
      onNewMessageReceived.Raise();
    } else if (loadsRunning_ > 0) {
      heardWhileLoading_.Add(message);
    }
    if (message->SpecialType() == TeamChatMessage::SM_MATCH_REQUEST) {
      if (const auto challenge = Track(*message)) {
        const auto& special = *message->SpecialMessage();
        LogDebug("Got message with expiration {0} now {1}", challenge->End(), DateTime::UtcNow());
        Shared<TeamChallengeController>().OnMatchRequest(challenge, special.From(),
                                                         special.FromName());
      }
    }
    if (message->From() == data::CurrentUserId()) return;
    onNotificationUpdated.Raise(
        NOTIFICATION_CHAT, std::max(1, UnreadMessages(LastSavedMessageId(), CachedContext.Get())));
  } catch (const Error& error) {
    LogWarning("[TeamChat] Dropped the live message {0}: {1}", raw.messageId, error.what());
  }
}

int TeamChatController::UnreadMessages(const std::string& lastMessageId,
                                       const TeamChatContext* context) {
  if (!context || context->Messages.IsEmpty() || lastMessageId.empty()) return 0;
  const auto me = data::CurrentUserId();
  int count = 0;
  for (const auto& message : context->Messages) {
    if (message->From() == me) continue;
    if (message->ID() == lastMessageId) return count;
    ++count;
  }
  return count;
}

std::string TeamChatController::LastMessageKey() const {
  return Format(playerPrefMessageBaseKey, data::CurrentUserId());
}

std::string TeamChatController::LastSavedMessageId() const {
  return SelectablePrefs::GetString(LastMessageKey(), "");
}

void TeamChatController::SetLastSavedMessageId(const std::string& id) {
  SelectablePrefs::SetString(LastMessageKey(), id);
}

void TeamChatController::UpdateLastSavedMessageId() {
  if (!CachedContext) return;
  const auto me = data::CurrentUserId();
  const auto newest = CachedContext->Messages.FirstOrDefault(
      [&](const Ref<TeamChatMessage>& message) { return message->From() != me; });
  SetLastSavedMessageId(newest ? newest->ID() : std::string());
}

int TeamChatController::GetNotificationCount(const std::string& kind) {
  if (ClubPlayerClubId().empty() || kind != NOTIFICATION_CHAT_KIND || !ClubChatService()) return 0;
  if (CachedContext) return UnreadMessages(LastSavedMessageId(), CachedContext.Get());
  CountWhenLoaded().Forget();
  return 0;
}

Promise<> TeamChatController::CountWhenLoaded() {
  const auto context = co_await Settled(GetTypedContext());
  if (!context || !context.Value()) co_return;
  const int count = UnreadMessages(LastSavedMessageId(), context.Value().Get());
  if (count > 0) onNotificationUpdated.Raise(NOTIFICATION_CHAT_KIND, count);
}

Promise<bool> TeamChatController::DonateIngredient(Ref<RefCounted> request) {
  const auto type = std::string(TeamChatMessage::SM_FOOD_TRUCK_INGREDIENT_REQUEST);
  const auto* kind = RequestKindOf(type);
  if (!kind || !kind->donate || !request) co_return false;
  const bool done = co_await kind->donate(request);
  if (!done) {
    kit::ShowToast("Teams_ResourceRequest_DonationFailed", "DONAZIONE FALLITA");
    co_return false;
  }
  Shared<TeamInfoContextProvider>().RefreshContext();
  co_return true;
}

}  // namespace tresk::clubs
