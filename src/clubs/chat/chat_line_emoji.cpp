/*
 * Shows a chat line's emoji in two steps: Show sets the standard height at once, then Load waits
 * for the chat packs and picks an animated form, a sheet of frames or a single sprite, in that
 * order. Update plays the sheet that Load filled. Load and Clear both raise request_, which tells
 * a waiting Load that it is out of date.
 */
#include "clubs/chat/chat_line_emoji.h"

#include "chat/packs/chat_pack_loading.h"
#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "platform/base/clock.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/layout_element.h"

namespace tresk::clubs {

void ChatLineEmoji::Start() {
  if (!layout && image) layout = image->GetNode().GetOrAdd<LayoutElement>();
}

// The two tests may overlap: "%%" and "%%%" pass as well as "%%12%%", so a caller must not count
// on four signs or on an id.
bool ChatLineEmoji::IsToken(std::string_view text) {
  return text.starts_with("%%") && text.ends_with("%%");
}

void ChatLineEmoji::Show(int id, bool measuring) {
  if (!image) return;
  if (!image->GetNode().ActiveSelf()) image->GetNode().SetActive(true);
  if (measuring) {
    const auto packs = ServiceLocator::ChatPackInitializer();
    const auto animated =
        packs ? packs->GetPrefabFromID(id) : Optional<chat::AnimatedEmojiTemplate>();
    SetHeight(animated ? animated->preferredHeight : standardHeight);
    return;
  }
  SetHeight(standardHeight);
  image->SetEnabled(true);
  Load(id).Forget();
}

Promise<> ChatLineEmoji::Load(int id) {
  // If emoji 5 waits as request 1 and emoji 7 then starts request 2, the first finds 1 != 2 on
  // waking and leaves the picture alone.
  const int request = ++request_;
  sheet_.Clear();
  const auto packs = ServiceLocator::ChatPackInitializer();
  if (!packs) co_return;
  if (!packs->InitDone()) {
    co_await ServiceLocator::PromiseTimer()->WaitUntil(
        this, [packs] { return !packs || packs->InitDone(); });
  }
  // The line has been cleared or given another message meanwhile.
  if (request != request_ || !packs || !image) co_return;
  if (const auto animated = packs->GetPrefabFromID(id)) {
    image->SetEnabled(false);
    SetHeight(animated->preferredHeight);
    Activate(*animated);
  } else if (playsSheets && !packs->GetSpriteSheetFromID(id).IsEmpty()) {
    for (const auto& frame : packs->GetSpriteSheetFromID(id)) sheet_.Add(chat::EmojiSprite(frame));
    animation_.Reset(sheet_.Count(), packs->GetAnimationParams(id).ValueOrDefault());
    image->SetSprite(sheet_[0]);
  } else {
    image->SetEnabled(true);
    image->SetSprite(chat::EmojiSprite(packs->GetSpriteFromID(id)));
  }
  // Clear leaves the picture fully transparent, so without this a reused line would stay
  // invisible.
  image->color = Color::White();
}

void ChatLineEmoji::Update() {
  // A sheet with a single frame has nothing to play; Load has already set its sprite.
  if (sheet_.Count() < 2 || !image) return;
  const int before = animation_.Frame();
  const int frame = animation_.Advance(Clock::DeltaTime());
  if (frame != before) image->SetSprite(sheet_[frame]);
}

void ChatLineEmoji::Hide() {
  if (image && image->GetNode().ActiveSelf()) image->GetNode().SetActive(false);
}

void ChatLineEmoji::Clear() {
  ++request_;
  sheet_.Clear();
  if (image) {
    image->SetSprite(Ref<Sprite>());
    image->color = Color::White().WithAlpha(0);
  }
  Hide();
  ResetPool();
  SetHeight(standardHeight);
}

void ChatLineEmoji::Activate(const chat::AnimatedEmojiTemplate& animated) {
  if (image) chat::ActivatePooledEmoji(pool, poolLimit, image->GetNode(), animated, scaleMode);
}

void ChatLineEmoji::ResetPool() {
  // Pooled forms are only switched off, not destroyed, so that Activate can use them again.
  for (const auto& pooled : pool) {
    if (pooled) pooled->GetNode().SetActive(false);
  }
}

void ChatLineEmoji::SetHeight(float height) {
  if (!layout) return;
  layout->SetMinHeight(height);
  layout->SetPreferredHeight(height);
}

}  // namespace tresk::clubs
