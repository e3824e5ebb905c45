#pragma once

#include <string>
#include <string_view>

#include "platform/base/event.h"
#include "platform/engine/scene/component.h"

namespace tresk::data {
class TreskUser;
struct KorvexLockedFeatureConfig;
struct UserChangedEventArgs;
}  // namespace tresk::data

namespace tresk::ui {
class AnimatorProxy;
class FadeOverTime;
class StateHandler;
}  // namespace tresk::ui

namespace tresk {
class ICondition;
class Text;
}  // namespace tresk

namespace tresk::ftue {

/// The ids of the features that open as the player rises in level (or, for "matchNum_", plays
/// matches). Each has a lock configuration named after it.
struct LockedFeaturesConfig {
  static constexpr std::string_view LEAGUES_ID = "leagues";
  static constexpr std::string_view TICKETS_ID = "tickets";
  static constexpr std::string_view SPECIALEVENTS_ID = "specialEvents";
  static constexpr std::string_view BAR_ID = "bar";
  static constexpr std::string_view METAGAMES_ID = "metagames";
  static constexpr std::string_view TEAMS_ID = "teams";
  static constexpr std::string_view FOOD_TRUCK = "foodTruck";
  static constexpr std::string_view MATCH_STORE_ID = "matchNum_store";
  static constexpr std::string_view MATCH_PIGGY_ID = "matchNum_piggy";
  static constexpr std::string_view MATCH_FRIENDS_ID = "matchNum_friends";
  static constexpr std::string_view MATCH_STREETFOOD_ID = "matchNum_streetfood";
  static constexpr std::string_view MATCH_SEASONPASS_ID = "matchNum_seasonpass";

  /// A change of level or of join version may have opened or closed a lock.
  static bool UserChangedForFeatureUnlock(const data::TreskUser& oldUser,
                                          const data::TreskUser& newUser);
  /// Absent for a feature without a lock.
  static Ref<data::KorvexLockedFeatureConfig> LockOf(std::string_view featureId);
  /// False for a feature without a lock, and while nobody is signed in.
  static bool IsLocked(std::string_view featureId);
};

/// A lock in its plain form, as the device keeps it.
struct LockedFeatureData {
  void Fields(Archive& field);
  std::string ToString() const;

  std::string _id;
  std::string version = "0.0";
  int level = -1;
};

/// What the lock views share: the texts of the unlocking level, and a balloon that a touch on the
/// locked feature shows.
class LockedFeatureBase : public Component {
 public:
  static constexpr const char* kBalloonCategory = "lockedBalloon";

  std::string feature;
  /// The feature's name; the id when unset.
  std::string featureNameKey;
  /// The message, with the name as {0} and the level as {1}; the name alone when unset.
  std::string featureUnlockFormat;
  Handle<Text> minLevelText;
  Handle<Text> featureNameText;
  Handle<ui::FadeOverTime> balloon;

  /// Fades out every other balloon of a locked feature.
  void DismissAllOtherBalloons(Node self);

 protected:
  void Listen();
  void StopListening();
  void FillTexts(const data::KorvexLockedFeatureConfig& lock, const Handle<Text>& extraName);
  virtual void SetState() = 0;

 private:
  void OnUserChanged(const data::UserChangedEventArgs& change);
  void OnStartTransition(std::string, std::string);
};

/// Shows a feature's locked or unlocked face through a state switcher.
class LockedFeature : public LockedFeatureBase {
 public:
  std::string lockedState = "Locked";
  std::string unlockedState = "Unlocked";
  Handle<Text> featureNameProText;
  /// That of its own object when unset.
  Handle<ui::StateHandler> stateHandler;

  void OnEnable() override;
  void OnDisable() override;
  void SetState() override;
};

/// The same through the animator's bool "Locked"; a touch shows the balloon while locked.
class LockedFeatureAnimatorBased : public LockedFeatureBase {
 public:
  Handle<ui::AnimatorProxy> animator;
  /// Replaces the lock rule when set.
  Ref<ICondition> customLockedCondition;
  Event<> onClickUnlocked;

  bool IsLocked();
  void OnEnable() override;
  void OnDisable() override;
  void SetState() override;
  void OnClick();
};

}  // namespace tresk::ftue
