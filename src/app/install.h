#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::app {

void Install(AppBuilder& app);

/// A button that the driver's `home` presses when it sees it, to get past a first-start question.
struct FirstStartAnswer {
  const char* button;
};

}  // namespace tresk::app
