/*
 * Two components that turn a check into one of two events. Setting a value raises nothing by
 * itself; the caller must run the check afterwards, and each check raises an event again even if
 * the outcome has not changed.
 */
#pragma once

#include "platform/base/event.h"
#include "platform/engine/scene/component.h"

namespace tresk::ui {

/// Turns a flag into one of two events.
class Condition_Bool : public Component {
 public:
  bool Value = false;
  Event<> True;
  Event<> False;

  // Judges the argument and leaves Value as it was.
  void CheckCondition(bool value) { (value ? True : False).Raise(); }
  void CheckCondition() { CheckCondition(Value); }
};

enum class ComparisonType { Equal, NotEqual, Greater, Less, GreaterOrEqual, LessOrEqual };

/// Turns the comparison of two numbers, the first on the left, into one of two events.
class Condition_Int : public Component {
 public:
  int FirstValue = 0;
  int SecondValue = 0;
  // The enum needs its `ui::` here, because the field of the same name hides it inside the class.
  ui::ComparisonType ComparisonType = ui::ComparisonType::Equal;
  Event<> True;
  Event<> False;

  void SetFirstValue(int value) { FirstValue = value; }
  void SetSecondValue(int value) { SecondValue = value; }

  // With 3 and 5, Less raises True, while Greater raises False.
  void CompareTo() {
    using enum ui::ComparisonType;
    switch (ComparisonType) {
      case Equal:
        return Report(FirstValue == SecondValue);
      case NotEqual:
        return Report(FirstValue != SecondValue);
      case Greater:
        return Report(FirstValue > SecondValue);
      case Less:
        return Report(FirstValue < SecondValue);
      case GreaterOrEqual:
        return Report(FirstValue >= SecondValue);
      case LessOrEqual:
        return Report(FirstValue <= SecondValue);
    }
  }

 private:
  void Report(bool holds) { (holds ? True : False).Raise(); }
};

}  // namespace tresk::ui
