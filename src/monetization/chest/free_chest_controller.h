#pragma once

#include "data/currency/currency.h"
#include "foundation/async/promise.h"
#include "platform/base/date_time.h"
#include "platform/base/event.h"
#include "support/badges/notification_source.h"

namespace tresk::monetization {

inline constexpr char kFreeCoinsPopup[] = "FreeCoinsPopup";

/// The free chest: when it is ready, opening it on the server, and the one video per wait that
/// shortens it. The server decides both; this only reads the player's data.
class FreeChestController : public support::NotificationSourceSO {
 public:
  static constexpr std::string_view kVideoSource = "FreeChestTimer";

  /// Hours; until the configuration is read.
  float cooldown = 8;
  Event<> onContextUpdated;

  void Enable() override;
  void Disable() override;

  DateTime NextChest() const;
  /// False until the start-up is done.
  bool CanOpen() const;
  int GetNotificationCount() override { return CanOpen() ? 1 : 0; }
  /// The player looks at the chest: its popup or the store.
  static bool IsHere();
  std::string AD_UNIT_ID() const;

  Promise<List<data::Currency>> OpenChest();
  /// True when the video was watched and the wait shortened.
  Promise<bool> WatchVideo();
  void WatchVideoNoReturn();

 private:
  void OnGSDone();
  void RefreshCooldown();
  Task<List<data::Currency>> Open();
  Task<bool> Watch();
};

}  // namespace tresk::monetization
