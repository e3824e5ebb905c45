/*
 * Assembles the two scenes through which the player meets the terms and the policy. The first
 * holds just a bootstrap component with its settings, which names the terms scene and the main
 * scene. The second builds the popup's card and hands the created labels and nodes back to the
 * popup component, whose methods answer the clicks.
 */
#include "platform/engine/services/settings.h"
#include "support/scenes.h"
#include "support/terms/terms_popup.h"
#include "ui/background/scenery.h"
#include "ui/kit/kit.h"

namespace tresk::support {
namespace {

// Fills both address templates from the settings with the same language code, so each template
// needs a place for it. "Italian" with "it" gives the Italian pair.
TermsAndConditions::Settings::Language Documents(std::string language, std::string_view code) {
  return {std::move(language), Format(Settings::Get("terms.termsUrl"), code),
          Format(Settings::Get("terms.policyUrl"), code)};
}

}  // namespace

void BuildTermsBootstrapScene(Node scene) {
  scene.Add<TermsAndConditionsBootstrap>().settings = {
      .playerPrefsKey = "TaC",
      .termsAndConditionsScene = kTermsScene,
      .nextScene = kMainScene,
      .translations = {Documents("Italian", "it"), Documents("English", "en")},
      .liveEndpointUrl = Settings::Get("terms.liveEndpointUrl"),
      .devEndpointUrl = Settings::Get("terms.devEndpointUrl"),
      .developerMode = TermsAndConditions::ApiDeveloperMode::ForceLive};
}

void BuildTermsScene(Node scene) {
  using Popup = TermsAndConditionsPopup;
  auto& popup = scene.Add<Popup>();
  const TermsAndConditionsTranslation texts{"Terms_Title", "Terms_Description", "Terms_Terms",
                                            "Terms_Policy", "Terms_Accept"};
  // Both languages and the default carry the same five strings, so the choice of language makes no
  // difference to the labels here.
  popup.settings = TermsAndConditionsSettings{{{"English", texts}, {"Italian", texts}}, texts};

  const auto screen = kit::PanelFrame(scene.AddChild("Terms"), {.bar = false, .visible = true});
  ui::AddScenery(screen.screen);
  const auto room = ui::AddSceneryColumn(screen);
  // The foot stays clear for the toast that a link shows, which would cover Accept.
  kit::Space(screen, kit::kToastRoom);
  const auto card = kit::Card(room, "Content");
  popup.content = card.node;
  popup.title = kit::Title(card, "Title");
  popup.description = kit::Body(card, "Description");
  popup.terms =
      kit::LinkButton(card, "TermsLink",
                      {.label = texts.terms, .onClick = {popup, &Popup::Link1ButtonClicked}})
          .label;
  popup.policy =
      kit::LinkButton(card, "PolicyLink",
                      {.label = texts.policy, .onClick = {popup, &Popup::Link2ButtonClicked}})
          .label;
  popup.accept =
      kit::Button(card, "Accept",
                  {.label = texts.accept, .onClick = {popup, &Popup::AcceptButtonClicked}})
          .label;
  // The spinner hangs from the column, not from the card, so the content can be hidden while the
  // spinner stays visible.
  popup.spinner = kit::Spinner(room).node;
}

}  // namespace tresk::support
