/*
 * Builds the developer page's card of debug tools and the testers' panel that the card leads to.
 * Each card first gets a component that does the work, and its buttons and switches are then bound
 * to that component, so the component has to be added before the controls. The panel is a
 * scrolling page with cards for gains, popups and the safe area, followed by a button to the test
 * behaviours. The safe-area simulation alone is placed on the panel itself, outside the page.
 */
#include "devtools/debug_gui/debug_tools_switches.h"
#include "devtools/debug_gui/developer_testers.h"
#include "devtools/debug_gui/test_behaviours.h"
#include "foundation/services/service_locator.h"
#include "monetization/not_enough/not_enough_currency_popup.h"
#include "navigation/screens.h"
#include "platform/base/text.h"
#include "platform/engine/controls/input_field.h"
#include "ui/kit/kit.h"
#include "ui/screen/safe_area.h"

namespace tresk::devtools {

void BuildDebugToolsCard(Node page) {
  const auto card = kit::Card(page, "DebugTools");
  auto& switches = card.Add<DebugToolsSwitches>();
  kit::Heading(card, "Title", "Developer_DebugTools");
  // The toggles are stored in the component as well as bound to it: onChange carries the player's
  // choice to the window, and the stored handle lets OnEnable show the window's state in the
  // toggle.
  switches.debugGUI = kit::Toggle(
      card, "DebugGUISwitch",
      {.label = "Developer_DebugGUI", .onChange = {switches, &DebugToolsSwitches::SetDebugGUI}});
  switches.frameRate = kit::Toggle(
      card, "FrameRateSwitch",
      {.label = "Developer_FrameRate", .onChange = {switches, &DebugToolsSwitches::SetFrameRate}});
  kit::Button(card, "Testers",
              {.label = "Developer_Testers",
               .hue = kit::Hue::Wood,
               .small = true,
               .onClick = {switches, &DebugToolsSwitches::OpenTesters}});
}

namespace {

// Gives the gain buttons one look, so that they differ only in name, label and action.
void GainButton(const Node& row, std::string name, const char* label, Action<> onClick) {
  kit::Button(
      row, std::move(name),
      {.label = label, .hue = kit::Hue::Gold, .small = true, .onClick = std::move(onClick)});
}

void BuildGains(const Node& page) {
  const auto card = kit::Card(page, "Gains");
  auto& tester = card.Add<DeveloperCGATester>();
  kit::Heading(card, "Title", "DeveloperTesters_Gains");
  const Handle<DeveloperCGATester> gains(&tester);
  const auto first = kit::Row(card, "First", {.even = true});
  // A click passes no arguments, so a lambda fixes the amount: this one always asks for 500 coins.
  // The tests without an amount, such as TestLevelUp, are bound directly further down.
  GainButton(first, "TestCoins", "DeveloperTesters_Coins",
             {gains, [gains] { gains->TestCoins(500); }});
  GainButton(first, "TestTokens", "DeveloperTesters_Tokens",
             {gains, [gains] { gains->TestTokens(15); }});
  GainButton(first, "TestXP", "DeveloperTesters_XP", {gains, [gains] { gains->TestXP(75); }});
  const auto second = kit::Row(card, "Second", {.even = true});
  GainButton(second, "TestGameTickets", "DeveloperTesters_GameTickets",
             {gains, [gains] { gains->TestGameTickets(1); }});
  GainButton(second, "TestExtraTickets", "DeveloperTesters_ExtraTickets",
             {gains, [gains] { gains->TestExtraTickets(1); }});
  GainButton(second, "TestSpecialTickets", "DeveloperTesters_SpecialTickets",
             {gains, [gains] { gains->TestSpecialTickets(1); }});
  const auto third = kit::Row(card, "Third", {.even = true});
  GainButton(third, "TestPickaxes", "DeveloperTesters_Pickaxes",
             {gains, [gains] { gains->TestPickaxes(1); }});
  GainButton(third, "TestLevelUp", "DeveloperTesters_LevelUp",
             {gains, &DeveloperCGATester::TestLevelUp});
  GainButton(third, "TestParallel", "DeveloperTesters_Parallel",
             {gains, &DeveloperCGATester::TestParallelAnimations});
}

void BuildPopups(const Node& page) {
  const auto card = kit::Card(page, "Popups");
  auto& tester = card.Add<DeveloperPopupTester>();
  const Handle<DeveloperPopupTester> popups(&tester);
  kit::Heading(card, "Title", "DeveloperTesters_Popups");
  kit::SecondaryButton(
      card, "OpenFatRaceAuthorityPanel",
      {.label = kit::Literal("FatRaceAuthorityPanel"),
       .small = true,
       .onClick = {popups, [popups] { popups->OpenPopup("FatRaceAuthorityPanel"); }}});
  // The same constant serves as label and as id, so the button shows exactly what it asks
  // OpenPopup for.
  kit::SecondaryButton(
      card, "OpenNotEnoughPopup",
      {.label = kit::Literal(monetization::kNotEnoughPopup),
       .small = true,
       .onClick = {popups, [popups] { popups->OpenPopup(monetization::kNotEnoughPopup); }}});
  // The leagues' own, which registers under this name.
  kit::SecondaryButton(card, "OpenNewLeaguePopup",
                       {.label = kit::Literal("NewLeaguePopup"),
                        .small = true,
                        .onClick = {popups, [popups] { popups->OpenPopup("NewLeaguePopup"); }}});
  const auto any = kit::Row(card, "AnyPopup");
  // Declared as a handle because the click handler below captures it and reads the text long after
  // this function has returned.
  const Handle<InputField> id =
      kit::TextField(any, "PopupId", {.placeholder = "DeveloperTesters_PopupId", .limit = 64})
          .Grow();
  kit::SecondaryButton(
      any, "OpenPopupId",
      {.label = "DeveloperTesters_Open", .small = true, .onClick = {popups, [popups, id] {
                                                                      // The field is checked at the click, not when the
                                                                      // button is built. Trim drops spaces around the
                                                                      // typed id, so " NewLeaguePopup " opens the same
                                                                      // popup as "NewLeaguePopup".
                                                                      if (id)
                                                                        popups->OpenPopup(
                                                                            Trim(id->GetText()));
                                                                    }}});
}

// Takes both nodes because the switch belongs to the scrolling page, while the overlay must cover
// the panel and stay put when the page scrolls.
void BuildSafeArea(const Node& panel, const Node& page) {
  const auto card = kit::Card(page, "SafeArea");
  auto& tester = card.Add<SafeAreaOverlayTester>();
  tester.controller = ServiceLocator::SafeAreaOverlayController();
  // Where a notch and the system's bars would be, over the whole panel.
  tester.overlay = kit::Layer(panel, "SafeAreaSimulation").node;
  tester.overlay.Add<SafeAreaSimulation>();
  // The simulated insets are bands 88 high at the top and 68 high at the bottom. At an alpha of
  // 0.35 the screen stays readable through them.
  const auto top = kit::Area(tester.overlay, "Top", {0, 88}).DockTop();
  // Without this the band would catch touches meant for the controls beneath it; the lower band
  // needs the same.
  top.node.Add<Image>(kit::color::kRed.WithAlpha(0.35f)).raycastTarget = false;
  const auto bottom = kit::Area(tester.overlay, "Bottom", {0, 68}).DockBottom();
  bottom.node.Add<Image>(kit::color::kRed.WithAlpha(0.35f)).raycastTarget = false;
  // Hidden at first, to match a switch that is created without an initial value. It is switched
  // off last, once its contents are built.
  tester.overlay.SetActive(false);
  kit::Toggle(card, "SafeAreaSwitch",
              {.label = "DeveloperTesters_SafeArea",
               .onChange = {tester, &SafeAreaOverlayTester::ShowOverlay}});
}

}  // namespace

void BuildDeveloperTestersPanel(Node panel) {
  const auto frame = kit::PanelFrame(panel, {.title = "DeveloperTesters_Title"});
  const auto page = kit::ScrollList(frame, "Page");
  BuildGains(page);
  BuildPopups(page);
  // Called after PanelFrame, so the simulation layer is added to the panel later than the frame it
  // has to cover.
  BuildSafeArea(panel, page);
  kit::Button(page, "TestBehaviours",
              {.label = "DeveloperTesters_Behaviours",
               .hue = kit::Hue::Wood,
               .small = true,
               .onClick = navigation::Opens(kDeveloperTestBehavioursPanel)});
}

}  // namespace tresk::devtools
