/*
 * Follows the first live view of the card each frame, after the updates, changing x and y but
 * keeping its own depth. While the card has no view, the arrow stays where it last was.
 */
#include "match/tutorial/tutorial_pointer.h"

#include "match/cards/tresk_card_controller_mono.h"
#include "match/cards/tresk_cards_manager_mono.h"
#include "platform/engine/scene/container.h"

namespace tresk::match {

void TutorialPointer::Inject(Container& container) { container.Fill(cardsManager_); }

void TutorialPointer::LateUpdate() {
  if (!cardsManager_) return;
  for (const auto& view : cardsManager_->ViewsOf(card)) {
    if (!view) continue;
    const Vector3 at = view->GetNode().Position();
    GetNode().SetPosition({at.x, at.y + lift, GetNode().Position().z});
    return;
  }
}

}  // namespace tresk::match
