/*
 * Runs the ladder screen, where videos are watched towards the current step and its prize is then
 * redeemed. A context from the controller enters through the panel's `Fill`, which hands each card
 * its part; the cards work out their status, and the focused card's status decides the buttons and
 * the caption. Button events return to the panel's `Watch` and `Redeem`, which call the ads and
 * the server and then ask the controller for a refresh. `isHere_` is raised by `Fill` and dropped
 * by `OnExit`, and the watch checks it after its waits. `Update` reports the outcome flags.
 */
#include "monetization/videos/video_panel.h"

#include <algorithm>

#include "analytics/analytics_manager.h"
#include "cloud/i_user_manager.h"
#include "data/config/records/store_configs.h"
#include "data/config/tresk_config.h"
#include "data/prizes/extended_prize.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/async/promise_timer.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "foundation/time/now_provider.h"
#include "monetization/ads/ads_manager.h"
#include "monetization/videos/video_outcome.h"
#include "monetization/videos/video_panel_controller.h"
#include "platform/base/delay.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/scope_guard.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/tween/tweens.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/kit/labels.h"
#include "ui/snap/snapped_scroll_rect.h"
#include "ui/time/timer_controller.h"

namespace tresk::monetization {
namespace {

// The count of time-outs is kept in the preferences rather than in the panel, so closing the panel
// does not reset it.
constexpr std::string_view kRetriesKey = "videoRewardRetries";
constexpr float kFocusSeconds = 0.65f;
constexpr float kRedeemPause = 3;

Handle<VideoPanelController> Controller() { return ServiceLocator::VideoPanelController(); }

}  // namespace

// One card.

void VideoPanelScrollElementFiller::FillUI(VideoPanelScrollElementContext context) {
  // Cards are filled again with each context, so this first undoes what an earlier fill may have
  // left: the error text and the inactive node of a hidden card.
  context_ = std::move(context);
  if (arrowToNext) arrowToNext.SetActive(context_.hasNext);
  if (errorText) errorText->GetNode().SetActive(false);
  GetNode().SetActive(true);
  if (!context_.config || !context_.prize) {
    // A step that the server's list lacks has nothing to show.
    status_ = VideoStepStatus::Hidden;
    return ApplyStatus();
  }
  // At least 1, so that a configured 0 does not give the bar an empty range.
  slider->SetMaxValue(static_cast<float>(std::max(1, context_.config->maxVideos)));
  status_ = StatusOfStep(context_.index, context_.userData, *context_.config, TrustedUtcNow());
  ApplyStatus();
  ShowPrizes();
}

void VideoPanelScrollElementFiller::ApplyStatus() {
  switch (status_) {
    case VideoStepStatus::Redeemed:
      SetupSlider(true);
      break;
    case VideoStepStatus::Locked:
      EnableComponent(Component::Lock);
      break;
    // Both show the bar. With three videos needed it stands at 1 of 3 while watching and at 3 of 3
    // when redeemable; only the buttons tell the two apart.
    case VideoStepStatus::Watchable:
    case VideoStepStatus::Redeemable:
      SetupSlider(false);
      break;
    case VideoStepStatus::Timed:
      SetupTimer();
      break;
    case VideoStepStatus::Hidden:
      Hide();
      break;
  }
}

void VideoPanelScrollElementFiller::SetupSlider(bool completed) {
  EnableComponent(Component::Slider);
  // A redeemed step is drawn full without looking at `watched`, which counts the videos of the
  // step being played and says nothing of earlier ones.
  if (completed) {
    slider->SetValue(slider->MaxValue());
    counterText->SetText(Localization::TextOr("VideoPanel_Slider_Completed", "Completato!"));
    return;
  }
  const int watched = context_.userData.watched;
  slider->SetValue(static_cast<float>(watched));
  counterText->SetText(
      Localization::Text("VideoPanel_Slider_Watching", watched, context_.config->maxVideos));
}

void VideoPanelScrollElementFiller::SetupTimer() {
  EnableComponent(Component::Timer);
  // The handler of an earlier fill goes first, so that refilling a timed card does not ask for
  // several refreshes at the end. The new one is in place before the timer starts, so an end that
  // comes at once is not missed.
  timerController->OnEndTimer.Unsubscribe(this);
  timerController->Initialize(context_.userData.NextWatch());
  timerController->OnEndTimer.Subscribe(this, [this] {
    if (context_.OnTimerEnd) context_.OnTimerEnd();
  });
  timerController->StartTimer();
}

// Shows one of the three containers and hides the others; `None` matches no container and hides
// them all.
void VideoPanelScrollElementFiller::EnableComponent(Component component) {
  sliderContainer.SetActive(component == Component::Slider);
  lockContainer.SetActive(component == Component::Lock);
  timerContainer.SetActive(component == Component::Timer);
}

void VideoPanelScrollElementFiller::OnSnapCompleted(int index, Node) {
  // True only for cards before the focused one: with focus on card 2, cards 0 and 1 show the way
  // back, while card 2 and those after it do not.
  if (arrows) arrows->SetBool("showPrevious", context_.index < index);
}

void VideoPanelScrollElementFiller::Hide() {
  slider->SetValue(0);
  counterText->SetText("");
  // Unsubscribed before the stop, so that stopping the timer cannot set off a refresh from a card
  // that is going away.
  timerController->OnEndTimer.Unsubscribe(this);
  timerController->StopTimer(false);
  EnableComponent(Component::None);
  if (arrowToNext) arrowToNext.SetActive(false);
  if (errorText) errorText->GetNode().SetActive(false);
  GetNode().SetActive(false);
}

void VideoPanelScrollElementFiller::ShowPrizes() {
  try {
    // The `try` covers reading the prize data and whatever `Fill` throws directly. An error that
    // arrives later through the forgotten promise does not reach the `catch`.
    prizeFiller->Fill(context_.prize->Prize()).Forget();
  } catch (const std::exception&) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    // Removes what was already drawn, so the error text does not stand beside a partial or earlier
    // prize.
    prizeFiller->ClearAll();
    if (errorText) errorText->GetNode().SetActive(true);
  }
}

