/*
 * Loads the player's daily bonus cycle from the server, offers its popup on home and sends the
 * calls for the claim and the video. Each finished opening of the app starts a load, whose answer
 * goes into the shared run flags that are read when home is entered. If home comes first,
 * OfferOnceLoaded waits for the load and then tries again. The claim behind a watched video is
 * stored on the device before its call goes out, so that a later load can send it again.
 */
#include "monetization/daily_bonus/daily_bonus.h"

#include "app/app_initializer.h"
#include "app/services/novrise_tresk_config.h"
#include "cloud/operations.h"
#include "cloud/users/unanswered_ends.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "navigation/authorities/home_dispatch.h"
#include "navigation/navigator.h"
#include "navigation/suppliers.h"
#include "platform/base/archive.h"
#include "platform/base/scope_guard.h"
#include "platform/base/static.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/services/device.h"
#include "ui/leagues/league_looks.h"
#include "ui/time/app_clock.h"

namespace tresk::monetization {
namespace {

/// What the run knows of the player's cycle: a hard reset ends it, as the start after a long
/// pause or under another account offers that day's bonus again.
struct RunFlags : SharedAsset {
  bool shown = false;
  // Says that `loaded` comes from the latest load: after a new opening of the app `loaded` may
  // still hold the former cycle.
  bool loadedInfo = false;
  Optional<DailyBonus> loaded;
  int cycleVersion = 0;
  /// The load under way, if any.
  Optional<Promise<DailyBonus_LoadResponse>> loading;
};

RunFlags& Flags() { return Shared<RunFlags>(); }

// While `held` is set, CallDailyBonus offers nothing. It lives apart from RunFlags, so clearing
// those leaves it as it is.
struct Holding {
  bool held = false;
};

/// A video watched to its end is kept on the device, for each player, with the claim that it
/// multiplies, until the server answers it: a video whose call never left, the game killed, is
/// sent again at the next start while that claim is the server's last.
constexpr char kUnpaidVideoKey[] = "DAILY_BONUS_UNPAID_VIDEO_";

/// Empty while nobody is signed in.
std::string UnpaidVideoKey() {
  const std::string user = data::CurrentUserId();
  return user.empty() ? std::string() : kUnpaidVideoKey + user;
}

void KeepUnpaidVideo(const std::string& claim) {
  const std::string key = UnpaidVideoKey();
  if (key.empty() || claim.empty()) return;
  SelectablePrefs::SetString(key, claim);
  // The video must survive the game killed a moment later, before the end of the frame.
  SelectablePrefs::SaveInBackground();
}

void ForgetUnpaidVideo() {
  const std::string key = UnpaidVideoKey();
  if (key.empty() || !SelectablePrefs::HasKey(key)) return;
  SelectablePrefs::DeleteKey(key);
  SelectablePrefs::SaveInBackground();
}

Task<DailyBonus_VideoResponse> SendVideo() {
  // Stored before the call, so that it is there if the game ends while the call is out.
  if (const auto& cycle = Flags().loaded) KeepUnpaidVideo(cycle->lastOpen);
  const auto answer = co_await Settled(
      cloud::DeltaCall<DailyBonus_VideoResponse>("DailyBonus_Video", DailyBonus_Video{}));
  // An answer or a refusal settles the video. After another failure the claim stays, to be sent
  // again by a later load.
  if (answer || cloud::UnansweredEnds::Refused(answer.Error())) ForgetUnpaidVideo();
  co_return answer.Value();
}

/// The video kept from an earlier run, sent while the cycle loaded still owes it.
Task<> SendUnpaidVideo(DailyBonus cycle) {
  const std::string key = UnpaidVideoKey();
  const std::string claim = key.empty() ? std::string() : SelectablePrefs::GetString(key);
  if (claim.empty()) co_return;
  // A different `lastOpen` means that the kept claim is no longer the last one, and an empty prize
  // that nothing is left to multiply; in both cases the kept video is dropped.
  if (claim != cycle.lastOpen || cycle.videoPrize.IsEmpty()) {
    ForgetUnpaidVideo();
    co_return;
  }
  ServiceLocator::Log()->Info("[DailyBonusAuthority] Sending again the video of the claim {0}",
                              claim);
  const auto answer = co_await Settled(DailyBonusVideo());
  if (!answer) {
    ServiceLocator::Log()->Warning("[DailyBonusAuthority] The video is kept to be sent again: {0}",
                                   answer.Error().Message());
    co_return;
  }
  Flags().loaded = answer.Value().dailyBonus;
}

}  // namespace

void DailyBonusPrize::Fields(Archive& field) {
  field("currencies", currencies);
  field("box", box);
  field("video", video);
}

void DailyBonus::Fields(Archive& field) {
  field("currentDay", currentDay);
  field("openedDays", openedDays);
  field("lastOpen", lastOpen);
  field("lastUpdate", lastUpdate);
  field("videoPrize", videoPrize);
  field("completed", completed);
  field("currentPrizes", currentPrizes);
}

// Tries the strictest form first: the round-trip one, then a plain day, then whatever the parser
// accepts. Empty or unreadable text gives MinValue, which IsAvailable takes for a day long past.
DateTime ParseStringToDate(const std::string& text) {
  if (text.empty()) return DateTime::MinValue();
  if (const auto exact = DateTime::TryParseExact(text, "O")) return *exact;
  if (const auto exact = DateTime::TryParseExact(text, "yyyy-MM-dd")) return *exact;
  return DateTime::TryParse(text).ValueOr(DateTime::MinValue());
}

DateTime DailyBonus::LastOpen() const { return ParseStringToDate(lastOpen); }

DateTime DailyBonus::LastUpdate() const { return ParseStringToDate(lastUpdate); }

// Compares whole days in UTC: opened at 23:50, the bonus can be had again at 00:05, fifteen
// minutes later. A last opening on a day after that of `now` also blocks it. The current day must
// then still be missing from `openedDays`.
bool DailyBonus::IsAvailable(DateTime now) const {
  const auto log = ServiceLocator::Log();
  try {
    const DateTime opened = LastOpen().ToUniversalTime().Date();
    const DateTime today = now.ToUniversalTime().Date();
    if (opened >= today) {
      log->Debug("NOT AVAILABLE BECAUSE: {0} > {1}", opened, today);
      return false;
    }
    if (openedDays.Contains(currentDay)) {
      log->Debug("Current day {0} == {1}", currentDay, currentDay);
      return false;
    }
    log->Debug("Available");
    return true;
  } catch (const std::exception&) {
    log->Debug("Catch what?");
    return false;
  }
}

void DailyBonusConfig::Fields(Archive& field) {
  field("adUnitAndroid", adUnitAndroid);
  field("adUnitIOS", adUnitIOS);
}

// Without a main configuration, or with elements that cannot be read, the result is a default
// configuration rather than an error.
DailyBonusConfig DailyBonusConfig::Current() {
  const auto config = ServiceLocator::MainConfig();
  if (!config) return {};
  try {
    return FromJsonValue<DailyBonusConfig>(config->dailyBonus.elements);
  } catch (const std::exception&) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    return {};
  }
}

