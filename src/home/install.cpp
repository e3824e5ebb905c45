/*
 * Registers home, the table chooser, the settings, the training and their popups with the app, and
 * gives the driver two commands that find a table in the chooser. Install hands over builders and
 * callbacks to run later; the callbacks that need the chooser or the join controller look it up
 * when they are called, and do nothing without it. CentreTable walks the chooser by taps on its
 * arrows until the wanted table is in the middle, and TapTable then taps that table's play button.
 */
#include "home/install.h"

#include "app/loading/operations.h"
#include "data/tables/tables_service.h"
#include "foundation/services/service_locator.h"
#include "home/choose_table/centring.h"
#include "home/choose_table/choose_table_controller.h"
#include "home/choose_table/choose_table_filler.h"
#include "home/choose_table/feature_table_button.h"
#include "home/choose_table/table_checks.h"
#include "home/layout/home_buttons.h"
#include "home/legacy/new_choose_table_panel.h"
#include "home/legacy/new_multiplayer_panel.h"
#include "home/legacy/settings_ui_panel.h"
#include "home/new_home_panel.h"
#include "home/quick_matches/quick_matches.h"
#include "home/rating/rate_authority.h"
#include "home/rating/rating_popup.h"
#include "home/settings/settings_controller.h"
#include "home/settings/settings_filler.h"
#include "home/settings/share_panel.h"
#include "home/tables/present_table_authority.h"
#include "home/tables/table_unlocking_popup.h"
#include "home/training/single_player_controller.h"
#include "home/training/single_player_panel_filler.h"
#include "match/end_game/end_game_scene.h"
#include "match/join/before_table_opens.h"
#include "match/join/join_room_controller.h"
#include "match/scene/game_settings_controller.h"
#include "match/table/tables_manager.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "navigation/slots.h"
#include "platform/engine/driver/driver.h"
#include "store/top_bar/top_bar.h"
#include "support/help_desk/help_desk_contracts.h"
#include "ui/snap/snapped_scroll_rect.h"

