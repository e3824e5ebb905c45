#include "home/choose_table/table_row.h"
#include "home/legacy/new_choose_table_panel.h"
#include "platform/engine/canvas/canvas_group.h"
#include "ui/kit/kit.h"

namespace tresk::home {
namespace {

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

  chooser.tablesSpinner = kit::Spinner(frame.screen, "TablesSpinner").Hidden().node;
  chooser.spinner = AddWait(frame.screen, "Joining", {chooser, &NewChooseTablePanel::CancelMatch});
  chooser.connectionSpinner =
      AddWait(frame.screen, "Connecting", {chooser, &NewChooseTablePanel::CancelConnection});
}

}  // namespace tresk::home
