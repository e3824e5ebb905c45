/*
 * Builds a row that steps through a list of values, with an arrow on each side of a masked window.
 * The window holds two labels, the current one and the next one beside it, which `MultiChoice`
 * gets along with the values.
 */
#include "navigation/widgets/multi_choice.h"
#include "platform/engine/canvas/mask.h"
#include "platform/engine/services/localization.h"
#include "ui/kit/kit.h"
#include "ui/stock/stock.h"

namespace tresk::ui {

using navigation::MultiChoice;

MultiChoice& AddMultiChoice(const Node& parent, std::string name, List<std::string> values,
                            bool valuesAreLean) {
  constexpr float kHeight = 72;
  const auto row = kit::Row(parent, std::move(name), {.gap = kit::kTight});
  auto& choice = row.Add<MultiChoice>();
  choice.values = std::move(values);
  choice.valuesAreLean = valuesAreLean;

  kit::IconButton(
      row, "Previous",
      {.icon = "left", .size = kHeight, .onClick = {choice, &MultiChoice::SetPrevious}});
  const auto window = kit::Area(row, "Window", {160, kHeight}).Grow();
  window.Add<RectMask>();
  const auto current = kit::Number(window, "Value").Fill();
  const auto next = kit::Number(current, "NextValue").Fill();
  // Anchors from 1 to 2 put the next label one full width to the right of the current one, outside
  // the mask. As its child, it moves along when the current label slides.
  next.node.SetAnchors({1, 0}, {2, 1});
  kit::IconButton(row, "Next",
                  {.icon = "right", .size = kHeight, .onClick = {choice, &MultiChoice::SetNext}});

  choice.currentLabel = current;
  choice.nextLabel = next;
  // Setting the current value again rewrites its text in the new language. The direct call below
  // fills the label for the first time, once the values and both labels are in place.
  const Action<> relabel(choice, [&choice] { choice.SetValue(choice.currentValue); });
  Localization::Changed().Subscribe(relabel);
  relabel();
  return choice;
}

}  // namespace tresk::ui
