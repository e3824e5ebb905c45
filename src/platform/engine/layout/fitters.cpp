/*
 * Sets an object's own size during layout, either from the sizes its content asks for or from a
 * ratio of width to height.
 */
#include "platform/engine/layout/fitters.h"

namespace tresk {

void ContentSizeFitter::SetLayout(int axis) {
  if (fit_[axis] == FitMode::Unconstrained) return;
  const LayoutSizes sizes = Layout::Sizes(GetNode(), axis);
  // Starts from the present size, so that the other axis stays as it is.
  Vector2 size = GetNode().Size();
  size[axis] = fit_[axis] == FitMode::MinSize ? sizes.min : sizes.preferred;
  GetNode().SetSize(size);
}

void ContentSizeFitter::CopyTo(Node copy) const {
  auto& fitter = copy.GetOrAdd<ContentSizeFitter>();
  fitter.SetHorizontalFit(fit_[0]);
  fitter.SetVerticalFit(fit_[1]);
}

void AspectRatioFitter::SetLayout(int /*axis*/) {
  // Written this way round, the test also turns away a ratio that is not a number.
  if (!(ratio_ > 0)) return;
  const Node& node = GetNode();
  if (mode_ == AspectMode::WidthControlsHeight) return node.SetHeight(node.Size().x / ratio_);
  if (mode_ == AspectMode::HeightControlsWidth) return node.SetWidth(node.Size().y * ratio_);

  // Stretched, so that it hears of every change to the parent's size.
  node.SetAnchors({0, 0}, {1, 1});
  node.SetAnchoredPosition({});
  const Vector2 room = node.Parent().Size();
  // In a parent of 300 by 100 with a ratio of 2, fitting takes the height 100 and gives 200 by
  // 100; enveloping takes 150 and gives 300 by 150.
  const float height = mode_ == AspectMode::FitInParent ? std::min(room.y, room.x / ratio_)
                                                        : std::max(room.y, room.x / ratio_);
  node.SetSize({height * ratio_, height});
}

void AspectRatioFitter::CopyTo(Node copy) const {
  auto& fitter = copy.GetOrAdd<AspectRatioFitter>();
  fitter.SetMode(mode_);
  fitter.SetRatio(ratio_);
}

}  // namespace tresk
