/*
 * Reads a war's ladder, counts what waits on it, and runs the three operations that change it:
 * redeem a rung, restart the ladder and unlock its paid track. Each operation loads the war first
 * and stops if that yields no ladder, then acts only through the calls that `WarLadder` lends.
 * Restart and unlock may buy an item before their server call, which comes last. Failures are
 * logged once and thrown on, so the caller still has to handle them.
 */
#include "club_wars/intermediate_prizes/intermediate_prizes.h"

#include "analytics/analytics_manager.h"
#include "cloud/records/reward_records.h"
#include "competitions/leagues/league_points.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "platform/net/api_errors.h"
#include "store/entry/product_or_virtual_good_purchaser.h"

namespace tresk::club_wars {
namespace {

/// The step that follows takes one, so one bought and not yet taken is not bought again.
Task<> BuyUnlessHeld(std::string purchasable, std::string item) {
  if (purchasable.empty()) co_return;
  const auto user = data::CurrentUser();
  // Without a user there is no count to read, so the purchase goes ahead; with a count of 1 or
  // more it is skipped.
  if (!user || user->GetCurrency(item) < 1) {
    co_await Shared<store::ProductOrVirtualGoodPurchaserSO>().PurchaseAsync(purchasable, true, "");
  }
}

IntermediatePrizes Loaded(const Optional<IntermediatePrizes>& ladder) {
  if (!ladder) throw InvalidOperationError("no context");
  return *ladder;
}

/// A purchase that the player declines at the store, or a step that the server refuses (the war
/// has gone), is a warning; any other failure an error.
[[noreturn]] void LogAndRethrow() {
  // Call this only from inside a catch block: both `Current` and the bare `throw` need an
  // exception in flight.
  const ErrorPtr error = ErrorPtr::Current();
  if (const auto* refused = error.As<net::ApiResponseException>();
      refused && refused->StatusCode() == 409) {
    ServiceLocator::Log()->Warning("[IntermediatePrizes] {0}", error.Message());
    throw;
  }
  store::LogPurchaseFailure(error);
  throw;
}

}  // namespace

void IntermediatePrize::Fields(Archive& field) {
  field("minVictories", minVictories);
  field("redeemedIAP", redeemedIAP);
  field("redeemedFree", redeemedFree);
  field("prizesFree", prizesFree);
  field("prizesIAP", prizesIAP);
}

void IntermediatePrizes::Fields(Archive& field) {
  field("intermediatePrizes", intermediatePrizes);
  field("intermediatePrizesIAPPurchased", intermediatePrizesIAPPurchased);
  field("intermediatePrizesMatchWon", intermediatePrizesMatchWon);
}

bool IntermediatePrizes::AllIntermediatePrizesRedeemed() const {
  // The paid prize counts even when the track is not bought, so a ladder with only its free prizes
  // taken is not finished.
  return intermediatePrizes.All(
      [](const IntermediatePrize& rung) { return rung.redeemedFree && rung.redeemedIAP; });
}

int IntermediatePrizes::TotalFreeRedeemable() const {
  return intermediatePrizes.Count([&](const IntermediatePrize& rung) {
    // A rung is reached at equality: with 5 wins, unredeemed rungs at 3, 5 and 8 count as 2.
    return !rung.redeemedFree && rung.minVictories <= intermediatePrizesMatchWon;
  });
}

int IntermediatePrizes::TotalIapRedeemable() const {
  return intermediatePrizes.Count([&](const IntermediatePrize& rung) {
    return !rung.redeemedIAP && rung.minVictories <= intermediatePrizesMatchWon;
  });
}

void TeamWarIntermediatePrizeRedeemData::Fields(Archive& field) {
  field("type", type);
  field("minVictories", minVictories);
}

Task<PrizeList> RedeemLadderRung(WarLadder war, int minVictories, bool iap) {
  const LoadingCover cover;
  try {
    // The ladder itself is not used here; the call only makes sure that the war has one before
    // anything is redeemed.
    Loaded(co_await war.load());
    const auto answer = co_await war.redeem(minVictories, iap);
    if (!answer.Redeemed) {
      // The reload comes before the throw, which the catch below logs and passes on.
      co_await war.reload();
      throw InvalidOperationError("not redeemed");
    }
    const PrizeList prizes = data::ReadPrizes(answer.Data);
    Shared<competitions::LeaguePointsAnimationController>().RaiseLeaguePointsGainedEvent(prizes);
    if (const auto analytics = ServiceLocator::Analytics()) {
      analytics->SendEvent_PrizeRedeem(
          (iap ? war.paidPrizeId : war.freePrizeId) + std::to_string(minVictories), war.prizeType,
          answer.userTransaction, war.feature);
    }
    co_await war.reload();
    co_return prizes;
  } catch (...) {
    LogAndRethrow();
  }
}

Task<> RestartLadder(WarLadder war) {
  const LoadingCover cover;
  try {
    Loaded(co_await war.load());
    co_await BuyUnlessHeld(war.restartPurchasable, war.restartItem);
    co_await war.restart();
  } catch (...) {
    LogAndRethrow();
  }
}

Task<> UnlockLadderPaidTrack(WarLadder war) {
  const LoadingCover cover;
  try {
    const auto ladder = Loaded(co_await war.load());
    // A track already bought skips the purchase but still makes the unlock call.
    if (!ladder.intermediatePrizesIAPPurchased) {
      co_await BuyUnlessHeld(war.paidTrackPurchasable, war.paidTrackItem);
    }
    co_await war.unlockPaidTrack();
  } catch (...) {
    LogAndRethrow();
  }
}

}  // namespace tresk::club_wars
