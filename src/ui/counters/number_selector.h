#pragma once

#include <cstdint>
#include <limits>

#include "platform/base/event.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Text;
}

namespace tresk::ui {

/// The quantity between a minus and a plus button.
class NumberSelector : public Component {
 public:
  int step = 1;
  int defaultValue = 0;
  bool defaultOnAwake = false;
  Handle<Text> counter;
  /// In this order, also when a bound changes.
  Event<int> OnValueChanged;
  Event<int> OnMinReached;
  Event<int> OnMaxReached;

  int Value() const { return value_; }
  /// Kept within the bounds.
  void SetValue(std::int64_t value);
  void Increase() { IncreaseBy(step); }
  void Decrease() { IncreaseBy(-std::int64_t{step}); }
  void IncreaseBy(std::int64_t amount) { SetValue(value_ + amount); }
  /// These two go to a bound.
  void SetMin() { SetValue(min_); }
  void SetMax() { SetValue(max_); }

  int Min() const { return min_; }
  int Max() const { return max_; }
  /// These two move a bound, and leave the value where it is until it is next written.
  void SetMin(int min) { MoveBound(min_, min); }
  void SetMax(int max) { MoveBound(max_, max); }

  void Awake() override;

 private:
  void MoveBound(int& bound, int to);
  void ValueChanged();

  int min_ = std::numeric_limits<int>::min();
  int max_ = std::numeric_limits<int>::max();
  int value_ = 0;
};

}  // namespace tresk::ui
