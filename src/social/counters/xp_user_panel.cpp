#include "social/counters/xp_user_panel.h"

#include "cloud/i_user_manager.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "navigation/authorities/home_dispatch.h"
#include "navigation/authorities/screen_overlay.h"
#include "navigation/navigator.h"
#include "platform/base/delay.h"
#include "platform/base/scope_guard.h"
#include "platform/base/static.h"
#include "platform/engine/scene/scenes.h"
#include "social/badge/own_badge.h"
#include "social/level_up/level_up_popup.h"
#include "store/currency_gain/currency_gained_animations_controller.h"

namespace tresk::social {
namespace {

constexpr float kBarSeconds = 0.2f;

const Static<List<PromiseResolutionSource<>>> celebrationsAwaited;
/// The counters celebrating a new level now.
const Static<int> celebrating;
/// Of those, the ones whose star stands over the screen.
const Static<int> starsUp;

Ref<data::TreskUser> Me() { return ServiceLocator::UserManager()->CurrentUser(); }

/// Home shows, but not free for what is to be seen there: a popup stands over it, a navigation is
/// under way, or its authorities are being asked for theirs, which would open over it.
bool HomeBusy() {
  const auto navigator = ServiceLocator::Navigator();
  return navigator && navigator->GetCurrentVisiblePanels().Contains(navigation::kHomePanel) &&
         !navigation::HomeDispatcherAuthority::Free();
}

/// A popup over home leaves only by a navigation, which this waits for without a frame, and an
/// overlay over it tells when it goes; home's authorities are asked one a frame, which are drawn
/// anyway.
Task<> UntilHomeIsFree() {
  while (HomeBusy()) {
    const auto navigator = ServiceLocator::Navigator();
    if (navigator->IsNavigating()) {
      co_await navigator->WaitUntilUnlocked();
    } else if (navigator->CurrentPanel != navigation::kHomePanel) {
      co_await navigator->WaitUntilItMoves();
    } else if (navigation::ScreenOverlay::OverHome()) {
      co_await navigation::ScreenOverlay::UntilNoneOverHome();
    } else {
      co_await NextFrame();
    }
  }
}

}  // namespace

void XPUserPanel::OnEnable() {
  currency = data::CurrencyType::XP;
  UserCurrencyPanel::OnEnable();
  const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
  const bool awaitsGain = preFilled_ || celebrating_ || gains->IsPending(currency);
  if (!awaitsGain || oldUserLevel_ == 0) ShowCurrent();
  arrivals_ = gains->TargetReachedEvent.Subscribe(
      this,
      [this](const store::CurrencyGainedAnimationsController::CurrencyGainedAnimationEventArgs&
                 arrival) { OnTargetReached(arrival.parameters); });
}

void XPUserPanel::OnDisable() {
  UserCurrencyPanel::OnDisable();
  arrivals_.Cancel();
}

void XPUserPanel::PreFillLevel() {
  ShowCurrent();
  preFilled_ = true;
}

void XPUserPanel::ShowCurrent() {
  oldUserLevel_ = std::max(Me()->Level(), 1);
  level->SetText(ToText(oldUserLevel_));
  xpBar->SetValue(LevelProgress(*Me()));
}

void XPUserPanel::OnTargetReached(const ui::CurrencyGainedAnimationParams& gain) {
  if (gain.currency != currency) return;
  const auto log = ServiceLocator::Log();
  log->Verbose("Target reached with oldVal {0} and newVal {1}", gain.oldValue, gain.newValue);
  if (celebrating_) return log->Warning("LevelUpPopup already instatiated");
  preFilled_ = false;
  const IntRange range = Me()->ExperienceRange();
  if (gain.oldValue < range.min || gain.newValue > range.max) return Celebrate().Forget();
  SetXPToCurrent();
}

Promise<> XPUserPanel::LevelUpCelebrated() {
  const PromiseResolutionSource<> celebrated;
  celebrationsAwaited->Add(celebrated);
  return celebrated.Promise();
}

bool XPUserPanel::Celebrating() { return *celebrating > 0; }

bool XPUserPanel::LevelUpDue() {
  if (Celebrating()) return true;
  const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
  // Gains held back, as until a match's end is answered, are celebrated whenever they come. One
  // that lands from below the level's start celebrates it.
  return gains && !gains->wait && gains->ExperienceBringsALevel();
}

bool XPUserPanel::StarShowing() { return *starsUp > 0; }

Promise<> XPUserPanel::Celebrate() {
  celebrating_ = true;
  ++*celebrating;
  const ScopeGuard cleanUp([this] {
    celebrating_ = false;
    --*celebrating;
    DestroyLevelUpAnimation();
    for (const auto& awaited : std::exchange(*celebrationsAwaited, {})) awaited.Fulfill();
  });
  co_await SetXPTo(1);
  // Experience that comes home after its popups, as a match's end answered late, is celebrated
  // once they have closed, not under them.
  co_await UntilHomeIsFree();
  if (userInfoAnimator && icon) {
    ++*starsUp;
    const ScopeGuard starDown([] { --*starsUp; });
    co_await LevelUpAnimation();
  }
  ShowCurrent();
  xpBar->SetValue(0);
  SetXPToCurrent();
}

Promise<> XPUserPanel::LevelUpAnimation() {
  const Template build = [this](Node node) {
    LevelUpPopup& popup = BuildLevelUpPopup(node);
    popup.userInfoAnimator = userInfoAnimator;
    popup.starTarget = icon;
    popup.levelChanger->CurrentLevel = ToText(oldUserLevel_);
    popup.levelChanger->NextLevel = ToText(Me()->Level());
  };
  levelUpPopup_ = Instantiate<LevelUpPopup>(build, Scenes::Persistent()->Root(), "LevelUpPopup");
  return levelUpPopup_->prs.Promise();
}

void XPUserPanel::DestroyLevelUpAnimation() {
  if (levelUpPopup_) std::exchange(levelUpPopup_, {})->GetNode().Destroy();
}

// No routine: the celebration must come to its end even if the panel is hidden meanwhile.
Task<> XPUserPanel::SetXPTo(float target) {
  const float start = xpBar->Value();
  for (float share = 0; share < 1;) {
    share = std::min(share + Clock::DeltaTime() / kBarSeconds, 1.f);
    xpBar->SetValue(Lerp(start, target, share));
    co_await NextFrame();
  }
}

void XPUserPanel::SetXPToCurrent() {
  if (!IsActiveAndEnabled()) return xpBar->SetValue(LevelProgress(*Me()));
  SetXPTo(LevelProgress(*Me())).Forget();
}

}  // namespace tresk::social
