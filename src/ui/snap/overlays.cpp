/*
 * Adds a tap area over a page, and keeps one copy of a chosen page in the viewport, tied to its
 * source.
 */
#include "ui/snap/overlays.h"

#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/graphic.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/scene/template.h"
#include "ui/layout/joined_rect_transform.h"

namespace tresk::ui {

Handle<Graphic> AddTapOverlay(const Node& page, std::string name, const Action<>& onTap) {
  const Node overlay = page.AddChild(std::move(name)).Stretch();
  // Keeps a layout on the page from giving the overlay a place among its rows.
  overlay.Add<LayoutElement>().SetIgnoreLayout(true);
  overlay.Add<Button>().onClick.Subscribe(onTap);
  auto& area = overlay.Add<Graphic>();
  // Takes no touches until the caller turns this on in the returned graphic.
  area.raycastTarget = false;
  return area;
}

void FrontCopy::Show(const Node& page, const Node& viewport) {
  // The same page again keeps its copy.
  if (page == selectedRt_) return;
  Clear();
  selectedRt_ = page;
  const BuildScope wiring;
  selectedClone_ = Clone(page, viewport);
  selectedClone_.SetActive(true);
  for (const Node& child : selectedClone_.Children()) child.SetActive(true);
  selectedClone_.GetOrAdd<LayoutElement>().SetIgnoreLayout(true);
  selectedClone_.GetOrAdd<JoinedRectTransform>().source = page;
}

void FrontCopy::Clear() {
  selectedRt_ = nullptr;
  std::exchange(selectedClone_, {}).Destroy();
}

}  // namespace tresk::ui
