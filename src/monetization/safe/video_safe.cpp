/*
 * Runs a repeating round: watch five videos, then open a safe for its prize. The server calls move
 * the round on, and the popup keeps no counts of its own: `NextSafe` reads the watched and opened
 * counts from the current user again and derives the footer and the animator's parameters from
 * them. `Watch` and `OpenSafe` are coroutines that leave failures in two flags, which `Update`
 * passes to `TellVideoOutcome`. `opening_` keeps the popup's other actions out while a safe opens,
 * and `isHere_` tells a running `Watch` that the user has left.
 */
#include "monetization/safe/video_safe.h"

#include <algorithm>

#include "app/audio/app_sounds.h"
#include "app/audio/audio_controller.h"
#include "app/services/novrise_tresk_config.h"
#include "cloud/i_user_manager.h"
#include "cloud/operations.h"
#include "data/config/records/store_configs.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "foundation/time/now_provider.h"
#include "monetization/ads/ads_manager.h"
#include "monetization/videos/video_outcome.h"
#include "navigation/navigator.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/base/scope_guard.h"
#include "platform/engine/services/device.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/services/settings.h"
#include "store/currency/currency_panel.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "store/currency_gain/gain_widgets.h"
#include "ui/kit/pictures.h"

namespace tresk::monetization {
namespace {

constexpr float kOpeningSeconds = 1.2f;

}  // namespace

void SerializationSafeConfig::Fields(Archive& field) {
  field("maxSafes", maxSafes);
  field("freeOffer", freeOffer);
  field("adNotFoundTimeout", adNotFoundTimeout);
  field("offerUntil", offerUntil);
  field("adUnitsAndroid", adUnitsAndroid);
  field("adUnitsiOS", adUnitsiOS);
  field("prize", prize);
}

// An empty or unreadable date gives the earliest date, which no current time precedes, so the
// offer counts as over. The result is in UTC because `InitFooter` compares it with UTC time.
DateTime SerializationSafeConfig::OfferUntil() const {
  if (offerUntil.empty()) return DateTime::MinValue();
  const auto parsed = DateTime::TryParse(offerUntil);
  return parsed ? parsed->ToUniversalTime() : DateTime::MinValue();
}

List<data::Currency> SerializationSafeConfig::Prize() const {
  return prize.Select([](const data::SerializationCurrency& each) { return data::Currency(each); });
}

// Parses the section anew at each call. A missing configuration or a section that does not parse
// gives the struct's defaults: four safes, no free offer and no prize.
SerializationSafeConfig SafeConfig() {
  const auto config = ServiceLocator::MainConfig();
  if (!config) return {};
  try {
    return FromJsonValue<SerializationSafeConfig>(config->safe.elements);
  } catch (const std::exception&) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    return {};
  }
}

// Prepares one source on this node for each sound; if either service is missing, the handles stay
// empty.
void SafeSounds::Awake() {
  const auto fx = ServiceLocator::FxController();
  const auto sounds = ServiceLocator::AppSounds();
  if (!fx || !sounds) return;
  fx->SetAudioItem(GetNode(), sounds->indicator, handle_);
  fx->SetAudioItem(GetNode(), sounds->safePin, pin_);
  fx->SetAudioItem(GetNode(), sounds->safeOpen, open_);
}

void SafeSounds::RotateHandle() {
  // Keeps the source that `PlaySound` returns, since `StopHandle` needs it to end the turning
  // sound.
  if (const auto fx = ServiceLocator::FxController()) handleSource_ = fx->PlaySound(handle_);
}

void SafeSounds::StopHandle() {
  const auto fx = ServiceLocator::FxController();
  if (fx && handleSource_) fx->StopSound(handleSource_);
  // Forgetting the source makes a second stop do nothing.
  handleSource_ = {};
}

void SafeSounds::Pin() {
  if (const auto fx = ServiceLocator::FxController()) fx->PlaySound(pin_);
}

void SafeSounds::Open() {
  if (const auto fx = ServiceLocator::FxController()) fx->PlaySound(open_);
}

void SafePopup::Fill() {
  const auto prize = SafeConfig().Prize();
  // Goes by the panels, not the prizes: with two panels and one prize the second panel is hidden,
  // and a third prize would not be shown.
  for (int i = 0; i < currencyPanels.Count(); ++i) {
    const Node panel = currencyPanels[i]->GetNode();
    if (i >= prize.Count()) {
      panel.SetActive(false);
      continue;
    }
    currencyPanels[i]->SetCurrency(prize[i]);
    // The source at the same index takes the panel's currency type, so that a gain starts from the
    // panel showing that currency.
    if (i < currencySources.Count()) currencySources[i]->currency = prize[i].type;
    panel.SetActive(true);
  }
  InitFooter();
  InitAnimator();
  opening_ = false;
  isHere_ = true;
}

void SafePopup::OnExit() {
  isHere_ = false;
  // Leaving in the middle of an opening must not keep the gains held for the screens that follow.
  if (const auto gains = ServiceLocator::CurrencyGainedAnimationsController()) gains->wait = false;
}

