#pragma once

#include <functional>

namespace tresk {
class AppBuilder;
class Driver;
}  // namespace tresk

namespace tresk::app {

void Install(AppBuilder& app);

/// A button that the driver's `home` presses when it sees it, to get past a first-start question.
struct FirstStartAnswer {
  const char* button;
  /// What the answer leads to and the driver plays through, such as a first match; none when the
  /// next question or the panel comes by itself.
  std::function<void(Driver&)> then;
};

}  // namespace tresk::app
