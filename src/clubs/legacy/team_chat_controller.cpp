/*
 * Keeps the club chat's cached context in step with the server, the live chat and the player's own
 * record. DoGetContext builds the context from the club, its info and the first page of messages;
 * older pages are appended by cursor and live messages are put at the front. Many methods run
 * across waits during which the cached context can be dropped, so they test it again before use.
 * Changes are announced through events, which the screens are to follow. Seen markers live in the
 * preferences and feed the notification counts together with the cached messages.
 */
#include "clubs/legacy/team_chat_controller.h"

#include "clubs/chat/team_chest_event.h"
#include "navigation/suppliers.h"

#include "chat/service/chat_service.h"
#include "cloud/i_user_manager.h"
#include "clubs/challenges/team_challenge_controller.h"
#include "clubs/chat/team_chat_controller.h"
#include "clubs/chat/team_chat_operations.h"
#include "clubs/controller/clubs_controller.h"
#include "clubs/model/club_player.h"
#include "clubs/service/team_operations.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "ui/kit/labels.h"

namespace tresk::clubs::legacy {
namespace {

// The key is a format pattern that receives the current user's id, so accounts sharing a device
// keep separate values.
std::string Keyed(std::string_view key) { return Format(key, data::CurrentUserId()); }

/// The kinds of line that tell of a change to the club's record.
bool ChangesTheClub(const std::string& kind) {
  for (const char* changing :
       {TeamChatMessage::SM_CLUB_UPDATE, TeamChatMessage::SM_CLUB_OWNER,
        TeamChatMessage::SM_CLUB_DEMOTION, TeamChatMessage::SM_CLUB_BAN,
        TeamChatMessage::SM_CLUB_PROMOTION, TeamChatMessage::SM_CLUB_JOIN_ACCEPT,
        TeamChatMessage::SM_CLUB_LEAVE}) {
    if (kind == changing) return true;
  }
  return false;
}

}  // namespace

void TeamChatController::Inject(Container& container) {
  CachingPanelContextProvider::Inject(container);
  InvalidateCachedContext();
  if (const auto users = ServiceLocator::UserManager()) {
    // Inject may run more than once; removing the handler first keeps a single subscription, where
    // a second one would handle each change twice.
    users->OnUserChanged.Unsubscribe(*this);
    users->OnUserChanged.Subscribe(this, &TeamChatController::UserChanged);
  }
  auto& challenges = Shared<TeamChallengeController>();
  challenges.OnChallengeUpdated.Unsubscribe(*this);
  challenges.OnChallengeUpdated.Subscribe(this, &TeamChatController::OnChallengeUpdated);
}

void TeamChatController::SetEvents() {
  if (const auto chat = ClubChatService()) {
    // The same remove-then-add order as in Inject makes repeated calls harmless to the
    // subscription count.
    chat->ClubNewMessage.Unsubscribe(*this);
    chat->ClubNewMessage.Subscribe(this, &TeamChatController::TeamChatMessageReceived);
  }
}

// Compares club ids, with an empty id standing for no user or no club. Going from club A to B, or
// from A to none, drops the cached context. A change of grade within the same club only updates
// the context in place, so the loaded messages are kept.
void TeamChatController::UserChanged(const data::UserChangedEventArgs& change) {
  const auto clubOf = [](const Ref<data::TreskUser>& user) {
    return user && user->HasTeam() ? user->Team().id : std::string();
  };
  if (clubOf(change.oldValue) != clubOf(change.newValue)) return InvalidateCachedContext();
  if (!cachedContext || !change.newValue || !change.oldValue) return;
  const auto grade = change.newValue->Team().Grade();
  if (grade == change.oldValue->Team().Grade()) return;
  cachedContext->PlayerGradeInTeam = grade;
  onContextDataChanged.Raise(cachedContext);
}

Promise<Ref<TeamChatContext>> TeamChatController::DoGetContext(Ref<navigation::NoArgs>) {
  const auto clubId = ClubPlayerClubId();
  // A player who left or lost the club has no chat: a refusal to expect, not a fault.
  if (clubId.empty()) {
    LogWarning("[TeamChat] No chat to load: the player has no club");
    throw InvalidOperationError("The player has no club");
  }
  try {
    if (const auto chat = ClubChatService()) co_await chat->JoinClubChat(clubId, false, false);
    // The club's info as the info screen has it: the club and grade from the clubs controller,
    // the war records and the pending request from the info's own provider.
    const auto args = MakeRef<navigation::StringPanelContextProviderArgs>(clubId);
    auto club = Shared<ClubsController>().GetContext(args);
    auto info = Shared<TeamInfoContextProvider>().GetTypedContext(args);
    auto page = clubs::GetTeamChat({});
    // The three requests are awaited together, and their results may be read only after this line.
    // If one fails, the error is logged below and thrown on to the caller.
    co_await Promise<>::All(club, info, page);
    // An empty cursor is the server's sign that no older page exists.
    hasMoreMessages = !page.Result().nextCursor.empty();
    // The cast can give null, in which case the context gets an empty club and no grade.
    const auto clubContext = club.Result().As<ClubContext>();
    auto context = MakeRef<TeamChatContext>(TeamInfoContext(
        clubContext ? clubContext->ClubData() : TeamData::Empty(),
        clubContext ? clubContext->GetPlayerGradeInTeam() : data::TeamGrade::None, *info.Result()));
    context->Messages = co_await FilterTeamChatPage(page.Result());
    context->NextCursor = page.Result().nextCursor;
    context->HasMoreMessages = hasMoreMessages;
    if (const auto chest = navigation::Supplied<ITeamChestEvent>()) {
      // The chest is loaded in the background, so the chat does not wait for it.
      chest->GetTeamChestContext().Forget();
    }
    co_return context;
  } catch (const Error&) {
    LogException(ErrorPtr::Current());
    throw;
  }
}

Promise<> TeamChatController::GetTeamChat() {
  const auto cursor = cachedContext ? cachedContext->NextCursor : std::string();
  // The qualifier is needed: inside this class the plain name means this method, not the free
  // function that calls the server.
  const auto answer = co_await clubs::GetTeamChat(cursor);
  hasMoreMessages = !answer.nextCursor.empty();
  // The context may have been dropped while the page was loading, and then the page has nowhere to
  // go.
  if (!cachedContext) co_return;
  // This reference keeps the context alive through the next wait, even if the cached one is
  // dropped or replaced meanwhile.
  const auto context = cachedContext;
  context->AddOlderPage(co_await FilterTeamChatPage(answer), answer.nextCursor, hasMoreMessages);
}

Promise<> TeamChatController::GetMoreMessages() {
  if (!hasMoreMessages) {
    if (cachedContext) cachedContext->HasMoreMessages = false;
    // The event is raised even with nothing to load, so a listener waiting for the end of the
    // request is answered.
    onOlderMessagesLoaded.Raise(false);
    co_return;
  }
  LoadingCover cover;
  // Settled turns a failure into a value, so the event at the end is raised whether or not the
  // page arrived.
  const auto loaded = co_await Settled(GetTeamChat());
  // Losing the club during the load is expected and gets a warning; other failures are logged as
  // exceptions.
  if (!loaded && ClubPlayerClubId().empty()) {
    LogWarning("[TeamChat] No older messages: the player has no club");
  } else if (!loaded) {
    LogException(loaded.Error());
  }
  onOlderMessagesLoaded.Raise(cachedContext && cachedContext->HasMoreMessages);
}

Task<> TeamChatController::GetOldMessages(DateTime until) {
  // The conditions are read again after each page, so the loop ends when a page reaches back to
  // the given time, when no pages remain, or when the context is dropped. A failed load ends it by
  // throwing.
  while (cachedContext && cachedContext->HasMoreMessages && cachedContext->AllSentAfter(until)) {
    co_await GetTeamChat();
  }
}

// Handles one live chat line. Errors thrown while it is read or applied are caught here, so one
// bad line is dropped with a warning and does not reach the chat service.
void TeamChatController::TeamChatMessageReceived(const std::string& clubId,
                                                 const chat::ChatMessage& raw) {
  try {
    // A former club's line may still be on its way: it must not change the present one.
    if (clubId != ClubPlayerClubId()) return;
    const auto message = MakeRef<TeamChatMessage>(raw);
    LogDebug("Got message {0}", message->ID());
    clubs::TeamChatController::Track(*message);
    // This comes before the check of the cached context, because membership changes matter even
    // when no chat has been loaded.
    if (message->Type() == TeamChatMessage::SPECIAL_MESSAGE &&
        ChangesTheClub(message->SpecialType())) {
      RefreshClub(clubId, message).Forget();
    }
    if (cachedContext) {
      auto& messages = cachedContext->Messages;
      // A line can arrive both live and in a loaded page, so its id is checked first and a
      // duplicate raises no event.
      if (!messages.Any(
              [&](const Ref<TeamChatMessage>& held) { return held->ID() == message->ID(); })) {
        // The list runs from newest to oldest, and HasNewMessages relies on the newest being at
        // index 0.
        messages.Insert(0, message);
        onNewMessageReceived.Raise();
      }
    }
    if (message->SpecialType() == TeamChatMessage::SM_MATCH_REQUEST) {
      if (const auto& challenge = message->SpecialMessage()->MatchData()) {
        Shared<TeamChallengeController>().OnMatchRequest(
            challenge, message->SpecialMessage()->From(), message->SpecialMessage()->FromName());
      }
    }
  } catch (const Error& error) {
    LogWarning("[TeamChat] Dropped the live message {0}: {1}", raw.messageId, error.what());
  }
}

// The arguments are taken by value because the caller does not wait and its own copies may be gone
// before the refresh ends.
Promise<> TeamChatController::RefreshClub(std::string clubId, Ref<TeamChatMessage> message) {
  // The info screen's entry of the club is fetched again and announced.
  Shared<TeamInfoContextProvider>().RefreshContext(clubId);
  const auto fresh = co_await Shared<ClubsController>().GetContext(
      MakeRef<navigation::StringPanelContextProviderArgs>(clubId));
  const auto club = fresh.As<ClubContext>();
  // Without a club in the answer, the membership and the cached context are left as they were.
  if (!club) co_return;
  const auto& special = *message->SpecialMessage();
  const auto me = data::CurrentUser();
  if (me && special.Subject() == me->UserId) {
    if (special.Type() == TeamChatMessage::SM_CLUB_BAN ||
        special.Type() == TeamChatMessage::SM_CLUB_LEAVE) {
      // When the line tells that this player left or was banned, the membership is cleared, and
      // the player is moved off the team panels if they are showing. The return skips the update
      // of a chat that no longer applies.
      me->myTeam.Clear();
      const auto navigator = ServiceLocator::Navigator();
      if (navigator && navigator->PanelGroupIsActive("team")) navigator->Open("New Home").Forget();
      co_return;
    }
    // The player's own membership record follows the club's.
    if (special.Type() == TeamChatMessage::SM_CLUB_JOIN_ACCEPT && club->data &&
        club->data->FindMember(me->UserId)) {
      // The membership is set only if the fetched club lists the player, so it never rests on the
      // chat line alone.
      me->myTeam.Init(SummaryOf(*club->data), me->UserId);
    }
  }
  // Tested after the wait, since the context may have been dropped while the club was fetched.
  if (!cachedContext) co_return;
  cachedContext->TeamData = club->ClubData();
  onContextDataChanged.Raise(cachedContext);
}

void TeamChatController::OnChallengeUpdated(const Ref<TeamChallengeData>&) {
  // The challenge itself is not stored here; raising the event lets listeners redraw with the same
  // context.
  if (cachedContext) onContextDataChanged.Raise(cachedContext);
}

Promise<> TeamChatController::UpdateMotd(std::string text) {
  LoadingCover cover;
  try {
    const auto context = co_await GetTypedContext();
    if (!context) throw InvalidOperationError("No Context");
    // The server is asked first and the context changed only on success. A false answer is thrown
    // so that it shares the error path below, and the old message stays in place.
    if (!co_await ClubUpdateMotd(text)) throw InvalidOperationError("Update failed");
    context->TeamData.SetMessageOfTheDay(text);
    onContextDataChanged.Raise(context);
    kit::ShowToast("Teams_MOTD_Updated");
  } catch (const Error& error) {
    LogInfo("[TeamChat] The message of the day was not saved: {0}", error.what());
    kit::ShowToast("Generic_ConnectionError");
  }
}

bool TeamChatController::IsUserInTeam(const std::string& userId) const {
  // The answer rests on the cached member list, so it is false for everyone until a context has
  // been loaded.
  if (!cachedContext) return false;
  return cachedContext->TeamData.Members().Any(
      [&](const Ref<data::TreskUser>& member) { return member->UserId == userId; });
}

std::string TeamChatController::LastSavedMessageId() const {
  return SelectablePrefs::GetString(Keyed(playerPrefMessageBaseKey), "");
}

std::string TeamChatController::LastEventActiveSeen() const {
  return SelectablePrefs::GetString(Keyed(playerPresLastEventActiveKey), "");
}

void TeamChatController::SetLastEventActiveSeen(const std::string& value) {
  SelectablePrefs::SetString(Keyed(playerPresLastEventActiveKey), value);
}

bool TeamChatController::HasSeenBulletinBalloon() const {
  // Stored as a number: 0, also the default for a player with no entry, means not yet seen.
  return SelectablePrefs::GetInt(Keyed(BULLETIN_BOARD_KEY), 0) != 0;
}

void TeamChatController::SetHasSeenBulletinBalloon(bool value) {
  SelectablePrefs::SetInt(Keyed(BULLETIN_BOARD_KEY), value ? 1 : 0);
}

// Chat counts come from the loaded messages when there is a context, and otherwise from the
// counters on the user's record. Event counts come from the chest's cached count first, then from
// the user's record. An unknown kind, or a player without a club, gives 0.
int TeamChatController::GetNotificationCount(const std::string& kind) {
  const auto me = data::CurrentUser();
  if (!me || !me->HasTeam() || kind.empty()) return 0;
  if (kind == NOTIFICATION_CHAT) {
    if (cachedContext) {
      const auto last = LastSavedMessageId();
      const int unread =
          HasNewMessages(last, cachedContext.Get()) ? unreadMessages(last, cachedContext.Get()) : 0;
      const auto chest = navigation::Supplied<ITeamChestEvent>();
      // A chest ready to redeem adds one: three unread messages and such a chest give 4.
      return unread + (chest && chest->HasRedeemableChest() ? 1 : 0);
    }
    return me->GetNotificationCount("TeamChatMessage") +
           me->GetNotificationCount("TeamEventRedeemable") +
           me->GetNotificationCount("ClubJoinRequests");
  }
  if (kind == NOTIFICATION_EVENT) {
    if (const auto chest = navigation::Supplied<ITeamChestEvent>()) {
      if (const auto cached = chest->CachedEventCount()) return *cached;
    }
    const int count = me->GetNotificationCount("TeamEventStarted");
    if (count < 1) return 0;
    const auto data = me->GetNotificationData("TeamEventStarted");
    const auto started = data.empty() ? Optional<DateTime>() : DateTime::TryParse(data);
    // A start that is missing or unreadable cannot be compared with the one last seen, so nothing
    // is counted.
    if (!started) return 0;
    // The panel stores the start as a date text: it is compared in that same form.
    return LastEventActiveSeen() != started->ToUniversalTime().ToString() ? count : 0;
  }
  return 0;
}

bool TeamChatController::HasNewMessages(const std::string& lastMessageId,
                                        const TeamChatContext* context) {
  if (!context || context->Messages.IsEmpty()) return false;
  // Only the newest message is compared, which depends on the list being newest first.
  return lastMessageId != context->Messages[0]->ID();
}

// Walks from the newest message back to the last seen one and counts those in between, leaving out
// the player's own. With two messages from others and one of the player's own above a last seen
// message from another member, the answer is 2.
int TeamChatController::unreadMessages(const std::string& lastMessageId,
                                       const TeamChatContext* context) {
  if (!context) return 0;
  const auto me = data::CurrentUserId();
  int count = 0;
  for (const auto& message : context->Messages) {
    if (message->From() == me) continue;
    if (message->ID() == lastMessageId) return count;
    ++count;
  }
  return 0;
}

}  // namespace tresk::clubs::legacy