// The buttons.

void VideoPanelButtonsFiller::Fill(VideoStepStatus status) {
  currentStatus_ = status;
  switch (status) {
    case VideoStepStatus::Watchable:
      return SetupButtons(true, true);
    case VideoStepStatus::Redeemable:
      return SetupButtons(false, true);
    // Redeemed, locked, timed and hidden steps all show the disabled watch button;
    // `WatchVideoOnClick` has a message for each.
    default:
      return SetupButtons(true, false);
  }
}

// Exactly one of the three buttons is active afterwards. `interactable` matters only for the watch
// button, as the redeem button is shown whenever `toWatch` is false.
void VideoPanelButtonsFiller::SetupButtons(bool toWatch, bool interactable) {
  watchVideo.SetActive(toWatch && interactable);
  watchVideoDisabled.SetActive(toWatch && !interactable);
  redeemPrize.SetActive(!toWatch);
  const Node shown = toWatch ? (interactable ? watchVideo : watchVideoDisabled) : redeemPrize;
  AnimateButton(shown, 1.1f, 0.15f);
}

// Stops a running tween, then swells the target and returns it to the scale it had on entry: from
// 1 to 1.1 and back, 0.15 seconds each way.
void VideoPanelButtonsFiller::AnimateButton(Node target, float targetScale, float duration) {
  tween::Kill(target);
  const float scale = target.LocalScale().x;
  tween::Scale(target, scale * targetScale, duration)
      .OnComplete(kNoOwner, [target, scale, duration] { tween::Scale(target, scale, duration); });
}

void VideoPanelButtonsFiller::ScaleRedeemButton(bool visible) {
  // Takes effect at once while the scaling runs for 0.3 seconds, so a shrinking button no longer
  // accepts clicks.
  if (const auto button = redeemPrize.Get<tresk::Button>()) button->SetInteractable(visible);
  tween::Scale(redeemPrize, visible ? 1.f : 0.f, 0.3f).SetEase(Ease::InBack);
}

void VideoPanelButtonsFiller::WatchVideoOnClick() {
  switch (currentStatus_) {
    case VideoStepStatus::Watchable:
      return OnWatchButtonClicked.Raise();
    case VideoStepStatus::Redeemed:
      return kit::ShowToast("VideoPanel_Toast_AlreadyRedeemed");
    case VideoStepStatus::Locked:
      return kit::ShowToast("VideoPanel_Toast_NotUnlocked");
    case VideoStepStatus::Timed:
      return kit::ShowToast("VideoPanel_Toast_NotReady");
    default:
      return kit::ShowToast("Generic_ConnectionError");
  }
}

