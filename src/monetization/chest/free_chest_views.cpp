#include "monetization/chest/free_chest_views.h"

#include "platform/engine/scene/template.h"
#include "store/prizes/chest/prize_chest.h"
#include "store/prizes/prize_tiles.h"

#include "cloud/i_user_manager.h"
#include "data/config/records/store_configs.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "monetization/chest/free_chest_controller.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/format.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/services/localization.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "store/prizes/chest/chest_panel.h"
#include "store/prizes/extended_prize.h"
#include "store/prizes/prize_tiles.h"
#include "ui/kit/labels.h"
#include "ui/time/timer_controller.h"

namespace tresk::monetization {
namespace {

FreeChestController& Controller() { return Shared<FreeChestController>(); }

bool LastChestReduced() {
  const auto users = ServiceLocator::UserManager();
  const auto user = users ? users->CurrentUser() : nullptr;
  return user && user->LastChestReduced();
}

Ref<data::KorvexDailyChestConfig> ChestConfig() {
  const auto config = data::RemoteConfig();
  return config ? config->Sync<data::KorvexDailyChestConfig>() : nullptr;
}

/// What "ChestRedeemPanel" opens: the free chest, on the server.
class FreeChestRedeemable : public RefCounted, public store::IChestRedeemable {
 public:
  Promise<List<Ref<store::IExtendedPrize>>> RedeemChest() override {
    return Promise<List<Ref<store::IExtendedPrize>>>(Redeem());
  }
  bool Redeemed() const override { return redeemed_; }

 private:
  Task<List<Ref<store::IExtendedPrize>>> Redeem() {
    const auto currencies = co_await Controller().OpenChest();
    redeemed_ = true;
    Json prizes = Json::Array();
    for (const auto& currency : currencies) {
      prizes.Add(Json::Object(
          {{"type", std::string(EnumName(currency.type))}, {"value", currency.value}}));
    }
    co_return store::ReadPrizes(prizes);
  }

  bool redeemed_ = false;
};

}  // namespace

void FreeChestPopupFiller::OnEnable() {
  Controller().onContextUpdated.Subscribe(this, &FreeChestPopupFiller::Fill);
  if (timer) timer->OnSecondChanged.Subscribe(this, [this](const auto&) { OnSecond(); });
}

void FreeChestPopupFiller::OnDisable() {
  Controller().onContextUpdated.Unsubscribe(this);
  if (timer) timer->OnSecondChanged.Unsubscribe(this);
}

void FreeChestPopupFiller::Fill() {
  open_ = false;
  const bool canOpen = Controller().CanOpen();
  touchToOpen.SetActive(canOpen);
  timer->GetNode().SetActive(!canOpen);
  timerSlider->GetNode().SetActive(!canOpen);
  reduceTimeButton.SetActive(!canOpen && !LastChestReduced());
  if (const auto config = ChestConfig()) {
    reduceTimeText->SetText(Format(Localization::TextOr("Chest_SaveHours", "RIDUCI DI {0} ORE"),
                                   static_cast<int>(config->cooldownSpeedUp)));
    Controller().cooldown = config->cooldown;
  }
  if (!canOpen) {
    timer->Initialize(Controller().NextChest(), {}, true);
    timer->StartTimer();
    OnSecond();
  }
}

void FreeChestPopupFiller::OnSecond() {
  const double total = Controller().cooldown * 3600.0;
  if (timerSlider && total > 0) {
    timerSlider->SetNormalizedValue(static_cast<float>(timer->SecondsLeft() / total));
  }
}

void FreeChestPopupFiller::OpenChest() {
  // A tap while a screen still comes or goes is dropped, as the navigator takes one at a time.
  if (open_ || !Controller().CanOpen() || ServiceLocator::Navigator()->IsNavigating()) return;
  open_ = true;
  touchToOpen.SetActive(false);
  // TODO(competitions): the summary of the opened chest shows the season pass's ticket icon.
  ServiceLocator::Navigator()->Open(
      store::kChestRedeemPanel,
      MakeRef<store::ChestPanelContext>(store::BuildPrizeChest, MakeRef<FreeChestRedeemable>()));
}

void FreeChestPopupFiller::WatchVideo() { Watch().Forget(); }

Task<> FreeChestPopupFiller::Watch() {
  const auto result = co_await Settled(Controller().WatchVideo());
  if (!result) {
    kit::ShowToast("VideoReward_genericError");
  } else if (!result.Value()) {
    kit::ShowToast("VideoReward_videoCanceled");
  }
  Fill();
}

void FreeChestStoreFiller::OnEnable() {
  Controller().onContextUpdated.Subscribe(this, &FreeChestStoreFiller::Fill);
  if (timer) timer->OnSecondChanged.Subscribe(this, [this](const auto&) { OnSecond(); });
  Fill();
}

void FreeChestStoreFiller::OnDisable() {
  Controller().onContextUpdated.Unsubscribe(this);
  if (timer) timer->OnSecondChanged.Unsubscribe(this);
}

void FreeChestStoreFiller::Fill() {
  // TODO(competitions): preview the player's league chest on the card once the leagues are ready.
  const bool ready = Controller().CanOpen();
  timerArea.SetActive(!ready);
  if (!ready) {
    timer->Initialize(Controller().NextChest());
    timer->StartTimer();
  }
  mainButton->SetInteractable(ready || !LastChestReduced());
  mainLabel->SetText(Localization::Text(ready ? "FreeChest_Open" : "FreeChest_Video"));
  if (const auto config = ChestConfig()) Controller().cooldown = config->cooldown;
  OnSecond();
}

void FreeChestStoreFiller::OnSecond() {
  const double total = Controller().cooldown * 3600.0;
  if (!slider || total <= 0) return;
  slider->SetNormalizedValue(static_cast<float>(1 - timer->SecondsLeft() / total));
}

void FreeChestStoreFiller::ButtonOnClick() {
  if (Controller().CanOpen()) {
    navigation::Opens(kFreeCoinsPopup)();
    return;
  }
  videoFailed_ = false;
  videoCanceled_ = false;
  Watch().Forget();
}

Task<> FreeChestStoreFiller::Watch() {
  const auto result = co_await Settled(Controller().WatchVideo());
  if (!result) {
    // A video that cannot be had, or a player who left while it loaded, is no fault of the game.
    ServiceLocator::Log()->Warning("[FreeChestStoreFiller] {0}", result.Error()->Message());
    videoFailed_ = true;
  } else if (!result.Value()) {
    ServiceLocator::Log()->Debug("[FreeChestStoreFiller] NOT REWARDED");
    videoCanceled_ = true;
  }
}

void FreeChestStoreFiller::Update() {
  if (videoFailed_) {
    kit::ShowToast("VideoReward_genericError");
    ServiceLocator::Log()->Warning("[FreeChestStoreFiller] VIDEO FAILED");
    videoFailed_ = false;
  } else if (videoCanceled_) {
    kit::ShowToast("VideoReward_videoCanceled");
    ServiceLocator::Log()->Warning("[FreeChestStoreFiller] VIDEO CANCELED");
    videoCanceled_ = false;
  }
}

void FreeChestHintBalloonFiller::Fill() {
  if (!chest) {
    if (chestSpinner) chestSpinner.SetActive(true);
    // TODO(competitions): wait until the leagues manager is ready and make its league's chest.
    chest = Instantiate<store::PrizeChest>(store::BuildPrizeChest, parent, "Chest");
  }
  if (chest) chest->SetReady(true);
  if (chestSpinner) chestSpinner.SetActive(false);
}

}  // namespace tresk::monetization
