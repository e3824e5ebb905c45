/*
 * Runs the adventure event on the client: after open-app it checks the configured time window,
 * loads the art bundle, turns it into panel templates and only then reports itself ready. The
 * chooser's extension, the live events' adapter and the panel manager all reach that one decision
 * through the shared controller, and the manager waits for it before building a panel. Progress
 * from the server passes through a cache by id, which has to be invalidated whenever a redeemed
 * prize or a match changes it. Joining the table and showing its failures also happen here.
 */
#include "progression/adventure/adventure_controller.h"

#include "cloud/i_user_manager.h"
#include "data/services/i_asset_bundle_manager.h"
#include "data/tables/tables_service.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "events/framework/unified_special_events_controller.h"
#include "foundation/async/promise_coroutine.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "match/join/event_table_join.h"
#include "match/join/feature_table_button.h"
#include "match/join/join_operation_context.h"
#include "match/join/join_room_controller.h"
#include "navigation/legacy/legacy_panel_bridge.h"
#include "navigation/legacy/nav_panel.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/base/scope_guard.h"
#include "platform/base/text.h"
#include "progression/adventure/adventure_main_panel.h"
#include "progression/adventure/adventure_panels.h"
#include "progression/missions/milestones_util.h"
#include "progression/progression_operations.h"
#include "ui/kit/labels.h"
#include "ui/time/app_clock.h"