// Every platform but Android gets the iOS unit. The reference points into this object, so it must
// not outlive it.
const std::string& DailyBonusConfig::AdUnit() const {
  return Device::kPlatform == "Android" ? adUnitAndroid : adUnitIOS;
}

void DailyBonus_LoadResponse::Fields(Archive& field) {
  ServerCallResponse::Fields(field);
  field("UserDelta", UserDelta);
  field("dailyBonus", dailyBonus);
  field("cycleVersion", cycleVersion);
}

void DailyBonus_Load::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("cycleVersion", cycleVersion);
}

void DailyBonus_ClaimResponse::Fields(Archive& field) {
  KorvexDeltaServerResponse::Fields(field);
  field("dailyBonus", dailyBonus);
}

void DailyBonus_VideoResponse::Fields(Archive& field) {
  KorvexDeltaServerResponse::Fields(field);
  field("dailyBonus", dailyBonus);
}

Promise<DailyBonus_LoadResponse> LoadDailyBonus(int currentCycle) {
  DailyBonus_Load request;
  request.cycleVersion = currentCycle;
  return cloud::Call<DailyBonus_LoadResponse>("DailyBonus_Load", request);
}

Promise<DailyBonus_ClaimResponse> ClaimDailyBonus() {
  return cloud::DeltaCall<DailyBonus_ClaimResponse>("DailyBonus_Claim", DailyBonus_Claim{});
}

Promise<DailyBonus_VideoResponse> DailyBonusVideo() {
  return Promise<DailyBonus_VideoResponse>(SendVideo());
}

bool& DailyBonusAuthority::Shown() { return Flags().shown; }

bool& DailyBonusAuthority::LoadedInfo() { return Flags().loadedInfo; }

bool& DailyBonusAuthority::Held() { return Singleton<Holding>().held; }

