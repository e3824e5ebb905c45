/*
 * Runs the step before the next scene in which tracking consent may be asked for. The bootstrap
 * checks with its manager; if consent is needed it shows the explanation, and the popup's answer
 * decides between the system request and moving straight on. Each path ends by replacing the
 * scene, even when the request fails.
 */
#include "support/tracking/att_flow.h"

#include "foundation/services/services.h"
#include "platform/base/delay.h"
#include "platform/base/log.h"
#include "platform/engine/services/device.h"
#include "support/scenes.h"
#include "support/tracking/att_service.h"

namespace tresk::support {

bool ATTAdapter::RequireConsent() {
  return Services::Get<IATTService>()->IsAuthorizationRequired();
}

Promise<bool> ATTAdapter::RequestConsent() {
  const auto service = Services::Get<IATTService>();
  // The returned status is dropped and the service is read again afterwards, so the answer is
  // right whether or not a prompt was needed.
  co_await service->TryRequestAuthorization();
  co_return service->IsStatusAuthorized();
}

void ATTExplainPopup::Awake() {
  buttonOk->onClick.Subscribe(this, [this] { Close(true); });
  buttonLater->onClick.Subscribe(this, [this] { Close(false); });
  Hide();
}

void ATTExplainPopup::Show(const Optional<ATTTranslation>& translation, Action<bool> onClose) {
  if (translation) {
    const std::pair<Handle<Text>, std::string> texts[] = {
        {textDescription1a, translation->description1a},
        {textDescription1b, translation->description1b},
        {textDescription2, translation->description2},
        {textPromptTrack, translation->promptTrack},
        {textPrompDontTrack, translation->promptDontTrack},
        {textAccept, translation->accept},
        {textLater, translation->later}};
    for (const auto& [label, text] : texts) {
      // Labels are optional: one that the scene did not set is skipped.
      if (label) label->SetText(text);
    }
  }
  onClose_ = std::move(onClose);
  popup.SetActive(true);
}

void ATTExplainPopup::Hide() {
  popup.SetActive(false);
  overlay.SetActive(false);
}

void ATTExplainPopup::Close(bool proceed) {
  // The overlay goes up before the callback, so a second tap cannot answer again while the request
  // runs.
  overlay.SetActive(true);
  onClose_.InvokeIfSet(proceed);
}

void ATTBootstrap::Start() { LogDebug("{0}", Show()); }

bool ATTBootstrap::Show() {
  if (!settings.manager->RequireConsent()) {
    Continue();
    return false;
  }
  settings.explainPopup->Show(Translation(), {this, [this](bool proceed) {
                                                // "Later" leaves without hiding the popup; the scene
                                                // change takes it away.
                                                if (!proceed) return Continue();
                                                StartRoutine(AskAndContinue());
                                              }});
  return true;
}

Optional<ATTTranslation> ATTBootstrap::Translation() const {
  for (const auto& language : settings.translations) {
    // The keys are compared with the device's language name, and the first match wins.
    if (language.key == Device::SystemLanguage()) return language.translation;
  }
  if (settings.translations.IsEmpty()) return {};
  return settings.translations.First().translation;
}

Routine ATTBootstrap::AskAndContinue() {
  settings.manager->OnPreNativeConsent();
  try {
    settings.manager->OnPostNativeConsent(co_await settings.manager->RequestConsent());
  } catch (...) {
    // A failed request is only logged, so the player still reaches the next scene;
    // `OnPostNativeConsent` is then not called.
    LogException(ErrorPtr::Current());
  }
  co_await NextFrame();
  settings.explainPopup->Hide();
  Continue();
}

void ATTBootstrap::Continue() const { ReplaceScene(*this, settings.nextScene); }

}  // namespace tresk::support
