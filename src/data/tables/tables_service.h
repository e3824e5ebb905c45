#pragma once

#include <string_view>

#include "data/tables/table_config.h"
#include "foundation/values/base_config.h"

namespace tresk::data {

using TableRecords = List<Ref<SerializationTableConfig>>;

/// The table catalogue, from `Services`. A league of 0 or below has every table; any other lacks
/// those that are inactive for it. Sorted means by sort order, then by bet.
class ITreskKorvexTablesService {
 public:
  virtual ~ITreskKorvexTablesService() = default;

  virtual List<Ref<TableConfig>> GetAll(int userLeague, bool onlyVisible) const;
  /// Empty when there is none.
  Ref<TableConfig> GetFromId(int userLeague, std::string_view tableId) const;
  /// Sorted.
  List<Ref<TableConfig>> GetFromPlayMode(int userLeague, PlayMode playMode, bool onlyVisible) const;
  List<Ref<TableConfig>> GetFromMode(int userLeague, PlayMode playMode, int players, bool treskone,
                                     bool onlyVisible, bool sorted) const;

 protected:
  virtual TableRecords Records() const = 0;
  virtual bool IsActive(const SerializationTableConfig& record, int userLeague) const;

 private:
  TableRecords Available(int userLeague, bool onlyVisible) const;
};

/// The catalogue of the remote configuration.
class TreskKorvexTablesService final : public RefCounted, public ITreskKorvexTablesService {
  TableRecords Records() const override;
};

/// A catalogue in the older form, as one versioned list. It treats no league specially, and
/// `GetAll` also lists the tables that are inactive.
class TablesConfig final : public BaseConfig<TableRecords>, public ITreskKorvexTablesService {
 public:
  List<Ref<TableConfig>> GetAll(int userLeague, bool onlyVisible) const override;

 private:
  TableRecords Records() const override { return elements; }
  bool IsActive(const SerializationTableConfig& record, int userLeague) const override;
};

}  // namespace tresk::data
