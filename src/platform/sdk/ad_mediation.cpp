#include "platform/sdk/ad_mediation.h"

#include <cmath>
#include <set>

#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/static.h"
#include "platform/base/text.h"
#include "platform/engine/application/application.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/services/screen.h"
#include "platform/engine/services/settings.h"
#include "platform/engine/text/text.h"
#include "platform/engine/text/translation.h"
#include "platform/sdk/stand_in.h"

namespace tresk::sdk {
namespace {

constexpr double kDefaultSeconds = 5;
constexpr std::string_view kNetwork = "local";
// What the stand-in's networks pay for one impression, in US dollars.
constexpr double kRewardedRevenue = 0.0125;
constexpr double kInterstitialRevenue = 0.0042;
constexpr Color kOutline = Color::Hex(0x2a140a);
constexpr std::string_view kCloseButton = "ui/kit/button_blue";

// A text that does not parse, a zero and a negative number count like a missing setting: "2.5"
// gives 2.5 seconds, while "0" and "soon" give 5. The result is thus above zero, and the countdown
// waits at least once.
double AdSeconds() {
  const auto text = Settings::Find("ads.seconds");
  if (!text) return kDefaultSeconds;
  const auto seconds = TryParseDouble(*text);
  return seconds && *seconds > 0 ? *seconds : kDefaultSeconds;
}

/// A network that takes an interstitial's show and never says how it went, for the whole run:
/// loads and the other shows answer as scripted.
bool InterstitialShowsSilent(AdKind kind) {
  return kind == AdKind::Interstitial && Settings::Get("ads.interstitialShows", "") == "silent";
}

void AddLabel(Node node, const std::string& text, float size) {
  auto& label = node.Add<Text>(text, size, Color::White());
  // With rich text off, tags in a text show as plain characters.
  label.SetRichText(false);
  label.SetBestFit(20);
  label.SetOverflow(TextOverflow::Ellipsis);
  label.outline = {kOutline, 4};
}

/// The full-screen ad: a countdown, and a close button that leaves it early.
class AdScreen : public Component {
 public:
  Handle<Text> countdown;
  double seconds = kDefaultSeconds;
  /// True when watched to the end.
  TaskCompletionSource<bool> watched;

  /// As another app's screen does, it sends the game to the background while it shows.
  bool backgrounds = false;

  // Reads `backgrounds` and starts a routine that reads `seconds` and `countdown`, so whoever
  // builds the screen must have set all three before it is enabled.
  void OnEnable() override {
    if (backgrounds) {
      Application::SetCover(GetNode());
      Application::SetPaused(true);
    }
    StartRoutine(CountDown());
  }

  // The countdown and the close button both end here, and only the first to arrive counts: the
  // later one cannot set the result again and returns before it touches the node or resumes the
  // game.
  void Close(bool toTheEnd) {
    if (!watched.TrySetResult(toTheEnd)) return;
    GetNode().SetActive(false);
    GetNode().Destroy();
    // A screen that did not pause the game must not resume it, since something else may have
    // paused it.
    if (!backgrounds) return;
    Application::SetPaused(false);
    Application::SetCover({});
  }

