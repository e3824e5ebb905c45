/*
 * Assembles the online layer from container services and this game's own strategies, then hands it
 * to the base class, which is built on it.
 */
#include "multiplayer/tresk/tresk_korvex_multiplayer.h"

#include "app/lifecycle/app_lifecycle_manager.h"
#include "match/join/tresk_bot_factory.h"
#include "multiplayer/compat/generators.h"
#include "multiplayer/compat/korvex_multiplayer_async.h"
#include "multiplayer/tresk/tresk_korvex_args_converter.h"
#include "multiplayer/tresk/tresk_korvex_match_player_generator.h"
#include "multiplayer/tresk/tresk_korvex_multiplayer_config.h"
#include "platform/engine/scene/container.h"

namespace tresk::multiplayer {
namespace {

constexpr auto kSearchMatchToJoin = "SearchMatchToJoin";

// A free function, because it runs before the base exists. The game's player generator is wrapped
// in the authoritative one, as the default seed generator is, so both pass through the
// authoritative layer first.
Ref<IMultiplayerAsync> Compose(Container& container) {
  return MakeRef<KorvexMultiplayerAsync>(
      container.Resolve<IConnectionStatusManager>().Lock(),
      container.Resolve<app::IAppLifecycleManager>(), MakeRef<TreskKorvexArgsConverter>(),
      container.Resolve<IKorvexMultiplayerConfig>().Lock(),
      MakeRef<KorvexAuthoritativeMatchSeedGenerator>(MakeRef<KorvexDefaultSeedGenerator>()),
      MakeRef<KorvexAuthoritativeMatchPlayerGenerator>(
          MakeRef<TreskKorvexMatchPlayerGenerator>(container.Resolve<match::ITreskBotFactory>())),
      kSearchMatchToJoin);
}

}  // namespace

TreskKorvexMultiplayer::TreskKorvexMultiplayer(Container& container)
    : KorvexMultiplayer(Compose(container)) {}

}  // namespace tresk::multiplayer
