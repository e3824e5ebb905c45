/*
 * Fills the strip of felt samples from TableGraphic::All, in its order, and passes a tutorial's
 * highlight on to an animator.
 */
#include "match/table/table_elements.h"

#include "match/table/table_objects.h"
#include "platform/engine/graphics/image.h"
#include "ui/animation/animator_proxy.h"

namespace tresk::match {

void TablesPreviews::Awake() {
  const auto& felts = match::TableGraphic::All();
  for (int i = 0; i < felts.Count(); ++i) {
    const auto piece = Instantiate<TablePreview>(previewObject, GetNode(), felts[i].name);
    piece->preview->SetSprite(felts[i].sprite);
    piece->preview->color = felts[i].color;
    // The strip's two outer ends carry no shadow, so the first piece loses its left one and the
    // last its right one.
    if (i == 0) {
      piece->shadowL.Destroy();
    } else if (i == felts.Count() - 1) {
      piece->shadowR.Destroy();
    }
  }
}

void TableTutorialElement::Enable(bool v) { elementAnimator->SetBool(visibleKey, v); }

}  // namespace tresk::match
