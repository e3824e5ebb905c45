/*
 * Builds the settings screen, with its general, cards and rules tabs, and the felt selector that
 * the match menu uses too. The page builders take their common rows from the shared helpers, bind
 * the controls to SettingsFiller and give it the nodes that its Fill shows or hides. The controls
 * bound here get their stored values when Fill runs, not while they are built; the match length
 * slider looks after itself.
 */
#include "data/tables/play_settings.h"
#include "foundation/services/service_locator.h"
#include "home/settings/match_length_slider.h"
#include "home/settings/settings_controller.h"
#include "home/settings/settings_filler.h"
#include "home/settings/settings_rows.h"
#include "home/settings/share_panel.h"
#include "match/end_game/end_game_ui.h"
#include "match/table/table_objects.h"
#include "navigation/screens.h"
#include "navigation/slots.h"
#include "platform/base/static.h"
#include "platform/engine/scene/container.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"
#include "ui/stock/stock.h"

namespace tresk::home {
namespace {

void BuildGeneralPage(SettingsFiller& filler, const Node& page) {
  AddDeviceSettings(filler, page);

  const auto legal = kit::Card(page, "Legal");
  const auto buttons = kit::Row(legal, "Buttons");
  kit::SecondaryButton(buttons, "Share",
                       {.label = "Share_Title",
                        .icon = "share",
                        .small = true,
                        .onClick = navigation::Opens(kSharePanel)});
  // Kept in the filler because Fill makes this button active each time.
  filler.consentButton = kit::SecondaryButton(buttons, "Consent",
                                              {.label = "Settings_Consent",
                                               .icon = "shield",
                                               .small = true,
                                               .onClick = {filler, &SettingsFiller::EditConsent}})
                             .node;
  // One row, so that the page fits a small screen's room above the banner.
  navigation::FillSlot<navigation::SettingsButton>(navigation::SettingsSlot::Legal,
                                                   kit::Row(legal, "Help"));
  kit::LinkButton(
      legal, "Policy",
      {.label = "Terms_Policy", .onClick = {filler, &SettingsFiller::OpenPrivacyPolicy}});
  kit::LinkButton(
      legal, "Terms",
      {.label = "Terms_Terms", .onClick = {filler, &SettingsFiller::OpenTermsAndConditions}});

  // This slot gets the page itself as parent, where the legal one above gets a row inside its
  // card.
  navigation::FillSlot<navigation::SettingsButton>(navigation::SettingsSlot::General, page);
}

void BuildCardsPage(SettingsFiller& filler, const Node& page) {
  // The returned card is the one for handling the cards, so the orientation row joins it below the
  // animation choice.
  const auto card = AddCardSettings(filler, page);
  // The label and the choice share one column, so that Fill can hide both with a single call.
  filler.orientationRow = kit::Column(card, "OrientationRow");
  kit::Body(filler.orientationRow, "OrientationLabel", "Settings_Orientation",
            {.align = kit::Align::Left});
  // Uses BindOrientation because a plain Bind would store index 1 when the second text is chosen;
  // this one stores 0 for either.
  filler.BindOrientation(ui::AddMultiChoice(filler.orientationRow, "Orientation",
                                            {"Settings_Orientation_0", "Settings_Orientation_1"}));
}

void BuildRulesPage(SettingsFiller& filler, const Node& page) {
  const auto card = AddRuleSettings(filler, page);
  // The node of the switch is kept so that Fill can hide it when the remote configuration has
  // hints off. The container of the page must be able to resolve SettingsController.
  filler.hintRow = AddSettingSwitch(filler, card, "Hints", "hint",
                                    ContainerOf(page).Resolve<SettingsController>()->HintSystem);
  const auto length = kit::Row(card, "Length");
  kit::Body(length, "Short", "Training_To11");
  // Not bound through the filler: MatchLengthSlider loads the value when enabled and stores
  // changes itself. It must sit on the slider's own node, where its Awake looks for the Slider.
  kit::Slider(length, "MatchLength", {.wholeNumbers = true})
      .Width(200)
      ->GetNode()
      .Add<MatchLengthSlider>();
  kit::Body(length, "Long", "Training_To21");
  // A count of 3 gives the texts "Settings_Level_0" to "Settings_Level_2", and the chosen index is
  // what gets stored.
  AddSettingChoice(filler, card, "Level", 3, Singleton<data::PlaySettings>().Level);
}

}  // namespace

// Needs no filler: the caller gets the handles and decides what a snap does. There is one page per
// entry of TableGraphic::All, in the same order, so a page index is also a felt index;
// SettingsFiller relies on this when it stores the page and looks up its name.
FeltPages BuildFeltPages(Node parent) {
  FeltPages felts;
  const auto container = kit::Column(parent, "Felts");
  felts.container = container;
  felts.name = kit::Heading(container, "FeltName");
  const auto row = kit::Row(container, "Pages");
  const auto previous = kit::IconButton(row, "Previous", {.icon = "left", .size = 72});
  const auto scroll = kit::ScrollList(row, "Scroll", {.horizontal = true}).Grow().Height(150);
  const auto next = kit::IconButton(row, "Next", {.icon = "right", .size = 72});
  for (const match::TableGraphic& felt : match::TableGraphic::All()) {
    const auto swatch = kit::Avatar(kit::Column(scroll, felt.name), "Swatch", 120);
    swatch->SetSprite(felt.sprite);
    // Lets the felt fill the whole swatch even when its sprite has other proportions.
    swatch->SetPreserveAspect(false);
  }
  auto& pages = scroll.Add<ui::SnappedScroll>();
  felts.pages = pages;
  BindArrows(pages, *previous, *next);
  return felts;
}

// The three handles belong together: Fill shows or hides the container and listens to the scroll,
// and each snap then updates the name.
Node BuildFeltSelector(SettingsFiller& filler, Node parent) {
  const FeltPages felts = BuildFeltPages(parent);
  filler.tableSelectorContainer = felts.container;
  filler.tableName = felts.name;
  filler.table = felts.pages;
  return felts.container;
}

void BuildSettingsPanel(Node panel) {
  const auto frame = kit::PanelFrame(panel, {.title = "Settings_Title"});
  frame.screen.Add<ui::NewContainerManager>();  // the last rows scroll up above the banner
  auto& filler = navigation::AddFiller<SettingsFiller>(panel);
  const auto tabs = AddSettingsTabs(frame);
  // Only the portrait handle is set here; Fill skips the landscape one while it is empty.
  filler.tabsPortrait = tabs;
  // The indexes follow the order in which AddSettingsTabs lists its tabs: General, Cards, Rules.
  BuildGeneralPage(filler, tabs.pages[0]);
  BuildCardsPage(filler, tabs.pages[1]);
  BuildRulesPage(filler, tabs.pages[2]);
}

}  // namespace tresk::home
