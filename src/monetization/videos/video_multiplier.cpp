/*
 * Decides when a table choice is interrupted by the multiplier offer, plays the video and then
 * makes the choice again. `HandleTableClickPostCurrencyCheck` keeps the table and opens the popup,
 * whose buttons lead to `SkipVideo` or `WatchVideo`; both end in `ChooseAgain` unless the video
 * paid nothing. Two stored flags carry the answer: `kConfirmSeen` lets the repeated choice pass
 * without a new offer, and `flags::kRequested` records that the video was earned. The popup's
 * component turns the result of a watch into flags of its own, which its `Update` reports.
 */
#include "monetization/videos/video_multiplier.h"

#include "data/config/records/store_configs.h"
#include "data/config/tresk_config.h"
#include "data/tables/club_division_hooks.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/async/promise_timer.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "match/join/video_multiplier.h"
#include "monetization/ads/ads_manager.h"
#include "monetization/videos/video_outcome.h"
#include "navigation/navigator.h"
#include "navigation/suppliers.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/engine/services/localization.h"
#include "ui/kit/kit.h"

namespace tresk::monetization {
namespace {

namespace flags = match::video_multiplier;
constexpr char kConfirmSeen[] = "video_multiplier_confirm_seen";

Ref<data::KorvexMatchVideoMultiplierConfig> MultiplierConfig() {
  const auto config = data::RemoteConfig();
  return config ? config->SyncMatchVideoMultiplierConfig() : nullptr;
}

int StartedMatches() {
  const auto user = data::CurrentUser();
  return user ? user->StartMatches() : 0;
}

// Up together after a rewarded video, down together after one that failed or paid nothing, so that
// the offer can come again. `SkipVideo` sets the two apart: seen, but not requested.
void SetFlags(bool value) {
  BetterPrefs::SetBool(flags::kRequested, value);
  BetterPrefs::SetBool(kConfirmSeen, value);
}

}  // namespace

bool VideoMultiplierController::OfferDue() {
  const auto config = MultiplierConfig();
  const int started = StartedMatches();
  // The test for a positive frequency must come before the remainder, which would otherwise divide
  // by zero. With a frequency of 5 the offer is due at 5, 10 and 15 started matches; 0 is ruled
  // out, though its remainder is 0 too.
  return navigation::FirstTimeFlowCompleted() && config && config->frequency > 0 && started > 0 &&
         started % config->frequency == 0;
}

// Returns true only when the popup has been opened and the choice must wait. Every false lets the
// choice go on without an offer, including an invite that names a user, a table without
// multipliers and a table where the championship multiplier is enabled.
bool VideoMultiplierController::HandleTableClickPostCurrencyCheck(const Table& table,
                                                                  const Invite& invite) {
  // This flag ends the loop: `ChooseAgain` repeats the choice, and without the check the same
  // table would bring the popup up again.
  if (flags::IsSet(kConfirmSeen) || !navigation::FirstTimeFlowCompleted()) return false;
  const auto config = MultiplierConfig();
  if ((invite && invite->user) || !table || !table->HasVideoMultiplier() || !config ||
      config->frequency <= 0) {
    return false;
  }
  if (data::ChampionshipMultiplierEnabled(table->id, false)) return false;
  if (StartedMatches() % config->frequency != 0) return false;
  const auto context = MakeRef<VideoMultiplierContext>();
  context->multipliers = table->videoMultipliers;
  // Kept for `ChooseAgain`, since the popup's context carries only the multipliers.
  currentTable_ = table;
  ServiceLocator::Navigator()->Open(kMatchVideoMultiplierPopup, context).Forget();
  return true;
}

void VideoMultiplierController::OnJoinCompleted(const Table&, const Invite&) {
  // The answer held for one match only; with the mark gone, the next due match can bring an offer.
  BetterPrefs::DeleteKey(kConfirmSeen);
}

// A player who skipped the video loses the mark here and can be offered it again at the next try.
void VideoMultiplierController::OnJoinFailed(const Table&, const Invite&, const ErrorPtr&) {
  // A player who watched the video is not asked again when the join is tried again.
  if (!flags::IsSet(flags::kRequested)) BetterPrefs::DeleteKey(kConfirmSeen);
}

Task<> VideoMultiplierController::ChooseAgain() {
  // Taking the table out of the member means that a second call finds null and does not choose the
  // table twice.
  const auto table = std::exchange(currentTable_, nullptr);
  // The offer goes first, so that the join opens over the chooser.
  const auto navigator = ServiceLocator::Navigator();
  if (navigator->IsOpen(kMatchVideoMultiplierPopup)) {
    co_await navigator->BackFrom(kMatchVideoMultiplierPopup);
  }
  // Closing the popup may leave navigation locked for a moment, and the choice may open screens of
  // its own.
  co_await navigator->WaitUntilUnlocked();
  if (table) match::ChooseTable(table);
}

void VideoMultiplierController::SkipVideo() {
  BetterPrefs::SetBool(flags::kRequested, false);
  BetterPrefs::SetBool(kConfirmSeen, true);
  ChooseAgain().Forget();
}

List<std::string> VideoMultiplierController::AdUnits() const {
  const auto config = MultiplierConfig();
  return config ? config->adUnitsAndroid : List<std::string>();
}

Promise<bool> VideoMultiplierController::WatchVideo() {
  cancellationSource_.Emplace();
  return Promise<bool>(Watch());
}

void VideoMultiplierController::CancelWatchVideo() {
  // The source is taken out before it is cancelled, so a second call finds nothing to do.
  if (cancellationSource_) std::exchange(cancellationSource_, {})->Cancel();
}

Task<bool> VideoMultiplierController::Watch() {
  // `Settled` turns a thrown error into a value, so the flags can be put down before the error
  // goes on to the caller.
  const auto played = co_await Settled(PlayVideo());
  if (!played) {
    // Any failure ends the watch, with both flags down.
    SetFlags(false);
    ServiceLocator::Log()->LogException(played.Error());
    played.Error().Throw();
  }
  SetFlags(played.Value());
  // Not awaited: the caller gets its answer, and can lift its cover, without waiting for the popup
  // to close.
  if (played.Value()) ChooseAgain().Forget();
  co_return played.Value();
}

Task<bool> VideoMultiplierController::PlayVideo() {
  const auto ads = ServiceLocator::AdsManager();
  if (!ads) throw InvalidOperationError("There are no ads");
  const auto units = AdUnits();
  const std::string unit = units.IsEmpty() ? std::string() : units.First();
  const auto loaded = co_await Settled(
      ads->LoadRewardedVideo(unit).Timeout(ServiceLocator::PromiseTimer()->WaitFor(kLoadTimeout)));
  if (!loaded) {
    // Only a cancelled load becomes a retry toast and a plain false. Other errors are thrown on to
    // `Watch`, which logs them.
    if (!loaded.Error().Is<CancelledError>()) loaded.Error().Throw();
    kit::ShowToast("VideoPanel_Retry");
    co_return false;
  }
  const auto videos = co_await data::RemoteConfig()->RewardedVideosConfig();
  // Without a videos configuration the wait for the reward is 60.
  co_return co_await ads->ShowRewardedVideo(unit, std::string(kVideoSource),
                                            videos ? videos->waitForRewardTimeout : 60);
}

void VideoMultiplierIcon::SetMultipliers(const List<data::VideoMultiplier>& multipliers) {
  // An empty list leaves the icon and text that the scene gave. Otherwise only the first
  // multiplier is shown, even when the table has several.
  if (multipliers.IsEmpty()) return;
  const auto& first = multipliers.First();
  if (icon) {
    icon->SetSprite(
        kit::SpriteNamed(first.type == data::CurrencyType::Tokens ? "tokens" : "coins"));
  }
  if (value) {
    // With the fallback format a value of 2 reads "x2" and 1.5 reads "x1.5".
    value->SetText(
        Format(Localization::TextOr("MatchVideoMultiplier_MultiplierTextFormat", "x{0:0.#}"),
               first.value));
  }
}

void VideoMultiplierFiller::Fill(Ref<navigation::IPanelContext> context) {
  // A context of another type gives null, and the popup then keeps its starting icon.
  const auto typed = context.As<VideoMultiplierContext>();
  if (typed && videoMultiplierIcon) videoMultiplierIcon->SetMultipliers(typed->multipliers);
}

// Looks at the flags on each frame, so an outcome that `Watch` stores is told on the next one.
void VideoMultiplierFiller::Update() { TellVideoOutcome(videoFailed_, videoCanceled_); }

void VideoMultiplierFiller::WatchVideo() { Watch().Forget(); }

void VideoMultiplierFiller::SkipVideo() { Shared<VideoMultiplierController>().SkipVideo(); }

Task<> VideoMultiplierFiller::Watch() {
  videoFailed_ = videoCanceled_ = false;
  // Lives as long as the coroutine, so the cover stays up through loading and playing and goes
  // down however the watch ends.
  const LoadingCover cover;
  auto& controller = Shared<VideoMultiplierController>();
  const auto watched = co_await Settled(controller.WatchVideo());
  // An error counts as failed and a false answer as canceled. A rewarded video sets neither,
  // because the controller itself leads the player on.
  if (!watched) {
    videoFailed_ = true;
  } else if (!watched.Value()) {
    videoCanceled_ = true;
  }
}

}  // namespace tresk::monetization
