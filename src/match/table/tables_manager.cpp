/*
 * Decides which tables a player may sit at, and finds their names and graphics. The graphics are
 * kept in one map keyed by material: Awake puts the base tables there and LoadTable adds the
 * bundles it downloads, so a later request for the same material is answered from the map. The
 * lock rules rest on the small helpers at the top, which test a date and a threshold; either one
 * opens a table.
 */
#include "match/table/tables_manager.h"

#include "app/bundles/asset_bundle_manager.h"
#include "cloud/i_user_manager.h"
#include "data/tables/tables_service.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "foundation/time/now_provider.h"
#include "platform/base/files.h"
#include "platform/engine/services/asset_files.h"
#include "platform/engine/services/localization.h"

namespace tresk::match {
namespace {

Ref<data::TreskUser> OrCurrent(Ref<data::TreskUser> user) {
  return user ? user : ServiceLocator::UserManager()->CurrentUser();
}

bool HasUnlockDate(const data::TableConfig& table) {
  return table.unlockDate != DateTime::MinValue();
}

bool HasReachedDate(const data::TableConfig& table) {
  // Without the first test, a table with no date would hold MinValue, which is long past, and
  // would open without reaching its threshold.
  return HasUnlockDate(table) && ServiceLocator::NowProvider()->UtcNow() >= table.unlockDate;
}

bool HasReachedThreshold(const data::TableConfig& table, const data::TreskUser& user) {
  const auto& action = table.unlockAction;
  // The threshold itself is enough: if it is 10, a value of 10 opens the table and 9 does not.
  return action && user.GetUnlockActionValue(action->parameter) >= action->threshold;
}

}  // namespace

std::string TableName(std::string_view material) {
  return Localization::TextOr(Format("TableName_{0}", material), material);
}

std::string TableName(const data::TableConfig& table) {
  // Tries the table's id first, then its material, and last the bare material text.
  return Localization::TextOr(Format("TableName_{0}", table.id), TableName(table.material));
}

List<NewTableGraphic> ShippedTableGraphics() {
  List<NewTableGraphic> graphics = {{"Table_SP", "match/tables/Table_0"}};
  for (const auto& folder : ListDirectories(JoinPath(AssetFiles::Root(), "match/tables"))) {
    graphics.Add({FileName(folder), "match/tables/" + FileName(folder)});
  }
  return graphics;
}

void TablesManager::Awake() {
  for (const auto& graphic : baseTables) loadedTables_.Set(graphic.material, graphic);
}

Optional<NewTableGraphic> TablesManager::GetTable(const Table& table) const {
  if (const auto* graphic = loadedTables_.Find(table->material)) return *graphic;
  return {};
}

// The table is taken by value, so the copy in the coroutine's frame stays valid across the waits,
// whatever the caller does with its own.
Promise<NewTableGraphic> TablesManager::LoadTable(Table table) {
  const auto log = ServiceLocator::Log();
  log->Debug("[TablesManager] Start loading {0}", table->id);
  if (table->material.empty()) {
    log->Debug("[TablesManager] No table material for table {0} skipping", table->id);
    throw TableLoadingException(Format("No material for table {0}", table->id));
  }
  // Looked up before the url is checked, so a table whose graphic is already held needs no url.
  if (const auto known = GetTable(table)) {
    log->Debug("[TablesManager] Table {0} was cached", table->id);
    co_return *known;
  }
  if (table->assetBundleUrl.empty()) {
    log->Error("[TablesManager] Table {0} missing url", table->id);
    throw TableLoadingException(Format("No asset url for table {0}", table->id));
  }

  co_await ServiceLocator::AssetBundleManager()->WaitManifest();
  log->Verbose("[TablesManager] Ab Manager ready. Loading {0}", table->assetBundleUrl);
  const auto bundle =
      co_await Settled(ServiceLocator::AssetBundleManager()->DownloadBundle(table->material));
  if (!bundle) log->LogException(bundle.Error());
  // The bundle's name serves as the folder from which SpriteOf builds its paths.
  const NewTableGraphic graphic{table->material, bundle.Value()->Name()};
  log->Debug("[TablesManager] Got bundle {0}", table->assetBundleUrl);
  co_return loadedTables_.Set(graphic.material, graphic);
}

Promise<List<NewTableGraphic>> TablesManager::LoadTables() {
  const int league = OrCurrent({})->League().CurrentLeague();
  return LoadTables(Services::Get<data::ITreskKorvexTablesService>()->GetAll(league, false));
}

Promise<List<NewTableGraphic>> TablesManager::LoadTables(const List<Table>& tables) {
  return Promise<>::All(tables.Select([this](const Table& table) {
    ServiceLocator::Log()->Debug("[TablesManager] Loading table {0}", table->id);
    return LoadTable(table);
  }));
}

bool TablesManager::IsLocked(const Table& table, Ref<data::TreskUser> user) const {
  // A table with no condition is open; without this line both tests below would fail and lock it
  // for good.
  if (!table->unlockAction && !HasUnlockDate(*table)) return false;
  return !HasReachedDate(*table) && !HasReachedThreshold(*table, *OrCurrent(user));
}

bool TablesManager::CanPlay(const Table& table, Ref<data::TreskUser> user) const {
  // Resolved once, so that the lock and both currency checks are about the same player.
  user = OrCurrent(user);
  if (IsLocked(table, user)) return false;
  return table->free || (user->CheckCurrency(table->fee) && user->CheckCurrency(table->bet));
}

bool TablesManager::HasBeenUnlocked(const Table& table) const {
  const auto user = OrCurrent({});
  // The date counts only for a player who joined before it, as one who joined later found the
  // table open already. The threshold counts whatever the joining date.
  return (HasReachedDate(*table) && user->JoinDate().ToUniversalTime() < table->unlockDate) ||
         HasReachedThreshold(*table, *user);
}

}  // namespace tresk::match
