#pragma once

#include <algorithm>
#include <string>

#include "foundation/async/promise.h"
#include "foundation/services/located.h"
#include "platform/base/date_time.h"
#include "platform/base/time_span.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk {
class AppBuilder;
}

// The winnings of a draw whose redeem failed, kept on the device for each player, and offered
// again at the next home entries while the time limit lasts.
namespace tresk::tombola {

/// One failed draw per player, in the selectable preferences: a new failure replaces the last.
class TombolaRecoverRewardsManager : public SharedAsset {
 public:
  static constexpr std::string_view KEY_TOMBOLA_RECOVER =
      "Tombola_RedeemRecover_Currencies_{0}_{1}";
  static constexpr std::string_view kPopup = "TombolaRecoverRewardsPopup";

  void AddChallenge(std::string challengeId, int coins, int tokens, int xp, int golden);
  std::string GetCurrentChallengeId() const;
  bool HasReward() const { return !GetCurrentChallengeId().empty(); }
  int GetRewardCoins() const;
  int GetRewardTokens() const;
  int GetRewardXp() const;
  int GetRewardGolden() const;
  /// The earliest date when none is kept, or when what is kept is not a date. Written in the
  /// invariant round-trip form; the culture's form of older runs is still read.
  DateTime LastFailedRedeem() const;
  void SetLastFailedRedeem(DateTime when);
  /// The configuration's, or 60 seconds while it is not loaded.
  TimeSpan RecoverRedeemTimeLimit() const;
  bool TooLateToRedeem() const;
  void ResetRewards();
  void ShowPopup();
  /// Whether the kept draw won nothing at all, so that there is nothing to collect.
  bool WonNothing() const;
  /// Offers the kept draw over home; one that won nothing is redeemed at once instead, without a
  /// popup, and stays kept for the next home entry if that fails. Whether the popup opens.
  bool Offer();
  /// Redeems the kept draw again; false leaves it kept. True too when the server holds it paid.
  Promise<bool> RedeemLeftoverPrize();
  /// A join that failed may still have been played by the server: the next home entry asks, and
  /// so does every one until a draw that starts at `startsAt` can have been played.
  void ExpectUnknownDraw(DateTime startsAt = DateTime::MinValue()) {
    askServer_ = true;
    askUntil_ = std::max(askUntil_, startsAt);
  }
  /// A seat bought on this device, whose draw the server plays even if the game is closed on the
  /// way: until it is redeemed, the home entries of later runs ask for its winnings too.
  void KeepSeat(const std::string& startTime);
  void ForgetSeat();
  /// The draw that starts at `startTime` was redeemed elsewhere, as at its end screen: kept for
  /// home's offer, it is kept no more.
  void DrawRedeemed(const std::string& startTime);
  bool AsksServer() const;
  /// Keeps the server's unredeemed draw, if it tells one, and offers it while home shows. Whether
  /// its popup opened.
  Promise<bool> AskServer();

 private:
  Task<bool> Redeem();
  /// Whether a kept draw that the server refuses was paid by a redeem whose answer was lost: the
  /// server no longer lists it as unredeemed. It is then forgotten as paid, where it was offered,
  /// and refused, at every home entry for as long as the time limit lasts.
  Task<bool> PaidBefore(std::string challengeId);
  Task<> RedeemQuietly();
  Task<bool> Ask();

  bool askServer_ = false;
  bool redeemingQuietly_ = false;
  DateTime askUntil_ = DateTime::MinValue();
};

/// The manager, the home entry's authority and the popup.
void InstallRecovery(AppBuilder& app);

}  // namespace tresk::tombola

TRESK_LOCATED(TombolaRecoverRewardsManager, tombola::TombolaRecoverRewardsManager)
