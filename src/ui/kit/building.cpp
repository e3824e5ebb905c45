/*
 * Creates the nodes that the kit's pieces are made of and settles who decides their size. A node
 * inside a layout group leaves its size to the group, while one outside gets a fitter that follows
 * its content. Painting helpers add images that ignore touches, so that the control beneath
 * receives them.
 */
#include "ui/kit/building.h"

#include "platform/engine/layout/fitters.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/layout/linear_layout_group.h"

namespace tresk::kit::detail {
namespace {

/// Of the same priority as a text or a layout group, so that the larger wish counts.
class PreferredSize : public Component, public ILayoutElement {
 public:
  explicit PreferredSize(Vector2 size = {}) : size_(size) {}

  LayoutSizes GetLayoutSizes(int axis) override { return {.preferred = size_[axis]}; }
  // Reuses a component that the copy already has, so that the wish is not held twice.
  void CopyTo(Node copy) const override { copy.GetOrAdd<PreferredSize>().size_ = size_; }

 private:
  Vector2 size_;
};

// Gives the new child a growth weight of 1 when its line expands in either direction. Siblings
// made the same way then get equal shares.
void ShareEvenly(const Node& node) {
  const auto line = node.Parent().Get<LinearLayoutGroup>();
  if (line && (line->Settings().expandWidth || line->Settings().expandHeight)) place::Grow(node, 1);
}

}  // namespace

bool IsRow(const Node& node) { return static_cast<bool>(node.Get<HorizontalLayoutGroup>()); }
bool IsColumn(const Node& node) { return static_cast<bool>(node.Get<VerticalLayoutGroup>()); }

// The node must already hang under its parent, since the parent's layout group decides which way
// is taken.
Node Adopt(Node node) {
  if (node.Parent().Get<LayoutGroup>()) {
    ShareEvenly(node);
  } else {
    node.Add<ContentSizeFitter>(FitMode::PreferredSize, FitMode::PreferredSize);
  }
  return node;
}

Node Make(const Node& parent, std::string name) { return Adopt(parent.AddChild(std::move(name))); }

Node MakeFixed(const Node& parent, std::string name, Vector2 size) {
  const Node node = parent.AddChild(std::move(name));
  node.SetSize(size);
  node.Add<LayoutElement>().SetFixedSize(size);
  return node;
}

// In a row the width comes from growing along the line. Elsewhere the flexible width takes what a
// column offers, and the preferred 400 counts where nothing is offered.
Node MakeWide(const Node& parent, std::string name, float height) {
  const Node node = Make(parent, std::move(name));
  place::Fix(node, 1, height);
  node.GetOrAdd<LayoutElement>().SetFlexibleWidth(1);
  if (IsRow(parent)) {
    place::Grow(node, 1);
  } else {
    Prefer(node, {400, 0});
  }
  return node;
}

void Prefer(const Node& node, Vector2 size) { node.Add<PreferredSize>(size); }

Image& Paint(const Node& node, std::string_view sprite, Color color) {
  auto& image = node.Add<Image>(sprite, color);
  image.raycastTarget = false;
  return image;
}

Image& PaintOver(const Node& parent, std::string name, std::string_view sprite, Insets margins) {
  // Added without `Adopt`, because a fitter would contend with the margins over the size.
  const Node node = parent.AddChild(std::move(name));
  place::Fill(node, margins);
  return Paint(node, sprite);
}

}  // namespace tresk::kit::detail
