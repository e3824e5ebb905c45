/*
 * Holds a bounded number, writes it to the text and raises the change and bound events.
 */
#include "ui/counters/number_selector.h"

#include "platform/engine/text/text.h"
#include "ui/format/formatter.h"

namespace tresk::ui {

void NumberSelector::Awake() {
  if (!defaultOnAwake) return;
  const int before = value_;
  SetValue(defaultValue);
  // SetValue raises nothing for an unchanged value, so listeners are told here.
  if (value_ == before) ValueChanged();
}

void NumberSelector::SetValue(std::int64_t value) {
  // The minimum is tested first and wins if the bounds cross: 5 with min 10 and max 3 becomes 10.
  const int bounded = value < min_ ? min_ : static_cast<int>(std::min<std::int64_t>(value, max_));
  if (bounded == value_) return;
  counter->SetText(CoreMotraFormatter::FormatNumber(bounded));
  value_ = bounded;
  ValueChanged();
}

void NumberSelector::MoveBound(int& bound, int to) {
  if (std::exchange(bound, to) != to) ValueChanged();
}

void NumberSelector::ValueChanged() {
  OnValueChanged.Raise(value_);
  if (value_ == min_) OnMinReached.Raise(value_);
  if (value_ == max_) OnMaxReached.Raise(value_);
}

}  // namespace tresk::ui
