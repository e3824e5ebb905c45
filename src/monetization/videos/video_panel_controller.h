#pragma once

#include <string>

#include "foundation/services/located.h"
#include "monetization/videos/rewarded_videos.h"
#include "navigation/contexts/caching_context_provider.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"
#include "support/badges/notification_source.h"

namespace tresk::ui {
class FadeOverTime;
}

namespace tresk::monetization {

inline constexpr char kVideoPanel[] = "VideoPanel";
inline constexpr char kVideoRewardAvailable[] = "VideoRewardAvailable";

/// The ladder's context: the player's state, the configuration and the server's prizes. It never
/// keeps ladder state of its own; `RefreshContext` builds it again and tells the panel.
class VideoPanelController
    : public navigation::CachingPanelContextProvider<VideoPanelContext, navigation::NoArgs> {
 public:
  static constexpr std::string_view kVideoSource = "FreePrize";

  void RefreshContext();
  std::string AD_UNIT_ID() const;
  /// The prizes left: from the context when there is one, else from the server's quick
  /// notification.
  int NumberOfPrizesAvailable() const;
  bool HasVideoPrizes() const { return NumberOfPrizesAvailable() > 0; }
  bool VideoBalloonSeen = false;
  Event<Ref<navigation::IPanelContext>> OnContextDataChange;

 protected:
  Promise<Ref<VideoPanelContext>> DoGetContext(Ref<navigation::NoArgs> args) override;

 private:
  Task<Ref<VideoPanelContext>> Build();
};

/// The ladder's badge: how many prizes are left, while a video can be watched.
class VideoNotificationSource : public support::NotificationSourceSO {
 public:
  void Enable() override;
  void Disable() override;
  int GetNotificationCount() override;
  bool IsVideoReady() const;
  static DateTime NextVideo();
  void UpdateNotification() { onNotificationUpdated.Raise(GetNotificationCount()); }

 private:
  bool loadedUserData_ = false;
};

/// The ladder's button on the home screen, with a balloon when a prize is waiting.
class VideoPanelHomeButton : public Component {
 public:
  Handle<ui::FadeOverTime> balloon;
  int lastNotificationCount = 0;

  void OnEnable() override;
  void OnDisable() override;
  void Fill();
};

}  // namespace tresk::monetization

TRESK_LOCATED(VideoPanelController, monetization::VideoPanelController)
