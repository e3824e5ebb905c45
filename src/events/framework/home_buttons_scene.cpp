#include "events/framework/home_buttons.h"
#include "platform/engine/text/text.h"
#include "ui/kit/kit.h"
#include "ui/time/timer_controller.h"
#include "ui/time/timer_views.h"

namespace tresk::events {

void BuildUnifiedSpecialEventHomeButton(Node node, const std::string& art,
                                        const Action<>& onClick) {
  BuildUnifiedSpecialEventHomeButton(node, kit::AsColumn(node, {.gap = kit::kTight}), art, onClick);
}

void BuildUnifiedSpecialEventHomeButton(Node node, Node body, const std::string& art,
                                        const Action<>& onClick) {
  auto& button = node.Add<UnifiedSpecialEventHomeButton>();
  kit::Picture(body, "Art", art, 112);
  const auto chip = kit::Glass(body, "Countdown", {.padding = Insets::Symmetric(12, 4)});
  const auto label = kit::Caption(chip, "Time", {}, {.oneLine = false});
  kit::Tappable(node, onClick);
  auto& timer = node.Add<ui::TimerController>();
  auto& updater = node.Add<ui::TimerTextUpdater>();
  updater.timerController = timer;
  updater.text = label;
  updater.useTimerTextDays = true;
  button.timer = timer;
  button.text = updater;
  button.label = label;
}

void BuildUnifiedSpecialEventsFiller(Node place) {
  // Their time chips are the widest parts: a gap between keeps them apart, and no wider, so that on
  // a small screen a row of four stays a finger wide above home's logo.
  const auto buttons = kit::WrapColumn(place, "SpecialEvents");
  auto& filler = buttons.node.Add<UnifiedSpecialEventsFiller>();
  filler.buttonContainer = buttons;
}

}  // namespace tresk::events
