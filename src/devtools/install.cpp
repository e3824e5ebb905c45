#include "devtools/install.h"

#include "devtools/settings/developer_filler.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"

namespace tresk::devtools {

void Install(AppBuilder& app) { navigation::AddScreen(app, kDeveloperPanel, BuildDeveloperPanel); }

}  // namespace tresk::devtools
