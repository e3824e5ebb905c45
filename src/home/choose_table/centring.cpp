#include "home/choose_table/centring.h"

#include "cloud/i_user_manager.h"
#include "foundation/services/service_locator.h"
#include "home/tables/tables_manager.h"

namespace tresk::home {

int CenterOnUnlockedTable::GetCenteredTableId(const TableList& activeTables) {
  const std::string material = ServiceLocator::UserManager()->CurrentUser()->LastUnlockedTable;
  return activeTables.FindIndex([&](const Table& table) {
    return !material.empty() && table->material == material &&
           !ServiceLocator::TablesManager()->IsLocked(table);
  });
}

}  // namespace tresk::home
