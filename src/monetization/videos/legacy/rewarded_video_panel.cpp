/*
 * Runs a ladder of prize tiles, each earned by watching videos. The panel loads the user's state,
 * hands the same snapshot, configuration and timer to every tile through `FillUI`, and each tile
 * works out its own status and shows what that status needs. A click travels back through the
 * tile's `panel` pointer to `WatchVideo` or `RedeemPrize`, which call the server and then refill
 * all tiles. `Fill` must run first, since it gives the tiles their index and panel.
 */
#include "monetization/videos/legacy/rewarded_video_panel.h"

#include <algorithm>

#include "analytics/analytics_manager.h"
#include "data/config/records/store_configs.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "foundation/time/now_provider.h"
#include "monetization/ads/ads_manager.h"
#include "monetization/videos/video_panel.h"
#include "monetization/videos/video_panel_controller.h"
#include "platform/base/delay.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/scope_guard.h"
#include "platform/base/static.h"
#include "ui/animation/animator_extensions.h"
#include "ui/kit/labels.h"
#include "ui/snap/snapped_scroll.h"
#include "ui/time/timer_controller.h"

namespace tresk::monetization {
namespace {

// The prizes were loaded once in this run: later entries show no spinner.
struct Loaded {
  bool value = false;
};
// Returns a reference so that `LoadPrizes` can set the mark; it is held outside the panel, and so
// survives the panel's closing.
bool& PrizeLoaded() { return Singleton<Loaded>().value; }

// Null when there is no remote configuration, which callers have to check.
Ref<data::KorvexRewardedVideosConfig> Config() {
  const auto config = data::RemoteConfig();
  return config ? config->SyncRewardedVideosConfig() : nullptr;
}

void LogDebugLine(std::string_view text) { ServiceLocator::Log()->Debug(std::string(text)); }

}  // namespace

// Switches on the given node and off the other two, skipping nodes that were not set. A node that
// is none of the three hides them all.
void RewardedVideoBG::Only(const Node& shown) const {
  for (const Node& each : {green, available, locked}) {
    if (each) each.SetActive(each == shown);
  }
}

void RewardedVideoButton::Only(const Node& shown) const {
  for (const Node& each : {toSee, seen, notSeen}) {
    if (each) each.SetActive(each == shown);
  }
}

// A tile.

void RewardedVideoPrize::FillUI(RewardedVideos state, Ref<data::KorvexRewardedVideosConfig> config,
                                Handle<ui::TimerController> timer) {
  userData_ = std::move(state);
  meta_ = std::move(config);
  // An empty timer means "keep the one you have", which `Unlock` relies on.
  if (timer) {
    timerController_ = timer;
    // Ticks are dropped before the status is worked out; `ApplyStatus` takes them up again just
    // for a timed tile.
    timerController_->OnSecondChanged.Unsubscribe(this);
  }
  // Without a configuration no step can be judged, so the tile counts as hidden.
  status_ =
      meta_ ? StatusOfStep(index, userData_, *meta_, TrustedUtcNow()) : VideoStepStatus::Hidden;
  ApplyStatus();
  // Must follow `ApplyStatus`, which begins by hiding every icon. Tile 2 shows icon 2; a tile
  // without an icon of its own shows none.
  if (index < icons.Count()) icons[index].SetActive(true);
}

void RewardedVideoPrize::Hide() {
  outerBackgrounds.Hide();
  innerBackgrounds.Hide();
  for (const Node& icon : icons) icon.SetActive(false);
  HideCurrencies();
  singleButton.SetActive(false);
  multipleButtons.SetActive(false);
  for (const auto& button : videoButtons) button.Hide();
  redeemButton.SetActive(false);
  redeemedLabel.SetActive(false);
  comeBackLabel.SetActive(false);
  shines.SetActive(false);
  timerContainer.SetActive(false);
  lockContainer.SetActive(false);
}

void RewardedVideoPrize::HideCurrencies() {
  multipleCurrencyContainer.SetActive(false);
  singleCurrencyContainer.SetActive(false);
  if (singleCurrencyText) singleCurrencyText->GetNode().SetActive(false);
}

// The event's values are ignored: the text comes ready-made from the controller.
void RewardedVideoPrize::SetSeconds(const ValueChangedEventArgs<std::int64_t>&) {
  if (timerController_) timerText->SetText(timerController_->TimerText());
}

// Starts from everything hidden, so each case names only what it turns on, and nothing of the
// former status can linger.
void RewardedVideoPrize::ApplyStatus() {
  Hide();
  switch (status_) {
    case VideoStepStatus::Redeemed:
      outerBackgrounds.Green();
      innerBackgrounds.Green();
      redeemedLabel.SetActive(true);
      break;
    case VideoStepStatus::Locked:
      outerBackgrounds.Locked();
      innerBackgrounds.Locked();
      lockContainer.SetActive(true);
      break;
    case VideoStepStatus::Watchable:
      outerBackgrounds.Available();
      innerBackgrounds.Available();
      ShowVideoButton();
      break;
    case VideoStepStatus::Redeemable:
      outerBackgrounds.Green();
      innerBackgrounds.Green();
      redeemButton.SetActive(true);
      shines.SetActive(true);
      break;
    case VideoStepStatus::Timed:
      outerBackgrounds.Locked();
      innerBackgrounds.Locked();
      timerContainer.SetActive(true);
      comeBackLabel.SetActive(true);
      if (timerController_) {
        timerController_->OnSecondChanged.Subscribe(this, &RewardedVideoPrize::SetSeconds);
        // Removing the handler first keeps a refilled tile from running its unlock twice when the
        // time is up.
        timerController_->OnEndTimer.Unsubscribe(this);
        timerController_->OnEndTimer.Subscribe(this, &RewardedVideoPrize::UnlockAnimation);
        // Writes the time at once, or the label would hold its old text until the next tick.
        timerText->SetText(timerController_->TimerText());
      }
      break;
    case VideoStepStatus::Hidden:
      break;
  }
}

// A step of one video gets a single button; a longer one gets a row. With `maxVideos` 3 and 1
// watched, button 0 is seen, button 1 is to see and button 2 is not seen. Videos beyond the
// buttons present are not shown.
void RewardedVideoPrize::ShowVideoButton() {
  const int videos = meta_ ? meta_->maxVideos : 0;
  if (videos == 1) {
    singleButton.SetActive(true);
    return;
  }
  multipleButtons.SetActive(true);
  for (int i = 0; i < std::min(videos, videoButtons.Count()); ++i) {
    if (i < userData_.watched) {
      videoButtons[i].Seen();
    } else if (i == userData_.watched) {
      videoButtons[i].ToSee();
    } else {
      videoButtons[i].NotSeen();
    }
  }
}

void RewardedVideoPrize::TurnLights(bool on) {
  for (const auto& light : lights) {
    // The animator's flag is the reverse of the argument: turning the lights on sets "Off" to
    // false. Lights inactive in the hierarchy are passed over.
    if (light && light->GetNode().ActiveInHierarchy()) light->SetBool("Off", !on);
  }
}

// Just two statuses act through the panel, and a locked tile shakes; the others only log. The
// status is the one of the last fill, not worked out anew at the click.
void RewardedVideoPrize::ClickPrize() {
  switch (status_) {
    case VideoStepStatus::Redeemed:
      return LogDebugLine("Video already redeemed");
    case VideoStepStatus::Locked:
      LogDebugLine("Video locked");
      ShakeAnimation().Forget();
      return;
    case VideoStepStatus::Watchable:
      LogDebugLine("Video watchable");
      if (panel) panel->WatchVideo();
      return;
    case VideoStepStatus::Redeemable:
      LogDebugLine("Video redeemable");
      if (panel) panel->RedeemPrize();
      return;
    case VideoStepStatus::Timed:
      return LogDebugLine("Video timed");
    case VideoStepStatus::Hidden:
      return LogDebugLine("Video hidden");
  }
  // Each case above returns, so this is reached just for a value outside the enumeration.
  LogDebugLine("ClickPrize() exit from default switch with no action");
}

void RewardedVideoPrize::UnlockAnimation() {
  // The end handler stays subscribed after a refill that changes the status, so a tile that is no
  // longer timed must ignore the call.
  if (status_ == VideoStepStatus::Timed) Unlock().Forget();
}

// Lets the unlock animation finish before refilling, because the refill hides the timer it plays
// on. The status is then judged again from the same user state against the present time.
Task<> RewardedVideoPrize::Unlock() {
  timerAnimator->SetTrigger("Unlock");
  co_await ui::AnimatorExtensions::WaitAnimation(timerAnimator, *this);
  FillUI(userData_, meta_, {});
}

Promise<> RewardedVideoPrize::ShakeAnimation() {
  // A tile that is not locked gives a finished promise, so a caller may wait on the result either
  // way.
  if (status_ != VideoStepStatus::Locked) return Promise<>::Fulfilled();
  lockAnimator->SetTrigger("Shake");
  return ui::AnimatorExtensions::WaitAnimation(lockAnimator, *this);
}

// The tiles share one timer, which must not call into a disabled tile. Only a new `FillUI` that
// finds the tile timed subscribes again.
void RewardedVideoPrize::OnDisable() {
  if (timerController_) {
    timerController_->OnEndTimer.Unsubscribe(this);
    timerController_->OnSecondChanged.Unsubscribe(this);
  }
}

// The screen.

RewardedVideos RewardedVideoPanel::UserData() const {
  const auto user = data::CurrentUser();
  return user ? ReadRewardedVideos(*user) : RewardedVideos();
}

void RewardedVideoPanel::Fill() {
  for (int i = 0; i < Prizes.Count(); ++i) {
    Prizes[i]->index = i;
    Prizes[i]->panel = this;
  }
  const int toOpen = UserData().toOpen;
  // Past the last step the focus stays on the last tile: with 4 tiles, a `toOpen` of 4 gives 3.
  // With no tiles it is 0.
  const int focus = toOpen < Prizes.Count() ? toOpen : std::max(0, Prizes.Count() - 1);
  // Unsubscribing first keeps a repeated `Fill` from handling each snap twice.
  snapScroll->OnSnap.Unsubscribe(this);
  snapScroll->OnSnap.Subscribe(this, [this](int index, Node) { SetIndicatorFromSnap(index); });
  Center(focus, true);
  SetPath(focus);
  isHere_ = true;
  opening_ = false;
  LoadPrizes().Forget();
}

Task<> RewardedVideoPanel::LoadPrizes() {
  // The result itself is dropped: the wait is for the configuration that `Config()` then reads
  // synchronously.
  static_cast<void>(co_await data::RemoteConfig()->RewardedVideosConfig());
  // The first load of the run waits behind the spinner. Later entries show the state already at
  // hand and are filled again when the fresh one arrives.
  if (!PrizeLoaded()) {
    loadSpinner.SetActive(true);
  } else {
    FillPrizesUI();
  }
  const auto loaded = co_await Settled(RewardedVideos_Load());
  // After a failure, a first entry is left with unfilled tiles, and a later one keeps the state
  // shown before. A first failure leaves the mark unset, so the next entry shows the spinner
  // again.
  if (!loaded) {
    ServiceLocator::Log()->LogException(loaded.Error());
    loadSpinner.SetActive(false);
    co_return;
  }
  PrizeLoaded() = true;
  loadSpinner.SetActive(false);
  FillPrizesUI();
}

void RewardedVideoPanel::OnExit() {
  if (snapScroll) snapScroll->OnSnap.Unsubscribe(this);
  // Stops a `Watch` still loading from showing its ad after the screen is gone.
  isHere_ = false;
}

void RewardedVideoPanel::Center(int index, bool instant) {
  snapScroll->Snap(index, instant);
  SetIndicator(index);
}

void RewardedVideoPanel::SetPath(int index) {
  // An index outside 0 to 3 leaves the slider where it is; `SetIndicator` does the same.
  if (index >= 0 && index < 4) pathSlider->SetValue(kPath[index]);
}

void RewardedVideoPanel::SetIndicator(int index) {
  if (index >= 0 && index < 4) centeredSlider->SetValue(kIndicator[index]);
}

void RewardedVideoPanel::SetIndicatorFromSnap(int index) {
  SetIndicator(index);
  // All lights go off before one tile's may go on, so at most one tile is lit. Only the last two
  // qualify: with 4 tiles, those at index 2 and 3.
  for (const auto& prize : Prizes) prize->TurnLights(false);
  if (index >= Prizes.Count() - 2 && index < Prizes.Count()) Prizes[index]->TurnLights(true);
}

void RewardedVideoPanel::FillPrizesUI() {
  const RewardedVideos state = UserData();
  timerController->local = false;
  // Runs the timer only when the next video lies ahead. It has to start before the tiles are
  // filled, since a timed tile reads its text at once.
  if (state.NextWatch() > TrustedUtcNow()) {
    timerController->Initialize(state.NextWatch(), ServiceLocator::NowProvider());
    timerController->StartTimer();
  }
  for (const auto& prize : Prizes) prize->FillUI(state, Config(), timerController);
}

std::string RewardedVideoPanel::AD_UNIT_ID() const { return LadderAdUnit(Config(), UserData()); }

void RewardedVideoPanel::WatchVideo() { Watch().Forget(); }

Task<> RewardedVideoPanel::Watch() {
  const auto ads = ServiceLocator::AdsManager();
  const auto config = Config();
  if (!ads || !config) co_return;
  redeemSpinner.SetActive(true);
  // Lowers the spinner on every return below.
  const auto lift = ScopeGuard([this] { redeemSpinner.SetActive(false); });
  const std::string unit = AD_UNIT_ID();
  ServiceLocator::Log()->Debug("Starting promise LoadRewardedVideo with AD_UNIT {0}", unit);
  const auto loaded = co_await Settled(ads->LoadRewardedVideo(unit).Timeout(
      ServiceLocator::PromiseTimer()->WaitFor(config->adNotFoundTimeout)));
  if (!loaded) {
    // Only a timeout counts as a missing ad. Other load errors, or leaving the screen, end the
    // attempt without a toast or a counted retry.
    if (!isHere_ || !loaded.Error().Is<CancelledByTimeoutError>()) co_return;
    kit::ShowToast("VideoPanel_Retry");
    ServiceLocator::Log()->Warning("[RewardedVideoPanel] {0}", loaded.Error().Message());
    // Repeated timeouts can earn the step without an ad. With `retriesBeforeReward` 3, the first
    // two just count up, and the third reports a watched video to the server and starts the count
    // at 0 again, even if that report fails. A value below 1 turns this off.
    if (config->retriesBeforeReward >= 1) {
      RewardedVideoPanelFiller::SetRetries(RewardedVideoPanelFiller::Retries() + 1);
      if (RewardedVideoPanelFiller::Retries() >= config->retriesBeforeReward) {
        if (co_await Settled(RewardedVideos_Watched())) FillPrizesUI();
        ServiceLocator::Log()->Debug("Filling prize after {0} retries",
                                     RewardedVideoPanelFiller::Retries());
        RewardedVideoPanelFiller::SetRetries(0);
      }
    }
    co_return;
  }
  // The user left during the load, so no ad may open over another screen.
  if (!isHere_) co_return;
  ServiceLocator::Log()->Debug("Showing RewardedVideo for AD_UNIT {0}", unit);
  const auto shown = co_await Settled(ads->ShowRewardedVideo(
      unit, std::string(VideoPanelController::kVideoSource), config->waitForRewardTimeout));
  if (!shown || !shown.Value() || !isHere_) {
    ServiceLocator::Log()->Warning("[RewardedVideoPanel] {0}",
                                   shown ? std::string("Not Rewarded") : shown.Error().Message());
    kit::ShowToast("VideoPanel_Retry");
    co_return;
  }
  ServiceLocator::Log()->Debug("Video rewarded, retries before reward {0}",
                               RewardedVideoPanelFiller::Retries());
  // A rewarded ad clears the count, so only timeouts since the last one add up.
  RewardedVideoPanelFiller::SetRetries(0);
  // The tiles change only after the server has counted the video; otherwise the user is asked to
  // try again.
  if (!co_await Settled(RewardedVideos_Watched())) {
    kit::ShowToast("VideoPanel_Retry");
    co_return;
  }
  LogDebugLine("Video rewarded filling prizes");
  FillPrizesUI();
}

void RewardedVideoPanel::RedeemPrize() { Redeem().Forget(); }

Task<> RewardedVideoPanel::Redeem() {
  const auto config = Config();
  // Requires the full number of videos and no redeem under way: `opening_` stops a second tap from
  // asking the server twice while the first answer is pending.
  if (!config || UserData().watched != config->maxVideos || opening_) co_return;
  opening_ = true;
  const auto answer = co_await Settled(RewardedVideos_Open());
  if (!answer) {
    ServiceLocator::Log()->LogException(answer.Error());
    co_return;  // the tile stays redeemable; entering again clears `opening_`
  }
  VideoPrizeOpened.Raise();
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_PrizeRedeem(Format("rewarded_video_{0}", UserData().toOpen),
                                     "RewardedVideo", answer.Value().userTransaction,
                                     analytics::FeatureCtxType::none);
  }
  opening_ = false;
  co_await Delay(3);
  // Read again after the wait, so that the path and the scroll follow the state as it is now. When
  // no tile is left to open, both stay put and the tiles are just refilled.
  const int toOpen = UserData().toOpen;
  if (toOpen < Prizes.Count()) {
    SetPath(toOpen);
    Center(toOpen, false);
  }
  FillPrizesUI();
}

}  // namespace tresk::monetization
