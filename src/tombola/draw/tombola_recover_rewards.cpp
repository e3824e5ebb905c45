/*
 * Keeps one unredeemed draw per user in the preferences and sees it through to its redeem, by the
 * popup or quietly. A draw comes in through AddChallenge, which Ask also calls when the server's
 * status names one, and leaves through ResetRewards. The challenge id is the draw's start time,
 * and an empty one means that nothing is kept. The asking flags live in memory and end with the
 * run, while the kept seat is stored and makes later runs ask as well.
 */
#include "tombola/draw/tombola_recover_rewards.h"

#include "analytics/analytics_manager.h"
#include "data/config/records/tombola_config.h"
#include "data/config/tresk_config.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "foundation/time/now_provider.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/scope_guard.h"
#include "tombola/draw/tombola_controller.h"
#include "tombola/draw/tombola_operations.h"
#include "tombola/draw/tombola_screens.h"

namespace tresk::tombola {
namespace {

constexpr std::string_view kChallengeKey = "Tombola_RedeemRecover_ChallengeId_";
constexpr std::string_view kLastFailedKey = "Tombola_RedeemRecover_LastFailedRedeem_";
constexpr std::string_view kSeatKey = "Tombola_RedeemRecover_Seat_";
constexpr double kDefaultLimitSeconds = 60;

// The user id is read at each call, so another user on the same device gets separate amounts. The
// kind fills the last part of the key, as in "..._coins"; changing either part loses sight of
// amounts already stored.
std::string AmountKey(std::string_view kind) {
  return Format(TombolaRecoverRewardsManager::KEY_TOMBOLA_RECOVER, data::CurrentUserId(), kind);
}

int Amount(std::string_view kind) { return SelectablePrefs::GetInt(AmountKey(kind)); }

std::string SeatKey() { return std::string(kSeatKey) + data::CurrentUserId(); }

// A text that is not a round-trip date counts as no seat, the same as an empty one.
Optional<DateTime> KeptSeat() {
  const std::string text = SelectablePrefs::GetString(SeatKey());
  if (text.empty()) return {};
  return DateTime::TryParse(text, DateStyle::RoundtripKind);
}

}  // namespace

void TombolaRecoverRewardsManager::AddChallenge(std::string challengeId, int coins, int tokens,
                                                int xp, int golden) {
  SelectablePrefs::SetInt(AmountKey("coins"), coins);
  SelectablePrefs::SetInt(AmountKey("tokens"), tokens);
  SelectablePrefs::SetInt(AmountKey("xp"), xp);
  SelectablePrefs::SetInt(AmountKey("golden"), golden);
  SelectablePrefs::SetString(std::string(kChallengeKey) + data::CurrentUserId(), challengeId);
  // The time limit runs from this moment, also when Ask keeps a draw that was played earlier.
  SetLastFailedRedeem(TrustedUtcNow());
}

std::string TombolaRecoverRewardsManager::GetCurrentChallengeId() const {
  return SelectablePrefs::GetString(std::string(kChallengeKey) + data::CurrentUserId());
}

int TombolaRecoverRewardsManager::GetRewardCoins() const { return Amount("coins"); }
int TombolaRecoverRewardsManager::GetRewardTokens() const { return Amount("tokens"); }
int TombolaRecoverRewardsManager::GetRewardXp() const { return Amount("xp"); }
int TombolaRecoverRewardsManager::GetRewardGolden() const { return Amount("golden"); }

DateTime TombolaRecoverRewardsManager::LastFailedRedeem() const {
  const std::string text =
      SelectablePrefs::GetString(std::string(kLastFailedKey) + data::CurrentUserId());
  if (text.empty()) return DateTime::MinValue();
  // Tried first because it is the form that SetLastFailedRedeem writes.
  if (const auto exact = DateTime::TryParse(text, DateStyle::RoundtripKind)) return *exact;
  // Older runs wrote the date in the device's culture.
  return DateTime::TryParse(text, DateStyle::AssumeUniversal, Culture::Current())
      .ValueOr(DateTime::MinValue());
}

void TombolaRecoverRewardsManager::SetLastFailedRedeem(DateTime when) {
  SelectablePrefs::SetString(std::string(kLastFailedKey) + data::CurrentUserId(),
                             when.ToString("O"));
}

TimeSpan TombolaRecoverRewardsManager::RecoverRedeemTimeLimit() const {
  const auto config = data::RemoteConfig() ? data::RemoteConfig()->SyncTombolaConfig() : nullptr;
  return config ? config->RecoverRedeemTimeLimit() : TimeSpan::FromSeconds(kDefaultLimitSeconds);
}

bool TombolaRecoverRewardsManager::TooLateToRedeem() const {
  const DateTime failed = LastFailedRedeem();
  // Without a readable date the age of the draw is unknown, and it counts as expired. Otherwise
  // the limit itself still passes: with 60 seconds and a failure at 12:00:00, 12:01:00 is in time
  // and 12:01:01 is too late.
  if (failed == DateTime::MinValue()) return true;
  return failed + RecoverRedeemTimeLimit() < TrustedUtcNow();
}

void TombolaRecoverRewardsManager::ResetRewards() {
  for (const std::string_view kind : {"coins", "tokens", "xp", "golden"})
    SelectablePrefs::SetInt(AmountKey(kind), 0);
  // Emptying the id is what makes HasReward false. The kept seat has its own key and is not
  // touched here.
  SelectablePrefs::SetString(std::string(kChallengeKey) + data::CurrentUserId(), "");
  SelectablePrefs::SetString(std::string(kLastFailedKey) + data::CurrentUserId(), "");
}

void TombolaRecoverRewardsManager::ShowPopup() {
  ServiceLocator::Navigator()->Open(std::string(kPopup)).Forget();
}

// The threshold matches the popup's, which hides a row below 1, so a popup offered after this
// check has at least one row to show.
bool TombolaRecoverRewardsManager::WonNothing() const {
  return GetRewardCoins() < 1 && GetRewardTokens() < 1 && GetRewardXp() < 1 &&
         GetRewardGolden() < 1;
}

bool TombolaRecoverRewardsManager::Offer() {
  if (!WonNothing()) {
    ShowPopup();
    return true;
  }
  // Not awaited: the caller goes on at once, and the outcome shows in whether the draw is still
  // kept.
  RedeemQuietly().Forget();
  return false;
}

Task<> TombolaRecoverRewardsManager::RedeemQuietly() {
  // Another home entry can come while the first redeem is still waiting for its answer; it returns
  // here and does not send the same draw again.
  if (redeemingQuietly_) co_return;
  redeemingQuietly_ = true;
  // Lowers the flag on every way out, an exception included; left raised, it would block quiet
  // redeems for the rest of the run.
  const ScopeGuard done([this] { redeemingQuietly_ = false; });
  if (!co_await Redeem())
    ServiceLocator::Log()->Warning("[TombolaRecover] A draw that won nothing waits to be redeemed");
}

void TombolaRecoverRewardsManager::KeepSeat(const std::string& startTime) {
  SelectablePrefs::SetString(SeatKey(), startTime);
}

void TombolaRecoverRewardsManager::ForgetSeat() { SelectablePrefs::SetString(SeatKey(), ""); }

void TombolaRecoverRewardsManager::DrawRedeemed(const std::string& startTime) {
  // Compared as dates and not as text, so two spellings of the same moment match. If either one
  // does not parse, nothing is reset.
  const auto kept = DateTime::TryParse(GetCurrentChallengeId(), DateStyle::RoundtripKind);
  if (kept && kept == DateTime::TryParse(startTime, DateStyle::RoundtripKind)) ResetRewards();
}

bool TombolaRecoverRewardsManager::AsksServer() const {
  return askServer_ || KeptSeat().HasValue();
}

Promise<bool> TombolaRecoverRewardsManager::AskServer() { return Promise<bool>(Ask()); }

Task<bool> TombolaRecoverRewardsManager::Ask() {
  // Lowered before the wait and raised again below if the status fails or the expected draw may
  // still be to come.
  askServer_ = false;
  const auto status = co_await Settled(TombolaGetStatus());
  if (!status) {
    ServiceLocator::Log()->Warning(
        Format("[TombolaRecover] The status did not come: {0}", status.Error().Message()));
    askServer_ = true;
    co_return false;
  }
  const auto& draw = status.Value()->unredeemed;
  const auto seat = KeptSeat();
  if (!draw || draw->startTime.empty()) {
    // A seat whose slot has not started yet has nothing to redeem so far.
    askServer_ = TrustedUtcNow() <= askUntil_;
    // With no draw listed, a seat for 18:00 stays kept when asked at 17:59 and is forgotten at
    // 18:01, which ends the asking on its account.
    if (seat && TrustedUtcNow() > *seat) ForgetSeat();
    co_return false;
  }
  // The server has named a draw, so neither the expected start nor the seat needs to prompt
  // another question.
  askUntil_ = DateTime::MinValue();
  ForgetSeat();
  // Checked after the wait, during which a failed redeem may have kept its own draw; AddChallenge
  // would overwrite it.
  if (HasReward()) co_return false;
  AddChallenge(draw->startTime, draw->coins, draw->tokens, draw->xp, draw->golden);
  // A draw that won nothing has nothing to offer: it is only redeemed.
  if (WonNothing()) {
    co_await RedeemQuietly();
    co_return false;
  }
  const auto navigator = ServiceLocator::Navigator();
  // A popup opened in the middle of a navigation could land over another screen, so the move is
  // waited out and home must then be the last visible panel. Otherwise the draw just stays kept.
  if (navigator->IsNavigating()) co_await navigator->WaitUntilUnlocked();
  const auto shown = navigator->GetCurrentVisiblePanels();
  if (shown.IsEmpty() || shown.Last() != navigation::kHomePanel) co_return false;
  ShowPopup();
  co_return true;
}

Promise<bool> TombolaRecoverRewardsManager::RedeemLeftoverPrize() {
  return Promise<bool>(Redeem());
}

Task<bool> TombolaRecoverRewardsManager::Redeem() {
  // Copied before the first wait, so that all the steps below speak of the same draw even if the
  // kept one changes meanwhile.
  const std::string challengeId = GetCurrentChallengeId();
  if (challengeId.empty()) co_return false;
  try {
    const auto answer = co_await RedeemTombolaRevenues(challengeId);
    // The second question goes out only after a refusal. If the server still lists the draw, or
    // cannot be asked, it stays kept for another try.
    if (!answer.Redeemed && !co_await PaidBefore(challengeId)) co_return false;
    Shared<TombolaController>().SeatRedeemed(challengeId);
    // The join screen shows its kept status again: the draw's golden numbers are counted there, as
    // a draw redeemed at its end counts them, also by a redeem whose answer was lost.
    Shared<TombolaJoinContextProvider>().UpdateGoldenCount(GetRewardGolden());
    const auto analytics = ServiceLocator::Analytics();
    // A draw found to be paid before clears the store too but sends no event, since this answer
    // did not pay it.
    if (answer.Redeemed && analytics)
      analytics->SendEvent_PrizeRedeem(challengeId, "tombola_recover", answer.userTransaction,
                                       analytics::FeatureCtxType::tombola);
    // Must follow UpdateGoldenCount, which takes the kept golden amount that is set to 0 here.
    ResetRewards();
    co_return true;
  } catch (...) {
    // A failed call ends as false with the draw still kept, so callers need to handle just the one
    // kind of failure.
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    co_return false;
  }
}

Task<bool> TombolaRecoverRewardsManager::PaidBefore(std::string challengeId) {
  const auto status = co_await Settled(TombolaGetStatus());
  // An unknown status must not pass for paid, or the winnings would be dropped from the device
  // unredeemed.
  if (!status) co_return false;
  const auto& draw = status.Value()->unredeemed;
  co_return !draw || draw->startTime != challengeId;
}

}  // namespace tresk::tombola