// Shows the round's state from the user's counts, taking zero for both when there is no user.
void SafePopup::InitFooter() {
  const auto config = SafeConfig();
  const auto user = data::CurrentUser();
  const int watched = user ? user->SafeVideos() : 0;
  const int opened = user ? user->OpenedSafes() : 0;
  videosLabel->SetText(Localization::Text("SafeWatchedVideos", watched, kVideos));
  // Exactly one node of each slot is active. With 2 watched, slots 0 and 1 are done, slot 2 is the
  // one to watch, and slots 3 and 4 are still to come; with 5 watched, all are done.
  for (int i = 0; i < watchButtons.Count(); ++i) {
    watchButtons[i].watch.SetActive(i == watched);
    watchButtons[i].done.SetActive(i < watched);
    watchButtons[i].future.SetActive(i > watched);
  }
  // A `freeOffer` of 0 turns the ribbon off, and so does a number above the count of slots. The
  // end is held in UTC and turned to local time just for the label.
  const bool offer = config.freeOffer >= 1 && config.freeOffer - 1 < watchButtons.Count() &&
                     TrustedUtcNow() < config.OfferUntil() && watched >= config.freeOffer;
  offerRibbon.SetActive(offer);
  if (offer) {
    offerLabel->SetText(
        Localization::Text("SafeOfferVideosLabel", config.OfferUntil().ToLocalTime()));
  }
  availableLabel->SetText(Localization::Text("SafeAvailableButton", config.maxSafes - opened));
  // At most one of the two buttons shows: watching below five videos, opening from five on. With 4
  // of 4 safes opened, both are hidden.
  const bool left = opened < config.maxSafes;
  watchButton.SetActive(left && watched < kVideos);
  openButton.SetActive(left && watched >= kVideos);
}

void SafePopup::InitAnimator() {
  const auto config = SafeConfig();
  const auto user = data::CurrentUser();
  // Clearing both flags is what lets the animator return to its "Shut" state for the next safe.
  mainAnimator->SetBool("Open", false);
  mainAnimator->SetBool("Opened", false);
  mainAnimator->SetInteger("Watched", user ? user->SafeVideos() : 0);
  mainAnimator->SetBool("Has Next", (user ? user->OpenedSafes() : 0) < config.maxSafes);
}

// Also runs after a counted video, not just after an opened safe: it shows whatever counts the
// user now has.
void SafePopup::NextSafe() {
  InitFooter();
  InitAnimator();
}

void SafePopup::OnBackAction() {
  // The popup cannot be closed from its own button while the server pays and the safe opens.
  if (opening_) return;
  ServiceLocator::Navigator()->BackFrom(kSafePopup).Forget();
}

// Picks the ad unit by the number of safes already opened, with the last unit serving any further
// ones: with 2 units, 3 opened safes give index 1. An empty list falls back to the setting.
// Platforms other than the two named get an empty unit.
std::string SafePopup::AD_UNIT_ID() const {
  const auto config = SafeConfig();
  const auto& units = Device::kPlatform == "Android" ? config.adUnitsAndroid : config.adUnitsiOS;
  if (Device::kPlatform != "Android" && Device::kPlatform != "IPhonePlayer") return {};
  if (units.IsEmpty()) return Settings::Get("ads.safeAdUnit", "tresk-safe");
  const auto user = data::CurrentUser();
  return units[std::clamp(user ? user->OpenedSafes() : 0, 0, units.Count() - 1)];
}

void SafePopup::Update() { TellVideoOutcome(videoFailed_, videoCanceled_); }

void SafePopup::WatchVideo() {
  if (!opening_) Watch().Forget();
}

Task<> SafePopup::Watch() {
  const auto ads = ServiceLocator::AdsManager();
  if (!ads) co_return;
  spinner.SetActive(true);
  // Lowers the spinner on every way out of the coroutine, including the early returns.
  const auto lift = ScopeGuard([this] { spinner.SetActive(false); });
  const std::string unit = AD_UNIT_ID();
  // `Settled` turns a failed or timed-out load into a value to test, so the coroutine goes on to
  // set the flags instead of throwing.
  const auto loaded = co_await Settled(ads->LoadRewardedVideo(unit).Timeout(
      ServiceLocator::PromiseTimer()->WaitFor(SafeConfig().adNotFoundTimeout)));
  if (!loaded || !isHere_) {
    // A failed load is told only while the popup is open; once the user has left, the ad is
    // neither shown nor its failure reported.
    videoFailed_ = isHere_;
    co_return;
  }
  const auto videos = data::RemoteConfig()->SyncRewardedVideosConfig();
  const auto shown = co_await Settled(ads->ShowRewardedVideo(
      unit, std::string(kVideoSource), videos ? videos->waitForRewardTimeout : 60));
  if (!shown) {
    videoFailed_ = true;
    co_return;
  }
  // The ad ran without an error but earned no reward, which is told as a cancellation rather than
  // a failure.
  if (!shown.Value()) {
    videoCanceled_ = true;
    co_return;
  }
  const auto counted = co_await Settled(cloud::Call<backend::ServerCallResponse>("SafeWatched"));
  if (!counted) videoFailed_ = true;
  // Refreshes even if the count failed, so the slots show what the user's data holds and not what
  // the ad promised.
  NextSafe();
}

void SafePopup::Open() {
  if (!opening_) OpenSafe().Forget();
}

Task<> SafePopup::OpenSafe() {
  opening_ = true;
  // Clears the lock on failure as well, so a refused opening can be tried again.
  const auto reset = ScopeGuard([this] { opening_ = false; });
  const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
  // Set before the call, because the answer may bring the new currency, whose gain should not play
  // ahead of the opening.
  if (gains) gains->wait = true;
  const auto paid =
      co_await Settled(cloud::DeltaCall<cloud::KorvexDeltaServerResponse>("SafeOpen"));
  // The server pays before anything moves: on a failure the safe stays shut and the held gains are
  // let go at once.
  if (!paid) {
    if (gains) gains->wait = false;
    videoFailed_ = true;
    co_return;
  }
  mainAnimator->SetBool("Open", true);
  co_await Delay(kOpeningSeconds);
  mainAnimator->SetBool("Opened", true);
  OnSafeOpened();
  if (gains) gains->wait = false;
  NextSafe();
}

}  // namespace tresk::monetization