namespace tresk::home {

namespace {

/// Brings the table to the middle of the chooser, as a finger would by its arrows.
void CentreTable(Driver& driver, const std::string& tableId) {
  // Checked before any tap, so that an unknown id fails without moving the app.
  const auto table = Services::Get<data::ITreskKorvexTablesService>()->GetFromId(0, tableId);
  if (!table) throw ArgumentError("No table " + tableId);
  if (!ServiceLocator::Navigator()->IsOpen(kChooseTablePanel)) driver.Tap("Play");
  // The chooser lists one mode at a time, so the table's own mode must be on before the search.
  driver.Tap(table->rules.Treskone ? "Mode/Treskone" : "Mode/Tresk");

  // Found after the taps, since Play may have only just opened the chooser.
  const auto scroll = Scenes::FindComponent<ChooseTableFiller>()->snappedScroll;
  const auto controller = ServiceLocator::ChooseTableController();
  const auto centred = [&] { return controller->GetTableAtIndex(scroll->SelectedElement()); };
  // Which way it lies, in the order the chooser shows.
  const auto place = [&] {
    // A null table ends the list. The count runs anew for each tap, from the list as it then is.
    for (int index = 0; const auto shown = controller->GetTableAtIndex(index); ++index) {
      if (shown->id == tableId) return index;
    }
    throw ArgumentError("The chooser has no table " + tableId);
  };
  // Tables already centred. Meeting one twice means that the arrows lead round or back without
  // reaching the wanted table, so the walk stops with an error instead of going on for ever.
  List<std::string> passed;
  for (driver.Step(1); centred()->id != tableId; driver.Step(1)) {
    const auto before = centred();
    if (passed.Contains(before->id)) throw ArgumentError("The chooser has no table " + tableId);
    passed.Add(before->id);
    // Where each tap moves the list by one, going from index 1 to a table at 4 takes three taps on
    // Next.
    driver.Tap(scroll->SelectedElement() < place() ? "Arrows/Next" : "Arrows/Previous");
    // Without this wait the next round could still see the old table, find it in the passed list
    // and throw.
    driver.WaitUntil([&] { return centred() != before; }, "the table " + tableId);
  }
}

}  // namespace

void TapTable(Driver& driver, const std::string& tableId) {
  CentreTable(driver, tableId);
  driver.Tap(tableId + "/PlayNow");
}

namespace {

// The table is taken by value: the coroutine keeps its own reference while the load is awaited.
// With no manager the promise completes at once.
Promise<> LoadTableGraphics(Ref<data::TableConfig> table) {
  if (const auto tables = ServiceLocator::TablesManager()) co_await tables->LoadTable(table);
}

}  // namespace

void Install(AppBuilder& app) {
  app.Add(match::BeforeTableOpens{LoadTableGraphics});
  app.Add(support::HelpDeskTutorial{[] {
    if (const auto join = ServiceLocator::JoinRoomController()) {
      join->Join(JoinArgs(data::TableConfig::TutorialTable(1), {})).Forget();
    }
  }});
  // The minigames' hub, "MetagamesPanel", below the videos.
  app.Add(navigation::HomeButton{
      .slot = navigation::HomeSlot::Right, .order = 20, .build = BuildMetaGamesButton});
  app.AddService<match::TablesManager>([](match::TablesManager& manager) {
    // Filled before it is provided, so that whoever gets the manager from the locator finds the
    // shipped graphics in it.
    manager.baseTables = match::ShippedTableGraphics();
    ServiceLocator::Provide<match::TablesManager>(manager);
  });

  ServiceLocator::AddAsset<ChooseTableController>(app);
  app.Add(ChooseTableExtension::Of<CenterOnUnlockedTable>());
  app.Add(ChooseTableExtension::Of<SinglePlayerController>());
  app.Add(match::TableButtonMaker{MakeChooserTableButton});
  app.Add(match::TableChoice{[](Ref<data::TableConfig> table) {
    if (const auto chooser = ServiceLocator::ChooseTableController()) chooser->ChooseTable(table);
  }});
  app.Add(
      app::PreloadBundlesHandler{[] { return Shared<ChooseTableController>().PreloadBundles(); }});
  navigation::AddScreen(app, kChooseTablePanel, BuildChooseTablePanel,
                        {.provider = navigation::ProviderOf<ChooseTableController>()});

  store::ShowTopBarOn(app, kChooseTablePanel, {.badge = false});
  // The popup is built in a child of its own and given the end-game UI that the row is built for.
  app.Add(match::EndGameRow{
      .slot = match::EndGameSlot::Overlay, .build = [](Node screen, Handle<match::EndGameUI> ui) {
        BuildTableUnlockingSmallPopup(screen.AddChild("TableProgress")).endGameUI = ui;
      }});

  app.AddService<SettingsController>();
  navigation::AddScreen(app, kSettingsPanel, BuildSettingsPanel);
  navigation::AddPopup(app, match::kGameSettingsPanel, BuildGameSettings,
                       {.scene = match::kGameScene});
  AddSettingsUIPanel(app);
  navigation::AddPopup(app, kSharePanel, BuildSharePanel);
  navigation::AddScreen(app, kTrainingPanel, BuildTrainingPanel);

  navigation::AddScreen(app, navigation::kHomePanel, BuildHomePanel, {.scene = "Home"});
  // The same scene name as the home panel's above; the two must change together.
  navigation::AddPreloadedScene(app, "Home");
  // Opened in its place when the remote layout asks for the older home.
  navigation::AddScreen(app, navigation::kLegacyHomePanel, BuildLegacyHomePanel);
  store::ShowTopBarOn(app, navigation::kLegacyHomePanel);

  navigation::AddScreen(app, kNewMultiplayerPanel, BuildNewMultiplayerPanel);
  navigation::AddScreen(app, kNewChooseTablePanel, BuildNewChooseTablePanel);
  navigation::AddPopup(app, kRatingPopup, BuildRatingPopup);
  navigation::AddPopup(app, kRatePopup, BuildRatePopup);
  navigation::AddPopup(app, kQuickMatchesPopup, BuildQuickMatchesPopup);
  navigation::AddAuthority<QuickMatchesAuthority>(app);
  navigation::AddAuthority<RateAuthority>(app);
  navigation::AddAuthority<PresentTableAuthority>(app);

  // Both commands share the search and differ in the last tap. A table that cannot be found comes
  // out as a thrown ArgumentError, not as a result.
  app.Add(DriverCommand{"choose", "TABLE_ID: finds that table in the chooser, and taps it",
                        [](Driver& driver, const std::string& tableId) {
                          TapTable(driver, tableId);
                          return Json();
                        }});
  app.Add(DriverCommand{"centre", "TABLE_ID: finds that table in the chooser, and taps nothing",
                        [](Driver& driver, const std::string& tableId) {
                          CentreTable(driver, tableId);
                          return Json();
                        }});
}

}  // namespace tresk::home