 private:
  // Each pass shows the seconds left, rounded up, and waits until that number has to change. From
  // 2.5 it shows 3 for half a second, then 2 and 1 for a second each, and closes at 0.
  Routine CountDown() {
    for (double left = seconds; left > 0;) {
      const double shown = std::ceil(left);
      countdown->SetText(Localization::Text("Ads_Countdown", static_cast<int>(shown)));
      const double step = left - shown + 1;
      // Real time, because the game is paused behind the ad and its own clock may stand still.
      co_await DelayRealTime(step);
      left -= step;
    }
    Close(true);
  }
};

// Returns as soon as the screen is built, with a task that Close completes later: true when the
// countdown ran out, false when the button ended it.
Task<bool> ShowAdScreen(AdKind kind) {
  const BuildScope scope;
  const Node root = Scenes::Persistent()->Root().AddChild("AdScreen");
  auto& screen = root.Add<AdScreen>();
  screen.backgrounds = true;
  screen.seconds = AdSeconds();
  // The highest order there is; the banner takes one less, so a full-screen ad covers it.
  root.Add<Canvas>(Sorting{"Overlay", std::numeric_limits<int>::max()});
  root.AddChild("Backdrop").Stretch().Add<Image>(Color::Hex(0x101820));
  const Node title = root.AddChild("Title").Place(anchor::kCenter, {0, 80}, {640, 120});
  AddLabel(title,
           Localization::Text(kind == AdKind::RewardedVideo ? "Ads_RewardedTitle"
                                                            : "Ads_InterstitialTitle"),
           56);
  const Node countdown = root.AddChild("Countdown").Place(anchor::kCenter, {0, -40}, {640, 70});
  AddLabel(countdown, {}, 36);
  screen.countdown = countdown.Get<Text>();

  const Node close = root.AddChild("AdClose").Place(anchor::kTopRight, {-32, -48}, {220, 88});
  auto& button = close.Add<Button>();
  button.targetGraphic = close.Add<Image>(kCloseButton);
  button.onClick.Subscribe(screen, [&screen] { screen.Close(false); });
  AddLabel(close.AddChild("Label").Stretch(Insets::Symmetric(16, 8)),
           Localization::Text("Ads_Close"), 32);
  return screen.watched.GetTask();
}

// The adaptive banner: 50 density-independent points on a phone, 90 on a wider screen.
float AdaptiveBannerPixels() {
  // At 160 dots per inch one point is one pixel; a screen that reports no density counts as that.
  const float scale = Screen::Dpi() > 0 ? Screen::Dpi() / 160 : 1;
  // At 320 dpi the scale is 2, so a width of 1080 pixels lies within 1440 and the banner is 2 * 50
  // = 100 pixels high. At 160 dpi a width of 1280 exceeds 720, which gives 90.
  return scale * (scale * 720 >= Screen::Size().x ? 50 : 90);
}

/// The banner over every screen, along the bottom edge, in screen pixels.
class BannerView : public Component {
 public:
  // Checked on each update, so the strip follows a change of resolution or density. Dividing by
  // the canvas's scale turns pixels into its own units: 100 pixels at a factor of 2 make 50.
  void Update() override {
    const auto canvas = GetNode().GetInParent<Canvas>();
    const float height = AdaptiveBannerPixels() / (canvas ? canvas->ScaleFactor() : 1);
    if (GetNode().Size().y != height) GetNode().DockBottom(height);
  }
};

// Comes back inactive, for DisplayBanner to switch on. The height of 80 lasts only until
// BannerView first updates.
Node BuildBanner() {
  const BuildScope scope;
  const Node root = Scenes::Persistent()->Root().AddChild("AdBanner");
  root.Add<Canvas>(Sorting{"Overlay", std::numeric_limits<int>::max() - 1});
  const Node strip = root.AddChild("Banner").DockBottom(80);
  strip.Add<BannerView>();
  strip.Add<Image>(Color::Hex(0xf4ecd8));
  strip.AddChild("Edge").DockTop(3).Add<Image>(Color::Hex(0x8a6a3a));
  const Node label = strip.AddChild("Label").Stretch(Insets::Symmetric(24, 6));
  auto& text = label.Add<Text>("", 30, Color::Hex(0x5a3a1a));
  text.SetRichText(false);
  ShowTranslated(text, "Ads_Banner");
  text.SetBestFit(14);
  text.SetOverflow(TextOverflow::Ellipsis);
  root.SetActive(false);
  return root;
}

class AdMediationStandIn : public RefCounted, public IAdMediation {
 public:
  void Init(const std::string& appKey, List<AdKind> kinds) override {
    standIn_.Record(Format("Init {0} {1}", appKey, kinds.Count()));
    // A repeated call is recorded but raises no second event. The flag is set a frame before
    // InitializationCompleted, so IsInitialized is already true while the event is still to come.
    if (initialized_) return;
    initialized_ = true;
    CompleteInitialization().Forget();
  }
  bool IsInitialized() const override { return initialized_; }
  void ValidateIntegration() override { standIn_.Record("ValidateIntegration"); }
  void TrackNetworkState() override { standIn_.Record("TrackNetworkState"); }
  void SetMetaData(const std::string& key, const std::string& value) override {
    standIn_.Record(Format("SetMetaData {0} {1}", key, value));
  }
  void SetManualLoadRewardedVideo() override { standIn_.Record("SetManualLoadRewardedVideo"); }
  void OnApplicationPause(bool paused) override {
    standIn_.Record(Format("OnApplicationPause {0}", paused ? "true" : "false"));
  }
  void SetConsent(bool consent) override {
    standIn_.Record(Format("SetConsent {0}", consent ? "true" : "false"));
  }
  void LaunchTestSuite() override { standIn_.Record("LaunchTestSuite"); }
  std::string AdvertisingId() const override {
    return Settings::Get("ads.advertisingId", "not_set");
  }
  Task<AdvertisingIdentifier> RequestAdvertisingIdentifier() override {
    standIn_.Record("RequestAdvertisingIdentifier");
    co_await NextFrame();
    co_return AdvertisingIdentifier{.id = AdvertisingId(),
                                    .trackingEnabled = Settings::Get("ads.tracking", "") == "true"};
  }

