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
  /// Above the card's centre.
  float lift = 150;

 private:
  Handle<TreskCardsManagerMono> cardsManager_;
};

}  // namespace tresk::match
