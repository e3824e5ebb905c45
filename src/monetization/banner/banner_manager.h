#pragma once

#include "foundation/async/promise.h"
#include "platform/base/optional.h"
#include "platform/base/task.h"
#include "platform/engine/scene/component.h"

namespace tresk::monetization {

/// The banner at the bottom of the screen. It first shows once the player has reached home or the
/// table chooser, loads once a run, and tells the layout containers how tall it is.
class BannerManager : public Component {
 public:
  static constexpr std::string_view kPlacement = "Classic";

  void Awake() override;
  void OnDestroy() override;

  /// Fulfils once it shows, or once ads went off meanwhile; rejects when the load fails.
  Promise<> ShowBanner();
  void Hide();
  bool AdsDisabled() const { return adsDisabled_; }
  /// True also hides the banner; false shows nothing by itself.
  void SetAdsDisabled(bool disabled);
  /// Whether the table panel is open.
  static bool IsGame();
  bool ReachedHome() const { return reachedHome_; }
  /// For the end of a transition to home or the table chooser.
  void OnPanelChanged();

  static float DPI();
  static float Scale() { return DPI() / 160; }
  static int DpToPixel(float dp);
  static float ScreenInches();
  static bool isTablet();
  static bool isUltraWide();
  static float GetBannerHeight();

 private:
  void RemoveHomeHandlers();
  void OnBannerAdLoaded();
  void OnBannerAdLoadFailed(const std::string& error);
  Task<> Show();

  bool adsDisabled_ = false;
  bool reachedHome_ = false;
  Optional<TaskCompletionSource<>> promiseLoad_;
};

}  // namespace tresk::monetization
