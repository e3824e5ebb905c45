#include "ftue/actions/confirm_skip_tutorial.h"

#include "foundation/services/service_locator.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "ftue/tutorials/tutorial_controllers.h"
#include "match/end_game/end_game_ui.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "ui/kit/kit.h"

namespace tresk::ftue {

Promise<> ConfirmSkipTutorialFiller::Confirm() {
  // The skip never fails: what went wrong is logged, and the first run is over all the same.
  co_await ServiceLocator::Tutorial()->SkipTutorial();
  ServiceLocator::FTUEFlowController()->SetFTUECompleted();
  if (const auto endGame = Scenes::FindComponent<match::EndGameUI>()) {
    endGame->BackButton();
    co_return;
  }
  co_await ServiceLocator::Navigator()->Open(navigation::kHomePanel,
                                             navigation::NavigationArgs{.clearHistory = true});
}

void BuildConfirmSkipTutorialPopup(Node popup) {
  auto& filler = navigation::AddFiller<ConfirmSkipTutorialFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Ftue_SkipTitle"});
  kit::Body(card, "Message", "Ftue_SkipMessage");
  // One above the other: side by side, "Continua a imparare" would not fit its half of the card.
  const auto answers = kit::Column(card, "Buttons", {.gap = 10});
  kit::Button(answers, "Confirm",
              {.label = "Ftue_SkipConfirm",
               .hue = kit::Hue::Red,
               .onClick = {filler, [&filler] { filler.Confirm().Forget(); }}});
  kit::Button(answers, "Stay", {.label = "Ftue_SkipStay", .onClick = navigation::GoesBack()});
}

}  // namespace tresk::ftue
