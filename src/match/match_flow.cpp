/*
 * Registers with the app what surrounds a match: the bindings and assets behind joining, the
 * popups by name, and the match commands. Nothing is opened here; each popup is registered with
 * the function that builds it.
 */
#include "match/match_flow.h"

#include "cloud/refunds/user_table_refund_authority.h"
#include "foundation/services/service_locator.h"
#include "match/anti_auto_clicker/anti_auto_clicker_manager.h"
#include "match/anti_auto_clicker/anti_auto_clicker_popup.h"
#include "match/driver/match_commands.h"
#include "match/join/game_session_provider.h"
#include "match/join/join_room_controller.h"
#include "match/join/join_room_spinner_popup.h"
#include "match/join/tresk_bot_factory.h"
#include "match/popups/bot_popups.h"
#include "match/popups/leave_game_popup.h"
#include "match/popups/player_left_match_popup.h"
#include "match/popups/refund_table_popup.h"
#include "navigation/back_button/back_button_listeners.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"

namespace tresk::match {

void InstallMatchFlow(AppBuilder& app) {
  app.AddBindings([](Container& container) {
    // One shared factory matters, because the recent names that keep unseeded bots apart live in
    // the instance.
    container.BindSingle<ITreskBotFactory, TreskBotFactory>();
    container.BindSingle<JoinRoomController>();
    container.BindSingle<GameSessionProvider>();
  });
  ServiceLocator::ProvideBound<JoinRoomController>();
  app.AddAsset<JoinRoomSpinnerPopupController>();
  ServiceLocator::AddAsset<AntiAutoClickerManager>(app);

  navigation::AddPopup(app, kJoinRoomSpinner, BuildJoinRoomSpinner,
                       {.groups = {"no_ads", "no_invites"}});
  navigation::AddPopup(app, kAntiAutoClickerPopup, BuildAntiAutoClickerPopup);
  navigation::AddPopup(app, navigation::kLeaveGamePopup, BuildLeaveGamePopup);
  navigation::AddPopup(app, kPlayerLeftMatchPopup, BuildPlayerLeftMatchPopup);
  // Both bot popups fetch this asset through Shared as they enter, so whether the notice was
  // already reported is remembered beyond a single popup.
  app.AddAsset<BotPopupAnalyticsWrapper>();
  navigation::AddPopup(app, kBotPanel, BuildBotPanel);
  navigation::AddPopup(app, kBotCaptchaPopup, BuildBotCaptchaPopup);
  // The name is the refund authority's own constant, so the popup is registered under exactly the
  // name used there.
  navigation::AddPopup(app, cloud::UserTableRefundAuthority::kPanel, BuildRefundTablePopup);
  AddMatchCommands(app);
}

}  // namespace tresk::match
