#include "platform/engine/canvas/canvas.h"
#include "ui/kit/labels.h"
#include "ui/kit/layout.h"
#include "ui/toast/toast.h"
#include "ui/toast/toast_place.h"

namespace tresk::ui {

void BuildToast(Node toast) {
  toast.Add<Canvas>(Sorting{"Overlay", 1000}).receivesTouches = false;
  // Just above the banner's room, unless the screen has buttons or words there.
  const auto plate = kit::Card(toast, "Plate").Width(620).At(anchor::kBottom, {0, 130});
  plate.Add<ToastPlace>();
  const auto message = kit::Body(plate, "Message");
  message->SetRichText(false);
  toast.Add<Toast>().textComp = message;
}

}  // namespace tresk::ui
