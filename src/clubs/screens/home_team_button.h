#pragma once

#include <vector>

#include "platform/base/event.h"
#include "platform/engine/application/shared_asset.h"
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

/// The number on the home's club button: the club's unread chat and its pending requests to join.
class HomeTeamNotificationsController : public SharedAsset {
 public:
  void Inject(Container& container) override;
  int GetNotificationCount();
  Event<int>& OnNotificationUpdated() { return onNotificationsUpdated; }

  Event<int> onNotificationsUpdated;
};

/// Shows that number over the button; hidden at none.
class HomeTeamNotificationsCount : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  Handle<Text> count;
  Node badge;

 private:
  void Show(int value);

  Subscription updates_;
};

}  // namespace tresk::clubs
