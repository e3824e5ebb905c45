#pragma once

#include <vector>

#include "platform/base/event.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Animator;
class Text;
}  // namespace tresk

namespace tresk::clubs {

class EmblemFiller;

/// The home's club button: the player's club, or the face for a player without one.
class Home_TeamButtonFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill();
  /// Lights the button up, from the next frame.
  void SetAnimationState(bool isHighlighted);

  Handle<EmblemFiller> emblemFiller;
  Handle<Text> teamLabel;
  Handle<Animator> animator;
  Node teamContainer;
  Node noTeamContainer;
  Node meetYourTeamContainer;
  Node promotionUp;
  Node promotionDown;
  Handle<Text> rankLabel;
  Node noRankLabel;
  Node prison;

 private:
  Routine Highlight(bool on);

  std::vector<Subscription> subscriptions_;
};

}  // namespace tresk::clubs
