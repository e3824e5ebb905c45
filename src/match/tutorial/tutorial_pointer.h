#pragma once

#include "platform/engine/scene/component.h"

namespace tresk::match {

class TreskCardsManagerMono;

/// An arrow that stays over one card of the player's hand, wherever the fan puts it.
class TutorialPointer : public Component {
 public:
  void Inject(Container& container) override;
  void LateUpdate() override;

  int card = 0;
  /// Above the card's centre: low enough that over the fan's first card it stays clear of the
  /// player's name beside it.
  float lift = 100;

 private:
  Handle<TreskCardsManagerMono> cardsManager_;
};

}  // namespace tresk::match
