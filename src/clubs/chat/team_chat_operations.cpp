/*
 * Sends to and reads from the chat of the player's own club through the chat service. The two
 * basic calls throw when the player has no club; the text and emoji sends are layered on top,
 * turning a failure into a toast and a false result. Nothing is kept between calls, so paging
 * rests on the cursor the caller passes in.
 */
#include "clubs/chat/team_chat_operations.h"

#include "analytics/analytics_manager.h"
#include "chat/emoji/emoji_choice.h"
#include "chat/service/chat_service.h"
#include "clubs/model/club_player.h"
#include "clubs/model/team_config.h"
#include "clubs/screens/club_screens.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "ui/kit/kit.h"

namespace tresk::clubs {

Ref<chat::IKorvexChat> ClubChatService() {
  return Services::CanGet(typeid(chat::IKorvexChat)) ? Services::Get<chat::IKorvexChat>() : nullptr;
}

namespace {

int PageSize() {
  const auto config = data::RemoteConfig()->SyncTreskClubsConfig();
  return config ? config->ChatMessagesShowed() : 10;
}

}  // namespace

Promise<std::string> SendTeamChat(std::string message) {
  const auto me = data::CurrentUser();
  if (!me || !me->HasTeam()) throw InvalidOperationError("The player has no club");
  const auto response = co_await Services::Get<chat::IKorvexChat>()->SendClubMessage(
      me->Team().id, chat::ChatMessageContent::CHAT_TEXT_MESSAGE,
      ToJsonValue(chat::ChatTextMessage{.message = std::move(message)}), me->DisplayName());
  if (!response.success) throw InvalidOperationError("The club chat refused the message");
  co_return response.message.content;
}

Promise<chat::ChatMessageList> GetTeamChat(std::string lastMessageId) {
  const auto me = data::CurrentUser();
  if (!me || !me->HasTeam()) throw InvalidOperationError("The player has no club");
  const auto clubId = me->Team().id;
  const auto chat = Services::Get<chat::IKorvexChat>();
  // With the fallback size of 10, each fetch asks for 15, and the loop stops once 10 or more are
  // gathered, so a caller can get more than the page size.
  auto gathered = co_await chat->GetClubMessages(clubId, PageSize() + 5, false, lastMessageId);
  // An empty cursor is the newest page again: the club has nothing older.
  while (gathered.messages.Count() < PageSize() && !gathered.nextCursor.empty()) {
    auto next = co_await chat->GetClubMessages(clubId, PageSize() + 5, false, gathered.nextCursor);
    // The older page goes after the messages held, and the result then takes over that page's
    // cursor. Keeping the old cursor would fetch the same page again: 6 messages plus 7 older ones
    // make 13, continuing from the second page's cursor.
    auto messages = std::move(gathered.messages);
    messages.AddRange(next.messages);
    next.messages = std::move(messages);
    gathered = std::move(next);
  }
  co_return gathered;
}

Promise<bool> SendTeamChatOrTell(std::string text) {
  // Settled catches the missing club as well as a refused send, so both end in the same toast.
  const auto sent = co_await Settled(SendTeamChat(std::move(text)));
  if (sent) co_return true;
  LogWarning("[TeamChat] The message was not sent: {0}", sent.Error().Message());
  kit::ShowToast("MessageSendError");
  co_return false;
}

void SendTeamEmojiMessage(const chat::ChosenEmoji& chosen) {
  if (chosen.id < 1) return;
  // Copied because the callback runs later, when the referenced choice may be gone.
  const int id = chosen.id;
  SendTeamChatOrTell(Format("%%{0}%%", id))
      .Then(kNoOwner,
            [id](bool sent) {
              if (!sent) return;
              if (const auto analytics = ServiceLocator::Analytics()) {
                analytics->SendEvent_ProvocationSendemoji(ToText(id));
              }
            })
      .Forget();
  // Not chained to the send, so a failed emoji still leaves the picker.
  Quietly(ServiceLocator::Navigator()->Back());
}

}  // namespace tresk::clubs
