#pragma once

#include <string>

#include "events/framework/unified_special_event.h"
#include "foundation/services/located.h"
#include "match/join/choose_table_extension.h"
#include "navigation/contexts/caching_context_provider.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/event.h"
#include "progression/season_pass/season_pass_graphics.h"
#include "progression/season_pass/season_pass_records.h"
#include "store/prizes/chest/chest_panel.h"

namespace tresk::progression {

inline constexpr char kSeasonPassPanel[] = "SeasonPassPanel";
inline constexpr char kSeasonPassFTUE[] = "SeasonPassFTUE";
inline constexpr char kSeasonPassBuyPopup[] = "SeasonPassBuyPopup";
inline constexpr char kSeasonPassEventStarted[] = "SeasonPassEventStarted";
inline constexpr char kSeasonPassChestPreviewBalloon[] = "SeasonPassChestPreviewBalloon";
inline constexpr char kSeasonPassRedeemedTrophy[] = "SeasonPassRedeemedTrophy";
inline constexpr char kSeasonPassRedeemedEmoji[] = "SeasonPassRedeemedEmoji";
inline constexpr char kSeasonPassRedeemedTreskAnimation[] = "SeasonPassRedeemedTreskAnimation";
inline constexpr char kNotEnoughTableTicketsPopup[] = "NotEnoughTableTicketsPopup";
inline constexpr char kSeasonPassEventType[] = "seasonPass";

/// What the season pass's panel shows: the player's status, the season's pictures and its event.
struct SeasonPassContext : RefCounted, navigation::IPanelContext {
  SeasonPassData status;
  Ref<SeasonPassGraphics> graphics;
  Ref<events::UnifiedSpecialEvent> eventData;
  /// When the next tier opens; the context is dropped after it.
  DateTime nextRefresh = DateTime::MaxValue();
};

/// One chest of one tier, for the preview balloon.
struct SeasonPassChestContext : RefCounted, navigation::IPanelContext {
  SeasonPassPrizeType type = SeasonPassPrizeType::Standard;
  int tier = 0;
  Ref<SeasonPassContext> context;
};

/// What a prize element is filled with.
struct SeasonPassPrizeBaseData {
  SeasonPassPrizeBaseData(Optional<SeasonPassChest> chest, Ref<SeasonPassGraphics> graphics,
                          SeasonPassPrizeType type, int tier, SeasonPassChestStatus status,
                          SeasonPassChestStatus tierStatus)
      : chest(std::move(chest)),
        graphics(std::move(graphics)),
        type(type),
        tier(tier),
        status(status),
        tierStatus(tierStatus) {}