void VideoPanelButtonsFiller::RedeemPrizeOnClick() {
  // The status is checked again at the click, so the event is raised only for the status of the
  // last `Fill`.
  if (currentStatus_ == VideoStepStatus::Redeemable) return OnRedeemButtonClicked.Raise();
  kit::ShowToast("Generic_ConnectionError");
}

// The panel.

int RewardedVideoPanelFiller::Retries() { return SelectablePrefs::GetInt(kRetriesKey, 0); }

void RewardedVideoPanelFiller::SetRetries(int retries) {
  SelectablePrefs::SetInt(kRetriesKey, retries);
}

// The controller's event is held from here to `OnDestroy`, so contexts arrive even while the panel
// is disabled. The user data's event is held only from `OnEnable` to `OnDisable`.
void RewardedVideoPanelFiller::Start() {
  if (const auto controller = Controller()) {
    controller->OnContextDataChange.Subscribe(this, &RewardedVideoPanelFiller::Fill);
  }
  if (buttonsFiller) {
    buttonsFiller->OnWatchButtonClicked.Subscribe(this, &RewardedVideoPanelFiller::WatchVideo);
    buttonsFiller->OnRedeemButtonClicked.Subscribe(this, &RewardedVideoPanelFiller::RedeemPrize);
  }
  if (scrollRect) {
    scrollRect->onSnapCompleted.Subscribe(this,
                                          [this](int index, Node) { SetButtonsOnFocus(index); });
    scrollRect->onSnapInitiated.Subscribe(this, [this](int index, Node) { OnSnapStart(index); });
    for (const auto& card : videoPanelPrizes) {
      // The card is captured by value, since the loop's reference is gone by the time a snap
      // completes.
      scrollRect->onSnapCompleted.Subscribe(
          this, [card](int index, Node rect) { card->OnSnapCompleted(index, rect); });
    }
  }
}

void RewardedVideoPanelFiller::OnDestroy() {
  if (const auto controller = Controller()) controller->OnContextDataChange.Unsubscribe(this);
}

void RewardedVideoPanelFiller::OnEnable() {
  if (const auto users = ServiceLocator::UserManager()) {
    users->OnUserDataChanged.Subscribe(this, [this] { UserdataUpdated(); });
  }
}

void RewardedVideoPanelFiller::OnDisable() {
  if (const auto users = ServiceLocator::UserManager()) users->OnUserDataChanged.Unsubscribe(this);
}

void RewardedVideoPanelFiller::UserdataUpdated() {
  const auto controller = Controller();
  // Before the first `Fill` and after `OnExit` changes of the user's data are ignored, so a panel
  // that has been left does not load contexts.
  if (!controller || !isHere_) return;
  controller->GetContext().Then(this, &RewardedVideoPanelFiller::Fill);
}

void RewardedVideoPanelFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto typed = context.As<VideoPanelContext>();
  // a context that could not be loaded: the ladder stays as it was until the next one comes
  if (!typed) return ServiceLocator::Log()->Warning("No Context");
  currentContext_ = typed;
  isHere_ = true;
  // The scroll must know the width and number of cards before `FillPrizesUI` asks it to move to
  // one of them.
  if (scrollRect) {
    scrollRect->Init(videoPanelPrizes.IsEmpty() ? 0 : videoPanelPrizes[0]->elementWidth, spacing,
                     videoPanelPrizes.Count());
  }
  FillPrizesUI();
}

void RewardedVideoPanelFiller::FillPrizesUI() {
  if (!currentContext_) return ServiceLocator::Log()->Error("FillPrizesUI: NO CONTEXT");
  const auto& prizes = currentContext_->prizes;
  // Goes over the cards, not the prizes. With three prizes and five cards, cards 3 and 4 get no
  // prize and hide themselves; prizes beyond the last card are not shown.
  for (int i = 0; i < videoPanelPrizes.Count(); ++i) {
    videoPanelPrizes[i]->FillUI({
        .userData = currentContext_->userData,
        .config = currentContext_->config,
        .prize = i < prizes.Count() ? Optional(prizes[i]) : std::nullopt,
        .index = i,
        .hasNext = i + 1 < videoPanelPrizes.Count(),
        .OnTimerEnd =
            [] {
              // Looked up when the timer ends instead of being captured, so the callback depends
              // on neither the panel nor an old controller.
              if (const auto controller = Controller()) controller->RefreshContext();
            },
    });
  }
  // Once all steps are redeemed `toOpen` lies past the end: with four cards a value of 4 gives
  // focus 3. The inner `max` keeps the upper bound from falling to -1 when there are no cards,
  // which `std::clamp` does not allow.
  const int focus =
      std::clamp(currentContext_->userData.toOpen, 0, std::max(0, videoPanelPrizes.Count() - 1));
  if (scrollRect) scrollRect->DOAutoScrollTo(focus, kFocusSeconds);
  // Called directly as well as after a snap, so the buttons match the new state without waiting
  // for the scroll to finish.
  SetButtonsOnFocus(focus);
}

