#pragma once

#include <vector>

#include "clubs/model/team_divisions.h"
#include "platform/base/event.h"
#include "platform/base/optional.h"
#include "platform/base/task.h"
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
  /// The club's place, fetched again when it has gone stale since home last showed it.
  Task<> RefreshPlace();

  // Shown while a fresh place is on its way, which leaves none in between.
  Optional<DivisionPlace> shownPlace_;
  bool refreshing_ = false;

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
