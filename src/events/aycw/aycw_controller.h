#pragma once

#include <string>

#include "events/aycw/aycw_records.h"
#include "events/framework/unified_special_event.h"
#include "foundation/services/located.h"
#include "match/join/choose_table_extension.h"
#include "navigation/contexts/caching_context_provider.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/event.h"
#include "store/prizes/chest/chest_panel.h"

namespace tresk::events {

inline constexpr char kAYCWMainPanel[] = "AYCWMainPanel";
inline constexpr char kAYCWJoinPopUp[] = "AYCWJoinPopUp";
inline constexpr char kAYCWResetConfirmPopup[] = "AYCWResetConfirmPopup";
inline constexpr char kAYCWEndEventPopup[] = "AYCWEndEventPopup";
inline constexpr char kAYCWEventType[] = "allYouCanWin";

using PrizeList = List<Ref<data::IExtendedPrize>>;

/// What the climb's panels show: the status and the insurance held now and before the last win.
struct AYCWContext : RefCounted, navigation::IPanelContext {
  enum class Layer {
    PLAY_NOW = 0,
    MATCH_LOST = 1,
    REDEEM_PRIZE = 2,
    ENDED = 3,
    EVENT_NOT_STARTED = 4
  };

  const AYCWUserData& UserData() const { return Status.playerData; }
  const std::string& TableId() const { return Status.tableId; }
  const List<AYCWCheckpoint>& Checkpoints() const { return Status.checkpoints; }

  Ref<AYCWConfig> Config;
  AYCWStatus Status;
  Layer ActiveLayer = Layer::PLAY_NOW;
  PrizeList CurrentInsurance;
  PrizeList PreviousInsurance;
  PrizeList Jackpot;
  bool ShowJackpotBox = false;
};

/// The name of a layer as the panel's layers are named: "play_now", "match_lost" and so on.
std::string LayerName(AYCWContext::Layer layer);

/// What the restart confirmation and the end-of-event popups show.
struct AYCWConfirmPopupContext : RefCounted, navigation::IPanelContext {
  enum class View { INSURANCE = 0, JACKPOT = 1 };

  View ActiveView = View::INSURANCE;
  PrizeList CurrentInsurance;
  PrizeList TargetPrize;
  bool ShowJackpotBox = false;
  bool NoPrize = false;
  int CurrentStep = 0;
};

/// The highest checkpoint that the step has reached, or -1.
int GetCurrentCheckpoint(const List<AYCWCheckpoint>& checkpoints, const AYCWUserData& playerData);

/// The all-you-can-win climb: `ServiceLocator::AYCWController()`. It takes the events
/// "allYouCanWin", provides the context of the climb's panels from the server's status, adds the
/// event's table to the table chooser, and runs every action of the climb. Actions answer at once;
/// their results come as `OnContextUpdated` and `OnRedeem`.
class AYCWController : public navigation::CachingPanelContextProvider<AYCWContext>,
                       public IUnifiedSpecialEventController,
                       public match::IChooseTableControllerExtension,
                       public store::IChestRedeemable {
 public:
  static constexpr char ANALYTICS_EVENT_ID[] = "aycw";

  void Inject(Container& container) override;

  // The live event.
  std::string EventType() const override { return kAYCWEventType; }
  void SetCurrentEvent(Ref<UnifiedSpecialEvent> evt) override;
  bool IsVisibleForUser() override;
  bool HasHomeButton() const override { return true; }
  Promise<Template> LoadButtonPrefab() override;
  Promise<Template> LoadPrizeChest();
  bool IsActive() const;
  bool IsEventReady() const { return static_cast<bool>(CurrentEvent); }
  EventStatus Status() const;
  std::string RequestURL() const;
  std::string AssetBundleName() const;
  std::string ObjectName() const { return AssetBundleName(); }
  /// The cached context's table, else the configuration's.
  std::string TableId() const;

  // The table chooser.
  void AddTables(match::TableList& currentTables, int userLeague, data::PlayMode playMode,
                 int players, bool treskone) override;
  int GetCenteredTableId(const match::TableList& activeTables) override;
  bool HandleTableClick(const Table& table, const Invite& invite) override;

  // The chest panel.
  Promise<PrizeList> RedeemChest() override;
  bool Redeemed() const override;

  /// Drops the cached context, gets a fresh one and announces it.
  void RefreshContext();
  Promise<bool> IsRedeemable();
  void ContinueClimb() { ContinueClimb(true); }
  void ContinueClimb(bool isPopup);
  void Reset();
  void Redeem();
  /// The same, ending once the goals' redeem has been answered, or the top's chest has opened.
  Promise<> RedeemAndSettle();
  void RedeemPrize();
  void OpenConfirmPopup();
  void OpenEndEventPopup();
  /// At the start (once the server confirms it) and the end of a match at the event's table.
  void OnStartMatch();
  void OnEndMatch();
  /// Hears the match table go.
  void FollowMatches();

  Ref<AYCWContext> CreateContext(const AYCWStatus& status) const;

  Ref<UnifiedSpecialEvent> CurrentEvent;
  Event<const Ref<navigation::IPanelContext>&> OnContextUpdated;
  Event<bool> OnRedeem;

 protected:
  Promise<Ref<AYCWContext>> DoGetContext(Ref<navigation::NoArgs> args) override;

 private:
  Task<> Continue(bool isPopup);
  Task<> Restart();
  Task<> RedeemNow();
  Task<> RedeemAtTop();
  Task<PrizeList> RedeemTheChest();
  Task<> Refresh();
  Task<Ref<AYCWContext>> FetchAndPublish();
  Task<> ConfirmPopup();
  Task<> EndEventPopup();
  Task<> MatchStarted();
  Task<> MatchEnded();
  Task<bool> Redeemable();
  void Publish();
  bool AtEventTable() const;
  std::string EventId() const { return CurrentEvent ? CurrentEvent->eventId : std::string(); }

  Subscription tableLeft_;
};

/// The climb's actions for buttons that are wired to an asset rather than to the controller.
class AYCWControllerProxy : public SharedAsset {
 public:
  void ContinueClimb() { Controller().ContinueClimb(true); }
  void Reset() { Controller().Reset(); }
  void Redeem() { Controller().Redeem(); }
  void RedeemPrize() { Controller().RedeemPrize(); }
  void OpenConfirmPopup() { Controller().OpenConfirmPopup(); }

 private:
  static AYCWController& Controller() { return Shared<AYCWController>(); }
};

/// Gives a panel the event's table.
class AYCWTableConfigContextProvider : public navigation::AbstractPanelContextProvider {
 public:
  navigation::ContextPromise GetContext(
      Ref<navigation::IPanelContextProviderArgs> args = {}) override;

 private:
  Task<Ref<navigation::IPanelContext>> Get();
};

}  // namespace tresk::events

TRESK_LOCATED(AYCWController, events::AYCWController)
