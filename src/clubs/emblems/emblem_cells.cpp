/*
 * Fills the emblem editor's cells from catalogue entries and shows the current player's club
 * emblem, skipping whichever image, emblem or user is absent.
 */
#include "clubs/emblems/emblem_cells.h"

#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "platform/engine/graphics/image.h"

namespace tresk::clubs {

void EmblemSpriteCell::Fill(const EmblemSprite& sprite) {
  emblemSprite = sprite;
  if (image) image->SetSprite(sprite.sprite);
  // A newly filled cell starts unchosen, whatever tint it had before.
  SetActive(false);
}

void EmblemSpriteCell::SetActive(bool active) {
  if (image) image->color = active ? activeColor : inactiveColor;
}

void EmblemColorCell::Fill(const EmblemColor& color) {
  emblemColor = color;
  if (image) image->color = color.color;
}

void MyTeamEmblemFiller::Start() {
  const auto me = data::CurrentUser();
  if (emblem && me) emblem->Fill(me->Team());
}

}  // namespace tresk::clubs
