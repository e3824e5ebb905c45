#include "progression/season_pass/season_pass_controller.h"
#include "foundation/services/loading_cover.h"

#include "analytics/analytics_manager.h"
#include "analytics/contexts/feature_ctx_helper.h"
#include "data/config/records/app_configs.h"
#include "data/config/records/locked_feature_config.h"
#include "data/config/tresk_config.h"
#include "data/services/i_asset_bundle_manager.h"
#include "data/services/notification_hooks.h"
#include "data/tables/tables_service.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "events/framework/unified_special_events_controller.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "navigation/balloons/balloon_panel.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "progression/progression_operations.h"
#include "progression/season_pass/season_pass_ftue.h"
#include "store/catalogue/tresk_korvex_purchasing_service.h"
#include "store/entry/out_of_store_iap_manager.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "ui/kit/labels.h"
#include "ui/time/app_clock.h"

namespace tresk::progression {
namespace {

using enum SeasonPassPrizeType;

constexpr char kDefaultShortCode[] = "seasonPassBundle";
constexpr char kQuickNotification[] = "SeasonPass";
constexpr float kRedeemTimeout = 10;

DateTime Now() { return ui::AppClock()->UtcNow(); }

void ConnectionError() { kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE"); }

/// Lends the controller to the chest panel, which keeps what redeems it.
class SeasonPassChestCaller : public RefCounted, public store::IChestRedeemable {
 public:
  Promise<PrizeList> RedeemChest() override { return Shared<SeasonPassController>().RedeemChest(); }
  bool Redeemed() const override { return Shared<SeasonPassController>().Redeemed(); }
};

/// The season pass opens after the player's first matches, whatever the home's layout: its tables
/// wait with it.
bool PassLocked() {
  const auto config = data::RemoteConfig();
  if (!config) return false;
  const auto lock =
      config->SyncLockedFeatureConfig(SeasonPassController::SEASON_PASS_LOCKED_FEATURE);
  const auto user = data::CurrentUser();
  return lock && user && lock->IsLocked(*user);
}

/// One season, however often the list of events is read again: each reading brings new objects.
bool SameSeason(const Ref<events::UnifiedSpecialEvent>& one,
                const Ref<events::UnifiedSpecialEvent>& other) {
  if (!one || !other) return !one && !other;
  return one->EventID() == other->EventID() && one->CustomData() == other->CustomData();
}

bool CanPlay(const data::TableConfig& table) {
  const auto user = data::CurrentUser();
  return user && (table.free || (user->CheckCurrency(table.fee) && user->CheckCurrency(table.bet)));
}

int64_t Tickets() {
  const auto user = data::CurrentUser();
  return user ? user->GoldenPassTableTickets() : 0;
}

/// The tables of the list that fit the chooser's choice, each once.
void AppendTables(const List<std::string>& ids, match::TableList& currentTables, int userLeague,
                  data::PlayMode playMode, int players, bool treskone) {
  const auto tables = Services::GetIfRegistered<data::ITreskKorvexTablesService>();
  if (!tables) return;
  for (const std::string& id : ids) {
    const auto table = tables->GetFromId(userLeague, id);
    // A table that the service does not give (unknown, or closed to the league) is passed over.
    if (!table || !match::FitsTheList(*table, playMode, players, treskone) ||
        currentTables.Contains(table)) {
      continue;
    }
    currentTables.Add(table);
  }
}

int CenteredOn(const List<std::string>& ids, const match::TableList& activeTables, bool hasPass) {
  const int index =
      activeTables.FindIndex([&](const auto& table) { return ids.Contains(table->id); });
  if (index < 0 || !CanPlay(*activeTables[index])) return -1;
  return hasPass || Tickets() >= TableTicketCost(*activeTables[index]) ? index : -1;
}

/// Opens the popup that sells tickets, in place of a table the player has too few for.
bool StopForTickets(const List<std::string>& ids, const data::TableConfig& table, bool hasPass,
                    bool special) {
  if (!ids.Contains(table.id) || hasPass || Tickets() >= TableTicketCost(table)) return false;
  Shared<SeasonPassController>().AskTicketsFor(table.assetBundleUrl, special);
  if (const auto navigator = ServiceLocator::Navigator()) {
    navigator->Open(kNotEnoughTableTicketsPopup).Forget();
  }
  return true;
}

}  // namespace

int TableTicketCost(const data::TableConfig& table) {
  const auto cost = table.GoldenPassTableTicket();
  return cost ? static_cast<int>(cost->value) : 0;
}

void SeasonPassController::Inject(Container&) {
  ForgetForANewStart();
  CurrentEvent = nullptr;
}

void SeasonPassController::ListenForHints() {
  const auto hooks = Services::GetIfRegistered<data::ITreskNotificationHook>();
  if (!hooks) return;
  hooks->OnNotificationHookUpdated.Unsubscribe(this);
  hooks->OnNotificationHookUpdated.Subscribe(this, &SeasonPassController::OnHintsUpdated);
}

// The server sends the season's hint again after every match. The status kept for the panel
// would otherwise stand until the next tier opens: a match's points must show at once, on the
// panel and on the button at home, however the match ended.
void SeasonPassController::OnHintsUpdated() {
  if (!cachedContext) return;
  const std::string text = data::FindHook(kQuickNotification).notification.data;
  if (text.empty()) return;
  SeasonPass_HintData hint;
  try {
    hint = SeasonPass_HintData::GetData(text);
  } catch (const std::exception&) {
    return;
  }
  const auto& status = cachedContext->status;
  if (hint.objective == status.objective && hint.nextTier == status.DisplayCurrentTier()) return;
  ForceContextRefresh();
}

void SeasonPassController::SetCurrentEvent(Ref<events::UnifiedSpecialEvent> evt) {
  CurrentEvent = std::move(evt);
  // A season whose tiers are all open keeps its status without an end: the next season reads its
  // own, rather than show the last one's prizes under its name.
  if (cachedContext && !SameSeason(cachedContext->eventData, CurrentEvent)) {
    InvalidateCachedContext();
  }
  if (cachedContext) cachedContext->eventData = CurrentEvent;
  onEventChanged.RaiseGuarded();
}

bool SeasonPassController::IsVisible() const {
  return CurrentEvent && CurrentEvent->IsVisible(Now(), true);
}

bool SeasonPassController::IsActive() const {
  return CurrentEvent && CurrentEvent->IsActive(Now(), true);
}

std::string SeasonPassController::CustomData() const {
  return CurrentEvent ? CurrentEvent->CustomData() : std::string();
}

Ref<SeasonPassConfig> SeasonPassController::Config() const {
  const auto config = data::RemoteConfig();
  if (!config) return nullptr;
  const std::string name = CustomData().empty() ? std::string("default") : CustomData();
  return config->Sync<SeasonPassConfig>(name);
}

bool SeasonPassController::HasExtraPass() const {
  const auto config = Config();
  return config && config->HasExtraPass();
}

navigation::ContextPromise SeasonPassController::GetContext(
    Ref<navigation::IPanelContextProviderArgs> args) {
  if (cachedContext && Now() >= cachedContext->nextRefresh.ToUniversalTime()) {
    InvalidateCachedContext();
  }
  return CachingPanelContextProvider::GetContext(std::move(args));
}

Promise<Ref<SeasonPassContext>> SeasonPassController::DoGetContext(Ref<navigation::NoArgs>) {
  return Promise<Ref<SeasonPassContext>>(BuildContext());
}

// The server answers with the season that it shows as the status is asked. As a season turns, the
// game may ask before its own clock hands it the new season, in the same frame: that answer, read
// with the configuration and the pictures of the season asked for, would name prizes that the old
// season's tiers do not hold. A season handed over while its status was read is read again.
Task<Ref<SeasonPassContext>> SeasonPassController::BuildContext() {
  ListenForHints();
  while (true) {
    const auto season = CurrentEvent;
    const auto config = Config();
    if (!config) throw InvalidOperationError("The season pass has no configuration");
    // The purchase of the pass later takes its purchasable from what this brings into the cache.
    if (const auto purchasing = store::Purchasing()) {
      co_await purchasing->GetActivePurchasables({"SeasonPass"}, false, "24h");
    }
    auto status = SeasonPassGetStatus();
    auto graphics = LoadSeasonPassGraphics(config->BundleURL());
    auto steps = Shared<SeasonPassFtueController>().Init();
    SeasonPassData data = co_await status;
    auto pictures = co_await graphics;
    co_await steps;
    if (!SameSeason(season, CurrentEvent)) continue;
    config->SetChests(data.chests);
    data.Config = config;
    auto context = MakeRef<SeasonPassContext>();
    context->eventData = CurrentEvent;
    context->nextRefresh = data.NextUnlock();
    context->status = std::move(data);
    context->graphics = std::move(pictures);
    co_return context;
  }
}

void SeasonPassController::ForceContextRefresh() { Refresh().Forget(); }

Task<> SeasonPassController::Refresh() {
  InvalidateCachedContext();
  const auto context = co_await GetTypedContext();
  onContextChanged.RaiseGuarded(context);
  onNotificationUpdated.RaiseGuarded(GetNotificationCount());
}

bool SeasonPassController::IsChestRedeemed(SeasonPassPrizeType type, int tier) const {
  return cachedContext && cachedContext->status.IsRedeemed(type, tier);
}

bool SeasonPassController::IsEverythingUnlocked() const {
  return cachedContext && cachedContext->status.IsEverythingUnlocked();
}

int SeasonPassController::GetFirstLockedElementIndex() const {
  return cachedContext ? cachedContext->status.FirstLockedElement() : -1;
}

int SeasonPassController::GetAvailableTiersCount() const {
  return cachedContext ? cachedContext->status.AvailableTiersCount() : -1;
}

int SeasonPassController::GetRedeemableChestCount(SeasonPassPrizeType type) const {
  return cachedContext ? cachedContext->status.GetRedeemableChestsCount(type) : -1;
}

Promise<PrizeList> SeasonPassController::Redeem(SeasonPassPrizeType type, int tier) {
  return Promise<PrizeList>(RedeemNow(type, tier, true));
}

Task<PrizeList> SeasonPassController::RedeemNow(SeasonPassPrizeType type, int tier, bool toast) {
  const LoadingCover cover;
  const auto answer =
      co_await Settled(SeasonPassRedeem(type, tier)
                           .Timeout(ServiceLocator::PromiseTimer()->WaitFor(kRedeemTimeout)));
  if (!answer) {
    ServiceLocator::Log()->LogException(answer.Error());
    // A redeem whose answer did not come may have been paid all the same: the season's status is
    // asked again before the failure is passed on, so that the tier, and a chest over it, show the
    // prize redeemed rather than offer it again. One still waiting says that the call failed.
    co_await Settled(Refresh());
    if (toast && !IsChestRedeemed(type, tier)) ConnectionError();
    answer.Error().Throw();
  }
  const PrizeList prizes = answer.Value().Prizes();
  if (prizes.IsEmpty()) {
    if (toast) ConnectionError();
    // An earlier call that gave up waiting may have been paid since: the season's status from
    // the server shows the tier as it is.
    ForceContextRefresh();
    // Nothing was paid: the chest panel must not open an empty chest as won.
    throw InvalidOperationError("The season pass paid no prizes");
  }
  if (const auto analytics = ServiceLocator::Analytics()) {
    const std::string name(EnumName(type));
    analytics->SendEvent_PrizeRedeem(Format("seasonPass_{0}_{1}", name, tier), "seasonPass_" + name,
                                     answer.Value().userTransaction,
                                     type == Standard ? analytics::FeatureCtxType::seasonpass_free
                                                      : analytics::FeatureCtxType::seasonpass_paid);
  }
  if (cachedContext) {
    cachedContext->status.SetRedeemed(type, tier);
    onContextUpdated.RaiseGuarded(cachedContext);
  }
  onNotificationUpdated.RaiseGuarded(GetNotificationCount());
  PrizeRedeemed(type, tier);
  co_return prizes;
}

void SeasonPassController::OpenChest(SeasonPassPrizeType type, int tier) {
  if (!cachedContext ||
      cachedContext->status.GetChestStatus(type, tier) != SeasonPassChestStatus::Redeemable) {
    return;
  }
  const auto config = Config();
  const auto chest = config ? config->GetChest(type, tier) : Optional<SeasonPassChest>();
  if (!chest) return;
  if (!chest->isChest) {
    Redeem(type, tier).Forget();
    return;
  }
  currentChestType = type;
  currentTier = tier;
  const auto graphics = cachedContext->graphics;
  const auto prefab = graphics ? graphics->GetChest(chest->chestPrefabName) : Optional<Template>();
  if (!prefab) return;
  if (const auto navigator = ServiceLocator::Navigator()) {
    navigator
        ->Open(store::kChestRedeemPanel,
               MakeRef<store::ChestPanelContext>(*prefab, MakeRef<SeasonPassChestCaller>()))
        .Forget();
  }
}

void SeasonPassController::OpenChestPreview(Node target, SeasonPassPrizeType type, int tier) {
  if (!cachedContext) return;
  auto inner = MakeRef<SeasonPassChestContext>();
  inner->type = type;
  inner->tier = tier;
  inner->context = cachedContext;
  const auto balloon = MakeRef<navigation::BalloonPanelContext>(
      target, Vector2{0.5F, 1}, navigation::BalloonPanelContext::BalloonAxis::Horizontal, Node(),
      Optional<Vector2>(), inner);
  if (const auto navigator = ServiceLocator::Navigator()) {
    navigator->Open(kSeasonPassChestPreviewBalloon, balloon).Forget();
  }
}

Promise<PrizeList> SeasonPassController::RedeemChest() {
  return Promise<PrizeList>(RedeemNow(currentChestType, currentTier, false));
}

bool SeasonPassController::Redeemed() const {
  if (!cachedContext) return false;
  const auto status = cachedContext->status.GetChestStatus(currentChestType, currentTier);
  ServiceLocator::Log()->Verbose("Status {0} - {1} - {2}", EnumName(status),
                                 EnumName(currentChestType), currentTier);
  return status == SeasonPassChestStatus::Redeemed;
}

std::string SeasonPassController::UserKey(const char* format) const {
  return Format(format, data::CurrentUserId());
}

void SeasonPassController::PrizeRedeemed(SeasonPassPrizeType type, int tier) {
  SelectablePrefs::SetString(UserKey(LAST_PRIZE_REDEEMED_INFO_KEY),
                             Format("{0}_{1}_{2}", EnumName(type), CustomData(), tier));
  SetLastPrizeOverlaySeen(false);
  OnPrizeRedeemed.RaiseGuarded(type, tier);
}

namespace {

/// The three parts of the stored last prize: its type, the season and the tier. The season's name
/// may hold "_" itself, so the type ends at the first and the tier begins after the last.
struct LastPrize {
  std::string type;
  std::string season;
  int tier = -1;
};

Optional<LastPrize> ReadLastPrize(std::string_view stored) {
  const auto first = stored.find('_');
  const auto last = stored.rfind('_');
  if (first == std::string_view::npos || last == first) return {};
  const auto tier = TryParseInt(stored.substr(last + 1));
  if (!tier) return {};
  return LastPrize{std::string(stored.substr(0, first)),
                   std::string(stored.substr(first + 1, last - first - 1)), *tier};
}

}  // namespace

std::string SeasonPassController::GetLastPrizeType() const {
  const auto last =
      ReadLastPrize(SelectablePrefs::GetString(UserKey(LAST_PRIZE_REDEEMED_INFO_KEY)));
  return last && last->season == CustomData() ? last->type : std::string();
}

int SeasonPassController::GetLastPrizeTier() const {
  const auto last =
      ReadLastPrize(SelectablePrefs::GetString(UserKey(LAST_PRIZE_REDEEMED_INFO_KEY)));
  return last && last->season == CustomData() ? last->tier : -1;
}

bool SeasonPassController::LastPrizeOverlaySeen() const {
  const std::string stored = SelectablePrefs::GetString(UserKey(LAST_PRIZE_REDEEMED_SEEN_KEY));
  if (stored.empty()) return false;
  if (stored == LAST_PRIZE_OVERLAY_SEEN_KEY) return true;
  return stored != CustomData();
}

void SeasonPassController::SetLastPrizeOverlaySeen(bool seen) {
  SelectablePrefs::SetString(UserKey(LAST_PRIZE_REDEEMED_SEEN_KEY),
                             seen ? std::string(LAST_PRIZE_OVERLAY_SEEN_KEY) : CustomData());
}

Promise<bool> SeasonPassController::PurchasePass() { return Promise<bool>(Buy()); }

std::string SeasonPassController::PassShortCode() const {
  const auto config = Config();
  std::string shortCode = config ? config->GoldenPassShortCode() : std::string();
  return shortCode.empty() ? std::string(kDefaultShortCode) : shortCode;
}

bool SeasonPassController::HoldsPassSoldAs(const std::string& purchasableId) const {
  return purchasableId ==
             store::ProductOrVirtualGoodPurchaserSO::PolishShortCode(PassShortCode()) &&
         HasExtraPass();
}

void SeasonPassController::TellPassBoughtAfterAll() const {
  // The pass's panel under the offer celebrates it; anywhere else, such as over the store, the
  // purchase's own words say that it went through.
  const auto navigator = ServiceLocator::Navigator();
  if (!navigator || !navigator->IsOpen(kSeasonPassPanel)) kit::ShowToast("PurchaseDone");
  // A purchase of it told as failed is not told again as its pass is seen to come in.
  if (const auto purchases = ServiceLocator::OutOfStoreIAPManager()) {
    purchases->ForgetGivenUp(
        store::ProductOrVirtualGoodPurchaserSO::PolishShortCode(PassShortCode()));
  }
}

Task<bool> SeasonPassController::Buy() {
  // A pass that came in while its offer stood, granted after its purchase's wait or bought on
  // another device, is the one bought: the store, asked again, would refuse it as a failure.
  if (HasExtraPass()) {
    ForceContextRefresh();
    co_return true;
  }
  const LoadingCover cover;
  const auto bought = co_await Settled(
      Shared<store::ProductOrVirtualGoodPurchaserSO>().PurchaseAsync(PassShortCode(), true));
  if (!bought) {
    // A purchase whose answer was lost may have been granted all the same, the pass coming in
    // while the purchase waited: the pass that the player holds now is the one bought, and the
    // server would sell no second one. The store, which gave up on it, has told no failure.
    if (!HasExtraPass()) co_return false;
    TellPassBoughtAfterAll();
  }
  ForceContextRefresh();
  co_return true;
}

int SeasonPassController::GetNotificationCount() const {
  if (cachedContext) return cachedContext->status.RedeemableChestsCount();
  const auto data = GetNotificationData();
  return data && data->notRedeemed > 0 ? 1 : 0;
}

Optional<SeasonPass_HintData> SeasonPassController::GetNotificationData() const {
  if (cachedContext) {
    const auto& status = cachedContext->status;
    const auto config = status.Config ? status.Config : Config();
    SeasonPass_HintData hint;
    hint.hasPass = HasExtraPass();
    hint.objective = status.objective;
    hint.nextTier = status.DisplayCurrentTier();
    hint.notRedeemed = status.RedeemableChestsCount();
    hint.targetScore = config ? config->Objective() : 0;
    hint.completed = config && status.currentTier == config->Tiers();
    return hint;
  }
  const auto user = data::CurrentUser();
  if (!user || user->GetNotificationCount(kQuickNotification, Now()) < 1) return {};
  try {
    return SeasonPass_HintData::GetData(user->GetNotificationData(kQuickNotification));
  } catch (const std::exception&) {
    ServiceLocator::Log()->Error("The season pass's hint cannot be read: {0}",
                                 user->GetNotificationData(kQuickNotification));
    return {};
  }
}

Promise<> SeasonPassController::PreloadBundles() {
  const auto config = Config();
  if (!config) return Promise<>::Fulfilled();
  return Promise<>(LoadSeasonPassGraphics(config->BundleURL()));
}

void SeasonPassController::AddTables(match::TableList& currentTables, int userLeague,
                                     data::PlayMode playMode, int players, bool treskone) {
  const auto config = Config();
  if (PassLocked() || !IsActive() || !config || config->Tables().IsEmpty()) return;
  AppendTables(config->Tables(), currentTables, userLeague, playMode, players, treskone);
}

int SeasonPassController::GetCenteredTableId(const match::TableList& activeTables) {
  const auto config = Config();
  if (PassLocked() || !IsActive() || !config || config->Tables().IsEmpty()) return -1;
  return CenteredOn(config->Tables(), activeTables, config->HasExtraPass());
}

bool SeasonPassController::HandleTableClickPostCurrencyCheck(const Table& table, const Invite&) {
  const auto config = Config();
  if (!table || !IsActive() || !config) return false;
  return StopForTickets(config->Tables(), *table, config->HasExtraPass(), false);
}

std::string SeasonPassController::AssetBundleName() const {
  const auto slash = requestUrl_.find_last_of('/');
  std::string name = slash == std::string::npos ? requestUrl_ : requestUrl_.substr(slash + 1);
  return name.substr(0, name.find('.'));
}

bool SeasonPassSpecialTablesController::IsSeasonPassLocked() { return PassLocked(); }

Ref<SeasonPassConfig> SeasonPassSpecialTablesController::SeasonPassConfig() {
  return Shared<SeasonPassController>().Config();
}

bool SeasonPassSpecialTablesController::IsCurrentEventDisabled() const {
  const auto config = SeasonPassConfig();
  return !CurrentEvent || !CurrentEvent->IsActive(Now(), true) || !config ||
         config->SpecialTables().IsEmpty();
}

bool SeasonPassSpecialTablesController::HasEnoughSeasonPassCurrency(
    const data::TableConfig& table) {
  return Tickets() >= TableTicketCost(table);
}

void SeasonPassSpecialTablesController::AddTables(match::TableList& currentTables, int userLeague,
                                                  data::PlayMode playMode, int players,
                                                  bool treskone) {
  if (IsSeasonPassLocked() || IsCurrentEventDisabled()) return;
  AppendTables(SeasonPassConfig()->SpecialTables(), currentTables, userLeague, playMode, players,
               treskone);
}

int SeasonPassSpecialTablesController::GetCenteredTableId(const match::TableList& activeTables) {
  if (IsSeasonPassLocked() || IsCurrentEventDisabled()) return -1;
  const auto config = SeasonPassConfig();
  return CenteredOn(config->SpecialTables(), activeTables, config->HasExtraPass());
}

bool SeasonPassSpecialTablesController::HandleTableClickPostCurrencyCheck(const Table& table,
                                                                          const Invite&) {
  if (!table || IsCurrentEventDisabled()) return false;
  const auto config = SeasonPassConfig();
  return StopForTickets(config->SpecialTables(), *table, config->HasExtraPass(), true);
}

void GoldenPassTableTicketsPurchaseListener::FireTableTicketsUpdated() {
  Shared<SeasonPassController>().UpdateUserTableTickets();
}

}  // namespace tresk::progression
