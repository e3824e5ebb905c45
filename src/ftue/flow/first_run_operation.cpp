#include "ftue/flow/first_run_operation.h"

#include "analytics/external/analytics_wrapper.h"
#include "app/splash/splash_controller.h"
#include "data/config/records/tutorial_config_data.h"
#include "data/config/tresk_config.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "ftue/decks/deck_selection.h"
#include "ftue/flow/ftue_config.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "ftue/steps/ftue_controller.h"
#include "ftue/steps/ftue_records.h"
#include "ftue/tutorials/tutorial_question_controller.h"
#include "platform/base/delay.h"
#include "platform/engine/scene/template.h"

namespace tresk::ftue {
namespace {

constexpr char kRequestedTutorial[] = "RequestedTutorial";
/// Set once the deck of the tutorial is chosen and on the device.
constexpr char kTutorialDeckChosen[] = "TutorialDeckChosen";

Node SplashNode() {
  const auto splash = ServiceLocator::SplashController();
  return splash ? splash->GetNode() : Node();
}

void ReportAccessFlow(const std::string& step) {
  if (const auto analytics = ServiceLocator::ExternalAnalytics()) analytics->AccessFlowStep(step);
}

}  // namespace

Promise<> FirstRunOperation::Run() {
  // Without them every step reads as unseen; the start goes on, and a later screen asks again.
  const auto loaded = co_await Settled(ServiceLocator::FTUEController()->GetContext());
  if (!loaded) ServiceLocator::Log()->Warning("[FTUE] The first-run steps did not load");
  if (ShouldAsk()) {
    if (co_await AskTutorialQuestion()) co_await ChooseDeck();
  } else if (DeckStillToChoose()) {
    // The game was left while the decks were offered: a tapped one may still be to download.
    co_await ChooseDeck();
  }
  if (loaded) SkipTheWelcomeOf2023();
}

/// The welcome at home and the chooser's walk belong to the 2023 road without the tutorial: a
/// player of the 2020 road, or one who asked for the tutorial, never sees them.
void FirstRunOperation::SkipTheWelcomeOf2023() {
  if (CurrentFTUEMode() != FTUEConfig::FTUEModeEnum::ftue_2020 &&
      !app::SplashController::RequestedTutorial()) {
    return;
  }
  const auto steps = ServiceLocator::FTUEController();
  List<std::string> ids = ChooseTableTutorialStepIds();
  ids.Add(std::string(FTUEController::WelcomeHomeFtue));
  if (ids.All([&](const std::string& id) { return steps->CheckStep(id); })) return;
  steps->SetMultipleSteps(std::move(ids), true).Forget();
}

/// Once for each account: the device's disclaimer would keep another account that signs in here
/// from its own question.
bool FirstRunOperation::ShouldAsk() {
  const auto tutorials = data::RemoteConfig()->Sync<data::TutorialConfigData>();
  if (tutorials && !tutorials->enabled) return false;
  if (app::SplashController::RequestedTutorial()) return false;
  // A player whose flow has begun has answered already, though a refusal leaves no mark.
  const auto flow = ServiceLocator::FTUEFlowController();
  return !flow->FlowCompleted() && flow->CurrentStep() < 1 && SplashNode();
}

bool FirstRunOperation::DeckStillToChoose() {
  if (!app::SplashController::RequestedTutorial() || SelectablePrefs::HasKey(kTutorialDeckChosen)) {
    return false;
  }
  const auto flow = ServiceLocator::FTUEFlowController();
  return !flow->FlowCompleted() && flow->CurrentStep() < 1 && SplashNode();
}

Task<bool> FirstRunOperation::AskTutorialQuestion() {
  const bool ftue2023 = CurrentFTUEMode() == FTUEConfig::FTUEModeEnum::ftue_2023;
  const auto question = Instantiate<TutorialQuestionController>(
      [ftue2023](Node node) { BuildTutorialQuestion(node, ftue2023); }, SplashNode(),
      "TutorialQuestion");
  answer_.Reset();
  question->OnTutorialAcceptance.Subscribe(this, [this] { answer_ = true; });
  question->OnTutorialRefusal.Subscribe(this, [this] { answer_ = false; });
  question->Enter();
  ReportAccessFlow("tutorial_question");
  co_await PollUntil(this, [this] { return answer_.HasValue(); });
  question->OnTutorialAcceptance.Unsubscribe(this);
  question->OnTutorialRefusal.Unsubscribe(this);
  question->Exit();
  if (*answer_) {
    SelectablePrefs::SetInt(kRequestedTutorial, 1);
  } else {
    SelectablePrefs::DeleteKey(kRequestedTutorial);
    ReportAccessFlow("home");
  }
  ServiceLocator::Log()->Debug("[FTUE] Tutorial requested: {0}", *answer_);
  co_return *answer_;
}

Task<> FirstRunOperation::ChooseDeck() {
  const bool ftue2023 = CurrentFTUEMode() == FTUEConfig::FTUEModeEnum::ftue_2023;
  const auto selection = Instantiate<DeckSelectionController>(
      ftue2023 ? Template(BuildDeckSelection2023) : Template(BuildDeckSelection2020), SplashNode(),
      "DeckSelection");
  co_await PollUntil(this, [selection] { return !selection || selection->IsReady; });
  deck_.Reset();
  ReportAccessFlow("select_deck");
  selection->OnDeckSelectionDone.Subscribe(this, [this](const std::string& deck) { deck_ = deck; });
  selection->Enter();
  co_await PollUntil(this, [this] { return deck_.HasValue(); });
  selection->OnDeckSelectionDone.Unsubscribe(this);
  selection->Exit();
  selection->SetInteractable(false);
  SelectablePrefs::SetInt(kTutorialDeckChosen, 1);
  SelectablePrefs::SaveInBackground();
  ServiceLocator::ExternalAnalytics()->DeckSelected(*deck_);
}

}  // namespace tresk::ftue
