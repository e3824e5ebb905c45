#include "clubs/chat/team_chat_operations.h"

#include "chat/service/chat_service.h"
#include "clubs/model/club_player.h"
#include "clubs/model/team_config.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/services.h"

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
  auto gathered = co_await chat->GetClubMessages(clubId, PageSize() + 5, false, lastMessageId);
  // An empty cursor is the newest page again: the club has nothing older.
  while (gathered.messages.Count() < PageSize() && !gathered.nextCursor.empty()) {
    auto next = co_await chat->GetClubMessages(clubId, PageSize() + 5, false, gathered.nextCursor);
    auto messages = std::move(gathered.messages);
    messages.AddRange(next.messages);
    next.messages = std::move(messages);
    gathered = std::move(next);
  }
  co_return gathered;
}

}  // namespace tresk::clubs
