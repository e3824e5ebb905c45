/*
 * Builds the info panel and fills it with the app version, the player's id and the support
 * address. BuildInfoPanel creates the labels and hands them to the controller, whose OnEnable
 * writes their texts; the two buttons open a mail to support and the video guides. InstallInfo
 * registers the screen and has the language chosen at the start.
 */
#include "support/info/info_panel.h"

#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "navigation/screens.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/application/application.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/services/settings.h"
#include "platform/engine/text/text.h"
#include "platform/sdk/device_services.h"
#include "support/info/init_lean.h"
#include "ui/kit/kit.h"

namespace tresk::support {

std::string InfoUIController::UserId() {
  const auto user = data::CurrentUser();
  if (!user) return {};
  return user->AWSUserId.empty() ? user->UserId : user->AWSUserId;
}

std::string InfoUIController::MailLink() {
  const std::string body = "Vi contatto per \n\nID Utente: " + UserId();
  // FormEscape writes a space as "+", which a mailto link would show as a plus, so it becomes
  // "%20": "Vi contatto" turns into "Vi+contatto" and then "Vi%20contatto". A real plus is already
  // "%2B" by then and is not touched.
  return Format("mailto:{0}?subject=Info%20Tresk&body={1}", Settings::Get("info.supportMail", ""),
                Replace(FormEscape(body), "+", "%20"));
}

// Reads everything anew each time the panel is enabled, so an id gained by signing in shows at the
// next opening. Without an id that label is hidden.
void InfoUIController::OnEnable() {
  const std::string format = Localization::Find("AppVersionFormat").ValueOr("Tresk versione {0}");
  versionLabel->SetText(Format(format, Application::Version()));
  const std::string id = UserId();
  userIdLabel->GetNode().SetActive(!id.empty());
  userIdLabel->SetText(Text::Literal(Format("ID: {0}", id)));
  supportLabel->SetText(Text::Literal(Settings::Get("info.supportMail", "")));
}

void InfoUIController::SendMail() { sdk::Links().Open(MailLink()); }

void InfoUIController::VideoGuides() {
  sdk::Links().Open(Settings::Get("info.videoGuidesUrl", ""));
}

void BuildInfoPanel(Node panel) {
  const auto frame = kit::PanelFrame(panel, {.title = "Info_Title"});
  // Added before the card's content, since the labels are stored in it and the buttons call its
  // methods.
  auto& info = panel.Add<InfoUIController>();
  const auto card = kit::Card(frame, "About", {.padding = Insets::All(32)});
  kit::Glyph(card, "Icon", "info", {.size = 120});
  info.versionLabel = kit::Heading(card, "Version");
  info.userIdLabel = kit::Body(card, "UserId");
  kit::Body(card, "SupportText", "Info_SupportText");
  info.supportLabel = kit::Heading(card, "SupportAddress");
  kit::Button(
      card, "SendMail",
      {.label = "Info_SendMail", .icon = "mail", .onClick = {info, &InfoUIController::SendMail}});
  kit::SecondaryButton(card, "VideoGuides",
                       {.label = "Info_VideoGuides",
                        .icon = "video",
                        .onClick = {info, &InfoUIController::VideoGuides}});
}

void InstallInfo(AppBuilder& app) {
  app.OnStart(InitLean::Apply);
  navigation::AddScreen(app, kInfoPanel, BuildInfoPanel);
}

}  // namespace tresk::support
