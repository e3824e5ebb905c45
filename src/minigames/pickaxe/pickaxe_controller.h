#pragma once

#include <string>

#include "events/framework/unified_special_event.h"
#include "minigames/pickaxe/pickaxe_records.h"
#include "navigation/authorities/authority.h"
#include "navigation/contexts/caching_context_provider.h"
#include "platform/base/event.h"
#include "store/prizes/chest/chest_panel.h"

namespace tresk::data {
struct InventoryUpdate;
}

namespace tresk::minigames {

using MotraEventPickaxeVector2 = Event<const PickaxeVector2&>;
using MotraEventPickaxeContext = Event<const Ref<PickaxeContext>&>;

/// The two configurations of the dig, by the name that the status's `configType` gives.
Promise<Ref<PickaxeConfig>> PickaxeConfigNewUsers();
Promise<Ref<PickaxeConfig>> PickaxeConfigOldUsers();

inline constexpr char kPickaxeMainPanel[] = "PickaxeMainPanel";
inline constexpr char kPickaxeCallToActionPopup[] = "PickaxeCallToActionPopup";
inline constexpr char kPickaxeTriStepPanel[] = "PickaxeTriStepPanel";
inline constexpr char kPickaxeAdvPopup[] = "PickaxeAdvPopup";
inline constexpr char kPickaxeBalloonPanel[] = "PickaxeBalloonPanel";

/// The dig: the live event "pickaxe", the context of its screens (the server's status, the
/// configuration that the status names, and the bundle's art), and the player's three actions.
/// A screen that follows the dig listens to `onContextChanged`; a break is announced by
/// `onBreakBlockStart` before the call and `onBreakBlockEnd` after it, whatever its outcome.
class PickaxeController : public navigation::CachingPanelContextProvider<PickaxeContext>,
                          public events::IUnifiedSpecialEventController,
                          public store::IChestRedeemable {
 public:
  static constexpr char JOIN_EVENT_DATE_STORAGE_KEY[] = "PickaxeController_JoinEventDate";
  static constexpr char HasShownAdvPopupKey[] = "Pickaxe_HasShownAdvPopup";

  void Inject(Container& container) override;

  std::string EventType() const override { return kPickaxeEventType; }
  void SetCurrentEvent(Ref<events::UnifiedSpecialEvent> evt) override;
  /// Whether home shows the dig; the answer is no until its status has loaded, after which home is
  /// told again.
  bool IsVisibleForUser() override;
  bool HasHomeButton() const override { return true; }
  Promise<Template> LoadButtonPrefab() override;

  bool IsEventActive(DateTime now) const;
  DateTime EventStart() const;
  bool HasShownAdvPopup() const;
  void SetHasShownAdvPopup(bool shown);
  const Ref<PickaxeContext>& CurrentContext() const { return _currentPickaxeContext; }

  /// None when the server refused or the call failed.
  Promise<Optional<BreakBlockPickaxeOperationResult>> PickaxeBreakBlock(PickaxeVector2 position);
  Optional<PickaxeMineral> MineralAtPosition(const PickaxeVector2& position) const;
  Optional<PickaxeMineralConfig> MineralById(const std::string& id) const;
  static bool Overlaps(const PickaxeVector2& block, const PickaxeVector2& position,
                       const PickaxeMineralConfig& size);
  Promise<> StepCompleted(int currentStepIndex);

  Promise<List<Ref<data::IExtendedPrize>>> RedeemChest() override;
  /// True when every chest has been redeemed: there is nothing left to open.
  bool Redeemed() const override;

  Promise<bool> WatchRewardedVideo(std::string source);
  Promise<Optional<PickaxeOperationResult>> PickaxeVideoRedeem();
  /// Keeps the status it had when the server's answer is a refusal.
  Promise<> PickaxeGetStatus(bool invokeContextChanged);
  void OnInventoryUpdated(const data::InventoryUpdate& update);
  static Promise<Ref<PickaxeConfig>> GetConfigPromise(std::string configType);

  /// Whether the authority opens the invitation by itself; the driver's "pickaxe-popup off", which
  /// a restart in place keeps.
  static const Static<bool> invitationHeld;

  MotraEventPickaxeVector2 onBreakBlockStart;
  MotraEventPickaxeVector2 onBreakBlockEnd;
  MotraEventPickaxeContext onContextChanged;

 protected:
  Promise<Ref<PickaxeContext>> DoGetContext(Ref<navigation::NoArgs> args) override;

 private:
  Task<Ref<PickaxeContext>> DoGetContextAsync();
  Task<Optional<BreakBlockPickaxeOperationResult>> PickaxeBreakBlockAsync(PickaxeVector2 position);
  Task<> OpenChest(int currentStepIndex);
  Task<List<Ref<data::IExtendedPrize>>> RedeemChestAsync();
  Task<bool> WatchVideo(std::string source);
  Task<Optional<PickaxeOperationResult>> PickaxeVideoRedeemAsync();
  Task<> PickaxeGetStatusAsync(bool invokeContextChanged);
  Task<> ReadTheGridAgain();
  void CountJoin(const PickaxeStatus& status);
  static bool ShownWith(const Ref<PickaxeContext>& context);

  Ref<PickaxeContext> _currentPickaxeContext;
  bool _isInitialized = false;
};

/// Opens "PickaxeCallToActionPopup" once in each dig, on entering home.
class PickaxeAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  static constexpr char LastOpenDateTimeKey[] = "PickaxeAuthorityPrefsKey";

  /// When the invitation was last opened; the smallest date before the first time.
  static DateTime lastOpenDateTime();
  static void SetLastOpenDateTime(DateTime when);

  float Priority() const override { return 756; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                                         navigation::AuthorityRunner& runner) override;

 protected:
  List<std::string> RelatedPanelNames() const override { return {kPickaxeCallToActionPopup}; }
};

}  // namespace tresk::minigames
