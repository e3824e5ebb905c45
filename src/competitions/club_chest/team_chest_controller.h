#pragma once

#include <string>

#include "clubs/chat/team_chest_event.h"
#include "competitions/club_chest/team_chest_records.h"
#include "navigation/contexts/caching_context_provider.h"
#include "platform/base/event.h"
#include "store/prizes/chest/chest_panel.h"

namespace tresk::support {
struct LocalNotificationConfig;
}

namespace tresk::competitions {

inline constexpr char kTeamChestMainPanel[] = "TeamChestMainPanel";
inline constexpr char kTeamChestBoosterPopup[] = "TeamChestBoosterPopup";
inline constexpr char kTeamChestInfoPopup[] = "TeamChestInfoPopup";

/// The club chest: the single owner of its status on the client, `Shared<TeamChestController>()`.
/// It gathers the status with the configurations that the chest's screens need, opens the chest
/// panel or says why not, redeems the chest, buys the booster, keeps the chest's two reminders in
/// step with the event and counts the badge of a new one. The features that pay chest points drop
/// its cached context after their own call.
class TeamChestController : public navigation::CachingPanelContextProvider<TeamChestContext>,
                            public store::IChestRedeemable,
                            public clubs::ITeamChestEvent {
 public:
  static constexpr char FeatureName[] = "teamChest";
  static constexpr char TeamChestNearToEndNotificationId[] = "team_chest_near_to_end";
  static constexpr char TeamChestStartedNotificationId[] = "team_chest_started";
  static constexpr char playerPresLastEventActiveKey[] = "Team_Last_Event_{0}";

  void Inject(Container& container) override;
  /// A context read for another club than the player's now (before founding, joining or leaving
  /// one) is read again.
  navigation::ContextPromise GetContext(
      Ref<navigation::IPanelContextProviderArgs> args = {}) override;

  /// Drops the cached context, reads it again and announces it.
  void RefreshContext();
  /// The chest button's action, on the cached context only.
  void TryOpenTeamChestPanel();
  /// The redeem button's: opens the chest panel for a member over the threshold.
  void RedeemTeamChestV2();
  /// The booster popup's buy.
  Promise<> PurchaseBooster();
  bool IsTeamEventAvailable() const;
  void ScheduleLocalNotifications(const Optional<TeamChestV2Status>& status);
  void ClearTeamChestLocalNotifications();
  int GetNotificationCount() const;
  std::string LastEventActiveSeen() const;
  void SetLastEventActiveSeen(const std::string& value);

  // The chest panel.
  Promise<List<Ref<data::IExtendedPrize>>> RedeemChest() override;
  bool Redeemed() const override;

  // The club's screens.
  navigation::ContextPromise GetTeamChestContext() override { return GetContext({}); }
  bool HasRedeemableChest() const override;
  Optional<int> CachedEventCount() const override;
  void MarkEventSeen() override;

  Template teamChestV2Prefab;
  Ref<TeamChestV2RankDataSO> teamChestV2RankData;
  /// Raised with the context after each new read and after a booster is bought.
  Event<const Ref<navigation::IPanelContext>&> OnContextUpdated;
  Event<int> onNotificationUpdated;

 protected:
  Promise<Ref<TeamChestContext>> DoGetContext(Ref<navigation::NoArgs> args) override;

 private:
  Task<Ref<TeamChestContext>> Gather();
  /// After a change of club, the shown chest is that of the new club.
  void OnUserChanged();
  bool CachedForAnotherClub() const;
  Task<> Refresh();
  Task<> OpenPanel();
  Task<List<Ref<data::IExtendedPrize>>> Redeem();
  Task<> Boost();
  static Ref<support::LocalNotificationConfig> Reminder(const char* id, const char* titleKey,
                                                        const char* titleFallback,
                                                        const char* messageKey,
                                                        const char* messageFallback, DateTime when);

  // The club whose chest the cached context holds; empty for none.
  std::string cachedClub_;
};

}  // namespace tresk::competitions
