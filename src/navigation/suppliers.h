#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "navigation/navigation_configs.h"
#include "platform/base/ordered_set.h"
#include "platform/engine/scene/scenes.h"

// What navigation needs of the folders above it. Each binds its own in the container of the whole
// run; until it does, navigation behaves as if that feature were off.
namespace tresk::navigation {

class INavigationConfig {
 public:
  virtual ~INavigationConfig() = default;

  /// `navigationTimeout` of the time-outs configuration, in seconds.
  virtual Promise<float> NavigationTimeout() = 0;
  virtual bool IsHomeModeLegacy() = 0;
  virtual Promise<UpdatingCachingPanelConfig> UpdatingCachingConfig(std::string featureName) = 0;
  /// Absent until the configuration service is initialized.
  virtual Optional<AuthoritiesConfig> Authorities() = 0;
};

class INavigationUser {
 public:
  virtual ~INavigationUser() = default;

  /// Empty while nobody is signed in.
  virtual std::string UserId() = 0;
  virtual bool OpenAppWasDone() = 0;
  virtual bool JoinedBefore(const std::string& version) = 0;
  /// How many times the player has redeemed the reward.
  virtual int RewardCount(const std::string& rewardId) = 0;
  virtual void RedeemReward(const std::string& rewardId) = 0;
  /// Sets the `FollowFacebook` counter of the player's total statistics to 1.
  virtual void MarkFollowFacebook() = 0;
};

class INavigationAnalytics {
 public:
  virtual ~INavigationAnalytics() = default;

  virtual void SendEvent_LogIssue(const std::string& type, const std::string& message) = 0;
  virtual void SendEvent_NavigationOpenelement(const std::string& panelID) = 0;
  virtual void NavigatedTo(const std::string& panelID) = 0;
  virtual void StartPanelFpsTracking(const std::string& panelID) = 0;
};

class IBanStatus {
 public:
  virtual ~IBanStatus() = default;

  /// False until the moderation data is there.
  virtual bool IsBannedFromApp() = 0;
};

class IBlockedUsers {
 public:
  virtual ~IBlockedUsers() = default;

  /// The ids of the players whom the signed-in player blocked, as last loaded.
  virtual OrderedSet<std::string> CachedBlockedUsers() = 0;
};

class ILevelUpCelebration {
 public:
  virtual ~ILevelUpCelebration() = default;

  /// Whether a new level's star stands over the screen now, which nothing else should cover.
  virtual bool Showing() = 0;
};

class IFirstTimeFlow {
 public:
  virtual ~IFirstTimeFlow() = default;

  virtual bool FlowCompleted() = 0;
  /// Fulfilled once the player's passed steps are known.
  virtual Promise<> LoadSteps() = 0;
  virtual bool CheckStep(const std::string& step) = 0;
};

class ISpecialEventsStatus {
 public:
  virtual ~ISpecialEventsStatus() = default;

  /// Whether the events' list has been read since the last open-app.
  virtual bool IsReady() = 0;
  /// Whether the season pass is visible now; while it is, home offers nothing else of its own.
  virtual bool SeasonPassShows() = 0;
};

/// Empty when no folder has bound one.
template <class T>
Handle<T> Supplied() {
  return Scenes::Persistent()->GetContainer().TryResolve<T>();
}

/// Empty while nobody is signed in.
std::string CurrentUserId();
/// True where no folder has bound a first-time flow.
bool FirstTimeFlowCompleted();
/// Whether a new level's star stands over the screen now; false where no folder has bound the
/// celebration.
bool LevelUpShowing();
/// Neither of these reports ever throws.
void ReportIssue(const std::string& type, const std::string& message);
void ReportVisit(const std::string& panelID);

}  // namespace tresk::navigation
