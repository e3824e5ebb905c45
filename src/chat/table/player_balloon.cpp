/*
 * Queues the messages of a seat and shows them one at a time in its speech balloon. `Display`
 * stores contents with their style and starts the `Showing` routine if it is idle; the style then
 * selects the view that suits the contents and fills it. At a table of four, a second kind of
 * balloon takes over the normal one's entry in the receiver.
 */
#include "chat/table/player_balloon.h"

#include "chat/moves/chat_move_format.h"
#include "chat/table/chat_receiver.h"
#include "platform/base/log.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/services/localization.h"
#include "rules/game.h"
#include "ui/objects/selectors.h"

namespace tresk::chat {

std::string BalloonContents::ToString() const {
  return Format("[BalloonContents: phrase = {0}, sprite = {1}, spriteSheet = {3}, args = {2}]",
                phrase.ValueOr("(null)"), sprite,
                args ? "[" + Join(", ", *args) + "]" : std::string("(null)"), spriteSheet.Count());
}

void ChatBalloonStyle::Fill(PlayerBalloon& balloon, const BalloonContents& contents) {
  // A picture wins over a phrase when the contents hold both.
  if (!contents.sprite.empty() || contents.animatedEmoji) {
    LogDebug("Filling chat balloon {0} with content sprite {1}", balloon.GetNode().Name(),
             contents.sprite);
    if (const auto view = balloon.modeSelector->Select<EmojiChatBalloon>()) view->Setup(contents);
    return;
  }
  if (contents.phrase && !contents.phrase->empty()) {
    if (const auto view = balloon.modeSelector->Select<TextChatBalloon>()) view->Setup(contents);
  }
}

void UntranslatedTextBalloonStyle::Fill(PlayerBalloon& balloon, const BalloonContents& contents) {
  if (const auto view = balloon.modeSelector->Select<UntranslatedTextBalloon>()) {
    view->Setup(contents);
  }
}

void PlayerBalloon::Display(const BalloonContents& contents, Ref<BalloonStyle> style) {
  queue_.push_back({contents, std::move(style)});
  // A running routine picks up the new entry by itself; a second one would show and remove entries
  // of the same queue.
  if (!showing_.IsRunning()) showing_ = StartRoutine(Showing());
}

void PlayerBalloon::Setup() {
  if (queue_.empty()) return;
  const auto& head = queue_.front();
  head.style->Fill(*this, head.contents);
}

void PlayerBalloon::Next() {
  if (!queue_.empty()) queue_.pop_front();
}

Routine PlayerBalloon::Showing() {
  // The entry stays at the front until its bubble has closed, so `Count` includes the one in view.
  // With the default 3 seconds, two queued messages show from 0 to 3 and from 3.3 to 6.3.
  while (!queue_.empty()) {
    Setup();
    bubble.SetActive(true);
    co_await Delay(showSeconds);
    bubble.SetActive(false);
    co_await Delay(0.3f);
    Next();
  }
}

void TextChatBalloon::Setup(const BalloonContents& contents) {
  const auto translated = Localization::Find(contents.phrase.ValueOrDefault());
  if (!translated || translated->empty()) return;
  textComponent->SetText(Text::Literal(TrimMessage(*translated)));
}

void UntranslatedTextBalloon::Setup(const BalloonContents& contents) {
  text->SetText(Text::Literal(contents.phrase.ValueOrDefault()));
}

void EmojiChatBalloon::Setup(const BalloonContents& contents) {
  // The animated template takes precedence, and the plain sprite serves only without one.
  if (contents.animatedEmoji) {
    emoji->Setup(*contents.animatedEmoji, contents.animatedEmoji->animatedEmojiId);
  } else if (emoji->image) {
    emoji->image->SetSprite(EmojiSprite(contents.sprite));
  }
  emoji->Play();
}

void TreskonePlayerBalloon::Inject(Container& container) {
  const auto game = container.TryResolve<rules::Game>();
  treskone_ = game && game->GameState.GameMode.Treskone;
}

void TreskonePlayerBalloon::Start() {
  if (!chatReceiver && GetNode().GetScene()) {
    chatReceiver = GetNode().GetScene()->Root().GetInChildren<ChatReceiver>(Inactive::Include);
  }
  if (chatReceiver) chatReceiver->CollectBalloons();
  if (treskone_ && chatReceiver && normalBaloon) {
    // The order matters: the receiver collects its balloons, this one replaces the normal one
    // among them, and the receiver refreshes. Only then is the normal node destroyed, when the
    // list no longer points at it.
    for (auto& balloon : chatReceiver->balloons) {
      if (balloon == normalBaloon) balloon = Handle<PlayerBalloon>(*this);
    }
    chatReceiver->RefreshBalloons();
    normalBaloon->GetNode().Destroy();
    return;
  }
  GetNode().Destroy();
}

}  // namespace tresk::chat
