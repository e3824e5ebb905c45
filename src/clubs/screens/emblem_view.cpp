#include "clubs/emblems/emblem_filler.h"
#include "clubs/screens/club_screens.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/engine/graphics/image.h"
#include "ui/kit/building.h"

namespace tresk::clubs {

EmblemFiller& BuildEmblem(Node parent, std::string name, float size) {
  const Node node = kit::detail::MakeFixed(parent, std::move(name), {size, size});
  auto& filler = node.Add<EmblemFiller>();
  auto& back = kit::detail::PaintOver(node, "Back", "ui/shapes/empty");
  back.SetPreserveAspect(true);
  // The symbol sits inside the shape's border.
  auto& front = kit::detail::PaintOver(node, "Front", "ui/shapes/empty", Insets::All(size * 0.22F));
  front.SetPreserveAspect(true);
  // The division's ring lies over the shape's rim; it shows once the division's pictures come.
  auto& frame = kit::detail::PaintOver(node, "Frame", "ui/shapes/empty");
  frame.SetPreserveAspect(true);
  frame.GetNode().SetActive(false);
  filler.back = back;
  filler.front = front;
  filler.frame = frame;
  filler.FillEmpty();
  return filler;
}

bool NavigationBusy() {
  const auto navigator = ServiceLocator::Navigator();
  return !navigator || navigator->IsNavigating();
}

}  // namespace tresk::clubs
