/*
 * Switches the chat area between the messages and a lock view whose button mutes or unmutes the
 * others at the table. No muted state is kept here: it is worked out anew from the room's players
 * and the stored list of muted ids when the component is enabled, the lock view opens or the
 * button is pressed. Inject has to supply the room first, as without one there is nobody to mute.
 */
#include "social/conversations/block_chat_button.h"

#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "match/rooms/i_current_room.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"

namespace tresk::social {
namespace {

void ShowIfThere(const Node& node, bool shown) {
  if (node) node.SetActive(shown);
}

// Without a signed-in user nobody is left out, so each player in the room then counts as another.
List<std::string> Others(const Handle<match::ICurrentRoom>& room) {
  List<std::string> ids;
  if (!room) return ids;
  const auto me = data::CurrentUser();
  for (const auto& player : room->GetPlayers()) {
    if (player && (!me || player->UserId != me->UserId)) ids.Add(player->UserId);
  }
  return ids;
}

}  // namespace

void BlockChatButton::Inject(Container& container) {
  room_ = container.TryResolve<match::ICurrentRoom>();
}

void BlockChatButton::Awake() { ShowIfThere(Content, true); }

void BlockChatButton::OnEnable() {
  const bool blocked = IsBlocked();
  ShowIfThere(lockContainer, blocked);
  if (blocked) InitContainer(false);
  ShowIfThere(chatMessagesContainer, !blocked);
}

bool BlockChatButton::IsBlocked() const {
  const auto muted = data::TreskUser::BlockedUsersChat();
  return Others(room_).All([&](const std::string& id) { return muted.Contains(id); });
}

void BlockChatButton::InitContainer(bool canBlock) {
  if (desc) {
    desc->SetText(Text::Literal(
        canBlock
            ? Localization::TextOr(LOCK_DESC_KEY, "VUOI BLOCCARE LA CHAT?")
            : Localization::TextOr(UNLOCK_DESC_KEY,
                                   "LA CHAT è MUTATA. PUOI RIABILITARLA IN QUALSIASI MOMENTO.")));
  }
  if (button) {
    button->SetText(Text::Literal(canBlock
                                      ? Localization::TextOr(LOCK_BUTTON_KEY, "BLOCCA CHAT")
                                      : Localization::TextOr(UNLOCK_BUTTON_KEY, "SBLOCCA CHAT")));
  }
}

// One unmuted player is enough to choose muting: with A muted and B not, IsBlocked is false and
// BlockUsers adds only B.
void BlockChatButton::ButtonBehaviour() { IsBlocked() ? UnblockUsers() : BlockUsers(); }

void BlockChatButton::BlockUsers() {
  const auto muted = data::TreskUser::BlockedUsersChat();
  for (const auto& id : Others(room_)) {
    if (!muted.Contains(id)) data::TreskUser::BlockUserChat(id);
  }
  // The lock view stays open, and its texts turn to the offer to unmute.
  InitContainer(false);
}

// Ids muted at other tables stay muted, as only the players of this room are gone through.
void BlockChatButton::UnblockUsers() {
  const auto muted = data::TreskUser::BlockedUsersChat();
  for (const auto& id : Others(room_)) {
    if (muted.Contains(id)) data::TreskUser::UnblockUserChat(id);
  }
  ShowIfThere(lockContainer, false);
  ShowIfThere(chatMessagesContainer, true);
}

void BlockChatButton::ShowContainer() {
  // Closing the lock view changes no mutes.
  if (lockContainer && lockContainer.ActiveSelf()) {
    ShowIfThere(lockContainer, false);
    ShowIfThere(chatMessagesContainer, true);
    return;
  }
  ShowIfThere(lockContainer, true);
  ShowIfThere(chatMessagesContainer, false);
  InitContainer(!IsBlocked());
}

}  // namespace tresk::social
