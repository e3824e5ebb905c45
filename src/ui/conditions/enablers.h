#pragma once

#include <string>

#include "platform/engine/scene/component.h"

namespace tresk {
class IOpenAppSignal;
}

// Small rules that a scene places on an object. None of them undoes what it changed, unless its
// rule runs again and says so.
namespace tresk::ui {

/// Switches things on within a range of the game's versions, and off outside it.
class EnableForVersion : public Component {
 public:
  /// Both included; empty for no bound.
  std::string minVersion;
  std::string maxVersion;
  List<Handle<Component>> behavioursToEnable;
  List<Node> gameObjectsToEnable;

  void Awake() override;
};

/// Shows its target once the game has opened, whatever the theme is.
class EnableOnTheme : public Component {
 public:
  Node target;
  std::string theme = "default";

  void Inject(Container& container) override;
  void Awake() override;

 private:
  Handle<IOpenAppSignal> openApp_;
};

enum class DisableMode { Disable, Destroy };

/// Marks an object that only helps in laying a scene out.
class NotInPlayMode : public Component {
 public:
  void Awake() override { GetNode().Destroy(); }
};

/// These mark objects that differ on iOS. On this platform an object keeps its state.
class EnableOnIOS : public Component {};
class DisableOnIOS : public Component {};

}  // namespace tresk::ui
