/*
 * Builds the node tree of the older table chooser and wires it to the panel component, which is
 * added first so that buttons and subscriptions can be bound to it. Widgets that the panel works
 * with later are handed over through its public fields. The snapping row of tables drives the card
 * parts below it, and the waiting layers start hidden.
 */
#include "home/choose_table/choose_table_button.h"
#include "home/choose_table/table_row.h"
#include "home/legacy/new_choose_table_panel.h"
#include "navigation/back_button/back_button_listeners.h"
#include "navigation/slots.h"
#include "platform/engine/canvas/canvas_group.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"

namespace tresk::home {
namespace {

// Both waits get the same dimmer, spinner and "Cancel" child, and differ only in name and in what
// the button calls. The name of the child matters, as the builder looks it up.
Node AddWait(const Node& screen, std::string name, const Action<>& onCancel) {
  const auto wait = kit::Layer(screen, std::move(name)).Hidden();
  kit::Dimmer(wait);
  const auto column = kit::Column(wait, "Column", {.gap = kit::kWide});
  kit::Spinner(column);
  kit::SecondaryButton(column, "Cancel", {.label = "Modal_Cancel", .onClick = onCancel});
  return wait.node;
}

}  // namespace

void BuildNewChooseTablePanel(Node panel) {
  auto& chooser = panel.Add<NewChooseTablePanel>();
  const auto frame = kit::PanelFrame(panel, {.title = "ChooseTable_Title"});
  // Everything stays clear of the advertising banner.
  frame.screen.Add<ui::NewContainerManager>();
  chooser.modeLabel = kit::Title(frame, "Mode");

  const auto invite = kit::Row(frame, "Invite");
  chooser.currentInvite = invite.node;
  chooser.currentInviteModeLabel = kit::Body(invite, "Seat", {}, {.oneLine = true});
  chooser.currentInviteUser = kit::Number(invite, "Guest");
  kit::IconButton(invite, "CancelInvite",
                  {"close", kit::Hue::Red, 60, {chooser, &NewChooseTablePanel::CancelInvite}});

  const TableRow row = AddTableRow(frame, frame.screen);
  auto& scroll = row.view.Add<ScrollRect>();
  scroll.content = row.content;
  scroll.horizontal = true;
  scroll.vertical = false;
  chooser.snapScroll = row.view.Add<ui::SnappedScroll>();
  chooser.snapScroll->autoLayoutItems = false;
  row.view.Add<ui::SnapOnElementClick>();
  chooser.tablesHider = row.view.Add<CanvasGroup>();
  chooser.tablesContainer = row.content;
  chooser.comingSoon = row.comingSoon;
  // Under the tables: what the centred one pays besides coins.
  const auto under = kit::Column(frame, "UnderTable");
  auto& parts = under.Add<navigation::TableCardParts>();
  navigation::FillSlot<navigation::ChooseTablePart>(navigation::ChooseTableSlot::UnderTable,
                                                    under.node);
  // Between two tables no id applies, so the parts get an empty one until the next snap.
  chooser.snapScroll->OnUnsnap.Subscribe(parts, [&parts](int, Node) { parts.Show(""); });
  // A missing page, a page without a table button, and a button without a config all end in the
  // empty id; otherwise the parts follow the id of the centred table.
  chooser.snapScroll->OnSnap.Subscribe(parts, [&parts](int, Node page) {
    const auto button = page ? page.GetInChildren<ChooseTableButton>() : nullptr;
    parts.Show(button && button->TableConfig() ? button->TableConfig()->id : std::string());
  });

  chooser.tablesSpinner = kit::Spinner(frame.screen, "TablesSpinner").Hidden().node;
  chooser.spinner = AddWait(frame.screen, "Joining", {chooser, &NewChooseTablePanel::CancelMatch});
  // Searched from the joining layer, so it is this layer's button and not the one of the
  // connection layer.
  chooser.cancelMatch = chooser.spinner.FindDescendant("Cancel");
  // The back key is the Cancel while the join runs: the screen is not left under it.
  chooser.spinner.Add<navigation::BackButtonMotraEventListener>().action.Subscribe(
      chooser, &NewChooseTablePanel::CancelMatch);
  chooser.connectionSpinner =
      AddWait(frame.screen, "Connecting", {chooser, &NewChooseTablePanel::CancelConnection});
}

}  // namespace tresk::home
