#pragma once

#include "data/tables/table_config.h"
#include "data/user/tresk_user.h"
#include "match/join/choose_table_extension.h"
#include "navigation/contexts/panel_context.h"

// What the table chooser is opened with and shows; home builds the chooser, and the features that
// send a player to it fill these.
namespace tresk::match {

inline constexpr char kChooseTablePanel[] = "ChooseTablePanel";

/// What a feature opens the chooser with. The player's choices on it are written back here.
struct ChooseTableContextProviderArgs : RefCounted, navigation::IPanelContextProviderArgs {
  Func<bool(const Ref<data::TableConfig>&)> filter;
  /// The table to centre on, by either.
  std::string selectedTableId;
  std::string selectedTableMaterial;
  /// Absent, these two are as the player left them.
  Optional<bool> treskone;
  Optional<int> multiplier;
  bool comingSoon = true;
  Ref<data::TreskUser> invitedUser;
};

struct ChooseTableContext : RefCounted, navigation::IPanelContext {
  TableList tables;
  int snapToIndex = 0;
  bool treskone = false;
  bool comingSoon = true;
  bool videoMultiplier = false;
  /// The golden tickets' chip keeps its room over the tabs: a table of either mode takes them.
  bool ticketsRoom = false;
  Ref<data::TreskUser> invitedUser;
};

class ITableConfigContext : public navigation::IPanelContext {
 public:
  virtual Ref<data::TableConfig> Table() const = 0;
};

/// For a panel that shows one table.
class TableConfigContext : public RefCounted, public ITableConfigContext {
 public:
  explicit TableConfigContext(Ref<data::TableConfig> table) : table_(std::move(table)) {}
  Ref<data::TableConfig> Table() const override { return table_; }

 private:
  Ref<data::TableConfig> table_;
};

}  // namespace tresk::match
