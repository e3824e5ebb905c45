#pragma once

#include "home/choose_table/choose_table_button.h"
#include "home/choose_table/choose_table_context.h"
#include "navigation/legacy/animated_nav_panel.h"

namespace tresk {
class CanvasGroup;
}
namespace tresk::ui {
class SnappedScroll;
}

namespace tresk::home {

inline constexpr char kNewChooseTablePanel[] = "NewChooseTablePanel";

struct ChooseTableFlow : RefCounted, navigation::INavigationParameters {
  explicit ChooseTableFlow(Ref<data::TableConfig> table, Ref<match::InviteData> invite = {})
      : table(std::move(table)), invite(std::move(invite)) {}

  /// At first any table of the mode; then the chosen one.
  Ref<data::TableConfig> table;
  Ref<match::InviteData> invite;
};

class NewMultiplayerPanel;

/// The older chooser, for the one mode of the `ChooseTableFlow` that it is opened with. It lists
/// the tables and runs the join itself.
class NewChooseTablePanel : public navigation::AnimatedNavPanel {
 public:
  using Table = Ref<data::TableConfig>;

  Promise<> OnEnter() override;
  void ChosenTable(Table table);
  void CancelMatch();
  void CancelInvite();
  void CancelConnection();
  /// Has the next entry build the list anew.
  void RefreshFlow() { forceRefreshFlow = true; }

  Node currentInvite;
  Handle<Text> currentInviteUser;
  Handle<Text> currentInviteModeLabel;
  Handle<Text> modeLabel;
  Node tablesSpinner;
  /// Over the tables, with the back key, while a join runs; its Cancel calls the join off, and
  /// goes once the start of the match found is on its way.
  Node spinner;
  Node cancelMatch;
  Node connectionSpinner;
  Handle<ui::SnappedScroll> snapScroll;
  Node tablesContainer;
  Handle<CanvasGroup> tablesHider;
  Node comingSoon;

 private:
  void FillInviteData(const Ref<ChooseTableFlow>& flow) const;
  /// Holds the tables behind the spinner until the choice of kinds has its connection.
  Routine WaitForConnection(Handle<NewMultiplayerPanel> modes);
  bool FlowEquals(const ChooseTableFlow& flow, const std::string& userId,
                  const std::string& eventId) const;
  /// A join at a table of the running event plays for it; an invited one for none.
  void SelectEventAfterJoin(const data::TableConfig& table, bool invited);
  Promise<> CreateTables(Ref<ChooseTableFlow> flow);
  bool CanInvite(const Table& table, const Ref<data::TreskUser>& guest) const;
  Promise<> Join(Table table, Ref<match::InviteData> invite);

  TableButtons buttons_;
  Ref<ChooseTableFlow> currentFlow;
  std::string currentUserId;
  std::string currentEventId;
  bool forceRefreshFlow = false;
  /// Counts the builds, so that one which has been overtaken stops.
  int build_ = 0;
};

void BuildNewChooseTablePanel(Node panel);

}  // namespace tresk::home
