#pragma once

#include <string>

#include "data/currency/currency.h"
#include "foundation/async/promise.h"
#include "platform/base/date_time.h"
#include "platform/base/event.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/text/text.h"

namespace tresk::store {
class CurrencyPanel;
}  // namespace tresk::store
namespace tresk::ui {
class CurrencySource;
}  // namespace tresk::ui

namespace tresk::monetization {

inline constexpr char kSafePopup[] = "SafePopup";

/// The safe's local configuration, the section "safe".
struct SerializationSafeConfig {
  void Fields(Archive& field);
  /// The end of the free offer; the earliest date when unreadable.
  DateTime OfferUntil() const;
  List<data::Currency> Prize() const;

  int maxSafes = 4;
  int freeOffer = 0;
  float adNotFoundTimeout = 10;
  std::string offerUntil;
  List<std::string> adUnitsAndroid = {"tresk-safe-android"};
  List<std::string> adUnitsiOS = {"tresk-safe-ios"};
  List<data::SerializationCurrency> prize;
};

SerializationSafeConfig SafeConfig();

/// One of the row of videos: to watch now, watched, or still to come.
struct VideoButton {
  Node watch;
  Node done;
  Node future;
};

/// The safe's sounds, played by its animation.
class SafeSounds : public Component {
 public:
  void Awake() override;
  void RotateHandle();
  void StopHandle();
  void Pin();
  void Open();

 private:
  Handle<AudioSource> handle_;
  Handle<AudioSource> pin_;
  Handle<AudioSource> open_;
  Handle<AudioSource> handleSource_;
};

/// "SafePopup": the safe's prize, the videos that open it, and how many safes are left. Its watch
/// button plays one video and counts it on the server; once the videos are watched, its open
/// button pays the prize and plays the opening.
class SafePopup : public Component {
 public:
  static constexpr int kVideos = 5;
  static constexpr std::string_view kVideoSource = "Safe";

  List<Handle<store::CurrencyPanel>> currencyPanels;
  /// Where the gains of the panel beside fly from.
  List<Handle<ui::CurrencySource>> currencySources;
  Handle<Animator> mainAnimator;
  Node spinner;
  Handle<Text> videosLabel;
  List<VideoButton> watchButtons;
  Node offerRibbon;
  Handle<Text> offerLabel;
  Handle<Text> availableLabel;
  Node watchButton;
  Node openButton;
  Event<> SafeOpened;

  void Fill();
  void OnExit();
  void InitFooter();
  void InitAnimator();
  void NextSafe();
  void OnSafeOpened() { SafeOpened.Raise(); }
  void OnBackAction();
  std::string AD_UNIT_ID() const;
  void WatchVideo();
  void Open();
  void Update() override;

 private:
  Task<> Watch();
  Task<> OpenSafe();

  bool opening_ = false;
  bool isHere_ = false;
  bool videoFailed_ = false;
  bool videoCanceled_ = false;
};

void BuildSafePopup(Node popup);

}  // namespace tresk::monetization
