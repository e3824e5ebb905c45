/*
 * Fills and drives three views of the free chest: its popup, its area in the store and the small
 * chest in home's hint. The popup and the store's area draw themselves in Fill from the shared
 * controller and the player's data, and move their bars in OnSecond. A tap in the store leads to
 * the popup or to the video; the chest itself is opened in the popup, which then sums up the
 * prizes.
 */
#include "monetization/chest/free_chest_views.h"

#include "data/user/user_sources.h"
#include "platform/engine/scene/template.h"
#include "store/prizes/chest/prize_chest.h"
#include "store/prizes/prize_tiles.h"

#include "data/config/records/store_configs.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "foundation/time/now_provider.h"
#include "monetization/chest/free_chest_badges.h"
#include "monetization/chest/free_chest_controller.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/base/scope_guard.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/tween/tweens.h"
#include "store/currency/currency_panel.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "ui/kit/labels.h"
#include "ui/leagues/league_looks.h"
#include "ui/season/season_pass_looks.h"
#include "ui/time/timer_controller.h"

namespace tresk::monetization {
namespace {

FreeChestController& Controller() { return Shared<FreeChestController>(); }

bool LastChestReduced() {
  const auto user = data::CurrentUser();
  return user && user->LastChestReduced();
}

Ref<data::KorvexDailyChestConfig> ChestConfig() {
  const auto config = data::RemoteConfig();
  return config ? config->Sync<data::KorvexDailyChestConfig>() : nullptr;
}

// League 0 stands in without a player. It differs from the -1 of `chestLeague`, so ChestView still
// sees that no chest is made.
int CurrentLeague() {
  const auto user = data::CurrentUser();
  return user ? user->League().CurrentLeague() : 0;
}

}  // namespace

void FreeChestPopupFiller::OnEnable() {
  Controller().onContextUpdated.Subscribe(this, &FreeChestPopupFiller::Fill);
  if (timer) timer->OnSecondChanged.Subscribe(this, [this](const auto&) { OnSecond(); });
}

void FreeChestPopupFiller::OnDisable() {
  Controller().onContextUpdated.Unsubscribe(this);
  if (timer) timer->OnSecondChanged.Unsubscribe(this);
}

void FreeChestPopupFiller::PanelEnterHandler(const Ref<navigation::IPanelContext>&) { OnEnter(); }

void FreeChestPopupFiller::OnEnter() {
  // A successful opening leaves `open` set, so taps on the summary open nothing; a new visit
  // clears it here.
  open = false;
  Fill();
}

void FreeChestPopupFiller::Fill() {
  // Read once, so that the touch hint, the clock, the bar and the video's button agree. Before the
  // start-up is done it is false, and the popup shows the wait.
  const bool canOpen = Controller().CanOpen();
  touchToOpen.SetActive(canOpen);
  prizeSummary.SetActive(false);
  timer->GetNode().SetActive(!canOpen);
  timerSlider->GetNode().SetActive(!canOpen);
  // A ready chest has no wait to shorten.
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
  if (const auto view = ChestView()) view->SetReady(canOpen);
}

// The bar shows the share of the wait that is left: with a cooldown of 8 hours the total is 28800
// seconds, and 7200 seconds left give 0.25. A cooldown of 0 leaves the bar alone and avoids a
// division by zero.
void FreeChestPopupFiller::OnSecond() {
  const double total = Controller().cooldown * 3600.0;
  if (timerSlider && total > 0) {
    timerSlider->SetNormalizedValue(static_cast<float>(timer->SecondsLeft() / total));
  }
}

// Returns the kept chest while the player's league is the one it was made for, and otherwise
// destroys it and makes another.
Handle<store::PrizeChest> FreeChestPopupFiller::ChestView() {
  const int league = CurrentLeague();
  if (chest && chestLeague == league) return chest;
  if (chest) chest->GetNode().Destroy();
  // Cleared before the new chest is made, so that a failure in between leaves no handle to the
  // destroyed one.
  chest = {};
  chestLeague = -1;
  chest = Instantiate<store::PrizeChest>(store::BuildPrizeChest, chestContainer, "PrizeChest");
  chestLeague = league;
  // The league's looks come with the leagues: the spinner turns until they are there.
  const bool settled = ui::LeagueLooksSettled();
  chestSpinner.SetActive(!settled);
  if (!settled) {
    ui::LeagueLooks()->WhenReady().Then(this, [this] { chestSpinner.SetActive(false); }).Forget();
  }
  return chest;
}

void FreeChestPopupFiller::OpenChest() {
  // `open` turns away a second tap while the first is with the server; CanOpen turns away taps
  // during the wait.
  if (open || !Controller().CanOpen()) return;
  Open().Forget();
}

Task<> FreeChestPopupFiller::Open() {
  open = true;
  const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
  // The gains fly once the chest has shown what it held.
  if (gains) gains->wait = true;
  // Runs on every way out, a failed opening included; otherwise the gains would be held back for
  // good.
  const auto release = ScopeGuard([gains] {
    if (gains) gains->wait = false;
  });
  touchToOpen.SetActive(false);
  const auto currencies = co_await Settled(Controller().OpenChest());
  if (!currencies) {
    // The controller has told the player why.
    open = false;
    touchToOpen.SetActive(true);
    co_return;
  }
  Shared<FreeChestNotificationSource>().InvokeChestOpened();
  if (const auto view = ChestView()) co_await view->Open(currencies.Value());
  ShowSummary(currencies.Value());
}

// Panels beyond the prizes are hidden: two currencies in the popup's three panels leave the third
// off. The summary shows at once unless a golden ticket has to wait for its season icon.
void FreeChestPopupFiller::ShowSummary(const List<data::Currency>& currencies) {
  for (int i = 0; i < prizes.Count(); ++i) {
    const bool shown = i < currencies.Count();
    prizes[i]->GetNode().SetActive(shown);
    if (shown) prizes[i]->SetCurrency(currencies[i]);
  }
  const auto season = ui::SeasonPassLooks();
  const bool tickets = currencies.Any([](const data::Currency& each) {
    return each.type == data::CurrencyType::GoldenPassTableTicket;
  });
  if (!season || !tickets) {
    prizeSummary.SetActive(true);
    return;
  }
  // A golden ticket wears the season's own; without it the summary shows all the same.
  season->TableTicket()
      .Then(this,
            [this](const std::string& icon) {
              // Shown first: a panel draws its stock icon as it shows.
              prizeSummary.SetActive(true);
              // The list passed in is not kept for this late call, so each panel is asked what it
              // holds.
              for (const auto& panel : prizes) {
                const auto& shown = panel->Currency();
                if (!shown || shown->type != data::CurrencyType::GoldenPassTableTicket) continue;
                for (const auto& image : panel->icons) {
                  if (image) image->SetSprite(icon);
                }
              }
            })
      .Catch(this, [this](const ErrorPtr& error) {
        LogDebug("No season ticket icon: {0}", error.Message());
        prizeSummary.SetActive(true);
      });
}

void FreeChestPopupFiller::WatchVideo() { Watch().Forget(); }

// An error, a video left early and a watched one are told apart; Fill follows each of them, as the
// clock and the button may have changed.
Task<> FreeChestPopupFiller::Watch() {
  const auto result = co_await Settled(Controller().WatchVideo());
  if (!result) {
    kit::ShowToast("VideoReward_genericError");
  } else if (!result.Value()) {
    kit::ShowToast("VideoReward_videoCanceled");
  } else {
    Shared<FreeChestNotificationSource>().InvokeTimerReduced();
  }
  Fill();
}

void FreeChestStoreFiller::OnEnable() {
  Controller().onContextUpdated.Subscribe(this, &FreeChestStoreFiller::Fill);
  // The card keeps up while it shows: with a chest opened from it, or a wait that is over.
  Controller().onNotificationUpdated.Subscribe(this, [this](int) { Fill(); });
  if (timer) timer->OnEndTimer.Subscribe(this, &FreeChestStoreFiller::Fill);
  if (timer && slider) timer->OnSecondChanged.Subscribe(this, [this](const auto&) { OnSecond(); });
  // Made once and kept, so the pop-in is started a single time. It may start before Fill, as
  // ScaleIn waits for `isFilled`.
  if (!chest_) {
    chest_ = Instantiate<store::PrizeChest>(store::BuildPrizeChest, chestContainer, "PrizeChest");
    OnChestInstatiated();
  }
  Fill();
}

void FreeChestStoreFiller::OnDisable() {
  Controller().onContextUpdated.Unsubscribe(this);
  Controller().onNotificationUpdated.Unsubscribe(this);
  if (timer) timer->OnEndTimer.Unsubscribe(this);
  if (timer) timer->OnSecondChanged.Unsubscribe(this);
  // Hidden before the chest could pop in: it is simply there next time.
  if (!popped_) {
    for (const auto& element : elementsToScale) element.SetLocalScale(1);
    popped_ = true;
  }
}

void FreeChestStoreFiller::Fill() {
  isFilled = false;
  spinner.SetActive(true);
  // The same test as in ButtonOnClick, so the label matches what the tap does.
  const bool ready = ServiceLocator::NowProvider()->UtcNow() >= Controller().NextChest();
  if (timerArea) timerArea.SetActive(!ready);
  if (!ready) {
    timer->Initialize(Controller().NextChest());
    timer->StartTimer();
  }
  // The buttons are off in one case: the chest waits and its video has been used.
  const bool interactable = ready || !LastChestReduced();
  if (mainButton) mainButton->SetInteractable(interactable);
  if (watchVideoButton) watchVideoButton->SetInteractable(interactable);
  if (buttonLabel)
    buttonLabel->SetText(Localization::Text(ready ? "FreeChest_Open" : "FreeChest_Video"));
  if (slider) {
    slider->SetMinValue(0);
    if (const auto config = ChestConfig()) {
      Controller().cooldown = config->cooldown;
      slider->SetMaxValue(config->cooldown * 3600);
    }
    OnSecond();
  }
  bottomArea.SetActive(true);
  isFilled = true;
  if (chest_) spinner.SetActive(false);
}

void FreeChestStoreFiller::OnSecond() {
  if (!slider) return;
  // Fills as the wait runs down: with a maximum of 28800 seconds, which is 8 hours, 7200 left put
  // the bar at 21600, three quarters.
  slider->SetValue(slider->MaxValue() - static_cast<float>(timer->SecondsLeft()));
}

void FreeChestStoreFiller::ButtonOnClick() {
  if (ServiceLocator::NowProvider()->UtcNow() >= Controller().NextChest()) {
    navigation::Opens(kFreeCoinsPopup)();
    return;
  }
  videoFailed = false;
  videoCanceled = false;
  Watch().Forget();
}

// Leaves failure and cancelling as flags, which Update turns into toasts; a shortened wait is
// passed on at once.
Task<> FreeChestStoreFiller::Watch() {
  const auto result = co_await Settled(Controller().WatchVideo());
  if (!result) {
    // A video that cannot be had, or a player who left while it loaded, is no fault of the game.
    ServiceLocator::Log()->Warning("[FreeChestStoreFiller] {0}", result.Error()->Message());
    videoFailed = true;
  } else if (!result.Value()) {
    ServiceLocator::Log()->Debug("[FreeChestStoreFiller] NOT REWARDED");
    videoCanceled = true;
  } else {
    Shared<FreeChestNotificationSource>().InvokeTimerReduced();
  }
}

// Each flag is cleared with its toast, or the toast would come again every frame.
void FreeChestStoreFiller::Update() {
  if (videoFailed) {
    kit::ShowToast("VideoReward_genericError");
    ServiceLocator::Log()->Warning("[FreeChestStoreFiller] VIDEO FAILED");
    videoFailed = false;
  } else if (videoCanceled) {
    kit::ShowToast("VideoReward_videoCanceled");
    ServiceLocator::Log()->Warning("[FreeChestStoreFiller] VIDEO CANCELED");
    videoCanceled = false;
  }
}

void FreeChestStoreFiller::OnChestInstatiated() { StartRoutine(ScaleIn()); }

Routine FreeChestStoreFiller::ScaleIn() {
  co_await WaitUntil([this] { return isFilled; });
  spinner.SetActive(false);
  popped_ = true;
  // Insert puts every element at the same 0.5 seconds, so they grow together and the whole takes 1
  // second; appending them would scale one after another.
  auto sequence = tween::NewSequence().AppendInterval(0.5F);
  for (const auto& element : elementsToScale) {
    sequence.Insert(0.5F, tween::Scale(element, 1, 0.5F).SetEase(Ease::OutBack));
  }
}

// Until the leagues' looks are settled this shows the spinner and calls itself again when they are
// ready. If several such calls are pending, the first makes the chest and the rest find it.
void FreeChestHintBalloonFiller::Fill() {
  if (!chest) {
    if (chestSpinner) chestSpinner.SetActive(true);
    if (!ui::LeagueLooksSettled()) {
      // The league's chest waits for the leagues' looks.
      ui::LeagueLooks()->WhenReady().Then(this, [this] { Fill(); }).Forget();
      return;
    }
    chest = Instantiate<store::PrizeChest>(store::BuildPrizeChest, parent, "Chest");
  }
  if (chest) chest->SetReady(true);
  if (chestSpinner) chestSpinner.SetActive(false);
}

}  // namespace tresk::monetization
