#pragma once

#include "foundation/services/located.h"
#include "home/choose_table/choose_table_context.h"
#include "navigation/contexts/context_provider.h"

namespace tresk::home {

/// Lists the tables of the chooser, keeps the choices that reshape the list, and hands a tapped
/// table to the match.
class ChooseTableController : public navigation::AbstractPanelContextProvider {
 public:
  using Table = Ref<data::TableConfig>;

  static constexpr char MODE_TRESKONE_KEY[] = "GameModeTreskone";
  static constexpr char MODE_INVITE_AS_FRIEND_KEY[] = "InviteModeAsFriend";
  static constexpr int scrollElementWidthP = 435;

  static void MultiplyTableCostsAndRewards(const Table& table, int multiplier);

  Promise<Ref<navigation::IPanelContext>> GetContext(
      Ref<navigation::IPanelContextProviderArgs> args) override;
  Promise<> UpdateContext();
  Task<> PreloadBundles();

  /// "treskone", or any other text for two players.
  void ModeChanged(const std::string& mode);
  void MultiplierChanged(int multiplier);
  /// "friend" seats the invited player as the partner.
  void InviteModeChanged(const std::string& mode);
  /// Leaves invite mode, and shows it once the navigator is free.
  Promise<> CancelInvite();
  void SelectedTableChanged(int index);
  /// The list that comes next centres on that table, or on the one with its looks in the other
  /// mode.
  void CentreNextOn(const Table& table);
  /// Empty outside the list.
  Table GetTableAtIndex(int idx) const { return tables_.At(idx).ValueOrDefault(); }
  /// The index to centre on, or -1.
  int SetSnapTo(const TableList& list, const std::string& selectedTableId,
                const std::string& selectedTableMaterial) const;
  /// The index of the table that the chooser itself would centre on, where no feature proposes one:
  /// that of the player's league, or else the best regular table the player may play.
  int OwnChoiceIndex() const { return OwnChoiceIndex(tables_); }
  /// The table that the last list was centred on.
  Table CentredTable() const { return centred_; }
  /// Whether a feature added the table to the list, as events add theirs.
  bool IsFeatureTable(const Table& table) const {
    return table && !nonSpecialTables_.Contains(table);
  }

  void ChooseTable(Table table);
  /// While the table of a tap here that an extension joined itself is on its way, with no popup
  /// of the join's over the chooser, as the training's: the chooser holds until the table opens or
  /// the join fails.
  bool TableOnItsWay() const;
  /// A feature that joined the table of a tap itself has it shown back from the match, as the
  /// chooser's own joins do.
  void TablePlayed(const Table& table) { played_ = table; }

  Event<Ref<navigation::IPanelContext>> OnContextUpdated;
  /// A tap here that an extension joined itself has its table on its way.
  Event<> OnTableOnItsWay;

 private:
  void ListTables(const ChooseTableContextProviderArgs& args);
  /// Whether the list of either mode holds a table that takes golden tickets.
  bool TicketsRoom(const ChooseTableContextProviderArgs& args) const;
  int OwnChoiceIndex(const TableList& list) const;
  Ref<match::InviteData> MakeInvite() const;
  Promise<> OpenJoin(Table table, Ref<match::InviteData> invite);

  TableList tables_;
  /// Those of the catalogue, without what the extensions have added.
  TableList nonSpecialTables_;
  Table centred_;
  /// The table of the last match joined from here, until the next list.
  Table played_;
  /// The last tap here was taken by an extension that started its join.
  bool joinTaken_ = false;
  Ref<ChooseTableContextProviderArgs> lastArgs_ = MakeRef<ChooseTableContextProviderArgs>();
};

}  // namespace tresk::home

TRESK_LOCATED(ChooseTableController, home::ChooseTableController)
