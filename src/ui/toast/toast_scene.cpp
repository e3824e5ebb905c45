#include "platform/engine/canvas/canvas.h"
#include "platform/engine/graphics/image.h"
#include "ui/kit/labels.h"
#include "ui/kit/layout.h"
#include "ui/toast/toast.h"
#include "ui/toast/toast_place.h"

namespace tresk::ui {

void BuildToast(Node toast) {
  toast.Add<Canvas>(Sorting{"Overlay", 1000}).receivesTouches = false;
  // Just above the banner's room, unless the screen has buttons or words there. A dark band of
  // light words, unlike the paper and the raised faces of what may be tapped.
  const auto plate =
      kit::Column(toast, "Plate", {.padding = {.left = 20, .right = 20, .top = 18, .bottom = 20}})
          .Width(620)
          .At(anchor::kBottom, {0, 130});
  plate.Add<Image>("ui/kit/toast");
  kit::SetSurface(plate, kit::Surface::Dark);
  plate.Add<ToastPlace>();
  const auto message = kit::Body(plate, "Message");
  message->SetRichText(false);
  toast.Add<Toast>().textComp = message;
}

}  // namespace tresk::ui
