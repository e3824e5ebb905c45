#pragma once

namespace tresk::ui {

/// An object that the developer window can pick and let draw its own debug controls, through
/// `GUI` and `DevGUI`, into the window's layout.
class IDrawDebugGUI {
 public:
  virtual ~IDrawDebugGUI() = default;
  virtual void OnDebugGUI() = 0;
};

}  // namespace tresk::ui