  void LoadBanner(const std::string& placement) override {
    standIn_.Record(Format("LoadBanner {0}", placement));
    LoadTheBanner().Forget();
  }
  void DisplayBanner() override {
    standIn_.Record("DisplayBanner");
    // A display asked for before the load is over is dropped, not kept for later: the caller has
    // to ask again once BannerLoaded has come.
    if (!bannerLoaded_) return;
    if (!banner_) banner_ = BuildBanner();
    banner_.SetActive(true);
  }
  void HideBanner() override {
    standIn_.Record("HideBanner");
    if (banner_) banner_.SetActive(false);
  }
  float BannerHeight() const override { return AdaptiveBannerPixels(); }
  bool IsBannerShown() const override { return banner_ && banner_.ActiveSelf(); }

  bool IsRewardedVideoAvailable() const override { return rewardedReady_; }
  void LoadRewardedVideo() override { Load(AdKind::RewardedVideo).Forget(); }
  bool IsRewardedVideoPlacementCapped(const std::string& placement) const override {
    return capped_.contains(placement);
  }
  void ShowRewardedVideo(const std::string& placement) override {
    Show(AdKind::RewardedVideo, placement).Forget();
  }

  bool IsInterstitialReady() const override { return interstitialReady_; }
  void LoadInterstitial() override { Load(AdKind::Interstitial).Forget(); }
  bool IsInterstitialPlacementCapped(const std::string& placement) const override {
    return capped_.contains(placement);
  }
  void ShowInterstitial(const std::string& placement) override {
    Show(AdKind::Interstitial, placement).Forget();
  }

  void SetPlacementCapped(const std::string& placement, bool capped) override {
    if (capped) {
      capped_.insert(placement);
    } else {
      capped_.erase(placement);
    }
  }

 private:
  bool& Ready(AdKind kind) {
    return kind == AdKind::RewardedVideo ? rewardedReady_ : interstitialReady_;
  }

  Task<> LoadTheBanner() {
    if (standIn_.GetReply() == Reply::Silent) co_return;
    co_await NextFrame();
    // Read anew after the wait, so a script changed during that frame still decides between
    // failure and success.
    if (standIn_.GetReply() == Reply::Fail) {
      BannerLoadFailed.Raise("No fill");
      co_return;
    }
    // Set before the event, so that a handler of BannerLoaded can display the banner right away.
    bannerLoaded_ = true;
    BannerLoaded.Raise();
  }

  Task<> CompleteInitialization() {
    co_await NextFrame();
    InitializationCompleted.Raise();
  }

