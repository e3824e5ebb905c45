#include "devtools/debug_gui/debug_tools_switches.h"
#include "devtools/gating/show_on_is_developer.h"
#include "devtools/settings/developer_filler.h"
#include "navigation/screens.h"
#include "ui/kit/kit.h"

namespace tresk::devtools {
namespace {

Handle<Text> InfoLine(const Node& card, const std::string& name, const char* key) {
  const auto row = kit::Row(card, name + "Row");
  kit::Caption(row, name + "Label", key, {.tone = kit::Tone::Muted, .align = kit::Align::Left});
  return kit::Caption(row, name, {}, {.align = kit::Align::Right, .oneLine = true});
}

void BuildInfo(DeveloperFiller& filler, const Node& page) {
  const auto card = kit::Card(page, "Build");
  filler.environment = InfoLine(card, "Environment", "Developer_Environment");
  filler.appVersion = InfoLine(card, "Version", "Developer_Version");
  filler.userId = InfoLine(card, "UserId", "Developer_UserId");
  filler.deviceId = InfoLine(card, "DeviceId", "Developer_DeviceId");
  const auto share = kit::Row(card, "Share", {.even = true});
  kit::SecondaryButton(share, "ShareUserId",
                       {.label = "Developer_ShareUserId",
                        .small = true,
                        .onClick = {filler, &DeveloperFiller::ShareUserID}});
  kit::Button(share, "QaReporter",
              {.label = "Developer_QaReporter",
               .hue = kit::Hue::Wood,
               .small = true,
               .onClick = {filler, &DeveloperFiller::ToggleQaPlendo}});
}

void BuildCurrencies(DeveloperFiller& filler, const Node& page) {
  const auto card = kit::Card(page, "Currencies");
  kit::Heading(card, "Title", "Developer_Currencies");
  const auto defaults = kit::Row(card, "Defaults", {.even = true});
  kit::Button(defaults, "AddCoins",
              {.label = kit::Literal("+1000000"),
               .icon = "coin",
               .hue = kit::Hue::Gold,
               .small = true,
               .onClick = {filler, &DeveloperFiller::AddDefaultCoins}});
  kit::Button(defaults, "AddTokens",
              {.label = kit::Literal("+1000"),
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
  filler.currencyQty =
      kit::TextField(custom, "CurrencyQty", {.placeholder = "Developer_Amount", .limit = 11})
          .Width(180);
  kit::Button(custom, "AddCurrency",
              {.label = "Developer_Add",
               .small = true,
               .onClick = {filler, &DeveloperFiller::AddCurrency}});
}

void BuildUserData(DeveloperFiller& filler, const Node& page) {
  const auto card = kit::Card(page, "UserData");
  kit::Heading(card, "Title", "Developer_UserData");
  const auto fields = kit::Row(card, "Fields");
  filler.userDataName =
      kit::TextField(fields, "UserDataName", {.placeholder = "Developer_Key", .limit = 64}).Grow();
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
  const auto first = kit::Row(card, "First", {.even = true});
  filler.logsButtonLabel = kit::Button(first, "ToggleLogs",
                                       {.label = kit::Literal(DeveloperFiller::kLogsEnable),
                                        .hue = kit::Hue::Wood,
                                        .small = true,
                                        .onClick = {filler, &DeveloperFiller::ToggleLogs}})
                               .label;
  kit::Button(first, "ClubDivision",
              {.label = "Developer_ClubDivision",
               .hue = kit::Hue::Wood,
               .small = true,
               .onClick = {filler, &DeveloperFiller::SetTeamDivision}});
  const auto second = kit::Row(card, "Second", {.even = true});
  kit::Button(second, "ClearData",
              {.label = "Developer_ClearData",
               .hue = kit::Hue::Red,
               .small = true,
               .onClick = {filler, &DeveloperFiller::ClearData}});
  kit::Button(second, "RaiseException",
              {.label = "Developer_RaiseException",
               .hue = kit::Hue::Red,
               .small = true,
               .onClick = {filler, &DeveloperFiller::RaiseException}});
  filler.hint = kit::Column(card, "Hint");
  filler.hintText = kit::Body(filler.hint, "HintText");
  filler.hint.SetActive(false);
  filler.quitButton = kit::Button(card, "Quit",
                                  {.label = "Developer_Quit",
                                   .hue = kit::Hue::Red,
                                   .onClick = {filler, &DeveloperFiller::Quit}})
                          .node;
  filler.quitButton.SetActive(false);
}

}  // namespace

void BuildDeveloperPanel(Node panel) {
  const auto frame = kit::PanelFrame(panel, {.title = "Developer_Title"});
  auto& filler = navigation::AddFiller<DeveloperFiller>(panel);
  const auto page = kit::ScrollList(frame, "Page");
  BuildInfo(filler, page);
  BuildCurrencies(filler, page);
  BuildUserData(filler, page);
  BuildTools(filler, page);
  BuildDebugToolsCard(page);
}

}  // namespace tresk::devtools