namespace tresk::progression {
namespace {

void Debug(const std::string& line) { ServiceLocator::Log()->Debug(line); }

void ConnectionError() { kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE..."); }

// Takes the address by value because a coroutine outlives the call's arguments. A missing service
// or a failed load reaches the caller as a failed task, which Ready turns into an adventure that
// is off.
Task<AdventureArt> LoadArt(std::string url) {
  const auto bundles = ServiceLocator::AssetBundleManager();
  if (!bundles) throw InvalidOperationError("No asset bundles");
  co_await ServiceLocator::PromiseTimer()->WaitUntil(
      kNoOwner, [] { return ServiceLocator::AssetBundleManager()->IsReady(); });
  // The bundle and its asset share the name of the address's file, without extension.
  std::string name = url.substr(url.find_last_of('/') + 1);
  // Cuts at the first dot, not the last: "art/spring.v2.bundle" gives "spring" and so loads
  // "spring.json". An address without a slash is used from its start, since npos + 1 wraps to 0.
  name = name.substr(0, name.find('.'));
  co_return FromJson<AdventureArt>(co_await bundles->Load(url, name + ".json"));
}

Task<AdventurePanelAsset> LoadAsset(std::string url) {
  co_return AdventurePanelAsset::FromArt(co_await LoadArt(std::move(url)));
}

}  // namespace

// Hands out a mutable reference, so a replaced operation takes effect at the next request. Look it
// up for each request, as the methods below do, instead of keeping a copy.
AdventureOperations& AdventureServer() {
  static constinit const Static<AdventureOperations> operations([] {
    return AdventureOperations{
        .getMilestones = progression::GetMilestones,
        .getMilestoneProgress = progression::GetMilestoneProgress,
        .getMissionProgress = progression::GetMissionProgress,
        .retryMission = progression::RetryMission,
        .redeemMilestone = progression::RedeemMilestone,
        .redeemConsolationPrize = progression::RedeemMissionConsolationPrize,
    };
  });
  return *operations;
}

// These names are the keys of the bundle's JSON, so renaming one here breaks the bundles that use
// it.
void AdventureArt::Fields(Archive& field) {
  field("homeButton", homeButton);
  field("map", map);
  field("avatar", avatar);
  field("chest", chest);
  field("chestOpen", chestOpen);
  field("lock", lock);
  field("key", key);
}

AdventurePanelAsset AdventurePanelAsset::FromArt(const AdventureArt& art) {
  AdventurePanelAsset asset;
  // Each template captures its own copy of the art, because templates are kept and run long after
  // the argument is gone.
  asset.adventureMainPanel = [art](Node node) { BuildAdventureMainPanel(node, art); };
  asset.adventurePrizePanel = [art](Node node) { BuildAdventurePrizePanel(node, art); };
  // Without a picture for it the home button's template stays empty, and LoadButtonPrefab passes
  // that empty template on.
  if (!art.homeButton.empty()) {
    asset.homeButton = [art](Node node) { BuildAdventureHomeButton(node, art); };
  }
  return asset;
}

Promise<AdventurePanelAsset> LoadAdventurePanelAsset() {
  return Promise<AdventurePanelAsset>(LoadAsset(MilestonesUtil::Data().assetUrl));
}

// The cache.

Promise<MilestoneUserData> AdventureDataCache::GetMilestoneProgress(std::string id) {
  Debug("Get milestone progress");
  // A hit answers at once with the stored copy. A miss asks the server and stores the answer only
  // on success, so a failed request is simply asked again next time.
  if (const auto found = milestoneCache.find(id); found != milestoneCache.end()) {
    Debug("Get milestone progress from cache");
    return Promise<MilestoneUserData>::Fulfilled(found->second);
  }
  return AdventureServer().getMilestoneProgress(id).Then(this,
                                                         [this, id](const MilestoneUserData& data) {
                                                           milestoneCache[id] = data;
                                                           return data;
                                                         });
}

// Works as GetMilestoneProgress does, with a map of its own keyed by the mission's id.
Promise<MissionUserData> AdventureDataCache::GetMissionProgress(std::string id) {
  if (const auto found = missionCache.find(id); found != missionCache.end()) {
    return Promise<MissionUserData>::Fulfilled(found->second);
  }
  return AdventureServer().getMissionProgress(id).Then(this,
                                                       [this, id](const MissionUserData& data) {
                                                         missionCache[id] = data;
                                                         return data;
                                                       });
}

void AdventureDataCache::InvalidateCache() {
  Debug("Invalidate cache");
  // Both maps are emptied before the event is raised, so a listener that reads progress again gets
  // it from the server and not the old copy.
  milestoneCache.clear();
  missionCache.clear();
  OnCacheUpdated.RaiseGuarded();
}

// The controller.

void AdventureController::Inject(Container&) {
  if (decided_) return;
  decided_ = true;
  // Decided once, after open-app: a window that opens later in the run waits for the next.
  Shared<MilestonesUtil>().OpenAppDone().Then(this, [this] { SetReady().Forget(); }).Forget();
}

bool AdventureController::IsEnabled() const {
  // Off for the run stays off, whatever window a section read later in it opens.
  if (IsReady && !onThisRun_) return false;
  // Reached while IsReady is still false too, which is how Ready uses this method to take the
  // decision itself. Once the adventure is on, the clock is still read at each call, so it turns
  // off when its window ends during the run.
  const auto data = MilestonesUtil::Data();
  const auto clock = ui::AppClock();
  if (!data.active.IsValid() || !clock) return false;
  Debug(Format("[AdventureController] Milestone dates start {0} end {1}",
               data.active.Start().ToUniversalTime(), data.active.End().ToUniversalTime()));
  return data.IsActive(clock->UtcNow());
}

Promise<> AdventureController::SetReady() { return Promise<>(Ready()); }

Task<> AdventureController::Ready() {
  // While this is false, Create holds its panels back and the chooser gets no adventure table.
  // Each way out below sets it to true again, even when the adventure is off, or those waiting
  // would never go on.
  IsReady = false;
  onThisRun_ = false;
  // Home's button follows the decision, whichever it is.
  const ScopeGuard told([] {
    // Runs as the coroutine's locals are destroyed, after IsReady and tableId have their final
    // values, so whoever reacts reads the finished decision.
    if (const auto events = ServiceLocator::UnifiedSpecialEventsController()) {
      events->VisibilityChanged();
    }
  });
  if (!IsEnabled()) {
    // An empty tableId is what marks the adventure as off for IsVisibleForUser, GetTable and the
    // chooser.
    tableId = {};
    IsReady = true;
    co_return;
  }
  const auto data = MilestonesUtil::Data();
  Debug(Format("[AdventureController] Loading adventure assets from URL {0}", data.assetUrl));
  tableId = data.tableId;
  Debug("[AdventureController] Loading AdventurePanelAsset");
  // Settled hands a failure back as a value, so a broken bundle is logged and handled below
  // instead of leaving IsReady false for good.
  const auto asset = co_await Settled(LoadAdventurePanelAsset());
  if (!asset) {
    // Without its screens the adventure is off for this run, and the chooser works as ever.
    ServiceLocator::Log()->LogException(asset.Error());
    tableId = {};
    IsReady = true;
    co_return;
  }
  // The templates are stored before IsReady is set, because Create reads them as soon as its wait
  // ends.
  AdventurePrizePanel = asset.Value().adventurePrizePanel;
  AdventureMainPanel = asset.Value().adventureMainPanel;
  onThisRun_ = true;
  IsReady = true;
}

bool AdventureUnifiedSpecialEventAdapter::IsVisibleForUser() {
  const auto& controller = Shared<AdventureController>();
  // Reads the run's decision and not the clock, so unlike the table the home button does not
  // vanish when the window ends during the run.
  return controller.IsReady && controller.tableId.HasValue();
}

Ref<data::TableConfig> AdventureController::GetTable() {
  // Looks the table up on first need, for the player's current league, and keeps it. As long as
  // the service, the user or the table is missing, the next call tries again. Code that changes
  // tableId must also clear tableConfig, or the former table stays in use.
  if (!tableConfig && tableId && !tableId->empty()) {
    const auto tables = Services::GetIfRegistered<data::ITreskKorvexTablesService>();
    const auto user = data::CurrentUser();
    if (tables && user) tableConfig = tables->GetFromId(user->League().CurrentLeague(), *tableId);
  }
  return tableConfig;
}

void AdventureController::AddTables(match::TableList& currentTables, int, data::PlayMode playMode,
                                    int players, bool treskone) {
  if (!IsReady || !IsEnabled() || !events::UnifiedSpecialEvent::SpecialEventsUnlocked()) return;
  // A table that the tables service does not give is no table; one of another mode's list is
  // offered there only.
  const auto table = GetTable();
  if (table && match::FitsTheList(*table, playMode, players, treskone)) currentTables.Add(table);
}

namespace {

bool CanPlay(const data::TableConfig& table) {
  const auto user = data::CurrentUser();
  // Only asks, without any message to the player, since it decides which table to centre and not
  // whether a tap goes through.
  return user && (table.free || (user->CheckCurrency(table.fee) && user->CheckCurrency(table.bet)));
}

}  // namespace

// Gives a position in the list, or -1 for no preference. With the adventure's table third the
// answer is 2, but -1 if the player cannot pay for it. Empty entries in the list are passed over.
int AdventureController::GetCenteredTableId(const match::TableList& activeTables) {
  if (!IsReady || !IsEnabled() || !tableId) return -1;
  const int index =
      activeTables.FindIndex([&](const auto& table) { return table && table->id == *tableId; });
  if (index < 0 || !CanPlay(*activeTables[index])) return -1;
  return index;
}

bool AdventureController::HandleTableClick(const Table& table, const Invite&) {
  // Until the decision is made no table can be told to be the adventure's, so a click on any of
  // them is answered with the toast and counts as handled.
  if (!IsReady) {
    ConnectionError();
    return true;
  }
  if (!table || !IsEnabled() || !tableId || table->id != *tableId) return false;
  ServiceLocator::Navigator()->Open(kAdventureMainPanelProxy).Forget();
  return true;
}

Promise<Ref<match::IFeatureTableButton>> AdventureController::PopulateTable(Node container) {
  // The callback captures nothing and finds the controller again at the tap, so it needs no owner.
  return match::MakeFeatureTableButton(
      GetTable(), std::move(container),
      {kNoOwner, [](Ref<data::TableConfig> table) {
         Shared<AdventureController>().ChooseTable(std::move(table));
       }});
}

void AdventureController::ChooseTable(Ref<data::TableConfig> table) {
  // The table given here serves the price check only; Join takes the one to enter from GetTable.
  if (table && CheckCurrency(*table)) EnterInRoom();
}

bool AdventureController::CheckCurrency(const data::TableConfig& table) {
  if (table.free) return true;
  const auto user = data::CurrentUser();
  if (!user) return false;
  // Stops at the first cost the player cannot meet, bet before fee, so at most one message
  // appears.
  for (const data::Currency& cost : {table.bet, table.fee}) {
    if (user->CheckCurrency(cost)) continue;
    if (cost.type == data::CurrencyType::Coins || cost.type == data::CurrencyType::Tokens) {
      // Asking again with true leaves the reaction to the user object for coins and tokens; other
      // currencies get the toast below.
      user->CheckCurrency(cost, true);
    } else {
      kit::ShowToast("NotEnoughCurrency", "FONDI INSUFFICIENTI");
    }
    return false;
  }
  return true;
}

void AdventureController::EnterInRoom() { Join().Forget(); }

Task<> AdventureController::Join() {
  const auto table = GetTable();
  // A successful join ends here. What follows is for failure only: tell the player, abort the
  // attempt, then leave the spinner.
  if (!table || co_await match::JoinEventTable(table)) co_return;
  kit::ShowToast("JoinRoomError", "QUALCOSA E' ANDATO STORTO...");
  if (const auto controller = ServiceLocator::JoinRoomController()) controller->AbortCurrent();
  ServiceLocator::Navigator()->BackFrom(match::kJoinRoomSpinner).Forget();
}

Promise<Milestones> AdventureController::GetMilestones() {
  return Shared<MilestonesUtil>()
      .LoadMilestones(AdventureServer().getMilestones)
      .Then(this, [this](const Milestones& loaded) {
        milestones = loaded;
        return loaded;
      });
}

Promise<MilestoneUserData> AdventureController::GetMilestoneProgressData() {
  // Goes through the shared cache, so milestoneData may be refreshed without a request to the
  // server.
  return Shared<AdventureDataCache>()
      .GetMilestoneProgress(MilestonesUtil::Data().milestonesId)
      .Then(this, [this](const MilestoneUserData& data) {
        milestoneData = data;
        return data;
      });
}

void AdventureController::InvokeRedeemed() {
  // The cache goes first, so listeners to prizeRedeemed that fetch progress again see the state
  // after the prize.
  Shared<AdventureDataCache>().InvalidateCache();
  prizeRedeemed.RaiseGuarded();
}

void AdventureController::ResetCache() {
  // Empties the controller's own copies only. AdventureDataCache keeps its entries, so forgetting
  // progress altogether takes InvalidateCache as well, as ForgetProgress does after a match.
  milestones = {};
  milestoneData = {};
}

// The chooser's extension.

void AdventureChooseTableControllerExtension::AddTables(match::TableList& currentTables,
                                                        int userLeague, data::PlayMode playMode,
                                                        int players, bool treskone) {
  // The extension holds no state: each of its three methods hands over to the shared controller,
  // so the chooser and the panels see the same decision.
  Shared<AdventureController>().AddTables(currentTables, userLeague, playMode, players, treskone);
}

int AdventureChooseTableControllerExtension::GetCenteredTableId(
    const match::TableList& activeTables) {
  return Shared<AdventureController>().GetCenteredTableId(activeTables);
}

bool AdventureChooseTableControllerExtension::HandleTableClick(const Table& table,
                                                               const Invite& invite) {
  return Shared<AdventureController>().HandleTableClick(table, invite);
}

// The live events' adapter.

Promise<Template> AdventureUnifiedSpecialEventAdapter::LoadButtonPrefab() {
  return LoadAdventurePanelAsset().Then(
      kNoOwner, [](const AdventurePanelAsset& asset) { return asset.homeButton; });
}

// The proxies.

Promise<Ref<navigation::IPanel>> AdventureManager::CreatePanel(std::string proxyPanelID) {
  return Promise<Ref<navigation::IPanel>>(Create(std::move(proxyPanelID)));
}

Task<Ref<navigation::IPanel>> AdventureManager::Create(std::string id) {
  const bool prize = id == kAdventurePrizePanelProxy;
  // Only the two proxies' ids are known here; any other fails before a wait or a build begins.
  if (!prize && id != kAdventureMainPanelProxy) {
    throw InvalidOperationError("Unhandled panel: " + id);
  }
  Debug(Format("Building panel {0}", id));
  // Asked before building, to reuse a panel made earlier, and again afterwards, to check that the
  // build really produced one.
  const auto existing = [&]() -> Handle<navigation::NavPanel> {
    if (prize) return PrizePanel ? Handle<navigation::NavPanel>(*PrizePanel) : nullptr;
    return MainPanel ? Handle<navigation::NavPanel>(*MainPanel) : nullptr;
  };
  if (const auto panel = existing()) co_return MakeRef<navigation::LegacyPanelWrapper>(panel);
  auto& controller = Shared<AdventureController>();
  co_await ServiceLocator::PromiseTimer()->WaitUntil(
      kNoOwner, [] { return Shared<AdventureController>().IsReady; });
  Debug("Creating panel prize");
  // Chosen only after the wait, since the templates are empty until Ready has filled them. If the
  // adventure is off they stay empty, nothing is built, and the request ends in the error below.
  const Template& build = prize ? controller.AdventurePrizePanel : controller.AdventureMainPanel;
  const Node parent = prize ? prizePanelPlaceHolder : mainPanelPlaceHolder;
  if (build && parent) {
    const Node node = ContainerOf(parent).Instantiate(build, parent, id + "_Panel");
    if (prize) {
      // The template has to put this component on its root node; otherwise the handle stays empty
      // and the second check fails.
      PrizePanel = node.Get<BaseAdventurePrizePanel>();
    } else {
      MainPanel = node.Get<BaseAdventureMainPanel>();
    }
  }
  if (const auto panel = existing()) co_return MakeRef<navigation::LegacyPanelWrapper>(panel);
  throw InvalidOperationError("cannot adventure panel panel for proxy " + id);
}

void BuildAdventureProxy(Node node, const std::string& id) {
  auto& proxy = node.Add<navigation::PanelProxy>();
  proxy.proxyPanelID = id;
  auto& manager = Shared<AdventureManager>();
  // The placeholder is where Create puts the panel, so it must be known before the proxy first
  // asks for one. Any id but the prize's counts as the main panel's.
  if (id == kAdventurePrizePanelProxy) {
    manager.prizePanelPlaceHolder = node;
  } else {
    manager.mainPanelPlaceHolder = node;
  }
  proxy.panelCreator = manager;
}

}  // namespace tresk::progression
