#include "ftue/tutorials/tutorial_controllers.h"

#include "analytics/analytics_manager.h"
#include "cloud/i_user_manager.h"
#include "data/config/records/tutorial_config_data.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "ftue/steps/ftue_controller.h"
#include "ftue/steps/ftue_operations.h"
#include "navigation/navigator.h"
#include "store/prizes/chest/chest_panel.h"
#include "store/prizes/prize_tiles.h"
#include "ui/kit/labels.h"

namespace tresk::ftue {
namespace {

constexpr double kRedeemSeconds = 15;

/// What "ChestRedeemPanel" opens: the chest of the tutorial of the run.
class TutorialChest : public RefCounted, public store::IChestRedeemable {
 public:
  explicit TutorialChest(Handle<AbstractTutorialController> tutorial)
      : tutorial_(std::move(tutorial)) {}

  Promise<List<Ref<data::IExtendedPrize>>> RedeemChest() override {
    return tutorial_->RedeemChest();
  }
  bool Redeemed() const override { return tutorial_ && tutorial_->Redeemed(); }

 private:
  Handle<AbstractTutorialController> tutorial_;
};

Ref<data::TutorialConfigData> Prizes() {
  const auto config = data::RemoteConfig();
  const auto prizes = config ? config->SyncTutorialConfig() : nullptr;
  return prizes ? prizes : MakeRef<data::TutorialConfigData>();
}

Json Currency(const char* type, int value) {
  return Json::Object({{"type", std::string(type)}, {"value", value}});
}

}  // namespace

Optional<AbstractTutorialController::TutorialConfig> AbstractTutorialController::GetConfig(
    int tutorialId) const {
  if (tutorialId < 1 && !_configs.IsEmpty()) tutorialId = _configs[0].id;
  return _configs.Find(
      [tutorialId](const TutorialConfig& config) { return config.id == tutorialId; });
}

void AbstractTutorialController::StartNextTutorial() {
  if (++currentTutorial > totalTutorial()) currentTutorial = 1;
}

// The number lives only in the run: without this, a start between two tutorials would deal the
// first again, which pays nothing the second time.
void AbstractTutorialController::ResumeFromTheRewards() {
  const auto users = ServiceLocator::UserManager();
  if (currentTutorial != 0 || !users || !users->CurrentUser()) return;
  const auto me = users->CurrentUser();
  for (const auto& config : _configs) {
    if (me->HasReward(config.reward) < 1) break;
    currentTutorial = config.id;
  }
}

bool AbstractTutorialController::Redeemed() const {
  const auto users = ServiceLocator::UserManager();
  if (!users || _configs.IsEmpty() || !users->CurrentUser()) return false;
  return users->CurrentUser()->HasReward(_configs.Last().reward) > 0;
}

Promise<> AbstractTutorialController::SkipTutorial() { return Promise<>(Skip()); }

Task<> AbstractTutorialController::Skip() {
  const LoadingCover cover;
  const auto answer = co_await Settled(TutorialSkip());
  if (!answer) {
    ServiceLocator::Log()->LogException(answer.Error());
  } else if (const auto analytics = ServiceLocator::Analytics();
             analytics && answer.Value().result) {
    analytics->SendEvent_PrizeRedeem("tutorial_skip", "tutorial_reward", {});
  }
}

Promise<> AbstractTutorialController::Redeem(std::string rewardId, Promise<bool> redeem,
                                             bool toast) {
  const LoadingCover cover;
  const auto answer =
      co_await Settled(redeem.Timeout(ServiceLocator::PromiseTimer()->WaitFor(kRedeemSeconds)));
  if (!answer) {
    const ErrorPtr error = answer.Error();
    // The chest's panel tells and logs a failure itself. Elsewhere a refusal of a reward found
    // paid is no fault, which the caller shows as the player's already.
    const auto users = ServiceLocator::UserManager();
    const bool paid =
        users && users->CurrentUser() && users->CurrentUser()->HasReward(rewardId) > 0;
    if (toast && paid) {
      ServiceLocator::Log()->Warning("[Tutorial] {0} was paid before: {1}", rewardId,
                                     error.Message());
    } else if (toast) {
      kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE");
      if (!error.Is<CancelledByTimeoutError>()) ServiceLocator::Log()->LogException(error);
    }
    error.Throw();
  }
  if (const auto analytics = ServiceLocator::Analytics(); analytics && answer.Value()) {
    analytics->SendEvent_PrizeRedeem(rewardId, "tutorial_reward", {});
  }
}

TutorialV2Controller::TutorialV2Controller() {
  _configs = {
      {.id = 1, .reward = "tutorial_completed_01", .turnsToEnd = 13, .deck = TutorialDeck(1)},
      {.id = 2, .reward = "tutorial_completed_02", .turnsToEnd = 19, .deck = TutorialDeck(2)},
      {.id = 3, .reward = "tutorial_completed_03", .turnsToEnd = 99, .deck = TutorialDeck(3)}};
}

Promise<> TutorialV2Controller::RedeemReward() { return RedeemTheReward(true); }

Promise<> TutorialV2Controller::RedeemTheReward(bool toast) {
  const auto config = GetCurrentConfig();
  const std::string reward = config ? config->reward : std::string();
  // An answer that pays nothing, for a reward paid before, is no failure.
  return Redeem(reward,
                RedeemTutorialV2Reward(reward).Then(
                    kNoOwner, [](const auto& response) { return response.Redeemed; }),
                toast);
}

void TutorialV2Controller::NavigateToRedeemPanel() {
  if (!chestPrefab) return;
  OpenChestPanel().Forget();
}

// The reward popup that offers the chest may still be on its way in.
Task<> TutorialV2Controller::OpenChestPanel() {
  const auto navigator = ServiceLocator::Navigator();
  co_await navigator->WaitUntilUnlocked();
  co_await navigator->Open(
      store::kChestRedeemPanel,
      MakeRef<store::ChestPanelContext>(chestPrefab, MakeRef<TutorialChest>(*this)));
}

Promise<List<Ref<data::IExtendedPrize>>> TutorialV2Controller::RedeemChest() {
  return Promise<List<Ref<data::IExtendedPrize>>>(OpenChest());
}

Task<List<Ref<data::IExtendedPrize>>> TutorialV2Controller::OpenChest() {
  // The chest's panel tells the player of a failure itself.
  co_await RedeemTheReward(false);
  const auto prizes = Prizes()->GetTutorialPrizes(3).ValueOr({});
  const auto flow = ServiceLocator::FTUEFlowController();
  // Past the first match, the steps that tell of the features end the first run.
  flow->Proceed();
  co_return data::ReadPrizes(
      Json::Array({Currency("Coins", prizes.coins), Currency("Tokens", prizes.tokens)}));
}

Tutorial2023Controller::Tutorial2023Controller() {
  _configs = {{.id = 1, .reward = TutorialRewardId, .turnsToEnd = 13}};
}

Promise<> Tutorial2023Controller::RedeemReward() { return RedeemTheGift(true); }

Promise<> Tutorial2023Controller::RedeemTheGift(bool toast) {
  return Redeem(TutorialRewardId, Promise<bool>(RedeemGift()), toast);
}

Task<bool> Tutorial2023Controller::RedeemGift() {
  const auto response = co_await RedeemTutorial2023Reward();
  if (!response.Redeemed) throw InvalidOperationError("Redeem failed");
  _tutorial2023Reward = data::ReadPrizes(response.Data);
  co_return true;
}

void Tutorial2023Controller::NavigateToRedeemPanel() {
  if (!chestPrefab) return;
  store::ChestPanelContext::CustomChestPanelContextData custom;
  custom.SubtitleTranslationId = "YourWelcomeGift";
  custom.CloseChestNavigationPanel = "New Home";
  custom.CloseChestNavigationArgs = {
      .dontTrackHistory = true, .hideLoadingScreen = true, .dontWaitForPreload = false};
  ServiceLocator::Navigator()->Open(
      store::kChestRedeemPanel,
      MakeRef<store::ChestPanelContext>(chestPrefab, MakeRef<TutorialChest>(*this), custom),
      {.dontTrackHistory = true});
}

Promise<List<Ref<data::IExtendedPrize>>> Tutorial2023Controller::RedeemChest() {
  return Promise<List<Ref<data::IExtendedPrize>>>(OpenChest());
}

Task<List<Ref<data::IExtendedPrize>>> Tutorial2023Controller::OpenChest() {
  // The chest's panel tells the player of a failure itself.
  const auto redeemed = co_await Settled(RedeemTheGift(false));
  // A refusal of the gift found paid ends the first run all the same; the chest shows it as the
  // player's already.
  if (!redeemed && !Redeemed()) redeemed.Error().Throw();
  // The gift is paid: the first run ends even when the step cannot be saved now, else the next
  // redeem, refused as paid, would fail for good.
  const auto saved =
      co_await Settled(ServiceLocator::FTUEController()->SetStep(kFirstMatchStep, true));
  if (!saved) ServiceLocator::Log()->LogException(saved.Error());
  ServiceLocator::FTUEFlowController()->SetFTUECompleted();
  // Which the chest takes for a chest not opened now, no fault, and finds paid.
  if (!redeemed) throw store::ChestNotRedeemedError();
  co_return _tutorial2023Reward;
}

}  // namespace tresk::ftue
