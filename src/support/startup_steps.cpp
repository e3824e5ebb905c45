/*
 * Puts the legal and privacy questions into the start-up. The order is profile, terms, consent,
 * connection; the tracking request runs before open-app. Once open-app is done, the player's data
 * goes to the push service if the display name has changed since it was last sent.
 */
#include "support/startup_steps.h"

#include "app/app_initializer.h"
#include "app/install.h"
#include "app/loading/app_loading_operation.h"
#include "cloud/i_user_manager.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "platform/base/delay.h"
#include "support/consent/consent_service.h"
#include "support/push/cloud_messages.h"
#include "support/scenes.h"
#include "support/tracking/att_service.h"

namespace tresk::support {
namespace {

constexpr char kTermsStep[] = "Terms";

class TermsLoadingOperation final : public app::AppLoadingOperation {
  Promise<> Run() override {
    Scenes::Load(kTrackingScene);
    // The scenes replace one another and hand no result back, so the main scene being loaded is
    // the sign that the player is through them.
    co_await PollUntil(this, [] { return static_cast<bool>(Scenes::Find(kMainScene)); });
  }
};

/// It never fails: the game starts without the consents too.
class ConsentCheckLoadingOperation final : public app::AppLoadingOperation {
  Promise<> Run() override {
    // Without tracking authorization the consent service is not even initialized.
    if (!Services::Get<IATTService>()->IsStatusAuthorized()) co_return;
    try {
      ConsentHelper::ApplyConsent(co_await Services::Get<IConsentService>()->Initialize());
    } catch (...) {
      // The exception ends here, so the connection, which waits for this step, still gets its
      // turn.
      ServiceLocator::Log()->LogException(ErrorPtr::Current());
    }
  }
};

Task<> RequestTracking() {
  const auto tracking = Services::Get<IATTService>();
  co_await tracking->TryRequestAuthorization();
  ServiceLocator::Log()->Debug("OPENAPP with consent : {0}", tracking->IsStatusAuthorized());
}

// The user id is part of the key, so two players on one device do not overwrite each other's name.
// With "Ann" stored and "Bea" current, the data is sent and "Bea" stored; at the next open-app the
// names match and nothing is sent.
void SendPlayerDataIfRenamed() {
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  const std::string key = "KorvexLastUserDisplay_" + user->UserId;
  if (SelectablePrefs::GetString(key) == user->DisplayName()) return;
  // Sent before the name is stored: if this throws, the old name stays and the next open-app tries
  // again.
  SendCurrentPlayerData();
  SelectablePrefs::SetString(key, user->DisplayName());
}

}  // namespace

void AddStartupSteps(AppBuilder& app) {
  // Nothing is worth agreeing to in a game that cannot keep it.
  app::AddLoadingOperation<TermsLoadingOperation>(
      app, {.name = kTermsStep, .after = {app::step::kProfile}});
  app::AddLoadingOperation<ConsentCheckLoadingOperation>(
      app, {.name = "Consent", .after = {kTermsStep}, .before = {app::step::kConnection}});
  app.Add(app::BeforeOpenApp{RequestTracking});
  app.OnStart([] {
    ServiceLocator::AppInitializer()->OpenAppDone.Subscribe([] { SendPlayerDataIfRenamed(); });
  });
  for (const char* button : {"Terms/Accept", "SystemDialog/Accept", "DisclaimerPopup/Accept"}) {
    app.Add(app::FirstStartAnswer{button});
  }
}

}  // namespace tresk::support
