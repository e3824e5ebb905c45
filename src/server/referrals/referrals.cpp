/*
 * Lets a new player accept one invitation and pays both sides through their inboxes. Accepting
 * sends the notifications and stores one row for each referee, which holds the ids of those
 * notifications and how far each side is paid. The redeem handlers find that row, mark it, pay and
 * remove the notification, so a repeat finds nothing left to pay. When an account is deleted, what
 * its rows still owe to the other side is paid first.
 */
#include "server/referrals/referrals.h"

#include "server/accounts/accounts.h"
#include "server/core/server_builder.h"
#include "server/notifications/notifications.h"
#include "server/players/player.h"
#include "server/rewards/rewards.h"
#include "server/settlement/stakes.h"

namespace tresk::server {
namespace {

constexpr int kReferral = 22001;
constexpr size_t kMaxIdLength = 128;
/// How long after the account is made its player still counts as new.
constexpr auto kNewPlayerWindow = TimeSpan::FromHours(24);
constexpr char kRefereeReward[] = "ReferralReward";
constexpr char kReferrerReward[] = "ReferrerReward";

// Both sides share this shape, but only the referrer's `maxReferrals` is read. Its default of 0
// means that no friend earns the referrer a reward.
struct ReferralSide {
  void Fields(Archive& field) {
    field("rewards", rewards);
    field("maxReferrals", maxReferrals);
  }

  List<Amount> rewards;
  int maxReferrals = 0;
};

/// The configuration "ReferralRewardsConfig": what each side of an accepted invitation receives.
struct ReferralRewardsData {
  void Fields(Archive& field) {
    field("referree", referree);
    field("referrer", referrer);
  }
  void Validate() const {
    if (referrer.maxReferrals < 0) throw FormatError("maxReferrals cannot be negative");
  }

