#pragma once

#include <string>

#include "club_wars/fat_race/fat_race_records.h"
#include "club_wars/intermediate_prizes/intermediate_prizes.h"
#include "events/framework/unified_special_event.h"
#include "events/seasonality/seasonality.h"
#include "foundation/services/located.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/event.h"
#include "store/prizes/chest/chest_panel.h"

namespace tresk::food_truck {
struct FoodTruckGenericConfig;
}
namespace tresk::clubs {
class ClubEventsDispatcher;
struct ClubNotificationMessage;
}  // namespace tresk::clubs

namespace tresk::club_wars {

inline constexpr char kFatRacePanel[] = "FatRacePanel";
inline constexpr char kFatRaceMissionPopup[] = "FatRaceMissionPopup";
inline constexpr char kFatRaceAuthorityPanel[] = "FatRaceAuthorityPanel";
inline constexpr char kFatRaceAuthorityPopup[] = "FatRaceAuthorityPopup";
inline constexpr char kFatRaceBalloonPanel[] = "FatRaceBalloonPanel";
inline constexpr char kFatRacePrizePopup[] = "FatRacePrizePopup";
inline constexpr char kFatRaceLockedFeature[] = "specialEvents_fatRace";
/// The tag of the one reload waiting for the server's next update.
inline constexpr char kFatRaceReloadTag[] = "FatRaceReload";

/// The fat race: `ServiceLocator::FatRaceController()`. It keeps the one race state that every
/// race screen shows, changes it in place and announces each change with `onContextUpdated`.
/// Donations show at once and reach the server in batches.
class FatRaceController : public events::SeasonalityCachingPanelContextProvider<FatRaceData>,
                          public events::IUnifiedSpecialEventController,
                          public store::IChestRedeemable {
 public:
  void Inject(Container& container) override;
  /// The next `GetContext` loads.
  void Init();

  // Queries; none of them loads anything.
  std::string SeasonalityEventName() const override { return kFatRaceEventType; }
  std::string EventType() const override { return kFatRaceEventType; }
  bool HasHomeButton() const override { return true; }
  bool IsEventReady() const { return static_cast<bool>(CurrentEvent); }
  bool IsVisibleForUser() override;
  bool PlayerHasPrize() const { return cachedContext && cachedContext->HasPrize(); }
  bool PlayerCanPartecipate() const { return cachedContext && cachedContext->CanPartecipate(); }
  std::string CurrentIngredientID() const {
    return cachedContext ? cachedContext->ResourceId : std::string();
  }
  int PlayerRedeemThreshold() const {
    return cachedContext ? cachedContext->playerRedeemThresold : 0;
  }
  bool Redeemed() const override { return cachedContext && cachedContext->Redeemed; }
  Ref<FatRaceConfig> Config() const { return CurrentFatRaceConfig(); }
  Ref<food_truck::FoodTruckGenericConfig> FoodTruckConfig() const;
  /// The player's ingredients, the race's own as its stock shows it: lowered at each feed at once,
  /// before the server has had it. What the rocket mission may take.
  OrderedMap<std::string, food_truck::IngredientData> IngredientsAtHand() const;

  // Operations.
  void SetCurrentEvent(Ref<events::UnifiedSpecialEvent> evt) override {
    CurrentEvent = std::move(evt);
  }
  Promise<Template> LoadButtonPrefab() override;
  navigation::ContextPromise GetContext(
      Ref<navigation::IPanelContextProviderArgs> args = {}) override;
  Promise<> ForceReloadContext();
  Promise<> FocusPanel(bool entering);
  void AddResourceLocal(int quantity);
  Promise<> AddResource(int quantity);
  Promise<> CompleteBoostMission();
  void RedeemPrize();
  Promise<PrizeList> RedeemChest() override;
  Promise<List<FatRacePrizePreview>> GetPrizePreviews();
  Promise<bool> AuthorityPlayerCanPartecipate();
  Promise<bool> AuthorityPlayerHasPrize();
  void InvalidateFetching() { DoInvalidateFetching(); }
  void OnClubJoined() { InvalidateCachedContext(); }
  /// A departure from the club, the player's own or a mate's.
  void OnClubLeft(const clubs::ClubNotificationMessage& message);
  /// Hears the club's joins and departures.
  void FollowClubs(clubs::ClubEventsDispatcher& dispatcher);
  /// Opens the race's panel.
  void NavigateToPanel();
  /// The reload at the server's next update, in place of the one scheduled before.
  void ScheduleReload(DateTime when);

  Template fatRaceHomeButtonPrefab;
  Template chestPrefab;
  /// After each donation shown, with the multiplier it counted with.
  Event<int> EatIngredient;
  Event<const Ref<navigation::IPanelContext>&> onContextUpdated;
  Ref<events::UnifiedSpecialEvent> CurrentEvent;

 protected:
  Promise<Ref<FatRaceData>> DoGetContext(Ref<navigation::NoArgs> args) override;

 private:
  Task<Ref<navigation::IPanelContext>> CompleteContext(
      Ref<navigation::IPanelContextProviderArgs> args);
  Task<Ref<FatRaceData>> Load();
  Task<> Reload();
  Task<> Focus(bool entering);
  Task<> SendBatch(int quantity);
  Task<> Complete();
  Task<PrizeList> Redeem();
  Task<List<FatRacePrizePreview>> Previews();
  Task<bool> CanPartecipateNow();
  Task<bool> HasPrizeNow();
  DateTime lastRefresh_;
  Subscription clubJoined_;
  Subscription clubLeft_;
};

}  // namespace tresk::club_wars

TRESK_LOCATED(FatRaceController, club_wars::FatRaceController)
