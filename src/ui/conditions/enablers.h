#pragma once

#include <string>

#include "platform/engine/scene/component.h"

namespace tresk {
class IOpenAppSignal;
class Text;
}  // namespace tresk
namespace tresk::cloud {
class IUserManager;
}
namespace tresk::data {
class TableConfig;
enum class PlayMode;
}  // namespace tresk::data

// Small rules that a scene places on an object. None of them undoes what it changed, unless its
// rule runs again and says so.
namespace tresk::ui {

/// Shows a lock while the player's level is too low, with a balloon that names the level.
class EnableBelowLevelMin : public Component {
 public:
  int levelMin = 0;
  /// Its text takes the level as "{0}".
  std::string leanKey;
  Handle<Text> baloonText;
  Node target;

  void Inject(Container& container) override;
  void Awake() override;

 private:
  void Refresh();

  Handle<cloud::IUserManager> userManager_;
};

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

/// Takes its object away for players whose `IsCurrenciesUser` equals `disableIf`.
class DisableForCurrenciesUser : public Component {
 public:
  DisableMode mode = DisableMode::Disable;
  bool disableIf = true;

  void Inject(Container& container) override;
  void OnEnable() override;

 private:
  Handle<cloud::IUserManager> userManager_;
};

/// Hides its object at tables of some play modes.
class DisableInPlayMode : public Component {
 public:
  /// That of the scene when unset; without one it does nothing.
  Handle<data::TableConfig> table;
  List<data::PlayMode> disableFor;

  void Inject(Container& container) override;
  void OnEnable() override;
  void Start() override { OnEnable(); }
};

/// Marks an object that only helps in laying a scene out.
class NotInPlayMode : public Component {
 public:
  void Awake() override { GetNode().Destroy(); }
};

/// These mark objects that differ on iOS. On this platform an object keeps its state.
class EnableOnIOS : public Component {};
class DisableOnIOS : public Component {};

}  // namespace tresk::ui
