#pragma once

#include <string>

#include "platform/engine/application/app_builder.h"

// The player's badge and balances. They lie over the panels that ask for them, whose own top bar
// leaves them room: at its right end for the balances, and all the rest for the badge.
namespace tresk::store {

inline constexpr float kBalancesWidth = 380;

struct TopBarOptions {
  bool badge = true;
  bool interactable = true;
};

void ShowTopBarOn(AppBuilder& app, std::string panelID, TopBarOptions options = {});
/// For a panel without them: they come in while a gain flies.
void ShowGainsOn(AppBuilder& app, std::string panelID);

void BuildTopBar(Node root);

}  // namespace tresk::store
