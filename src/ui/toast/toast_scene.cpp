#include "platform/engine/canvas/canvas.h"
#include "platform/engine/graphics/effects.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/fitters.h"
#include "platform/engine/layout/linear_layout_group.h"
#include "platform/engine/text/text.h"
#include "ui/toast/toast.h"

namespace tresk::ui {

void BuildToast(Node toast) {
  toast.Add<Canvas>(Sorting{"Overlay", 1000}).receivesTouches = false;
  const Node plate = toast.AddChild("Plate").Place(anchor::kBottom, {0, 230}, {620, 0});
  plate.Add<Image>("ui/shapes/rounded", Color::Hex(0x2a140a, 0.94f));
  plate.Add<VerticalLayoutGroup>(LinearLayout{.padding = Insets::Symmetric(32, 24),
                                              .controlWidth = true,
                                              .controlHeight = true,
                                              .expandWidth = true});
  plate.Add<ContentSizeFitter>(FitMode::Unconstrained, FitMode::PreferredSize);
  auto& message = plate.AddChild("Message").Add<Text>("", 30, Color::Hex(0xfff6e0));
  message.SetRichText(false);
  toast.Add<Toast>().textComp = message;
}

}  // namespace tresk::ui
