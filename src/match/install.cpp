#include "match/install.h"

#include "backend/socket/i_korvex_socket_v2.h"
#include "cloud/i_user_manager.h"
#include "cloud/refunds/user_table_refund_manager.h"
#include "cloud/users/user_manager_hooks.h"
#include "foundation/services/service_locator.h"
#include "match/end_game/end_on_its_way.h"
#include "match/join/async_matchmaking_manager.h"
#include "match/join/join_room_controller.h"
#include "match/join/match_facts.h"
#include "match/match_flow.h"
#include "match/scene/game_settings_controller.h"
#include "match/scene/game_table_scene.h"
#include "navigation/screens.h"

namespace tresk::match {
namespace {

void SendUnansweredEndsAgain() { SendUnansweredEnds().Forget(); }

void SendUnansweredEndsFromNowOn(cloud::IUserManager& users, bool first) {
  if (first) {
    Services::Get<backend::IKorvexSocketV2>()->Connected.Subscribe(&users, SendUnansweredEndsAgain);
  }
  SendUnansweredEndsAgain();
}

}  // namespace

void Install(AppBuilder& app) {
  InstallMatchFlow(app);
  ServiceLocator::AddService<AsyncMatchmakingManager>(app);
  // A match's end on its way settles its refund with its answer, even once its table is left; so
  // does one that never had its answer, sent again at each start, when the socket connects again,
  // and before a refund is offered.
  app.Add(cloud::RefundHold{[] { return SendUnansweredEnds(); }});
  app.Add(cloud::OpenAppDoneHook{SendUnansweredEndsFromNowOn});
  app.AddBindings(
      [](Container& container) { container.BindSingle<analytics::IMatchFacts, MatchFacts>(); });
  navigation::AddScreen(app, kGameTablePanel, BuildGameTable,
                        {.scene = kGameScene, .groups = {"no_invites"}});
  // The match's menu, "GameSettingsPanel", is built by home, over the settings that it shares with
  // its own screen.
  navigation::AddAlwaysUnloadedScene(app, kGameScene);
}

}  // namespace tresk::match
