#include "devtools/install.h"

#include "backend/services/service_registrar.h"
#include "devtools/instant_end/developer_instant_end_match_service.h"
#include "devtools/settings/developer_filler.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"

namespace tresk::devtools {

void Install(AppBuilder& app) {
  navigation::AddScreen(app, kDeveloperPanel, BuildDeveloperPanel);
  app.Add(backend::Provided<DeveloperInstantEndMatchServiceProvider>());
  app.AddServiceObject("DeveloperInstantEndMatch", BuildInstantEndMatchMenu);
}

}  // namespace tresk::devtools
