#include "devtools/gating/game_console_activator.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/canvas/mask.h"
#include "ui/kit/kit.h"

namespace tresk::devtools {

void BuildGameConsole(Node root) {
  auto& activator = root.Add<GameConsoleActivator>();
  const auto layer = kit::Layer(root, "GameConsole");
  layer.node.Add<Canvas>(Sorting{"Overlay", 800}).overrideSorting = true;
  const auto glass = kit::Glass(layer, "Console", {.gap = kit::kTight})
                         .Height(420)
                         .DockBottom({.left = 16, .right = 16, .bottom = 120});
  const auto header = kit::Row(glass, "Header");
  kit::Heading(header, "Title", "Developer_Console", {.align = kit::Align::Left}).Grow();
  kit::IconButton(
      header, "CloseConsole",
      {.icon = "close", .size = 64, .onClick = {activator, &GameConsoleActivator::HideConsole}});
  glass.node.Add<RectMask>();  // long lines wrap, and the oldest may run past the bottom
  auto& console = glass.node.Add<GameConsole>();
  const auto lines = kit::Caption(glass, "Lines", {}, {.align = kit::Align::Left});
  lines->SetAlignment(anchor::kTopLeft);
  console.lines = lines;
  kit::Spacer(glass);
  activator.consoleObj = layer.node;
  // As the scene leaves it until a developer asks for it.
  layer.node.SetActive(false);
}

}  // namespace tresk::devtools
