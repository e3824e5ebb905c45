#pragma once

#include "clubs/emblems/emblem_filler.h"

namespace tresk::clubs {

/// One shape or symbol of the emblem editor, tinted while chosen.
class EmblemSpriteCell : public Component {
 public:
  void Fill(const EmblemSprite& sprite);
  void SetActive(bool active);

  EmblemSprite emblemSprite;
  Handle<Image> image;
  Color inactiveColor = Color::Hex(0x8c8c8c);
  Color activeColor = Color::White();
};

/// One colour of the emblem editor.
class EmblemColorCell : public Component {
 public:
  void Fill(const EmblemColor& color);

  EmblemColor emblemColor;
  Handle<Image> image;
};

/// Shows the player's own club emblem when it starts.
class MyTeamEmblemFiller : public Component {
 public:
  void Start() override;

  Handle<EmblemFiller> emblem;
};

}  // namespace tresk::clubs
