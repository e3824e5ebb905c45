#pragma once

#include "data/tables/table_config.h"
#include "data/user/tresk_user.h"
#include "match/join/choose_table_extension.h"
#include "match/join/join_operation_args.h"
#include "multiplayer/challenges/challenge_data.h"
#include "navigation/contexts/panel_context.h"

namespace tresk::home {

inline constexpr char kChooseTablePanel[] = "ChooseTablePanel";
using match::kInviteSentPopup;

using match::TableList;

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
  Ref<data::TreskUser> invitedUser;
};

/// Carries a received challenge to the popup that shows it.
struct ChallengeContext : RefCounted, navigation::IPanelContext {
  explicit ChallengeContext(Ref<multiplayer::ChallengeData> challenge)
      : challenge(std::move(challenge)) {}

  Ref<multiplayer::ChallengeData> challenge;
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

// How a feature takes part in the chooser, registered with
// `app.Add(ChooseTableExtension::Of<T>())`.
using match::ChooseTableExtension;
using match::IChooseTableControllerExtension;

/// Gives the table card `card` (built with a `ChooseTableButton`) the running event's mark, which
/// it shows on the event's tables.
void SetEventCockade(Node card, Node cockade);

}  // namespace tresk::home