  ReferralSide referree;
  ReferralSide referrer;
};

bool IsNewPlayer(Call& call) {
  const auto created =
      call.Db().QueryRow("SELECT created_at FROM accounts WHERE id = ?", call.UserId());
  // Without an account row the player does not count as new. The window's end is exclusive: an
  // account made at 10:00 is new until just before 10:00 the next day.
  if (!created) return false;
  const auto createdAt = DateTime::FromUnixSeconds((*created)[0].Int());
  return call.Now() - createdAt < kNewPlayerWindow;
}

int64_t Accepted(Call& call, const std::string& referrerId) {
  // Counts every accepted invitation whatever its paid state, so friends whose reward is still
  // unredeemed use up the limit as well.
  return call.Db()
      .QueryValue("SELECT COUNT(*) FROM referrals WHERE referrer_id = ?", referrerId)
      .Int();
}

Json Pay(Player& player, const List<Amount>& rewards) {
  Json prizes = Json::Array();
  for (const Amount& reward : rewards) {
    // An amount of zero or less is neither added nor listed, so the returned prizes are exactly
    // what the player received. Marking the row as paid is left to the callers.
    if (reward.value <= 0) continue;
    player.Add(reward.CurrencyId(), reward.value);
    prizes.Add(Json::Object({{"type", reward.type}, {"value", reward.value}}));
  }
  player.PushInventory();
  return prizes;
}

/// The row of a redeemed reward leaves the inbox.
void DropNote(Call& call, const std::string& userId, const std::string& noteId) {
  // A referral accepted past the limit stores an empty `referrer_note`, as no notification was
  // sent for it.
  if (noteId.empty()) return;
  call.Db().Execute("DELETE FROM notifications WHERE user_id = ? AND id = ?", userId, noteId);
  NotifyStatusChanged(call, userId);
}

Json Answer(bool accepted) { return Json::Object({{"ReferralAccepted", accepted}}); }

/// Refused, with false, for a player who is not new or was referred already, for oneself, and for
/// an id that names nobody.
Json AcceptReferral(Call& call, const Json& request) {
  const std::string referrerId = request["referrerId"].StringOr("");
  if (referrerId.empty() || referrerId.size() > kMaxIdLength) {
    throw BadRequest("referrerId is not valid");
  }
  if (referrerId == call.UserId() || !AccountExists(call, referrerId) || !IsNewPlayer(call)) {
    return Answer(false);
  }
  // `referee_id` is the table's primary key, so a player can be referred once, by anyone. Checking
  // before the notifications are sent keeps a repeated call from sending them again.
  if (call.Db().QueryRow("SELECT 1 FROM referrals WHERE referee_id = ?", call.UserId())) {
    return Answer(false);
  }
  const auto& config = call.Config<ReferralRewardsData>();
  // Read before this referral's own row exists. With a limit of 5, the fifth friend sees 4 and
  // counts; the sixth sees 5 and does not. The referee is offered a reward in both cases.
  const bool counts = Accepted(call, referrerId) < config.referrer.maxReferrals;
  const std::string refereeNote =
      Notify(call, call.UserId(),
             {.code = kReferral,
              .content = Json::Object({{"isReferrer", false},
                                       {"rewardId", kRefereeReward},
                                       {"referredBy", referrerId},
                                       {"referrerUser", Player(call, referrerId).PublicProfile()}}),
              .senderId = referrerId,
              .persistent = true});
  std::string referrerNote;
  if (counts) {
    referrerNote =
        Notify(call, referrerId,
               {.code = kReferral,
                .content = Json::Object({{"isReferrer", true},
                                         {"rewardId", kReferrerReward},
                                         {"referrals", Json::Array({Json(call.UserId())})}}),
                .senderId = call.UserId(),
                .persistent = true});
  }
  // Inserted last because it stores both notification ids, which the redeem handlers need to clear
  // the inbox. A friend who does not count starts at state 1, so the referrer's side is never
  // picked up for payment.
  call.Db().Execute(
      "INSERT INTO referrals(referee_id, referrer_id, accepted_at, referrer_paid, referee_note, "
      "referrer_note) VALUES(?, ?, ?, ?, ?, ?)",
      call.UserId(), referrerId, call.Now().ToUnixSeconds(), counts ? 0 : 1, refereeNote,
      referrerNote);
  return Answer(true);
}

Redemption RedeemReferee(Call& call, const Json&) {
  const auto row = call.Db().QueryRow(
      "SELECT referee_note FROM referrals WHERE referee_id = ? AND referee_paid = 0",
      call.UserId());
  // No row means that the player was never referred or has redeemed already; both answer as not
  // redeemed.
  if (!row) return {};
  call.Db().Execute("UPDATE referrals SET referee_paid = 1 WHERE referee_id = ?", call.UserId());
  Player player(call);
  const Json prizes = Pay(player, call.Config<ReferralRewardsData>().referree.rewards);
  DropNote(call, call.UserId(), (*row)[0].Text());
  return {.redeemed = true, .data = Json::Object({{"prizes", prizes}})};
}

/// Pays for each of the named friends who accepted this player's invitation and is not paid for
/// yet, up to the configured number of friends.
Redemption RedeemReferrer(Call& call, const Json& data) {
  const auto& config = call.Config<ReferralRewardsData>().referrer;
  // The limit is checked again at payment, this time against the friends already paid for (state
  // 2), since the configuration may have changed after the invitation was accepted.
  int64_t paid = call.Db()
                     .QueryValue(
                         "SELECT COUNT(*) FROM referrals WHERE referrer_id = ? AND "
                         "referrer_paid = 2",
                         call.UserId())
                     .Int();
  Player player(call);
  Json prizes = Json::Array();
  int checked = 0;
  const Json referees = data["referrees"];
  for (const Json& referee : referees.Items()) {
    // Bounds the work that a caller's list can cause. Skipped entries count too: with a limit of
    // 3, a fourth name is not looked at in this call.
    if (++checked > config.maxReferrals) break;
    const std::string refereeId = referee.StringOr("");
    if (refereeId.empty() || refereeId.size() > kMaxIdLength) continue;
    // The row must name the caller as referrer, so another player's friend matches nothing. An id
    // listed twice is paid once, because its first pass moves the row out of state 0.
    const auto row = call.Db().QueryRow(
        "SELECT referrer_note FROM referrals WHERE referee_id = ? AND referrer_id = ? AND "
        "referrer_paid = 0",
        refereeId, call.UserId());
    if (!row) continue;
    const bool pays = paid < config.maxReferrals;
    // Each row found is settled for good. With a limit of 3 and 2 paid, the next friend gets state
    // 2 and a payment, and the one after gets state 1 and none.
    call.Db().Execute("UPDATE referrals SET referrer_paid = ? WHERE referee_id = ?", pays ? 2 : 1,
                      refereeId);
    if (pays) {
      ++paid;
      const Json paidNow = Pay(player, config.rewards);
      // Prizes are appended, not summed: two friends worth 50 each give two entries of 50.
      for (const Json& prize : paidNow.Items()) prizes.Add(prize);
    }
    // Also dropped when the friend was past the limit, since the settled row can no longer be
    // redeemed.
    DropNote(call, call.UserId(), (*row)[0].Text());
  }
  if (prizes.Count() == 0) return {};
  return {.redeemed = true, .data = Json::Object({{"prizes", prizes}})};
}

/// Neither side of an accepted invitation loses what it was owed when the other's account goes:
/// it is paid at once, and its entry leaves the inbox.
void PayOnDeletion(Call& call, const std::string& userId) {
  const auto& config = call.Config<ReferralRewardsData>();
  // First the deleted player as referrer: each friend who has not redeemed yet is paid. The rows
  // are not marked, as the schema has them go with the account.
  for (const Row& row :
       call.Db().Query("SELECT referee_id, referee_note FROM referrals WHERE referrer_id = ? AND "
                       "referee_paid = 0",
                       userId)) {
    Player referee(call, row[0].Text());
    Pay(referee, config.referree.rewards);
    DropNote(call, row[0].Text(), row[1].Text());
  }
  // Then the deleted player as referee, which is one row at most. The referrer is paid under the
  // same limit as in RedeemReferrer, and past it only loses the inbox entry.
  for (const Row& row :
       call.Db().Query("SELECT referrer_id, referrer_note FROM referrals WHERE referee_id = ? AND "
                       "referrer_paid = 0",
                       userId)) {
    const std::string referrerId = row[0].Text();
    const int64_t paid = call.Db()
                             .QueryValue(
                                 "SELECT COUNT(*) FROM referrals WHERE referrer_id = ? "
                                 "AND referrer_paid = 2",
                                 referrerId)
                             .Int();
    if (paid < config.referrer.maxReferrals) {
      Player referrer(call, referrerId);
      Pay(referrer, config.referrer.rewards);
    }
    DropNote(call, referrerId, row[1].Text());
  }
}

}  // namespace

void InstallReferrals(ServerBuilder& server) {
  // referrer_paid: 0 to pay, 1 past the limit or without a row, 2 paid.
  server.Schema("referrals", {R"(
    CREATE TABLE referrals(
      referee_id TEXT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
      referrer_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      accepted_at INTEGER NOT NULL,
      referee_paid INTEGER NOT NULL DEFAULT 0,
      referrer_paid INTEGER NOT NULL DEFAULT 0,
      referee_note TEXT NOT NULL,
      referrer_note TEXT NOT NULL);
    CREATE INDEX referrals_by_referrer ON referrals(referrer_id))"});
  server.Config<ReferralRewardsData>("ReferralRewardsConfig");
  server.Rpc("Referral_Accept", AcceptReferral);
  // These keys must equal the `rewardId` that AcceptReferral writes into each notification.
  server.Use<RewardKinds>().handlers.Add(kRefereeReward, RedeemReferee);
  server.Use<RewardKinds>().handlers.Add(kReferrerReward, RedeemReferrer);
  server.Use<AccountHooks>().deleting.push_back(PayOnDeletion);
}

}  // namespace tresk::server
