/*
 * Registers the controller type twice, once with the service locator and once as a special event
 * feature, then adds the authority for home and the panel, popups and driver commands of the
 * screens.
 */
#include "minigames/zarov_azar/zarov_azar_install.h"

#include "events/framework/unified_special_events_controller.h"
#include "foundation/services/service_locator.h"
#include "minigames/zarov_azar/zarov_azar_controller.h"
#include "minigames/zarov_azar/zarov_azar_views.h"
#include "navigation/authorities/authority.h"
#include "platform/engine/application/app_builder.h"

namespace tresk::minigames {

void InstallZarovAzar(AppBuilder& app) {
  ServiceLocator::AddAsset<ZarovAzarController>(app);
  events::AddSpecialEventFeature<ZarovAzarController>(app);
  navigation::AddAuthority<ZarovAzarAuthority>(app);
  InstallZarovAzarScreens(app);
}

}  // namespace tresk::minigames
