/*
 * Builds the developer page in code and ties its controls to a DeveloperFiller.
 * BuildDeveloperPanel makes the frame, adds the filler to the panel, then hands it to one builder
 * per card; each builder adds a card to the scrolling page and points its buttons at the filler's
 * methods. Controls that the filler reads or writes later are stored in its handles, and most
 * start empty because Fill supplies their contents. The filler has to exist before the first card,
 * since the callbacks are bound to it as they are made.
 */
#include "devtools/debug_gui/debug_tools_switches.h"
#include "devtools/gating/show_on_is_developer.h"
#include "devtools/qa/qa_plendo_manager.h"
#include "devtools/settings/developer_filler.h"
#include "navigation/screens.h"
#include "navigation/widgets/multi_choice.h"
#include "platform/base/text.h"
#include "platform/engine/controls/input_field.h"
#include "store/top_bar/top_bar.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"
#include "ui/stock/stock.h"

namespace tresk::devtools {
namespace {

// Returns the value's caption, not the row: the label is fixed, and the value starts empty for the
// filler to write. The name "UserId" gives the nodes "UserIdRow", "UserIdLabel" and "UserId", so
// the value is the one with the plain name.
Handle<Text> InfoLine(const Node& card, const std::string& name, const char* key) {
  const auto row = kit::Row(card, name + "Row");
  kit::Caption(row, name + "Label", key, {.tone = kit::Tone::Muted, .align = kit::Align::Left});
  return kit::Caption(row, name, {}, {.align = kit::Align::Right, .oneLine = true});
}

// The five handles are written by Fill. The level is also rewritten whenever the user changes,
// which is why a cheat's effect can be seen without leaving the page.
void BuildInfo(DeveloperFiller& filler, const Node& page) {
  const auto card = kit::Card(page, "Build");
  filler.environment = InfoLine(card, "Environment", "Developer_Environment");
  filler.appVersion = InfoLine(card, "Version", "Developer_Version");
  filler.userId = InfoLine(card, "UserId", "Developer_UserId");
  filler.deviceId = InfoLine(card, "DeviceId", "Developer_DeviceId");
  filler.level = InfoLine(card, "PlayerLevel", "Developer_Level");
  const auto share = kit::Row(card, "Share", {.even = true});
  kit::SecondaryButton(share, "ShareUserId",
                       {.label = "Developer_ShareUserId",
                        .small = true,
                        .onClick = {filler, &DeveloperFiller::ShareUserID}});
  kit::SecondaryButton(share, "ShareDeviceId",
                       {.label = "Developer_ShareDeviceId",
                        .small = true,
                        .onClick = {filler, &DeveloperFiller::ShareDeviceID}});
  // One button both shows and hides the tool; the filler's own flag decides which, so the label
  // stays the same.
  kit::Button(card, "QaReporter",
              {.label = "Developer_QaReporter",
               .hue = kit::Hue::Wood,
               .small = true,
               .onClick = {filler, &DeveloperFiller::ToggleQaPlendo}});
}

// Offers three ways to the same request: a fixed amount, a currency typed by name, and one picked
// from a list. The typed row also takes currencies that the list does not hold.
void BuildCurrencies(DeveloperFiller& filler, const Node& page) {
  const auto card = kit::Card(page, "Currencies");
  kit::Heading(card, "Title", "Developer_Currencies");
  const auto defaults = kit::Row(card, "Defaults", {.even = true});
  // The label is fixed text, while the amount sent is the filler's `defaultCoinsAddAmount`. The
  // two agree at 1000000, and so does the tokens button at 1000; change a default and its label
  // has to change with it.
  kit::Button(defaults, "AddCoins",
              {.label = kit::Literal("+1000000"),
               .icon = "coin",
               .hue = kit::Hue::Gold,
               .small = true,
               .onClick = {filler, &DeveloperFiller::AddDefaultCoins}});
  kit::Button(defaults, "AddTokens",
              {.label = kit::Literal("+1000"),
               .icon = "token",
               .hue = kit::Hue::Gold,
               .small = true,
               .onClick = {filler, &DeveloperFiller::AddDefaultTokens}});
  kit::Button(defaults, "AddLevels",
              {.label = "Developer_AddLevel",
               .small = true,
               .onClick = {filler, &DeveloperFiller::AddDefaultLevels}});
  const auto custom = kit::Row(card, "Custom");
  filler.currencyName =
      kit::TextField(custom, "CurrencyName", {.placeholder = "Developer_CurrencyName", .limit = 40})
          .Grow();
  // Eleven characters are enough for any int32_t, the longest being "-2147483648". The limit
  // counts spaces too, and ParseInt still has to reject what is not a number.
  filler.currencyQty =
      kit::TextField(custom, "CurrencyQty", {.placeholder = "Developer_Amount", .limit = 11})
          .Width(180);
  kit::Button(custom, "AddCurrency",
              {.label = "Developer_Add",
               .small = true,
               .onClick = {filler, &DeveloperFiller::AddCurrency}});
  const auto listed = kit::Row(card, "FromList");
  // Starts without options; Fill adds `primaryCurrencies`. It has no change handler, because the
  // choice is read when the button beside it is pressed.
  filler.dropDownCurrency = kit::Dropdown(listed, "CurrencyList").Grow();
  filler.currencyQuantityList =
      kit::TextField(listed, "CurrencyListQty", {.placeholder = "Developer_Amount", .limit = 11})
          .Width(180);
  kit::Button(listed, "AddCurrencyFromList",
              {.label = "Developer_Add",
               .small = true,
               .onClick = {filler, &DeveloperFiller::AddCurrencyFromList}});
}

void BuildLogsAndLanguage(DeveloperFiller& filler, const Node& page) {
  const auto card = kit::Card(page, "Logs");
  kit::Heading(card, "Title", "Developer_Logs");
  // Keeps the button's label rather than the button, since the words are what changes. The text
  // given here is only a start: Fill sets it from the logger's real state, and ToggleLogs after
  // each press.
  filler.logsButtonLabel = kit::Button(card, "ToggleLogs",
                                       {.label = DeveloperFiller::kLogsEnable,
                                        .hue = kit::Hue::Wood,
                                        .small = true,
                                        .onClick = {filler, &DeveloperFiller::ToggleLogs}})
                               .label;
  const auto level = kit::Row(card, "LevelRow");
  kit::Caption(level, "Label", "Developer_LogLevel",
               {.tone = kit::Tone::Muted, .align = kit::Align::Left})
      .Width(200);
  // Acts as soon as a level is picked, with no button to confirm. The handler receives a position,
  // so it depends on the options that Fill puts in.
  filler.logLeveDropDown =
      kit::Dropdown(level, "LogLevel", {.onChange = {filler, &DeveloperFiller::OnLogLevelChanged}})
          .Grow();
  const auto language = kit::Row(card, "LanguageRow");
  kit::Caption(language, "Label", "Developer_Language",
               {.tone = kit::Tone::Muted, .align = kit::Align::Left})
      .Width(200);
  // Picking a language switches the app and stores the choice at once. Fill selects the current
  // one without notifying, so merely opening the page stores nothing.
  filler.languageDropDown =
      kit::Dropdown(language, "Language",
                    {.onChange = {filler, &DeveloperFiller::OnLanguageChanged}})
          .Grow();
}

void BuildEnvironment(DeveloperFiller& filler, const Node& page) {
  const auto card = kit::Card(page, "Backend");
  kit::Heading(card, "Title", "Developer_Backend");
  const auto sets = kit::Row(card, "Sets");
  // Has no change handler, unlike the dropdowns for logs and language: switching wipes the saved
  // data, so a choice does nothing until the red button is pressed.
  filler.environmentDropDown = kit::Dropdown(sets, "EnvironmentList").Grow();
  kit::Button(sets, "SwitchEnvironment",
              {.label = "Developer_Switch",
               .hue = kit::Hue::Red,
               .small = true,
               .onClick = {filler, &DeveloperFiller::SwitchToChosenEnvironment}});
  const auto custom = kit::Row(card, "Custom");
  // The limit of 253 leaves room for the longest DNS host name.
  filler.customEnvironment =
      kit::TextField(custom, "CustomHost", {.placeholder = "Developer_Host", .limit = 253}).Grow();
  kit::Button(custom, "SwitchCustom",
              {.label = "Developer_Switch",
               .hue = kit::Hue::Red,
               .small = true,
               .onClick = {filler, [&filler] {
                             // The method takes the host as a value, so a lambda reads the field
                             // at the moment of the click; a text read while building would still
                             // be empty. It holds the filler by reference, which works because the
                             // filler sits on the panel that contains this button.
                             filler.KorvexSwitchToCustom(filler.customEnvironment->GetText());
                           }}});

  kit::Divider(card);
  const auto bundles = kit::Row(card, "BundlesRow");
  kit::Caption(bundles, "Label", "Developer_Bundles", {.tone = kit::Tone::Muted});
  // Filled with the major version in use, and again after each of the three buttons below, since
  // those call Fill.
  filler.textCurrentBundleTarget =
      kit::Caption(bundles, "CurrentBundle", {}, {.align = kit::Align::Right, .oneLine = true})
          .Grow();
  const auto folders = kit::Row(card, "Folders", {.even = true});
  // The label is only words: the click passes no folder name, and AssetsInstaller decides what
  // live and test stand for. Renaming the button therefore does not change the folder.
  kit::Button(folders, "BundlesLive",
              {.label = kit::Literal("Novrise2020"),
               .hue = kit::Hue::Wood,
               .small = true,
               .onClick = {filler, &DeveloperFiller::AssetBundleTargetFolderLive}});
  kit::Button(folders, "BundlesTest",
              {.label = kit::Literal("BundleTest"),
               .hue = kit::Hue::Wood,
               .small = true,
               .onClick = {filler, &DeveloperFiller::AssetBundleTargetFolderTest}});
  const auto folder = kit::Row(card, "Folder");
  filler.customBundleFolder =
      kit::TextField(folder, "CustomFolder", {.placeholder = "Developer_Folder", .limit = 64})
          .Grow();
  kit::Button(folder, "BundlesCustom",
              {.label = "Developer_Set",
               .hue = kit::Hue::Wood,
               .small = true,
               .onClick = {filler, [&filler] {
                             // Trimmed here because AssetBundleTargetFolderCustom passes its text
                             // on as it comes; the host switch above trims for itself.
                             filler.AssetBundleTargetFolderCustom(
                                 Trim(filler.customBundleFolder->GetText()));
                           }}});
}

// Stores no handles: these actions answer through a popup, the log or a loading cover, so the
// filler has nothing to write back on this card.
void BuildConsentAndAds(DeveloperFiller& filler, const Node& page) {
  const auto card = kit::Card(page, "Privacy");
  kit::Heading(card, "Title", "Developer_Consent");
  const auto consent = kit::Row(card, "ConsentRow", {.even = true});
  kit::SecondaryButton(consent, "EditConsent",
                       {.label = "Developer_EditConsent",
                        .small = true,
                        .onClick = {filler, &DeveloperFiller::EditConsent}});
  // Also logs the consent string after a successful reset, so there is no need to press the log
  // button next to see the result.
  kit::SecondaryButton(consent, "ResetConsent",
                       {.label = "Developer_ResetConsent",
                        .small = true,
                        .onClick = {filler, &DeveloperFiller::ResetConsent}});
  kit::SecondaryButton(consent, "LogConsent",
                       {.label = "Developer_LogConsent",
                        .small = true,
                        .onClick = {filler, &DeveloperFiller::LogConsent}});
  kit::Heading(card, "AdsTitle", "Developer_Ads");
  const auto ads = kit::Row(card, "AdsRow", {.even = true});
  // The task throws on a failed or abandoned load after logging what it can, so a failure reaches
  // whatever runs the button's callback.
  kit::Button(ads, "WatchVideo",
              {.label = "Developer_WatchVideo",
               .icon = "video",
               .small = true,
               .onClick = {filler, &DeveloperFiller::WatchVideo}});
  kit::Button(ads, "TestSuite",
              {.label = "Developer_TestSuite",
               .small = true,
               .onClick = {filler, &DeveloperFiller::LaunchTestSuite}});
}

// One name and one value serve three buttons, and the button decides the type sent. With "12" in
// the value, the first sends the text "12", the second the number 12, and the third throws
// FormatError because it is neither true nor false.
void BuildUserData(DeveloperFiller& filler, const Node& page) {
  const auto card = kit::Card(page, "UserData");
  kit::Heading(card, "Title", "Developer_UserData");
  const auto fields = kit::Row(card, "Fields");
  filler.userDataName =
      kit::TextField(fields, "UserDataName", {.placeholder = "Developer_Key", .limit = 64}).Grow();
  // Has no limit of its own, unlike the name, since a value sent as text can be long.
  filler.userDataValue =
      kit::TextField(fields, "UserDataValue", {.placeholder = "Developer_Value"}).Grow();
  const auto buttons = kit::Row(card, "Set", {.even = true});
  kit::SecondaryButton(buttons, "SetString",
                       {.label = "Developer_SetText",
                        .small = true,
                        .onClick = {filler, &DeveloperFiller::SetUserDataString}});
  kit::SecondaryButton(buttons, "SetInt",
                       {.label = "Developer_SetNumber",
                        .small = true,
                        .onClick = {filler, &DeveloperFiller::SetUserDataInt}});
  kit::SecondaryButton(buttons, "SetBool",
                       {.label = "Developer_SetBool",
                        .small = true,
                        .onClick = {filler, &DeveloperFiller::SetUserDataBool}});
}

void BuildTools(DeveloperFiller& filler, const Node& page) {
  const auto card = kit::Card(page, "Tools");
  kit::Heading(card, "Title", "Developer_Tools");
  const auto division = kit::Row(card, "Division");
  // The configured ranks, which the server takes as the division's place on the ladder.
  auto& ranks =
      ui::AddMultiChoice(kit::Column(division, "Ranks").Grow(), "Rank",
                         {"division0", "division1", "division2", "division3", "division4"}, false);
  // Matches the five labels by position, so the lists have to stay the same length and order. Both
  // are replaced by SelectClubDivision once the divisions' data is there; until then these let the
  // button send a rank.
  ranks.choiceValues = {0, 1, 2, 3, 4};
  filler.teamDivisionMultiChoice = ranks;
  // Sends the rank the chooser stands on, and only for a player who has a club; others get a toast
  // and no request.
  kit::Button(division, "ClubDivision",
              {.label = "Developer_ClubDivision",
               .hue = kit::Hue::Wood,
               .small = true,
               .onClick = {filler, &DeveloperFiller::SetTeamDivision}});
  const auto account = kit::Row(card, "Account", {.even = true});
  // Runs the same wipe that comes first in an environment switch, but without choosing a new
  // environment.
  kit::Button(account, "ClearData",
              {.label = "Developer_ClearData",
               .hue = kit::Hue::Red,
               .small = true,
               .onClick = {filler, &DeveloperFiller::ClearData}});
  const auto league = kit::Row(card, "League");
  const auto leagues = kit::Column(league, "Leagues", {.gap = 0}).Grow();
  filler.textCurrentLeague = kit::Caption(leagues, "CurrentLeague");
  // Holds a single stand-by entry until FillLeagues writes the leagues into it. That waits for the
  // league data, so the entry can still be there when the page opens.
  filler.playerLeagueMultiChoice = ui::AddMultiChoice(leagues, "League", {"0"}, false);
  // The task is started and let go, and the filler's toast reports success. A failed call shows no
  // toast.
  kit::Button(league, "SetLeague",
              {.label = "Developer_SetLeague",
               .hue = kit::Hue::Wood,
               .small = true,
               .onClick = {filler, [&filler] { filler.SetPlayerLeague().Forget(); }}});
  const auto resets = kit::Row(card, "Resets", {.even = true});
  // Resets the config and then asks the player to quit, whereas the button after it hands the
  // reset of the whole app to the suspension manager at once.
  kit::Button(resets, "ForceReloadConfig",
              {.label = "Developer_ReloadConfig",
               .hue = kit::Hue::Wood,
               .small = true,
               .onClick = {filler, &DeveloperFiller::ForceReloadConfig}});
  kit::Button(resets, "HardReset",
              {.label = "Developer_HardReset",
               .hue = kit::Hue::Wood,
               .small = true,
               .onClick = {filler, &DeveloperFiller::HardResetApp}});
  const auto failures = kit::Row(card, "Failures", {.even = true});
  // The two red buttons fail in different ways: this one throws an exception that a handler can
  // catch, the next aborts the process, which no handler can.
  kit::Button(failures, "RaiseException",
              {.label = "Developer_RaiseException",
               .hue = kit::Hue::Red,
               .small = true,
               .onClick = {filler, &DeveloperFiller::RaiseException}});
  kit::Button(failures, "RaiseCrash",
              {.label = "Developer_RaiseCrash",
               .hue = kit::Hue::Red,
               .small = true,
               .onClick = {filler, &DeveloperFiller::RaiseCrash}});
  filler.hint = kit::Column(card, "Hint");
  filler.hintText = kit::Body(filler.hint, "HintText");
  // Hidden once its text has been added. The text is a child of this column, so showing or hiding
  // the one node covers both, and ShowHint turns it on before writing the words.
  filler.hint.SetActive(false);
  // Only the node is kept, because the filler just switches it on. It is kept apart from the hint
  // because AppRestartPrompt shows the button with a toast and leaves the hint hidden.
  filler.quitButton = kit::Button(card, "Quit",
                                  {.label = "Developer_Quit",
                                   .hue = kit::Hue::Red,
                                   .onClick = {filler, &DeveloperFiller::Quit}})
                          .node;
  filler.quitButton.SetActive(false);
}

}  // namespace

// Called with the empty panel. It builds the controls but writes none of the player's values;
// these wait for the filler's Fill.
void BuildDeveloperPanel(Node panel) {
  const auto frame = kit::PanelFrame(panel, {.title = "Developer_Title"});
  // The balances, where the gifts below show as they come in.
  kit::Space(frame.bar, store::kBalancesWidth);
  frame.screen.Add<ui::NewContainerManager>();  // above the banner
  frame.screen.Add<SmartlookNavigationEvent>().eventName = "DEVELOPER_SCREEN";
  // The component lives on the panel, so it lasts as long as the controls whose callbacks refer to
  // it.
  auto& filler = navigation::AddFiller<DeveloperFiller>(panel);
  const auto page = kit::ScrollList(frame, "Page");
  // The cards stand on the page in the order of these calls, which is not the order of the
  // builders above: user data comes straight after the currencies.
  BuildInfo(filler, page);
  BuildCurrencies(filler, page);
  BuildUserData(filler, page);
  BuildLogsAndLanguage(filler, page);
  BuildEnvironment(filler, page);
  BuildConsentAndAds(filler, page);
  BuildTools(filler, page);
  // Takes the page alone, so this last card works without the filler.
  BuildDebugToolsCard(page);
}

}  // namespace tresk::devtools
