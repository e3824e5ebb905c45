/*
 * Gives a group of labels one common font size that suits the one needing the smallest. The first
 * equalizer works within the layout pass and takes the widest label as its measure; the second is
 * called with a list and measures each label. Both need current rectangles, so they bring the
 * layout up to date before measuring.
 */
#include "ui/labels/size_equalizers.h"

#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/base/scope_guard.h"

namespace tresk::ui {

void TextMeshProSizeEqualizer::Add(const Handle<Text>& tmp) {
  if (!tmp) return;
  runtimeElements_.Add(tmp);
  SetDirty();
}

void TextMeshProSizeEqualizer::SetLayout(int axis) {
  // Axis 1 is the vertical pass, which follows the horizontal one, so the work is done once and
  // with widths known.
  if (axis == 1 && IsActiveAndEnabled()) Resize();
}

void TextMeshProSizeEqualizer::Resize() {
  constexpr float kLeastSize = 1;
  const auto labels =
      resizableElements.Concat(runtimeElements_).Where([](const auto& label) { return !!label; });
  // The rebuild in `setAll` can lead back here through SetLayout; the flag stops that recursion,
  // and the guard clears it however the function is left.
  if (isResizing_ || labels.IsEmpty()) return;
  isResizing_ = true;
  const ScopeGuard done([this] { isResizing_ = false; });
  const auto setAll = [&](float size) {
    for (const auto& label : labels) {
      label->DisableBestFit();
      label->SetFontSize(size);
    }
    Layout::RebuildNow(GetNode());
  };
  // Widths compare fairly only at one size, so all labels get the largest first. If the widest
  // then fits at 25 and the multiplier is 0.9, all end at 22.5.
  setAll(maxFontSize);
  const auto widest = labels.MaxBy([](const auto& label) { return label->PreferredWidth(); });
  setAll(widest->FittingFontSize(kLeastSize, maxFontSize) * finalSizeMultiplier);
}

void TextSizeEqualizer::Resize(const List<Handle<Text>>& labels) const {
  Layout::Flush();
  const auto least = static_cast<float>(minSize);
  const auto most = static_cast<float>(maxSize);
  float size = most;
  // Labels that fit at 31.7 and 25.4 give 25 for all. Empty ones are not measured but still get
  // the size, and with nothing to measure it stays at the maximum.
  for (const auto& label : labels) {
    if (!label->GetText().empty())
      size = std::min(size, std::floor(label->FittingFontSize(least, most)));
  }
  const auto log = ServiceLocator::Log();
  log->Debug("Calculated min size for texts: {0} (global min: {1}, global max: {2})", size, minSize,
             maxSize);
  size = std::max(size, least);
  log->Debug("Setting text size to {0}, using best fit: {1} (best fit range: {2} - {0})", size,
             useBestFitRange, minSize);
  for (const auto& label : labels) {
    label->SetFontSize(size);
    // With best fit on, the common size is the upper end and a label may still shrink towards the
    // minimum.
    useBestFitRange ? label->SetBestFit(least) : label->DisableBestFit();
  }
}

}  // namespace tresk::ui
