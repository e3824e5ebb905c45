/*
 * Adds multiplayer's services, invites, peer commands and container bindings to the app. The match
 * layer reaches the realtime service and the online joins through its own interfaces, supplied
 * here as a source function and an alias, so it needs none of the concrete types named in this
 * code.
 */
#include "multiplayer/install.h"

#include "backend/services/service_registrar.h"
#include "foundation/services/services.h"
#include "match/session/realtime_match.h"
#include "multiplayer/driver/peer_commands.h"
#include "multiplayer/invites/install_invites.h"
#include "multiplayer/joins/online_joins.h"
#include "multiplayer/matchmaker/match_maker_service.h"
#include "multiplayer/realtime/korvex_multiplayer_service.h"
#include "multiplayer/session/connection_status.h"
#include "multiplayer/tresk/tresk_korvex_multiplayer.h"
#include "multiplayer/tresk/tresk_korvex_multiplayer_config.h"
#include "platform/engine/application/app_builder.h"

namespace tresk::multiplayer {

void Install(AppBuilder& app) {
  app.Add(backend::Provided<MatchMakerService>());
  app.Add(backend::Provided<KorvexMultiplayerServiceProvider>());
  // The lambda looks the service up when it is called, not during installation, so adding the
  // source does not depend on the service being there yet.
  app.Add(match::RealtimeMatchSource{[]() -> Ref<match::IRealtimeMatch> {
    return Services::GetIfExists<IKorvexMultiplayerService>();
  }});
  InstallInvites(app);
  AddPeerCommands(app);
  app.AddBindings([](Container& container) {
    container.BindSingle<IConnectionStatusManager, ConnectionStatusManager>();
    container.BindSingle<IKorvexMultiplayerConfig, TreskKorvexMultiplayerConfig>();
    container.BindSingle<IMultiplayer, TreskKorvexMultiplayer>();
    container.BindSingle<OnlineJoins>();
    // An alias rather than a second single binding, so both names resolve to one OnlineJoins and
    // its state is not split.
    container.BindAlias<match::IOnlineJoins, OnlineJoins>();
  });
}

}  // namespace tresk::multiplayer
