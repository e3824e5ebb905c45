#include "home/legacy/new_multiplayer_panel.h"
#include "ui/kit/kit.h"
#include "ui/snap/snap_scroll.h"

namespace tresk::home {
namespace {

void AddKind(const Node& carousel, const std::string& name, const std::string& icon,
             const Action<>& onPlay) {
  const auto card = kit::Card(carousel, name).Size(380, 440);
  kit::Icon(card, "Emblem", {.sprite = icon, .size = 130});
  kit::Heading(card, "Name", "Multiplayer_" + name, {.oneLine = true});
  kit::Caption(card, "About", "Multiplayer_" + name + "About").Height(70);
  kit::Button(card, "Start", {.label = "Home_Play", .onClick = onPlay});
}

}  // namespace

void BuildNewMultiplayerPanel(Node node) {
  auto& panel = node.Add<NewMultiplayerPanel>();
  const auto frame = kit::PanelFrame(node, {.title = "MultiplayerTitle"});
  panel.title = frame.title;

  kit::Spacer(frame);
  const auto carousel = kit::ScrollList(frame, "Kinds", {.horizontal = true, .gap = 0}).Height(480);
  auto& snap = carousel.Add<ui::AutoCenterSnapScroll>();
  AddKind(carousel, "TwoPlayers", "cards", {panel, &NewMultiplayerPanel::TwoPlayers});
  AddKind(carousel, "FourPlayers", "friends", {panel, &NewMultiplayerPanel::FourPlayers});
  AddKind(carousel, "Treskone", "gold_seven", {panel, &NewMultiplayerPanel::Treskone});
  snap.autoCenterOnEnable = carousel.node.Child(0);
  snap.autoCenterOnEnableInstant = true;
  snap.enableScaling = true;
  kit::Spacer(frame);

  panel.connectionSpinner = kit::Layer(frame.screen, "Connecting").Hidden().node;
  kit::Dimmer(panel.connectionSpinner);
  const auto column = kit::Column(panel.connectionSpinner, "Column", {.gap = kit::kWide});
  kit::Spinner(column);
  kit::SecondaryButton(
      column, "Cancel",
      {.label = "Modal_Cancel", .onClick = {panel, &NewMultiplayerPanel::CancelConnection}});
}

}  // namespace tresk::home
