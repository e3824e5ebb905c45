#pragma once

#include <functional>
#include <string>

#include "data/tables/table_config.h"
#include "match/join/join_operation_args.h"
#include "platform/base/static.h"
#include "platform/base/type_name.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk::match {

using TableList = List<Ref<data::TableConfig>>;

/// How a feature takes part in the table chooser; it overrides what it needs. Register one with
/// `app.Add(ChooseTableExtension::Of<T>())`. They are asked in that order. It lives here, below
/// the chooser, so that every feature that adds tables can reach it.
class IChooseTableControllerExtension {
 public:
  using Table = Ref<data::TableConfig>;
  using Invite = Ref<InviteData>;

  virtual ~IChooseTableControllerExtension() = default;

  virtual void AddTables(TableList& /*currentTables*/, int /*userLeague*/, data::PlayMode,
                         int /*players*/, bool /*treskone*/) {}
  /// An index in the list, or -1.
  virtual int GetCenteredTableId(const TableList& /*activeTables*/) { return -1; }
  /// These two return true to take the tap over.
  virtual bool HandleTableClick(const Table&, const Invite&) { return false; }
  virtual bool HandleTableClickPostCurrencyCheck(const Table&, const Invite&) { return false; }
  virtual void OnJoinCompleted(const Table&, const Invite&) {}
  virtual void OnJoinFailed(const Table&, const Invite&, const ErrorPtr&) {}
  /// Whether the championship multiplier also applies to the tables that it adds.
  virtual bool MultipliesCosts() const { return false; }
  /// Whether the table belongs to an event that the player may play now: its card says so.
  virtual bool IsEventTable(const data::TableConfig& /*table*/) const { return false; }
};

/// Whether the table belongs to the chooser's list that `AddTables` is asked to fill: that of the
/// play mode, the number of players and the mode (Treskone or not).
inline bool FitsTheList(const data::TableConfig& table, data::PlayMode playMode, int players,
                        bool treskone) {
  return table.playMode == playMode && table.maxPlayers == players &&
         table.rules.Treskone == treskone;
}

struct ChooseTableExtension {
  template <class T>
  static ChooseTableExtension Of() {
    return {ShortTypeName(typeid(T)), []() -> IChooseTableControllerExtension& {
              // A shared controller is made anew at each hard reset; anything else lasts the run.
              if constexpr (std::derived_from<T, SharedAsset>) {
                return Shared<T>();
              } else {
                return Singleton<T>();
              }
            }};
  }

  std::string name;
  IChooseTableControllerExtension& (*get)();
};

/// How a table is chosen as if the player had tapped it in the chooser, with its checks and
/// extensions; home adds it (`app.Add`).
struct TableChoice {
  std::function<void(Ref<data::TableConfig>)> choose;
};

/// Chooses the table as the chooser would; nothing happens without a chooser.
void ChooseTable(Ref<data::TableConfig> table);

}  // namespace tresk::match