void RewardedVideoPanelFiller::SetButtonsOnFocus(int index) {
  // A snap can complete before any context has come, and `Caption` reads the context without a
  // check of its own.
  if (index < 0 || index >= videoPanelPrizes.Count() || !currentContext_) return;
  const VideoStepStatus status = videoPanelPrizes[index]->PrizeStatus();
  if (buttonsFiller) buttonsFiller->Fill(status);
  if (topText) topText->SetText(Caption(status));
  if (fadeTextAnimator) fadeTextAnimator->SetBool("Visible", true);
}

void RewardedVideoPanelFiller::OnSnapStart(int) {
  // The caption fades out while the cards move, and `SetButtonsOnFocus` brings it back with the
  // text of the card where they stop.
  if (fadeTextAnimator) fadeTextAnimator->SetBool("Visible", false);
}

std::string RewardedVideoPanelFiller::Caption(VideoStepStatus status) const {
  const auto& config = currentContext_->config;
  switch (status) {
    case VideoStepStatus::Redeemed:
      return Localization::TextOr(redeemedKey, "Hai già ritirato questo premio");
    case VideoStepStatus::Locked:
      return Localization::TextOr(lockedKey, "Guarda i video precedenti per sbloccare");
    case VideoStepStatus::Watchable:
      // Tells how many videos are left, not how many are needed: with `maxVideos` 3 and `watched`
      // 1 it says 2.
      return Format(Culture::Current(),
                    Localization::TextOr(toWatchKey, "Guarda {0} video per vincere:"),
                    (config ? config->maxVideos : 0) - currentContext_->userData.watched);
    case VideoStepStatus::Redeemable:
      return Localization::TextOr(redeemableKey, "Ritira il tuo premio!");
    case VideoStepStatus::Timed:
      return Localization::TextOr(timedKey, "Attendi il caricamento del video");
    case VideoStepStatus::Hidden:
      break;
  }
  return {};
}

// A watch still under way notices this after its next wait and ends as canceled.
void RewardedVideoPanelFiller::OnExit() { isHere_ = false; }

void RewardedVideoPanelFiller::Update() { TellVideoOutcome(videoFailed_, videoCanceled_); }

void RewardedVideoPanelFiller::WatchVideo() { Watch().Forget(); }

Task<> RewardedVideoPanelFiller::Watch() {
  if (!currentContext_) {
    ServiceLocator::Log()->Error("WatchVideo: NO CONTEXT");
    co_return;
  }
  const auto controller = Controller();
  const std::string adUnit = controller ? controller->AD_UNIT_ID() : std::string();
  redeemSpinner.SetActive(true);
  // Takes the spinner down on every way out of the coroutine, early returns included.
  const auto spinner = ScopeGuard([this] { redeemSpinner.SetActive(false); });
  ServiceLocator::Log()->Debug("Starting promise LoadRewardedVideo with AD_UNIT {0}", adUnit);
  // Cleared before the watch, because `WatchSteps` reads both flags again when the video ends and
  // an old outcome would cancel the new one.
  videoFailed_ = videoCanceled_ = false;
  const auto watched = co_await Settled(WatchSteps(adUnit));
  if (watched) co_return;
  const ErrorPtr& error = watched.Error();
  // Holds its own reference, because a refill during the wait below may replace `currentContext_`.
  const auto config = currentContext_->config;
  // Only a time-out met while the panel is open, with a configuration at hand, counts towards the
  // free step. One met after leaving goes to the other branch.
  if (error.Is<CancelledByTimeoutError>() && isHere_ && config) {
    // No fill in time is the network's doing, not a fault of the game.
    ServiceLocator::Log()->Warning("[VideoPanel] {0}", error.Message());
    // After enough time-outs the video counts without having been shown.
    if (config->retriesBeforeRewardActive && config->retriesBeforeReward > 0) {
      // Stored before it is compared, so the present time-out counts. With `retriesBeforeReward` 3
      // the third one reports a watched video to the server, and the count then starts again from
      // 0.
      SetRetries(Retries() + 1);
      if (Retries() >= config->retriesBeforeReward) {
        const auto granted = co_await Settled(RewardedVideos_Watched());
        if (granted && controller) controller->RefreshContext();
        ServiceLocator::Log()->Debug("Filling prize after {0} retries", Retries());
        SetRetries(0);
      }
    }
  } else if (!error.Is<CancelledError>()) {
    ServiceLocator::Log()->LogException(error);
  }
  videoFailed_ = true;
}

