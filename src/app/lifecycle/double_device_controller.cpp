/*
 * Claims the account for this device once the app has been opened on the server, and reacts when a
 * notification names another device. Both sides of the comparison are hashes of device ids.
 */
#include "app/lifecycle/double_device_controller.h"

#include "app/app_initializer.h"
#include "app/popups/notice_popup.h"
#include "backend/adapters/notifications.h"
#include "cloud/i_user_manager.h"
#include "cloud/users/i_tresk_korvex_social_network_manager.h"
#include "foundation/services/service_locator.h"
#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/engine/services/device.h"

namespace tresk::app {
namespace {

/// The device's own id signs its guest in, so the account's other devices only learn its hash.
std::string PublicDeviceId() { return ToHex(Sha256(Device::UniqueId())); }

}  // namespace

void DoubleDeviceController::Start() {
  backend::OnNotification(*this, kSignedInElsewhereCode,
                          &DoubleDeviceController::OnSignedInElsewhere);
  ServiceLocator::AppInitializer()->OpenAppDone.Subscribe(
      this, [] { ServiceLocator::UserManager()->SetDeviceAuthed(PublicDeviceId()); });
}

void DoubleDeviceController::OnSignedInElsewhere(const DoubleDeviceNotification& notification) {
  const std::string& deviceId = notification.deviceId;
  // A notification without an id, or one that carries this device's own hash, must not sign the
  // player out here.
  if (deviceId.empty() || deviceId == PublicDeviceId()) return;
  ShowNotice(kDoubleLoginPopup);
  // The notice shows in either case, but the logout runs only where this manager is registered.
  if (Services::IsRegistered<cloud::ITreskKorvexSocialNetworkManager>()) {
    ServiceLocator::UserManager()->Logout().Forget();
  }
}

}  // namespace tresk::app
