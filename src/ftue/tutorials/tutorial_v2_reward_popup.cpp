#include "ftue/tutorials/tutorial_v2_reward_popup.h"

#include "data/config/records/tutorial_config_data.h"
#include "data/config/tresk_config.h"
#include "foundation/services/service_locator.h"
#include "ftue/authorities/ftue_authorities.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "ftue/tutorials/tutorial_controllers.h"
#include "navigation/navigator.h"
#include "platform/base/delay.h"
#include "platform/base/text.h"
#include "platform/engine/services/localization.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "store/prizes/chest/prize_chest.h"
#include "ui/format/formatter.h"

namespace tresk::ftue {
namespace {

const char* MessageKey(int tutorial) {
  if (tutorial == 3) return "TutorialV2_3_RewardMessage";
  if (tutorial == 2) return "TutorialV2_2_RewardMessage";
  return "TutorialV2_1_RewardMessage";
}

void ShowAmount(const Node& container, const Handle<Text>& value, int amount) {
  if (!container) return;
  container.SetActive(amount >= 1);
  if (value) value->SetText(ui::CoreMotraFormatter::FormatNumber(amount));
}

// Whether gains still fly, or the reward's coins or tokens still wait to set off for the bar.
bool RewardFlies() {
  const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
  return gains && gains->CoinsOrTokensToLand();
}

}  // namespace

void TutorialV2RewardPopup::OnEnable() {
  const auto tutorial = ServiceLocator::Tutorial();
  if (tutorial && tutorialId > 0) tutorial->currentTutorial = tutorialId;
  Fill();
}

void TutorialV2RewardPopup::Fill() {
  if (closeButton) closeButton.SetActive(false);
  const auto tutorial = ServiceLocator::Tutorial();
  const int current = tutorial ? tutorial->currentTutorial : 0;
  const auto config = data::RemoteConfig();
  const auto prizes = config ? config->SyncTutorialConfig() : nullptr;
  const auto prize =
      prizes ? prizes->GetTutorialPrizes(current) : Optional<data::TutorialPrizesElement>();
  if (message) message->SetText(Localization::TextOr(MessageKey(current), MessageKey(current)));
  ShowAmount(coinsContainer, coinsValue, prize ? prize->coins : 0);
  ShowAmount(tokensContainer, tokensValue, prize ? prize->tokens : 0);
  if (chest) chest->SetReady(true);
  if (bombsContainer) bombsContainer.SetActive(false);
  // The last tutorial pays through its chest.
  const bool last = tutorial && current >= tutorial->totalTutorial();
  if (chest) chest->GetNode().SetActive(last);
  if (chestButton) chestButton.SetActive(last);
  if (redeemButton) redeemButton.SetActive(!last);
}

void TutorialV2RewardPopup::OnClick_Redeem() {
  if (redeeming_) return;
  Redeem().Forget();
}

Task<> TutorialV2RewardPopup::Redeem() {
  redeeming_ = true;
  const auto redeemed = co_await Settled(ServiceLocator::Tutorial()->RedeemReward());
  redeeming_ = false;
  if (redeemed) {
    OnClick_Back();
  } else if (closeButton) {
    closeButton.SetActive(true);
  }
}

void TutorialV2RewardPopup::OnClick_RedeemChest() {
  if (const auto tutorial = ServiceLocator::Tutorial()) tutorial->NavigateToRedeemPanel();
}

void TutorialV2RewardPopup::OnClick_Back() { Close().Forget(); }

// The reward's answer may come while another screen is on its way, which a back would clash with.
Task<> TutorialV2RewardPopup::Close() {
  const auto navigator = ServiceLocator::Navigator();
  co_await navigator->WaitUntilUnlocked();
  co_await navigator->BackFrom(kTutorialV2RewardPopup);
  // Its coins fly to the bar over home itself: the invitation's dim, under which its card keeps
  // out of their way, would stand empty over them, and darken home again the moment it lightened.
  // A flight that never lands holds the invitation back a few seconds at most.
  co_await Settled(
      WithTimeout(PollUntil(this, [] { return !RewardFlies(); }), TimeSpan::FromSeconds(4)));
  // It stood in for the invitation to the next tutorial, which comes back while the road goes on.
  const auto flow = ServiceLocator::FTUEFlowController();
  if (flow && !flow->FlowCompleted() && navigator->IsOpen(navigation::kHomePanel) &&
      !navigator->IsOpen(kFtuePopup)) {
    co_await navigator->Open(kFtuePopup);
  }
}

}  // namespace tresk::ftue
