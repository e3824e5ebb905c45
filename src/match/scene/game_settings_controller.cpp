#include "match/scene/game_settings_controller.h"

#include "cloud/i_user_manager.h"
#include "data/tables/table_config.h"
#include "match/end_game/end_game_ui.h"
#include "match/rooms/i_current_room.h"
#include "navigation/navigator.h"
#include "navigation/suppliers.h"
#include "platform/engine/scene/container.h"
#include "ui/kit/labels.h"

namespace tresk::match {

using data::PlayMode;

void GameSettingsController::Inject(Container& container) { container.Fill(room_, egUI_); }

void GameSettingsController::Start() {
  const auto table = room_->Table();
  const bool freeFelt = table->playMode == PlayMode::SinglePlayer ||
                        table->playMode == PlayMode::Training ||
                        table->material == data::TableConfig::MATERIAL_TABLE_0;
  tableScrollSelector.SetActive(freeFelt &&
                                !ServiceLocator::UserManager()->CurrentUser()->IsCurrenciesUser);
  skipTutorialButton.SetActive(table->playMode == PlayMode::Tutorial ||
                               !navigation::FirstTimeFlowCompleted());
  ServiceLocator::Navigator()->AddPanelTransitionEvent(
      kGameSettingsPanel, navigation::TransitionType::START_TRANSITION_TO,
      {this, &GameSettingsController::Nav_EndTransition});
}

void GameSettingsController::Nav_EndTransition() {
  kit::SetWords(*title, kMenuTitle);
  mainContent.SetActive(true);
  confirmQuit.SetActive(false);
  confirmExitTutorial.SetActive(false);
  spinner.SetActive(false);
}

void GameSettingsController::LeaveClicked() {
  const auto table = room_->Table();
  if (table->playMode == PlayMode::Tutorial) {
    kit::SetWords(*title, kConfirmExitTutorialTitle);
    mainContent.SetActive(false);
    confirmExitTutorial.SetActive(true);
    return;
  }
  const bool hasStake = table->bet.value >= 1 || table->fee.value >= 1;
  if (table->playMode != PlayMode::Multiplayer || table->free || !hasStake) return Leave();
  kit::SetWords(*title, kConfirmLeaveTitle);
  mainContent.SetActive(false);
  confirmQuit.SetActive(true);
}

void GameSettingsController::Leave() {
  mainContent.SetActive(false);
  confirmQuit.SetActive(false);
  confirmExitTutorial.SetActive(false);
  spinner.SetActive(true);
  egUI_->LeaveMatch();
}

}  // namespace tresk::match