  Task<> Load(AdKind kind) {
    const bool rewarded = kind == AdKind::RewardedVideo;
    standIn_.Record(rewarded ? "LoadRewardedVideo" : "LoadInterstitial");
    // An ad that is already loaded stays, and no event answers this call; a caller that would wait
    // for one should check availability first.
    if (Ready(kind)) co_return;
    if (standIn_.GetReply() == Reply::Silent) co_return;
    co_await NextFrame();
    if (standIn_.GetReply() == Reply::Fail) {
      (rewarded ? RewardedVideoLoadFailed : InterstitialLoadFailed).Raise();
      co_return;
    }
    // Set before the event too, for a handler that shows the ad at once.
    Ready(kind) = true;
    (rewarded ? RewardedVideoReady : InterstitialReady).Raise();
  }

  Task<> Show(AdKind kind, std::string placement) {
    const bool rewarded = kind == AdKind::RewardedVideo;
    standIn_.Record(
        Format("{0} {1}", rewarded ? "ShowRewardedVideo" : "ShowInterstitial", placement));
    // Leaves before any flag changes: no event comes, a loaded ad stays ready and later shows are
    // not blocked.
    if (standIn_.GetReply() == Reply::Silent || InterstitialShowsSilent(kind)) co_return;
    // A refused show does not use up the loaded ad, which can still run once the placement is
    // uncapped or the other ad has closed. The failure comes a frame later, not inside the
    // caller's own call.
    if (!Ready(kind) || capped_.contains(placement) || showing_) {
      co_await NextFrame();
      (rewarded ? RewardedVideoShowFailed : InterstitialShowFailed).Raise();
      co_return;
    }
    // One load is good for one show. Both flags change before the events, so a handler that asks
    // for another show gets a failure and not a second screen.
    Ready(kind) = false;
    showing_ = true;
    (rewarded ? RewardedVideoShown : InterstitialShowSucceeded).Raise();
    ImpressionDataReady.Raise(Impression(kind, placement));
    // The comma expression waits a frame and yields true, so a scripted success counts as watched
    // to the end without a screen. Other replies that get this far open the screen, which may
    // yield false.
    const bool toTheEnd = standIn_.GetReply() == Reply::Succeed ? (co_await NextFrame(), true)
                                                                : co_await ShowAdScreen(kind);
    // Cleared before the closing events, so that their handlers can show another ad that is
    // already loaded.
    showing_ = false;
    standIn_.Record(toTheEnd ? "Watched" : "Closed");
    // The reward comes before the close, so a handler of the close can already tell whether one
    // was earned.
    if (rewarded && toTheEnd) RewardedVideoRewarded.Raise();
    (rewarded ? RewardedVideoClosed : InterstitialClosed).Raise();
  }

  static ImpressionData Impression(AdKind kind, const std::string& placement) {
    const bool rewarded = kind == AdKind::RewardedVideo;
    ImpressionData data{.adUnit = rewarded ? "Rewarded Video" : "Interstitial",
                        .placement = placement,
                        .adNetwork = std::string(kNetwork),
                        .revenue = rewarded ? kRewardedRevenue : kInterstitialRevenue,
                        .precision = "estimated"};
    // Leaves out the revenue and the precision, which travel only in their own fields.
    data.allData = Format(R"({{"adUnit":"{0}","placement":"{1}","adNetwork":"{2}"}})", data.adUnit,
                          placement, data.adNetwork);
    return data;
  }

  StandIn standIn_{"ads"};
  bool initialized_ = false;
  bool rewardedReady_ = false;
  bool interstitialReady_ = false;
  // One flag for both kinds, so an interstitial cannot start over a rewarded video, nor the other
  // way round.
  bool showing_ = false;
  bool bannerLoaded_ = false;
  Node banner_;
  // One set for both kinds: capping a name stops rewarded videos and interstitials under it alike.
  // Only shows are refused; loads do not look at it.
  std::set<std::string> capped_;
};

}  // namespace

IAdMediation& AdMediation() { return Singleton<AdMediationStandIn>(); }

}  // namespace tresk::sdk
