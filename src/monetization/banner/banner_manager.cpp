/*
 * Shows the mediation SDK's banner and keeps the layout containers informed of its visibility and
 * height. Awake listens for the end of a transition to one of the home panels, and the first one
 * sets reachedHome_, which Show waits for. Show then loads the banner if the process has none yet,
 * and the SDK's loaded and failed events settle the promise it awaits. The loaded flag belongs to
 * the process, whereas the pending promise and the ads switch belong to the component.
 */
#include "monetization/banner/banner_manager.h"

#include <algorithm>
#include <cmath>

#include "foundation/device/native_utils.h"
#include "foundation/services/service_locator.h"
#include "match/join/choose_table_context.h"
#include "navigation/navigator.h"
#include "platform/base/delay.h"
#include "platform/base/errors.h"
#include "platform/base/static.h"
#include "platform/engine/services/screen.h"
#include "platform/sdk/ad_mediation.h"
#include "ui/screen/container_manager.h"

namespace tresk::monetization {
namespace {

constexpr const char* kHomePanels[] = {match::kChooseTablePanel, navigation::kHomePanel,
                                       navigation::kLegacyHomePanel};
constexpr char kGamePanel[] = "GameTablePanel";

// A banner loaded once stays loaded for the whole process.
struct BannerLoadedFlag {
  bool value = false;
};
bool& IsAdLoaded() { return Singleton<BannerLoadedFlag>().value; }

sdk::IAdMediation& Sdk() { return sdk::AdMediation(); }

}  // namespace

void BannerManager::Awake() {
  if (const auto navigator = ServiceLocator::Navigator()) {
    for (const char* panel : kHomePanels) {
      navigator->AddPanelTransitionEvent(panel, navigation::TransitionType::END_TRANSITION_TO,
                                         {this, &BannerManager::OnPanelChanged});
    }
  }
  Sdk().BannerLoaded.Subscribe(this, &BannerManager::OnBannerAdLoaded);
  Sdk().BannerLoadFailed.Subscribe(this, &BannerManager::OnBannerAdLoadFailed);
}

void BannerManager::OnDestroy() {
  Sdk().BannerLoaded.Unsubscribe(this);
  Sdk().BannerLoadFailed.Unsubscribe(this);
  // Once home was reached, OnPanelChanged has already removed these handlers.
  if (!reachedHome_) RemoveHomeHandlers();
}

void BannerManager::RemoveHomeHandlers() {
  const auto navigator = ServiceLocator::Navigator();
  if (!navigator) return;
  for (const char* panel : kHomePanels) {
    navigator->RemovePanelTransitionEvent(panel, navigation::TransitionType::END_TRANSITION_TO,
                                          this);
  }
}

void BannerManager::OnPanelChanged() {
  if (reachedHome_) return;
  reachedHome_ = true;
  ServiceLocator::Log()->Verbose("[BannerManager] reachedHome");
  RemoveHomeHandlers();
}

Promise<> BannerManager::ShowBanner() { return Promise<>(Show()); }

Task<> BannerManager::Show() {
  while (!reachedHome_) co_await NextFrame();
  // Calls that overlap share one promise, so a single LoadBanner serves them. After a failure the
  // promise is gone, and the next call loads again.
  if (!IsAdLoaded()) {
    if (!promiseLoad_) {
      promiseLoad_.Emplace();
      Sdk().LoadBanner(std::string(kPlacement));
    }
    // The task is taken before waiting because the event handlers empty promiseLoad_ when they
    // settle it.
    const auto load = promiseLoad_->GetTask();
    co_await load;
  }
  // Checked after the waits, since ads may have been switched off during them. The caller's
  // promise still fulfils, without a banner.
  if (adsDisabled_) co_return;
  Sdk().DisplayBanner();
  // Reports what the SDK says after the display call, so the layout reserves no room on the mere
  // assumption that the banner is up.
  ui::NewContainerManager::SetBannerShown(Sdk().IsBannerShown());
  // The older containers and the new ones are one here: both follow this height.
  ui::NewContainerManager::SetBannerHeight(GetBannerHeight());
}

void BannerManager::OnBannerAdLoaded() {
  // Set before the promise resolves, so whoever resumes from it already sees the banner as loaded.
  IsAdLoaded() = true;
  // The exchange empties the member first, so code resumed by the result finds no stale promise
  // there.
  if (promiseLoad_) std::exchange(promiseLoad_, {})->TrySetResult();
}

void BannerManager::OnBannerAdLoadFailed(const std::string& error) {
  // The screens take the room that it would have had.
  if (!Sdk().IsBannerShown()) ui::NewContainerManager::SetBannerShown(false);
  // A failure can arrive with nobody waiting; then only the layout is updated.
  if (!promiseLoad_) return;
  std::exchange(promiseLoad_, {})
      ->TrySetError(
          InvalidOperationError(error.empty() ? "Couldn't load IronSource Banner" : error));
}

void BannerManager::Hide() { Sdk().HideBanner(); }

void BannerManager::SetAdsDisabled(bool disabled) {
  adsDisabled_ = disabled;
  if (disabled) Hide();
}

bool BannerManager::IsGame() {
  const auto navigator = ServiceLocator::Navigator();
  return navigator && navigator->IsOpen(kGamePanel);
}

float BannerManager::DPI() { return NativeUtils::Dpi(); }

int BannerManager::DpToPixel(float dp) {
  const Vector2 size = Screen::Size();
  // Density pixels scaled against a longer side of 1280: at 320 DPI and a longer side of 1280, 50
  // dp gives 320 / 160 * 50 * 1 = 100. The fraction is cut off, not rounded.
  return static_cast<int>(DPI() / 160 * dp * (1280 / std::max(size.x, size.y)));
}

float BannerManager::ScreenInches() {
  const Vector2 size = Screen::Size();
  return std::sqrt(size.x * size.x + size.y * size.y) / DPI();
}

bool BannerManager::isTablet() {
  const Vector2 size = Screen::Size();
  // Either test suffices: a diagonal of at least 7 inches, or a wide and tall enough pixel size.
  // The second is not symmetric, as the width has to meet the larger bound.
  return ScreenInches() >= 7 || (size.x >= DpToPixel(960) && size.y >= DpToPixel(720));
}

bool BannerManager::isUltraWide() {
  const Rect area = Screen::SafeArea();
  const float longer = std::max(area.width, area.height);
  const float shorter = std::min(area.width, area.height);
  // Independent of orientation: 2400 by 1080 gives 2.22 and counts, 1920 by 1080 gives 1.78 and
  // does not. An empty safe area is ruled out before the division.
  return shorter > 0 && longer / shorter >= 1.85f;
}

float BannerManager::GetBannerHeight() { return NativeUtils::SmartBannerHeightInPixels(); }

}  // namespace tresk::monetization
