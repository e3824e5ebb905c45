#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/scene/component.h"

namespace tresk {
class Text;
}

namespace tresk::ui {

/// A statistic as a label and a bar that grows by its right anchor.
class StatValueUI : public Component {
 public:
  Handle<Text> value;
  Node bar;
  /// Only whether it is above zero counts: the bar always takes a second.
  float animationDuration = 0.25f;

  /// `format` has "{0}" for the value and "{1}" for the total.
  void Fill(std::int64_t statValue, std::int64_t statTotal, std::string_view format);
  /// Finds the label and the bar by their usual names.
  void FillParams();

  void OnDisable() override;

 private:
  Routine AnimateBar(float share);
  void ShowBar(float share) const { bar.SetAnchorMax({share, 1}); }

  RoutineHandle growing_;
  Optional<float> growingTo_;
};

}  // namespace tresk::ui
