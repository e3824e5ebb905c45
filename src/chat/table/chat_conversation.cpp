/*
 * Keeps the match's recent messages and draws them as comic-style lines in the chat panel.
 * AddMessage is static and writes to a store shared by the whole run, then raises an event from
 * which an open conversation makes its comic. Because the store outlives the scene, a conversation
 * that starts in a later hand first replays what is kept.
 */
#include "chat/table/chat_conversation.h"

#include "data/user/tresk_user.h"
#include "platform/base/clock.h"
#include "platform/base/event.h"
#include "platform/base/static.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "rules/game.h"

namespace tresk::chat {

namespace {

/// The conversation of the match, for the whole run.
struct MatchConversation {
  // Oldest first; AddMessage trims it from the front.
  List<ChatConversationUI::ChatPanelMessage> messages;
  Event<const ChatConversationUI::ChatPanelMessage&> added;
};

MatchConversation& Conversation() { return Singleton<MatchConversation>(); }

}  // namespace

void ChatConversationComic::Setup(const BalloonContents& contents, const std::string& name) {
  if (playerName) {
    playerName->GetNode().SetActive(!name.empty());
    if (!name.empty()) playerName->SetText(Text::Literal(data::TreskUser::FormatUserName(name)));
  }
  if (phrase && contents.phrase && !contents.phrase->empty()) {
    phrase->SetText(Text::Literal(*contents.phrase));
    phrase->GetNode().SetActive(true);
  }
  // A message of text alone ends here, leaving the emoji area as the prefab has it.
  if (!emoji || contents.sprite.empty()) return;
  emoji->SetEnabled(true);
  SizeEmoji(defaultHeight);
  // The image gives way to the animated form, and its default size is replaced by the height that
  // form prefers.
  if (contents.animatedEmoji) {
    emoji->SetEnabled(false);
    SizeEmoji(contents.animatedEmoji->preferredHeight);
    ActivateEmoji(*contents.animatedEmoji);
  }
  sheet_.Clear();
  for (const auto& frame : contents.spriteSheet) sheet_.Add(EmojiSprite(frame));
  animation_.Reset(sheet_.Count(), contents.animationParams.ValueOrDefault());
  // Without a sheet the single sprite is shown; otherwise the first frame, from which Update goes
  // on.
  emoji->SetSprite(sheet_.IsEmpty() ? EmojiSprite(contents.sprite) : sheet_[0]);
  emojiArea.SetActive(true);
}

// Sets the layout's minimum and preferred size as well as the node's own, so the square holds
// whether or not a layout element is present.
void ChatConversationComic::SizeEmoji(float height) {
  if (const auto layout = emojiArea.Get<LayoutElement>()) {
    layout->SetWidth({.min = height, .preferred = height});
    layout->SetHeight({.min = height, .preferred = height});
  }
  emojiArea.SetSize({height, height});
}

void ChatConversationComic::ActivateEmoji(const AnimatedEmojiTemplate& animated) {
  ActivatePooledEmoji(pool, poolLimit, emoji->GetNode(), animated);
}

void ChatConversationComic::Update() {
  // A single frame has nothing to advance to.
  if (sheet_.Count() < 2) return;
  const int before = animation_.Frame();
  const int frame = animation_.Advance(Clock::DeltaTime());
  if (frame != before) emoji->SetSprite(sheet_[frame]);
}

void ChatConversationUI::Inject(Container& container) {
  const auto game = container.TryResolve<rules::Game>();
  // An empty previous score marks the first hand of a match; a table without a game is treated
  // alike.
  firstHand_ = !game || game->MatchState->previousScore.empty();
}

void ChatConversationUI::Start() {
  // A new match must not show the last one's messages, so the first hand empties the store and
  // later hands replay it.
  if (firstHand_) {
    ClearMatchChat();
  } else {
    for (const auto& message : Conversation().messages) CreateComic(message);
  }
  Conversation().added.Subscribe(this, &ChatConversationUI::CreateComic);
}

void ChatConversationUI::ShowNewest() {
  if (scrollRect) scrollRect->SetNormalizedPosition({0, 0});
}

void ChatConversationEnd::OnEnable() { StartRoutine(ShowNewest()); }

Routine ChatConversationEnd::ShowNewest() {
  co_await NextFrame();
  // The handle is tested after the wait, since the conversation may be destroyed within that
  // frame.
  if (conversation) conversation->ShowNewest();
}

// The event lives on in the singleton and would otherwise call a destroyed component.
void ChatConversationUI::OnDestroy() { Conversation().added.Unsubscribe(*this); }

void ChatConversationUI::AddMessage(const BalloonContents& contents, int playerID,
                                    const std::string& name) {
  const ChatPanelMessage message{.player = playerID, .playerName = name, .content = contents};
  auto& conversation = Conversation();
  conversation.messages.Add(message);
  // The comics already on screen stay.
  constexpr int kKept = 15;
  while (conversation.messages.Count() > kKept) conversation.messages.RemoveAt(0);
  // Raised with the local copy, so trimming the list cannot touch what listeners receive. With 15
  // kept, a 16th message drops the first.
  conversation.added.Raise(message);
}

void ChatConversationUI::ClearMatchChat() { Conversation().messages.Clear(); }

const List<ChatConversationUI::ChatPanelMessage>& ChatConversationUI::MatchChat() {
  return Conversation().messages;
}

void ChatConversationUI::CreateComic(const ChatPanelMessage& message) {
  if (emptyHint) emptyHint.SetActive(false);
  // Player 0 is the local one and goes on the right without a name; player 2 goes on the left with
  // theirs.
  const Node comic = Instantiate(message.player != 0 ? leftComicPrefab : rightComicPrefab,
                                 messagesContainer, "Comic");
  comic.Get<ChatConversationComic>()->Setup(message.content,
                                            message.player != 0 ? message.playerName : "");
  // Once the new line is laid out, so that it is the one in sight.
  ShowNewest();
}

}  // namespace tresk::chat