// Loads, shows and reports one video. It throws when a step fails, returns false when the video
// was left or not rewarded, and returns true only after the server has counted it.
Task<bool> RewardedVideoPanelFiller::WatchSteps(std::string adUnit) {
  const auto ads = ServiceLocator::AdsManager();
  if (!ads) throw InvalidOperationError("There are no ads");
  // Copied so that the waits below keep one configuration even if a new context arrives. Without
  // one, loading may take 10 and the reward 60.
  const auto config = currentContext_->config;
  const float loadTimeout = config ? config->adNotFoundTimeout : 10;
  co_await ads->LoadRewardedVideo(adUnit).Timeout(
      ServiceLocator::PromiseTimer()->WaitFor(loadTimeout));
  // Loading may outlast the player's stay, and the video must not start over another screen.
  if (!isHere_) {
    videoCanceled_ = true;
    throw CancelledError("Exited while loading vid");
  }
  const bool rewarded =
      co_await ads->ShowRewardedVideo(adUnit, std::string(VideoPanelController::kVideoSource),
                                      config ? config->waitForRewardTimeout : 60);
  // This path returns false instead of throwing, so `Watch` sees no error and the player is told
  // of a canceled video only.
  if (!rewarded || videoFailed_ || videoCanceled_ || !isHere_) {
    videoCanceled_ = true;
    co_return false;
  }
  ServiceLocator::Log()->Debug("Video rewarded, retries before reward {0}", Retries());
  // Time-outs add up only until a video is rewarded; a ladder that works again starts counting
  // from 0.
  SetRetries(0);
  // Awaited before the refresh, so that the new context can include this video. If the report
  // fails, the error goes to `Watch` and no refresh is asked for.
  co_await RewardedVideos_Watched();
  if (const auto controller = Controller()) controller->RefreshContext();
  co_return true;
}

void RewardedVideoPanelFiller::RedeemPrize() { Redeem().Forget(); }

Task<> RewardedVideoPanelFiller::Redeem() {
  if (!currentContext_) {
    ServiceLocator::Log()->Error("RedeemPrizes: NO CONTEXT");
    co_return;
  }
  const auto& config = currentContext_->config;
  // The server is asked only when the watched videos exactly match the number needed and no other
  // redeem is running. `opening_` stays up through the call and the pause, which stops a second
  // click from opening the prize twice.
  if (!config || currentContext_->userData.watched != config->maxVideos || opening_) co_return;
  // The button shrinks before the request goes out, so the player sees the click taken and cannot
  // repeat it.
  if (buttonsFiller) buttonsFiller->ScaleRedeemButton(false);
  opening_ = true;
  const auto answer = co_await Settled(RewardedVideos_Open());
  if (answer) {
    const auto user = data::CurrentUser();
    if (const auto analytics = ServiceLocator::Analytics(); analytics && user) {
      analytics->SendEvent_PrizeRedeem(Format("rewarded_video_{0}", user->RewardedVideosToOpen()),
                                       "RewardedVideo", answer.Value().userTransaction,
                                       analytics::FeatureCtxType::none);
    }
    // Holds the button back for three seconds after a success; a failure skips this and brings it
    // back at once.
    co_await Delay(kRedeemPause);
  } else {
    // The button comes back, so that the player may try again.
    ServiceLocator::Log()->LogException(answer.Error());
    videoFailed_ = true;
  }
  // Done on both paths, since the same node serves the next step and would otherwise stay at scale
  // 0 and refuse clicks. Which button is active is left to the next fill.
  if (buttonsFiller) buttonsFiller->ScaleRedeemButton(true);
  if (const auto controller = Controller()) controller->RefreshContext();
  opening_ = false;
}

}  // namespace tresk::monetization
