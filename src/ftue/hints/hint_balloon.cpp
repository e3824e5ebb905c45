#include "ftue/hints/hint_balloon.h"

#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "ftue/authorities/ftue_authorities.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "navigation/authorities/authority_runner.h"
#include "navigation/authorities/screen_overlay.h"
#include "navigation/navigator.h"
#include "navigation/suppliers.h"
#include "platform/base/clock.h"
#include "platform/base/delay.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/sdk/system_dialog.h"

namespace tresk::ftue {

Handle<HintBalloonManager> HintBalloon::Manager() const {
  return ServiceLocator::HintBalloonManager();
}

bool HintBalloon::Covered() {
  // The first run's welcome covers home, as does any popup over it (an offer, the piggy bank) or a
  // question of the phone's own: a bubble would peek out from under it, and wait there for a tap
  // that it cannot get. So does a popup still to come: while home comes in and its popups are
  // being asked for, a bubble would flash for the moment before the first of them.
  if (sdk::SystemDialogShown()) return true;
  if (navigation::AuthorityRunner::AnyPassUnderWay()) return true;
  // So do a celebration drawn over it outside the navigator, as the new table's, and a new level's
  // star.
  if (navigation::ScreenOverlay::OverHome() || navigation::LevelUpShowing()) return true;
  const auto navigator = ServiceLocator::Navigator();
  return navigator && (navigator->IsNavigating() || navigator->IsOpen(kFtuePopup) ||
                       navigator->GetCurrentVisiblePanels().Count() > 1);
}

CanvasGroup* HintBalloon::Group() {
  if (!canvasGroup) canvasGroup = GetNode().Get<CanvasGroup>();
  return canvasGroup.Get();
}

void HintBalloon::OnEnable() {
  const auto log = ServiceLocator::Log();
  log->Debug("[HintBalloon] ENABLE");
  const auto manager = Manager();
  if (manager) {
    log->Debug("[HintBalloon] SUBSCRIBE {0}", GetNode().Name());
    manager->Subscribe(*this);
  }
  if (CanvasGroup* group = Group()) group->alpha = 0;
  Close();
  if (triggerRaiseEvents && manager) {
    log->Debug("[HintBalloon] RAISE EVENT {0}", GetNode().Name());
    manager->RaiseEvents();
  }
}

void HintBalloon::OnDisable() {
  if (const auto manager = Manager()) manager->Unsubscribe(*this);
}

void HintBalloon::OpenBalloon() {
  const auto flow = ServiceLocator::FTUEFlowController();
  if (!flow || !flow->FlowCompleted()) return;
  if (balloon && !balloon.ActiveSelf()) balloon.SetActive(true);
  if (notification && notification.ActiveSelf()) notification.SetActive(false);
  StartRoutine(FadeIn());
  if (animator) animator->SetBool(animatorBool, true);
  if (setOpenedAfterSeen) Opened();
}

void HintBalloon::OpenNotification() {
  if (balloon) balloon.SetActive(false);
  if (!notification) return;
  notification.SetActive(true);
  if (notificationUnderCanvasGroup) StartRoutine(FadeIn());
  if (setOpenedAfterSeen) Opened();
}

void HintBalloon::Close() {
  if (balloon) balloon.SetActive(false);
  if (notification) notification.SetActive(false);
  if (animator) animator->SetBool(animatorBool, false);
  StartRoutine(FadeOut());
}

void HintBalloon::Opened() {
  const auto manager = Manager();
  if (!manager) return;
  if (type != HintBalloonManager::Type::None) return manager->Opened(type);
  if (newType.empty()) return;
  ServiceLocator::Log()->Debug("[HintBalloon] Hint {0} set opened", newType);
  manager->Opened(newType);
}

void HintBalloon::Opened(bool close) {
  Opened();
  if (close) Close();
}

void HintBalloon::Toggle() {
  if (!balloon) return;
  if (balloon.ActiveSelf()) return Close();
  OpenBalloon();
}

Routine HintBalloon::FadeIn() {
  co_await Delay(waitSeconds);
  // It shows once what covers home has gone.
  constexpr double kCoverCheckSeconds = 0.5;
  while (Covered()) co_await Delay(kCoverCheckSeconds);
  CanvasGroup* group = Group();
  if (!group || group->alpha >= 1) co_return;
  for (float alpha = 0; alpha < 1; alpha += Clock::DeltaTime() / fadeInSpeed) {
    group->alpha = alpha;
    co_await NextFrame();
  }
  group->alpha = 1;
  if (!closeAfterSeen) co_return;
  // Hidden while something covers home, and counting its time only while it shows.
  for (float left = closeTime; left > 0;) {
    co_await NextFrame();
    const bool covered = Covered();
    group->alpha = covered ? 0.f : 1.f;
    if (!covered) {
      left -= Clock::DeltaTime();
    } else {
      co_await WhileCovered();
    }
  }
  Close();
}

Task<> HintBalloon::WhileCovered() {
  // A wait a frame at a time would keep the window drawing under the cover for as long as it
  // stays. A cover that is a panel goes with the end of a navigation, and the frame after it shows
  // the bubble again; the phone's own question is looked for a few times a second.
  constexpr double kQuestionCheckSeconds = 0.25;
  const CancellationTokenSource navigated;
  Subscription ended;
  if (const auto navigator = ServiceLocator::Navigator()) {
    ended = navigator->OnEndTransition.Subscribe(this, [navigated] { navigated.Cancel(); });
  }
  try {
    co_await Delay(kQuestionCheckSeconds, navigated.Token());
  } catch (const TaskCancelledError&) {
  }
  ended.Cancel();
}

Routine HintBalloon::FadeOut() {
  CanvasGroup* group = Group();
  if (!group || group->alpha <= 0) co_return;
  for (float alpha = 1; alpha > 0; alpha -= Clock::DeltaTime() / fadeInSpeed) {
    group->alpha = alpha;
    co_await NextFrame();
  }
  group->alpha = 0;
}

}  // namespace tresk::ftue
