#include "match/scene/game_settings_controller.h"

#include "cloud/i_user_manager.h"
#include "data/tables/table_config.h"
#include "match/end_game/end_game_ui.h"
#include "match/rooms/i_current_room.h"
#include "navigation/navigator.h"
#include "navigation/suppliers.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/scene/container.h"
#include "ui/kit/labels.h"

namespace tresk::match {

using data::PlayMode;

namespace {

/// Under the spinner, what the card showed is still read, but plainly no longer offered.
constexpr float kWaitingContentAlpha = 0.35f;

}  // namespace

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
  ShowWaiting(false);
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
  // The last hand is over while the server counts the points: the result is sent all the same.
  kit::SetWords(*confirmQuitMessage,
                egUI_->IsFinished() ? kConfirmLeaveEndedWords : kConfirmLeaveWords);
  mainContent.SetActive(false);
  confirmQuit.SetActive(true);
}

void GameSettingsController::Leave() {
  // What the player tapped stays in sight, and the card keeps its size, for as long as the table
  // takes to let them go (the full-screen ad first, or what holds it back).
  ShowWaiting(true);
  egUI_->LeaveMatch();
}

void GameSettingsController::ShowWaiting(bool waiting) {
  spinner.SetActive(waiting);
  for (const auto& group : {content, close}) {
    if (!group) continue;
    group->alpha = waiting ? kWaitingContentAlpha : 1;
    group->interactable = !waiting;
  }
}

}  // namespace tresk::match
