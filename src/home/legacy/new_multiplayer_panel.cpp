#include "home/legacy/new_multiplayer_panel.h"

#include "cloud/i_user_manager.h"
#include "data/tables/table_config.h"
#include "data/user/tresk_user.h"
#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "home/legacy/new_choose_table_panel.h"
#include "navigation/navigator.h"
#include "platform/engine/services/localization.h"
#include "ui/toast/toast.h"

namespace tresk::home {
namespace {

constexpr float kConnectionSeconds = 30;

bool HasUserId() {
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  return user && !user->UserId.empty();
}

}  // namespace

Promise<> NewMultiplayerPanel::OnEnter() {
  const bool fromChooser = Navigator()->LastPanel == kNewChooseTablePanel;
  title->SetText(Localization::TextOr("MultiplayerTitle", "MULTIPLAYER"));
  co_await AnimatedNavPanel::OnEnter();
  // Back from the chooser, the connection is known already.
  if (fromChooser) {
    connectionSpinner.SetActive(false);
  } else {
    LoadMultiplayer().Forget();
  }
}

Promise<> NewMultiplayerPanel::LoadMultiplayer() {
  connectionSpinner.SetActive(!HasUserId());
  timedOut = false;
  const auto waited = co_await Settled(ServiceLocator::PromiseTimer()->Timeout(
      ServiceLocator::PromiseTimer()->WaitWhile(kNoOwner, [] { return !HasUserId(); }),
      TimeSpan::FromSeconds(kConnectionSeconds)));
  if (!waited) {
    timedOut = true;
    ui::Toast::Show(
        Localization::TextOr("MultiConnectionError", "IMPOSSIBILE RAGGIUNGERE\nIL SERVER"));
    Navigator()->Open(navigation::kHomePanel);
  }
  HasLoaded = !timedOut;
  connectionSpinner.SetActive(false);
}

void NewMultiplayerPanel::OpenChooser(int seats, std::string id, bool treskone) {
  const auto table = data::TableConfig::CreateTreskBaseConfig(data::PlayMode::Multiplayer);
  table->maxPlayers = seats;
  table->id = std::move(id);
  table->rules.Treskone = treskone;
  Navigator()->Open(kNewChooseTablePanel, MakeRef<navigation::NavigationParametersWrapper>(
                                              MakeRef<ChooseTableFlow>(table)));
}

void NewMultiplayerPanel::CancelConnection() {
  Navigator()->Back();
  connectionSpinner.SetActive(false);
}

}  // namespace tresk::home