  Optional<SeasonPassChest> chest;
  Ref<SeasonPassGraphics> graphics;
  SeasonPassPrizeType type;
  int tier;
  SeasonPassChestStatus status;
  SeasonPassChestStatus tierStatus;
};

using MotraEventSeasonPassPrizeTypeTier = Event<SeasonPassPrizeType, int>;

/// The one owner of the season pass: `ServiceLocator::SeasonPassController()`. It takes the events
/// "seasonPass", provides the panel's context (the status, the season's pictures), redeems prizes,
/// opens the chests and their previews, buys the pass, counts the badge, and adds the season's
/// tables to the chooser. A redeem changes the cached status in place.
class SeasonPassController : public navigation::CachingPanelContextProvider<SeasonPassContext>,
                             public events::IUnifiedSpecialEventController,
                             public match::IChooseTableControllerExtension,
                             public store::IChestRedeemable {
 public:
  static constexpr char SEASON_PASS_LOCKED_FEATURE[] = "matchNum_seasonpass";
  static constexpr char LAST_PRIZE_REDEEMED_INFO_KEY[] = "SeasonPassLastPrizeRedeemedInfo_{0}";
  static constexpr char LAST_PRIZE_REDEEMED_SEEN_KEY[] = "SeasonPassLastPrizeRedeemedSeen_{0}";
  static constexpr char LAST_PRIZE_OVERLAY_SEEN_KEY[] = "SeasonPassLastPrizeOverlaySeen";
  static constexpr char kSeasonPassCurrency[] = "currency.seasonpass";

  void Inject(Container& container) override;

  // The live event.
  std::string EventType() const override { return kSeasonPassEventType; }
  void SetCurrentEvent(Ref<events::UnifiedSpecialEvent> evt) override;
  bool IsVisibleForUser() override { return true; }
  bool HasHomeButton() const override { return false; }
  Promise<Template> LoadButtonPrefab() override { return Promise<Template>::Fulfilled(Template()); }
  bool IsEventReady() const { return static_cast<bool>(CurrentEvent); }
  /// The season's event is visible now, under the gate of the live events.
  bool IsVisible() const;
  bool IsActive() const;

  // The context.
  /// The season's configuration: that named by the event, or "default".
  Ref<SeasonPassConfig> Config() const;
  navigation::ContextPromise GetContext(Ref<navigation::IPanelContextProviderArgs> args) override;
  /// Drops the cached context, gets a fresh one and announces it with `onContextChanged`.
  void ForceContextRefresh();
  bool IsChestRedeemed(SeasonPassPrizeType type, int tier) const;
  bool IsEverythingUnlocked() const;
  int GetFirstLockedElementIndex() const;
  int GetAvailableTiersCount() const;
  int GetRedeemableChestCount(SeasonPassPrizeType type) const;

  // Prizes.
  /// The prizes won. A failure rejects, told by a toast unless the prize is found paid after all;
  /// an answer that paid nothing rejects too, told by a toast.
  Promise<PrizeList> Redeem(SeasonPassPrizeType type, int tier);
  /// A redeemable prize: the chest panel for a chest, else a redeem at once.
  void OpenChest(SeasonPassPrizeType type, int tier);
  void OpenChestPreview(Node target, SeasonPassPrizeType type, int tier);
  Promise<PrizeList> RedeemChest() override;
  bool Redeemed() const override;
  void PrizeRedeemed(SeasonPassPrizeType type, int tier);
  std::string GetLastPrizeType() const;
  int GetLastPrizeTier() const;
  bool LastPrizeOverlaySeen() const;
  void SetLastPrizeOverlaySeen(bool seen);
  void ShowTreskAnimationPreview(int id) { OnTreskAnimationPreview.RaiseGuarded(id); }

  // The pass.
  void BuySeasonPass() { PurchasePass().Forget(); }
  /// True once the pass is bought; the season's status is then fetched again, so that the panel
  /// shows the pass and celebrates it.
  Promise<bool> PurchasePass();
  void OnSeasonPassBought() { onPassBought.RaiseGuarded(); }
  /// The short code of the pass's purchase: the season's own, or the usual one.
  std::string PassShortCode() const;
  /// Whether the player holds the pass that the purchasable of that id sells.
  bool HoldsPassSoldAs(const std::string& purchasableId) const;
  /// A pass that came in after its purchase's wait gave up, or while its offer stood, is told as
  /// bought once: by the celebration of the pass's panel under the offer, or else by the
  /// purchase's own words.
  void TellPassBoughtAfterAll() const;

  // The badge and the hint.
  int GetNotificationCount() const;
  Optional<SeasonPass_HintData> GetNotificationData() const;

  /// The season's pictures, loaded at the start.
  Promise<> PreloadBundles();

  // The chooser: the season's tables, and their tickets.
  void AddTables(match::TableList& currentTables, int userLeague, data::PlayMode playMode,
                 int players, bool treskone) override;
  int GetCenteredTableId(const match::TableList& activeTables) override;
  bool HandleTableClickPostCurrencyCheck(const Table& table, const Invite& invite) override;
  void ShowUserTableTickets() { onShowGoldenPassTableTickets.RaiseGuarded(HasExtraPass()); }
  void HideUserTableTickets() { onHideGoldenPassTableTickets.RaiseGuarded(); }
  void UpdateUserTableTickets() { onGoldenPassTableTicketsUpdated.RaiseGuarded(); }
  void SetRequestURL(std::string url) { requestUrl_ = std::move(url); }
  const std::string& RequestURL() const { return requestUrl_; }
  /// The table's bundle for the tickets' popup, and whether a special table asks for the
  /// tickets rather than a season table: only a special table's popup tells when the special
  /// tables are open.
  void AskTicketsFor(std::string url, bool specialTable) {
    SetRequestURL(std::move(url));
    ticketsAskedBySpecialTable_ = specialTable;
  }
  bool TicketsAskedBySpecialTable() const { return ticketsAskedBySpecialTable_; }
  std::string AssetBundleName() const;
  std::string ObjectName() const { return kNotEnoughTableTicketsPopup; }

  bool HasExtraPass() const;

  Ref<events::UnifiedSpecialEvent> CurrentEvent;
  SeasonPassPrizeType currentChestType = SeasonPassPrizeType::Standard;
  int currentTier = 0;

  Event<> onEventChanged;
  Event<const Ref<navigation::IPanelContext>&> onContextUpdated;
  Event<const Ref<navigation::IPanelContext>&> onContextChanged;
  Event<int> onNotificationUpdated;
  Event<bool> onShowGoldenPassTableTickets;
  Event<> onHideGoldenPassTableTickets;
  Event<> onGoldenPassTableTicketsUpdated;
  Event<> onPassBought;
  Event<int> OnTreskAnimationPreview;
  MotraEventSeasonPassPrizeTypeTier OnPrizeRedeemed;

 protected:
  Promise<Ref<SeasonPassContext>> DoGetContext(Ref<navigation::NoArgs> args) override;

 private:
  Task<Ref<SeasonPassContext>> BuildContext();
  /// The chest's panel tells the player of a failure itself: `toast` false.
  Task<PrizeList> RedeemNow(SeasonPassPrizeType type, int tier, bool toast);
  Task<> Refresh();
  void ListenForHints();
  void OnHintsUpdated();
  Task<bool> Buy();
  std::string CustomData() const;
  std::string UserKey(const char* format) const;

  std::string requestUrl_;
  bool ticketsAskedBySpecialTable_ = false;
};

/// The season's tables of the special events of "seasonPassSpecialTables", on the season's own
/// configuration: `ServiceLocator::SeasonPassSpecialTablesController()`.
class SeasonPassSpecialTablesController : public SharedAsset,
                                          public match::IChooseTableControllerExtension,
                                          public events::IUnifiedSpecialEventController {
 public:
  static constexpr char SeasonPassLockedFeature[] = "matchNum_seasonpass";
  static constexpr char SeasonPassCurrencyType[] = "seasonpass";

  void AddTables(match::TableList& currentTables, int userLeague, data::PlayMode playMode,
                 int players, bool treskone) override;
  int GetCenteredTableId(const match::TableList& activeTables) override;
  bool HandleTableClickPostCurrencyCheck(const Table& table, const Invite& invite) override;

  std::string EventType() const override { return "seasonPassSpecialTables"; }
  void SetCurrentEvent(Ref<events::UnifiedSpecialEvent> evt) override {
    CurrentEvent = std::move(evt);
  }
  bool IsVisibleForUser() override { return true; }
  bool HasHomeButton() const override { return false; }
  Promise<Template> LoadButtonPrefab() override { return Promise<Template>::Fulfilled(Template()); }

  static bool IsSeasonPassLocked();
  bool IsCurrentEventDisabled() const;
  static bool HasEnoughSeasonPassCurrency(const data::TableConfig& table);
  static Ref<SeasonPassConfig> SeasonPassConfig();

  Ref<events::UnifiedSpecialEvent> CurrentEvent;
};

/// Refreshes the ticket chip once tickets are bought.
class GoldenPassTableTicketsPurchaseListener : public Component {
 public:
  void FireTableTicketsUpdated();
};

/// The tickets a table costs; 0 for none.
int TableTicketCost(const data::TableConfig& table);

}  // namespace tresk::progression

TRESK_LOCATED(SeasonPassController, progression::SeasonPassController)
TRESK_LOCATED(SeasonPassSpecialTablesController, progression::SeasonPassSpecialTablesController)
