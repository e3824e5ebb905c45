#pragma once

#include <string>

#include "platform/base/event.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Text;
}

namespace tresk::navigation {

/// Steps left and right, round and round, through a list of labelled values.
class MultiChoice : public Component {
 public:
  void SetNext() { ChangeValue(1); }
  void SetPrevious() { ChangeValue(-1); }
  void ChangeValue(int direction);
  /// Selects that index at once, and tells nobody.
  void SetValue(int value);
  std::string GetLabel(const std::string& value) const;
  /// 0 when the choice has none.
  int CurrentChoiceValue() const { return choiceValues.At(currentValue).ValueOr(0); }

  /// The `values` are translation keys.
  bool valuesAreLean = false;
  List<std::string> values;
  List<int> choiceValues;
  /// It fills the width of its parent, and `nextLabel` is its child.
  Handle<Text> currentLabel;
  Handle<Text> nextLabel;
  /// With the new index.
  Event<int> onValueChanged;
  int currentValue = 0;

 private:
  int Wrapped(int index) const;
  Routine MoveLabels(int direction);
};

/// Fills the label on its object with a translated format whose arguments are translated too.
class MultiLeanLabel : public Component {
 public:
  void UpdateLabel();

  void Start() override { UpdateLabel(); }

  std::string mainLabel;
  List<std::string> replacements;
};

}  // namespace tresk::navigation
