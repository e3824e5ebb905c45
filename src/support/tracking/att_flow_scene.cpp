/*
 * Builds the tracking explanation and wires it to the bootstrap that shows it. The labels, buttons
 * and overlay must be set on the popup component before it is used, since its `Awake` subscribes
 * to both buttons.
 */
#include "support/tracking/att_flow.h"
#include "ui/kit/kit.h"

namespace tresk::support {

void BuildTrackingScene(Node scene, std::string nextScene) {
  auto& explain = scene.Add<ATTExplainPopup>();
  // The popup is a child node, so hiding it leaves the component on the scene's own node active.
  explain.popup = scene.AddChild("TrackingPopup");
  const auto card = kit::PopupCard(explain.popup,
                                   {.title = "Tracking_Title", .closable = false, .visible = true});
  explain.textDescription1a = kit::Heading(card, "Description1a", "Tracking_Description1a");
  explain.textDescription1b = kit::Body(card, "Description1b", "Tracking_Description1b");
  explain.textDescription2 = kit::Body(card, "Description2", "Tracking_Description2");
  const auto prompt = kit::Well(card, "Prompt");
  explain.textPromptTrack = kit::Body(prompt, "Track", "Tracking_PromptTrack");
  explain.textPrompDontTrack = kit::Caption(prompt, "DontTrack", "Tracking_PromptDontTrack");

  const auto ok = kit::Button(card, "Ok", {.label = "Tracking_Accept"});
  explain.buttonOk = ok;
  explain.textAccept = ok.label;
  const auto later = kit::LinkButton(card, "Later", {.label = "Tracking_Later"});
  explain.buttonLater = later;
  explain.textLater = later.label;
  explain.overlay = kit::Dimmer(card.screen).node;

  // No translations are given, so the popup keeps the label strings set above.
  scene.Add<ATTBootstrap>().settings = {
      .nextScene = std::move(nextScene), .manager = MakeRef<ATTAdapter>(), .explainPopup = explain};
}

}  // namespace tresk::support
