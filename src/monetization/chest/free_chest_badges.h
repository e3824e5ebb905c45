#pragma once

#include <string>

#include "foundation/values/condition.h"
#include "navigation/authorities/authority.h"
#include "platform/base/date_time.h"
#include "platform/base/event.h"
#include "platform/engine/application/shared_asset.h"
#include "support/badges/notification_source.h"

namespace tresk::monetization {

/// The chest's badge: 1 once the wait is over, and the time left as text. It counts nothing while
/// an open-app is under way.
class FreeChestNotificationSource : public support::NotificationSourceSO {
 public:
  Event<> onChestOpened;
  Event<> onChestTimerReduced;

  void Enable() override;
  void Disable() override;
  int GetNotificationCount() override;
  DateTime NextChest() const { return nextChest_; }
  std::string GetTimerChest() const;
  void InvokeChestOpened();
  void InvokeTimerReduced();

 private:
  void InitChest();

  bool loadedUserData_ = false;
  DateTime nextChest_ = DateTime::MaxValue();
};

/// Offers "FreeCoinsPopup" on coming home, once a run, to a player who plays online.
class FreeChestAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  static constexpr int kMonthlyGames = 4;
  static constexpr int kOpenCount = 2;

  float Priority() const override { return 660; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                                         navigation::AuthorityRunner& runner) override;
};

/// Whether the home's hint balloon may show the chest: one is ready, and it is not locked.
class FreeChestHintBalloonCondition : public SharedAsset, public ICondition {
 public:
  bool Evaluate() override;
};

}  // namespace tresk::monetization
