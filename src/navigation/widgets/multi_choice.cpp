/*
 * Steps through values with two labels: the next one slides in while the current one slides out,
 * then the current one takes the new text and returns to its place. The value itself changes at
 * once, before the slide, so listeners never wait for it. A second label class fills in a
 * translated format.
 */
#include "navigation/widgets/multi_choice.h"

#include "platform/base/scope_guard.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"

namespace tresk::navigation {
namespace {

constexpr float kSlideSeconds = 0.1f;

/// Shifts the object sideways from its parent's rectangle, by a fraction of its width.
void Shift(const Node& node, float widths) {
  // For example, -1 gives anchors from -1 to 0, one full width to the left.
  node.SetAnchors({widths, node.AnchorMin().y}, {widths + 1, node.AnchorMax().y});
  node.SetOffsets({}, {});
}

}  // namespace

void MultiChoice::ChangeValue(int direction) {
  StopAllRoutines();
  // A slide may just have been cut short, so the current label must show the value the new one
  // starts from.
  SetValue(currentValue);
  currentValue = Wrapped(currentValue + direction);
  nextLabel->SetText(GetLabel(values[currentValue]));
  if (GetNode().ActiveInHierarchy()) {
    StartRoutine(MoveLabels(direction));
  } else {
    SetValue(currentValue);
  }
  onValueChanged.Raise(currentValue);
}

void MultiChoice::SetValue(int value) {
  currentValue = Wrapped(value);
  currentLabel->SetText(GetLabel(values[currentValue]));
}

std::string MultiChoice::GetLabel(const std::string& value) const {
  return valuesAreLean ? Localization::TextOr(value, value) : value;
}

int MultiChoice::Wrapped(int index) const {
  if (values.IsEmpty()) throw InvalidOperationError("A MultiChoice needs values");
  // The remainder of a negative index is negative: with 4 values, -1 gives -1, then 3 after the
  // addition.
  return (index % values.Count() + values.Count()) % values.Count();
}

Routine MultiChoice::MoveLabels(int direction) {
  const auto side = static_cast<float>(direction);
  // Also when the selector is hidden in mid-slide.
  const ScopeGuard rest([this] {
    // The label may already be destroyed when the routine ends.
    if (!currentLabel) return;
    SetValue(currentValue);
    Shift(currentLabel->GetNode(), 0);
  });
  // As a child of the current label, it sits one width to the side and is carried into view as its
  // parent moves away.
  nextLabel->GetNode().SetAnchors({side, 0}, {side + 1, 1});
  for (float t = 0; t < 1;) {
    t += Clock::DeltaTime() / kSlideSeconds;
    Shift(currentLabel->GetNode(), Lerp(0.f, -side, t));
    co_await NextFrame();
  }
}

void MultiLeanLabel::UpdateLabel() {
  const List<std::string> texts =
      replacements.Select([](const std::string& key) { return Localization::TextOr(key, ""); });
  const std::vector<FormatArg> args(texts.begin(), texts.end());
  GetNode().Get<Text>()->SetText(
      FormatList(Culture::Current(), Localization::Text(mainLabel), args));
}

}  // namespace tresk::navigation
