#pragma once

#include <string>

#include "platform/engine/application/app_builder.h"
#include "platform/engine/scene/template.h"

// The player's badge and balances. They lie over the panels that ask for them, whose own top bar
// leaves them room: at its right end for the balances, and all the rest for the badge.
namespace tresk::store {

inline constexpr float kBalancesWidth = 380;

struct TopBarOptions {
  bool badge = true;
  bool interactable = true;
};

void ShowTopBarOn(AppBuilder& app, std::string panelID, TopBarOptions options = {});
/// For a panel without them: they come in while a gain flies. Without `interactable` they lead
/// nowhere there, and the balances show no plus.
void ShowGainsOn(AppBuilder& app, std::string panelID, bool interactable = true);

/// A feature's own piece of the bar, built beside the badge and the balances. `build` adds an
/// `ExtraItem` (or a kind of one) to the node it is given and fills it, most often through
/// `FurnishTopBarItem`; the item names its own anchor panels.
struct TopBarExtraItem {
  std::string name;
  Template build;
};
void AddTopBarItem(AppBuilder& app, TopBarExtraItem item);

class ExtraItem;
/// Gives the item its canvas and a row in a top corner (`anchor::kTopLeft` or `kTopRight`),
/// `below` units under the screen's top, that slides in and out as the item shows and hides.
/// With `backed`, the item brings a bar of its own when a gain brings it in over a popup, or over
/// a title that leaves it no room, as the balances do. Answers the row, for the item's contents.
Node FurnishTopBarItem(ExtraItem& item, Vector2 corner, float width, float below = 0,
                       bool backed = false);

/// Shows the item over every panel that asks for the top bar; with `badgeOnly`, only over those
/// that show the player's badge too.
void ShowOverTopBarPanels(ExtraItem& item, bool badgeOnly = false);

void BuildTopBar(Node root);

}  // namespace tresk::store
