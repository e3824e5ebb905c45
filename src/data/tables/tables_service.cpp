/*
 * Answers lookups in the table catalogue by filtering its records and building TableConfig objects
 * from those that pass. The base class holds the lookups, while a subclass supplies Records() and
 * can replace IsActive or GetAll, so the same call may give different tables. Records() is asked
 * again on each lookup, and nothing is cached here.
 */
#include "data/tables/tables_service.h"

#include "data/config/tresk_config.h"

namespace tresk::data {
namespace {

using Record = Ref<SerializationTableConfig>;

List<Ref<TableConfig>> TablesOf(const TableRecords& records) {
  return records.Select([](const Record& record) { return MakeRef<TableConfig>(*record); });
}

// The pair compares sort order first and the bet only on a tie: (1, 500) comes before (2, 100),
// and (1, 100) before both. Only the bet's amount counts, not its currency.
List<Ref<TableConfig>> Sorted(const List<Ref<TableConfig>>& tables) {
  return tables.OrderBy(
      [](const auto& table) { return std::pair(table->sortOrder, table->bet.value); });
}

}  // namespace

// With 1 and 2 in the list, league 2 lacks the table, while league 3 has it. League 0 passes
// before the list is read.
bool ITreskKorvexTablesService::IsActive(const SerializationTableConfig& record,
                                         int userLeague) const {
  return userLeague <= 0 || !record.inactiveForLeagues.Contains(userLeague);
}

TableRecords ITreskKorvexTablesService::Available(int userLeague, bool onlyVisible) const {
  return Records().Where([&](const Record& record) {
    return IsActive(*record, userLeague) && (record->visible || !onlyVisible);
  });
}

List<Ref<TableConfig>> ITreskKorvexTablesService::GetAll(int userLeague, bool onlyVisible) const {
  return Sorted(TablesOf(Available(userLeague, onlyVisible)));
}

Ref<TableConfig> ITreskKorvexTablesService::GetFromId(int userLeague,
                                                      std::string_view tableId) const {
  // Takes the first record with the id and judges only that one. Visibility is not asked, so a
  // hidden table can still be fetched by its id, while an inactive one gives the same null as an
  // unknown id.
  const auto record =
      Records().FirstOrDefault([&](const Record& each) { return each->id == tableId; });
  if (!record || !IsActive(*record, userLeague)) return nullptr;
  return MakeRef<TableConfig>(*record);
}

List<Ref<TableConfig>> ITreskKorvexTablesService::GetFromPlayMode(int userLeague, PlayMode playMode,
                                                                  bool onlyVisible) const {
  return Sorted(TablesOf(Available(userLeague, onlyVisible).Where([&](const Record& record) {
    return record->playMode == EnumName(playMode);
  })));
}

List<Ref<TableConfig>> ITreskKorvexTablesService::GetFromMode(int userLeague, PlayMode playMode,
                                                              int players, bool treskone,
                                                              bool onlyVisible, bool sorted) const {
  const auto tables = TablesOf(Available(userLeague, onlyVisible).Where([&](const Record& record) {
    return record->playMode == EnumName(playMode) && record->players == players &&
           record->treskone == treskone;
  }));
  // Unsorted tables keep the order in which Records() lists them.
  return sorted ? Sorted(tables) : tables;
}

TableRecords TreskKorvexTablesService::Records() const {
  return RemoteConfig()->SyncAll<SerializationTableConfig>();
}

// Replaces the base lookup whole, including its sorting: the tables come in the order of the list.
List<Ref<TableConfig>> TablesConfig::GetAll(int userLeague, bool onlyVisible) const {
  return TablesOf(elements.Where([&](const Record& record) {
    return !IsActive(*record, userLeague) || record->visible || !onlyVisible;
  }));
}

bool TablesConfig::IsActive(const SerializationTableConfig& record, int userLeague) const {
  return !record.inactiveForLeagues.Contains(userLeague);
}

}  // namespace tresk::data
