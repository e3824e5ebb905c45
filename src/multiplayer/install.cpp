#include "multiplayer/install.h"

#include "backend/services/service_registrar.h"
#include "multiplayer/matchmaker/match_maker_service.h"
#include "multiplayer/realtime/korvex_multiplayer_service.h"
#include "platform/engine/application/app_builder.h"

namespace tresk::multiplayer {

void Install(AppBuilder& app) {
  app.Add(backend::Provided<MatchMakerService>());
  app.Add(backend::Provided<KorvexMultiplayerServiceProvider>());
}

}  // namespace tresk::multiplayer
