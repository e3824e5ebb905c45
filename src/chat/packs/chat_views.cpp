/*
 * Draws an emoji or a phrase by id once the loader has been through a stage. Both components
 * subscribe to the loader, whose handler may run at once and again after later stages, so filling
 * must bear being repeated. The emoji view also compares its id each frame and refills when it has
 * changed.
 */
#include "chat/packs/chat_views.h"

#include "chat/emoji/animated_emoji.h"
#include "chat/packs/chat_pack_loading.h"
#include "foundation/services/service_locator.h"
#include "platform/base/clock.h"
#include "platform/engine/services/localization.h"

namespace tresk::chat {

Handle<Image> EmojiFromId::GetImage() const { return image ? image : GetNode().Get<Image>(); }

void EmojiFromId::OnEnable() {
  // currentId_ is -1 until the first Fill, so the image stays hidden until there is something to
  // draw; a view enabled again keeps its picture.
  if (currentId_ < 1 && GetImage()) GetImage()->SetEnabled(false);
  if (const auto packs = ServiceLocator::ChatPackInitializer()) {
    packs->SubscribeInitialized(*this, [this] { Fill(); });
  }
}

void EmojiFromId::OnDisable() {
  if (const auto packs = ServiceLocator::ChatPackInitializer())
    packs->UnsubscribeInitialized(*this);
}

void EmojiFromId::Fill() {
  const auto picture = GetImage();
  if (!picture) return;
  if (currentId_ == id) {
    picture->SetEnabled(true);
    return;
  }
  const auto packs = ServiceLocator::ChatPackInitializer();
  const std::string still = packs->GetSpriteFromID(id);
  sheet_.Clear();
  for (const auto& frame : packs->GetSpriteSheetFromID(id)) sheet_.Add(EmojiSprite(frame));
  if (const auto own = packs->GetAnimationParams(id)) params = *own;
  // Reset copies the frame count and the params, so the sheet and the params have to be settled
  // before it.
  animation_.Reset(sheet_.Count(), params);
  // The still picture wins over the sheet's first frame; with neither, the image is hidden.
  const Ref<Sprite> shown = !still.empty()     ? EmojiSprite(still)
                            : sheet_.IsEmpty() ? Ref<Sprite>()
                                               : sheet_[0];
  if (shown) picture->SetSprite(shown);
  picture->SetEnabled(static_cast<bool>(shown));
  currentId_ = id;
}

void EmojiFromId::Update() {
  if (id != currentId_) {
    if (const auto packs = ServiceLocator::ChatPackInitializer(); packs && packs->InitDone())
      Fill();
    return;
  }
  if (!animated || sheet_.Count() < 2) return;
  const int before = animation_.Frame();
  const int frame = animation_.Advance(Clock::DeltaTime());
  // The index is in range because Reset was given sheet_.Count(). The sprite is set just on a
  // change of frame, so a still picture stays until the sheet first moves on.
  if (frame != before) GetImage()->SetSprite(sheet_[frame]);
}

void PhraseFromId::Start() {
  const auto packs = ServiceLocator::ChatPackInitializer();
  if (!packs) return;
  packs->SubscribeInitialized(*this, [this] {
    const auto phrase = ServiceLocator::ChatPackInitializer()->GetPhraseFromID(id);
    const auto text = phrase ? Localization::Find(*phrase) : Optional<std::string>();
    // The same text stands for an unknown id and for a phrase that has no translation.
    if (label) label->SetText(text ? *text : "#ERROR#");
  });
}

void PhraseFromId::OnDestroy() {
  if (const auto packs = ServiceLocator::ChatPackInitializer())
    packs->UnsubscribeInitialized(*this);
}

}  // namespace tresk::chat
