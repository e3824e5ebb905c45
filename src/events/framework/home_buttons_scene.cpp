#include "events/framework/home_buttons.h"
#include "platform/engine/text/text.h"
#include "ui/kit/kit.h"
#include "ui/time/timer_controller.h"
#include "ui/time/timer_views.h"

namespace tresk::events {
namespace {

constexpr float kArtSize = 112;
/// As wide as the English chips of days and hours.
constexpr float kChipWidth = 124;
/// Two lines of a caption.
constexpr float kChipLines = 56;

void Dress(UnifiedSpecialEventHomeButton& button, Node body, const std::string& art,
           const Action<>& onClick) {
  const Node node = button.GetNode();
  const Handle<Text> label = BuildHomeButtonFace(body, art);
  kit::Tappable(node, onClick);
  auto& timer = node.Add<ui::TimerController>();
  auto& updater = node.Add<ui::TimerTextUpdater>();
  updater.timerController = timer;
  updater.text = label;
  updater.useTimerTextDays = true;
  button.timer = timer;
  button.text = updater;
  button.label = label;
  // At the end of each countdown the button reads its event again: an event whose play ends says
  // so and counts to the end of its showing, and one no longer shown goes.
  timer.OnEndTimer.Subscribe(button, &UnifiedSpecialEventHomeButton::UpdateStatus);
}

}  // namespace

void BuildUnifiedSpecialEventHomeButton(Node node, const std::string& art,
                                        const Action<>& onClick) {
  BuildUnifiedSpecialEventHomeButton(node, kit::AsColumn(node, {.gap = kit::kTight}), art, onClick);
}

void BuildUnifiedSpecialEventHomeButton(Node node, Node body, const std::string& art,
                                        const Action<>& onClick) {
  Dress(node.Add<UnifiedSpecialEventHomeButton>(), body, art, onClick);
}

void BuildUnifiedSpecialEventHomeButton(UnifiedSpecialEventHomeButton& button,
                                        const std::string& art, const Action<>& onClick) {
  const Node node = button.GetNode();
  Dress(button, kit::AsColumn(node, {.gap = kit::kTight}), art, onClick);
}

Handle<Text> BuildHomeButtonFace(Node body, const std::string& art) {
  kit::Picture(body, "Art", art, kArtSize);
  // Of one width: where a language's words are longer they grow smaller, and the buttons keep the
  // room that home lays them out in.
  const auto chip =
      kit::Glass(body, "Countdown", {.padding = Insets::Symmetric(8, 4)}).Width(kChipWidth);
  // Its two lines are the format's own; a height of its own keeps the size that fits them steady.
  return kit::Caption(chip, "Time", {}, {.oneLine = true}).Height(kChipLines);
}

void BuildUnifiedSpecialEventsFiller(Node place) {
  // Their time chips are the widest parts: a gap between keeps them apart, and no wider, so that on
  // a small screen a row of four stays a finger wide above home's logo.
  const auto buttons = kit::WrapColumn(place, "SpecialEvents");
  auto& filler = buttons.node.Add<UnifiedSpecialEventsFiller>();
  filler.buttonContainer = buttons;
}

}  // namespace tresk::events
