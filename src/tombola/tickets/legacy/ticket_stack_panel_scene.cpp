/*
 * Builds the node tree of the older tickets panel and fills in the fields that TicketPanel works
 * from. The installer registers the builder under the screen's name; the ticket and card builders
 * are handed over as templates, which the panel instantiates as its data calls for them.
 */
#include "tombola/tickets/legacy/ticket_stack_panel_scene.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/graphics/image.h"
#include "tombola/tickets/legacy/ticket_stack_panel.h"
#include "tombola/tickets/ticket_wiring.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"
#include "ui/snap/snapped_scroll.h"
#include "ui/tabs/tabs_controller.h"

namespace tresk::tombola {
namespace {

void BuildStackCard(Node node) {
  auto& card = node.Add<TicketStackElement>();
  // The border is added after the background and so is drawn over it.
  card.background = kit::Picture(node, "Background", "ui/shapes/rounded").Fill();
  card.border = kit::Picture(node, "Border", "ui/shapes/outline").Fill();
  node.SetSizeDelta({560, 760});
}

Handle<ui::SnappedScroll> BuildPager(Node page) {
  const auto list = kit::ScrollList(page, "Pager", {.horizontal = true, .gap = kit::kGap});
  list.Grow();
  return list.Add<ui::SnappedScroll>();
}

TicketPurchaseButton& BuildPurchase(Node parent, const std::string& name,
                                    const std::string& shortCode) {
  const auto button = kit::Button(parent, name, {.label = "Tickets_BuyExtra", .small = true});
  // The component sits on the button's own node, so when SetFooter switches that node off the
  // whole button goes.
  auto& purchase = button.Add<TicketPurchaseButton>();
  purchase.shortCode = shortCode;
  button->onClick.Subscribe(purchase, &TicketPurchaseButton::Buy);
  return purchase;
}

void BuildTicketStackPanel(Node panel) {
  auto& screen = navigation::AddFiller<TicketPanel>(panel);
  const auto frame = kit::PanelFrame(panel, {.title = "Tickets_PanelTitle"});
  frame.screen.Add<ui::NewContainerManager>();  // above the banner
  // The order must match TicketPanel::Tab, since the panel casts the tab's index to that enum.
  const auto tabs = kit::Tabs(frame, "Tabs",
                              {{"GameTab", "Tickets_FreeTab"},
                               {"ExtraTab", "Tickets_ExtraTab"},
                               {"SpecialTab", "Tickets_SpecialTab"}});
  screen.tabs = tabs;
  // The group is on the tabs' parent, so the panel's alpha hides the tab strip together with the
  // pagers.
  screen.scrollMask = tabs.node.Parent().Add<CanvasGroup>();
  screen.gameScroll = BuildPager(tabs.pages[0]);
  screen.extraScroll = BuildPager(tabs.pages[1]);
  screen.specialScroll = BuildPager(tabs.pages[2]);
  screen.disposeScroll = kit::Layer(frame.screen, "Disposed").node;
  screen.elementTemplate = BuildTicketElement;
  screen.stackTemplate = BuildStackCard;
  // Entry 0 is the card nearest the ticket. The four lists run in parallel and the shortest sets
  // the limit, so a fourth card needs an entry in each; with three, four tickets and more look the
  // same.
  screen.stackPositions = {{14, -10}, {-12, -20}, {8, -30}};
  screen.stackRotations = {3, -4, 6};
  screen.stackScales = {{0.98F, 0.98F}, {0.96F, 0.96F}, {0.94F, 0.94F}};
  screen.stackColors = {Color::White(), Color::White(), Color::White()};

  const auto footer = kit::Card(frame, "Footer", {.gap = kit::kTight});
  screen.warning = kit::Body(footer, "Warning", "Tickets_game_None").node;
  screen.extraPurchaseButtons.Add(BuildPurchase(footer, "BuyExtra", "extra_ticket_1"));
  const auto special = kit::Column(footer, "SpecialFooter", {.gap = kit::kTight});
  screen.specialFooter = special.node;
  screen.specialPurchaseButtons.Add(BuildPurchase(special, "BuySpecial", "special_ticket_1"));
  // Starts hidden; the panel's Open shows it while the tickets load.
  screen.spinner = kit::Spinner(frame.screen).At(anchor::kCenter).Hidden().node;
}

}  // namespace

void InstallTicketStackPanel(AppBuilder& app) {
  navigation::AddScreen(app, std::string(kTicketStackPanel), BuildTicketStackPanel);
}

}  // namespace tresk::tombola
