#include "navigation/navigator.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/graphics/graphic.h"
#include "store/top_bar/extra_item.h"
#include "store/top_bar/top_bar.h"
#include "store/top_bar/user_currency_panel.h"
#include "ui/kit/kit.h"

namespace tresk::store {
namespace {

using data::CurrencyType;

struct TopBarPanel {
  std::string id;
  TopBarOptions options;
};

struct GainsPanel {
  std::string id;
  bool interactable = true;
};

/// The clips of `node`'s entrance and exit, added to those of the item.
void MoveWith(Clip& enter, Clip& leave, Node node) {
  const Clip in = kit::EnterClip(kit::Entrance::FromTop, node);
  for (const Track& track : in.Tracks()) enter.Add(track);
  const Clip out = kit::LeaveClip(kit::Entrance::FromTop, node);
  for (const Track& track : out.Tracks()) leave.Add(track);
}

/// With `backed`, the item brings a bar of its own when it comes in for a gain over a screen
/// that does not show it, so that its pills never lie over that screen's dimmed title. Each
/// item's bar lies under every item's pills, whichever of them come in.
kit::Box Furnish(ExtraItem& item, Vector2 corner, float width, float below = 0,
                 bool backed = false) {
  const Node root = item.GetNode();
  root.Add<Canvas>();
  kit::SetSurface(root, kit::Surface::Dark);
  if (backed) {
    // Leaving, it only fades and moves away: it must never keep the touches of the screen below.
    item.backing = kit::TopBar(root, "Backing").node;
    auto& under = item.backing.Add<Canvas>(Sorting{"Over All", ExtraItem::kSortingOrder - 1});
    under.overrideSorting = true;
    for (const auto& graphic : item.backing.GetAllInChildren<Graphic>(Inactive::Include))
      graphic->raycastTarget = false;
    item.backing.SetActive(false);
  }
  const float margin = corner == anchor::kTopLeft ? kit::kGap : -kit::kGap;
  const Node place =
      root.AddChild("Place").Place(corner, {margin, -below}, {width, kit::kTopBarHeight});
  const auto row =
      kit::Row(place, "Content", {.gap = 12, .padding = {.bottom = 4}}).Fill().Hidden();
  if (below > 0) item.underBar = row.node;

  Clip enter = kit::EnterClip(kit::Entrance::FromTop, row.node);
  enter.Add(anim::Active(true).Of(row.node));
  Clip leave = kit::LeaveClip(kit::Entrance::FromTop, row.node);
  leave.Add(anim::Active(true).Set(false, leave.Length()).Of(row.node));
  if (item.backing) MoveWith(enter, leave, item.backing);
  item.animator = root.Add<Animator>(AnimatorController().Switch("Visible", enter, leave));
  for (const auto& panel : Registry<GainsPanel>::All()) {
    item.popupCurrenciesEnabledPanel.Add({panel.id, panel.interactable});
  }
  return row;
}

void AddBalance(ExtraItem& item, Node row, CurrencyType currency, std::string icon, float width) {
  // Each balance leads to the packs of its currency in "Store".
  auto& panel = BuildUserCurrencyPanel(row, currency, std::move(icon), width, true);
  item.currencyPanels.Add(panel);
  if (panel.button) item.navButtons.Add(panel.button);
}

void BuildBalances(Node node) {
  auto& item = node.Add<ExtraItem>();
  item.extraItemId = ExtraItemProxy::EXTRA_ITEM_CURRENCIES;
  const auto row = Furnish(item, anchor::kTopRight, kBalancesWidth, 0, true);
  // Both of a width, so that a balance of four figures shows at one size in either.
  const float chip = (kBalancesWidth - 12) / 2;
  AddBalance(item, row, CurrencyType::Coins, "coin", chip);
  AddBalance(item, row, CurrencyType::Tokens, "token", chip);
  ShowOverTopBarPanels(item);
}

}  // namespace

void ShowTopBarOn(AppBuilder& app, std::string panelID, TopBarOptions options) {
  app.Add(TopBarPanel{std::move(panelID), options});
}

void ShowGainsOn(AppBuilder& app, std::string panelID, bool interactable) {
  app.Add(GainsPanel{std::move(panelID), interactable});
}

void AddTopBarItem(AppBuilder& app, TopBarExtraItem item) { app.Add(std::move(item)); }

void ShowOverTopBarPanels(ExtraItem& item, bool badgeOnly) {
  for (const auto& panel : Registry<TopBarPanel>::All()) {
    if (!badgeOnly || panel.options.badge) item.AddPanel({panel.id, panel.options.interactable});
  }
}

Node FurnishTopBarItem(ExtraItem& item, Vector2 corner, float width, float below, bool backed) {
  return Furnish(item, corner, width, below, backed).node;
}

void BuildTopBar(Node root) {
  BuildBalances(root.AddChild("Balances"));
  for (const auto& item : Registry<TopBarExtraItem>::All()) item.build(root.AddChild(item.name));
}

}  // namespace tresk::store
