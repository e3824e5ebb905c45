#pragma once

#include "platform/engine/scene/component.h"
#include "ui/conditions/enablers.h"

namespace tresk {
class Text;
}
namespace tresk::data {
class TableConfig;
enum class PlayMode;
}  // namespace tresk::data

// The scene rules that read the player's record or the table's configuration.
namespace tresk::cloud {

class IUserManager;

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

/// Takes its object away for players whose `IsCurrenciesUser` equals `disableIf`.
class DisableForCurrenciesUser : public Component {
 public:
  ui::DisableMode mode = ui::DisableMode::Disable;
  bool disableIf = true;

  void Inject(Container& container) override;
  void OnEnable() override;

 private:
  Handle<IUserManager> userManager_;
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

}  // namespace tresk::cloud
