/*
 * Connects the deletion blocker's screen to its logic. Awake builds the logic with this component
 * as its screen; taps on the controls then go to the logic, and the logic answers through the
 * setters below.
 */
#include "accounts/deletion/account_deletion_blocker_prefab.h"

#include "accounts/sign_in/account_service.h"
#include "backend/client/i_korvex_client_v2.h"
#include "backend/client/time_provider.h"
#include "data/config/tresk_config.h"
#include "foundation/services/services.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/services/device.h"
#include "platform/engine/text/text.h"
#include "ui/kit/labels.h"

namespace tresk::accounts {

void AccountDeletionBlockerPrefab::Awake() {
  // The services are looked up once, here, so they have to be registered before this component
  // wakes.
  implementation = MakeRef<AccountDeletionBlocker>(
      this, Services::Get<backend::IKorvexClientV2>(), Services::Get<backend::ITimeProvider>(),
      data::RemoteConfig(), Services::Get<IAccountService>());
}

Task<> AccountDeletionBlockerPrefab::CancelDeletion() {
  // The client has logged a failure; the player must hear that the countdown goes on.
  if (!co_await Settled(implementation->CancelDeletion())) {
    kit::ShowToast("Generic_ConnectionError");
  }
}

Task<> AccountDeletionBlockerPrefab::LoginAsSocial(AccountType accountType) {
  try {
    // Only a cancellation ends quietly here; any other failure of the sign-in goes on to whoever
    // awaits the task.
    co_await implementation->LoginAsSocial(accountType);
  } catch (const CancelledError&) {
    // The player closed the network's sign-in.
  }
}

std::string_view AccountDeletionBlockerPrefab::Platform() const { return Device::kPlatform; }

void AccountDeletionBlockerPrefab::SetCancelButtonEnabled(bool enabled) {
  // The button stays visible and only stops or starts taking taps.
  cancelButton->SetInteractable(enabled);
}

void AccountDeletionBlockerPrefab::SetDescriptionText(const std::string& text) {
  descriptionText->SetText(Text::Literal(text));
}

void AccountDeletionBlockerPrefab::SetTimerText(const std::string& text) {
  timerText->SetText(text);
}

}  // namespace tresk::accounts