Optional<DailyBonus>& DailyBonusAuthority::Loaded() { return Flags().loaded; }

void DailyBonusAuthority::Awake() {
  if (const auto initializer = ServiceLocator::AppInitializer()) {
    initializer->OpenAppDone.Subscribe(this, [this] {
      // Cleared before the load starts, so that the former cycle is not offered while the new one
      // is on its way.
      LoadedInfo() = false;
      LoadDailyBonus();
    });
  }
}

void DailyBonusAuthority::OnDestroy() {
  if (const auto initializer = ServiceLocator::AppInitializer()) {
    initializer->OpenAppDone.Unsubscribe(this);
  }
}

void DailyBonusAuthority::LoadDailyBonus() { Load().Forget(); }

Task<> DailyBonusAuthority::Load() {
  // Qualified, as the member of the same name would hide the free function and start Load again.
  const auto loading = monetization::LoadDailyBonus(Flags().cycleVersion);
  Flags().loading = loading;
  const auto answer = co_await Settled(loading);
  // Fetched anew after the wait, as a hard reset may have replaced the flags meanwhile.
  auto& flags = Flags();
  flags.loading.Reset();
  if (!answer) {
    ServiceLocator::Log()->Warning("[DailyBonusAuthority] The daily bonus did not load: {0}",
                                   answer.Error().Message());
    co_return;
  }
  flags.loaded = answer.Value().dailyBonus;
  flags.cycleVersion = answer.Value().cycleVersion;
  LoadedInfo() = true;
  // Comes after `loaded` is set, as SendVideo takes the claim from there.
  SendUnpaidVideo(*flags.loaded).Forget();
}

navigation::AuthorityDirective DailyBonusAuthority::Execute(
    const navigation::EnterHomePanelEntryPoint&, navigation::AuthorityRunner&) {
  return CallDailyBonus();
}

bool DailyBonusAuthority::CanOffer() const {
  const auto eventsController = navigation::Supplied<navigation::ISpecialEventsStatus>();
  // Without an events' status nothing stands in the way here; with one, it must be ready and must
  // not report that the season pass shows.
  if (eventsController && (!eventsController->IsReady() || eventsController->SeasonPassShows())) {
    return false;
  }
  const auto user = data::CurrentUser();
  if (!user || user->OpenCount() <= 1) return false;
  // Reached as the first run passes it, shown or skipped, and at once without a first run.
  const auto flow = ServiceLocator::FTUEFlowController();
  return !flow || flow->StepReached("leagues");
}

navigation::AuthorityDirective DailyBonusAuthority::CallDailyBonus() {
  using enum navigation::AuthorityDirective;
  if (Held() || !CanOffer() || Shown()) return Continue;
  // A load under way lets home's other popups take their turn, and offers this one when it comes.
  if (!LoadedInfo() && Flags().loading && !std::exchange(offerWaits_, true)) {
    // One waiter at a time: std::exchange sets `offerWaits_` as it is tested, and only once a load
    // is known to be under way.
    OfferOnceLoaded().Forget();
  }
  const auto looks = ui::LeagueLooks();
  const bool leaguesReady = looks && looks->IsReady();
  if (!LoadedInfo() || !leaguesReady) return Continue;
  // The cycle that the server described may have nothing to claim today.
  if (!Loaded() || !Loaded()->IsAvailable(ui::AppClock()->UtcNow())) return Continue;
  const auto context = MakeRef<DailyBonusContext>();
  context->data = *Loaded();
  ServiceLocator::Navigator()->Open(kDailyBonusPopup, context).Forget();
  Shown() = true;
  // Returned only when the popup has been asked for; otherwise Continue lets home's other popups
  // take their turn.
  return Break;
}

Task<> DailyBonusAuthority::OfferOnceLoaded() {
  // Reset on every way out, so that a later load can be waited for too.
  const auto reset = ScopeGuard([this] { offerWaits_ = false; });
  // Waits on its own handle, as Load resets the shared one. The outcome does not matter here:
  // after a failed load CallDailyBonus finds LoadedInfo false and opens nothing.
  if (const auto loading = Flags().loading) static_cast<void>(co_await Settled(*loading));
  if (co_await navigation::HomeDispatcherAuthority::AnotherPopupHolds({kDailyBonusPopup})) {
    co_return;
  }
  if (!navigation::HomeDispatcherAuthority::Free()) co_return;
  // Checks everything again, as the popup may have been shown during the wait.
  CallDailyBonus();
}

}  // namespace tresk::monetization
