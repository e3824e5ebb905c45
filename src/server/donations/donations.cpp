/*
 * Moves tokens between members of one club and answers the donation calls. SendTokens takes the
 * tokens from the sender and stores a row, where they wait until Redeem pays the receiver, Reject
 * returns them, or PayOutOnDeletion pays them out as the sender's account goes. A null redeemed_at
 * marks a row as waiting; Redeem and Reject both fill it. Other features add their own types
 * through DonationKinds, which Create, Donate and the lookups consult. The handlers that change
 * something run inside Refusable, which turns a thrown Refused into an answer.
 */
#include "server/donations/donations.h"

#include "platform/base/duration_text.h"
#include "platform/base/text.h"
#include "server/accounts/accounts.h"
#include "server/clubs/club_chat.h"
#include "server/core/server_builder.h"
#include "server/notifications/notifications.h"
#include "server/players/player.h"

namespace tresk::server {
namespace {

// Names both the type stored in each token row and the part of the "donations" settings that
// DonationRules is read from.
constexpr std::string_view kTokenDonation = "tokenDonation";
constexpr int kDirectDonation = 300;
// A donation's line may go into the club's chat this long after it.
constexpr int kChatLineSeconds = 120;
// The longest id accepted, in bytes; it is not a number of ids.
constexpr int kMaxIds = 64;

// The refusals' codes, which the client reads as its error table.
constexpr int kGeneric = 999;
constexpr int kCooldownActive = 10;
constexpr int kInvalidReward = 11;
constexpr int kNotEnoughCurrency = 12;
constexpr int kCooldownReceiverActive = 15;
constexpr int kNotFound = 18;
constexpr int kReceiverInvalid = 25;
constexpr int kSelf = 26;

using Refused = DonationRefused;

struct Amount {
  void Fields(Archive& field) {
    field("id", id);
    field("amount", amount);
  }
  // May carry the "currency." prefix, which ResetCooldown strips before it asks the Player.
  std::string id;
  int64_t amount = 0;
};

struct Multipliers {
  void Fields(Archive& field) { field("fixedValues", fixedValues); }
  List<double> fixedValues;
};

/// The "tokenDonation" settings of "donations".
struct DonationRules {
  void Fields(Archive& field) {
    field("cooldownIdSend", cooldownIdSend);
    field("cooldownIdReceive", cooldownIdReceive);
    field("cooldownDurationSend", cooldownDurationSend);
    field("cooldownDurationReceive", cooldownDurationReceive);
    field("validMultipliers", validMultipliers);
    field("cooldownResetSendDailyMaxTimes", cooldownResetSendDailyMaxTimes);
    field("cooldownResetSendIncrementalCost", cooldownResetSendIncrementalCost);
  }
  void Validate() const {
    // ResetCooldown indexes the costs with Count() - 1 as the upper bound, which would be -1 for
    // an empty list, so at least one cost is required.
    if (cooldownIdSend.empty() || cooldownIdReceive.empty() ||
        validMultipliers.fixedValues.IsEmpty() || cooldownResetSendIncrementalCost.IsEmpty()) {
      throw InvalidOperationError("The token donation settings are incomplete");
    }
    // A cooldown of zero or less would be over as soon as it began, since one counts as running
    // only while its end is later than now.
    if (Duration(cooldownDurationSend) <= TimeSpan() ||
        Duration(cooldownDurationReceive) <= TimeSpan()) {
      throw InvalidOperationError("The token donation cooldowns must last");
    }
  }
  static TimeSpan Duration(const std::string& text) { return ParseDuration(text); }

  std::string cooldownIdSend;
  std::string cooldownIdReceive;
  std::string cooldownDurationSend;
  std::string cooldownDurationReceive;
  Multipliers validMultipliers;
  // The default of 0 turns resets off, because ResetCooldown refuses once resetTimes reaches this
  // number.
  int cooldownResetSendDailyMaxTimes = 0;
  List<Amount> cooldownResetSendIncrementalCost;
};

const DonationRules& Rules(Call& call) { return call.Config<DonationRules>(); }

std::string Stamp(DateTime when) { return when.ToString("O"); }
// The database keeps bare ticks, so the UTC kind is put back here before the time is compared or
// printed.
DateTime FromTicks(int64_t ticks) { return DateTime::FromTicks(ticks, DateTimeKind::Utc); }

std::string Id(const Json& value) {
  const auto id = value.StringOr("");
  if (id.size() > kMaxIds) throw BadRequest("An id is too long");
  return id;
}

// An empty text stands for "in no club". Callers must test for it before comparing clubs, or two
// players without a club would seem to share one.
std::string ClubOf(Call& call, const std::string& userId) {
  const auto row = call.Db().QueryRow("SELECT club_id FROM club_members WHERE user_id = ?", userId);
  return row ? (*row)[0].Text() : std::string();
}

// --- Cooldowns ---

struct Cooldown {
  // The earliest possible time, so a player without a stored row has no cooldown running.
  DateTime end = DateTime::MinValue();
  DateTime resetLast = DateTime::MinValue();
  int resetTimes = 0;
};

// Zeroes a reset count from another day in the returned copy only: three resets made yesterday
// read as 0 today, while the row keeps 3 until the next Save.
Cooldown CooldownOf(Call& call, const std::string& userId, const std::string& id) {
  const auto row = call.Db().QueryRow(
      "SELECT end_time, reset_last, reset_times FROM donation_cooldowns "
      "WHERE user_id = ? AND cooldown_id = ?",
      userId, id);
  if (!row) return {};
  Cooldown cooldown{FromTicks((*row)[0].Int()), FromTicks((*row)[1].Int()),
                    static_cast<int>((*row)[2].Int())};
  // The resets count by the server's day.
  if (cooldown.resetLast.Date() != call.Now().Date()) cooldown.resetTimes = 0;
  return cooldown;
}

// Overwrites all three values, so pass a Cooldown that came from CooldownOf; a fresh one would
// wipe the day's reset count.
void Save(Call& call, const std::string& userId, const std::string& id, const Cooldown& cooldown) {
  call.Db().Execute(
      "INSERT INTO donation_cooldowns(user_id, cooldown_id, end_time, reset_last, reset_times) "
      "VALUES (?, ?, ?, ?, ?) ON CONFLICT(user_id, cooldown_id) DO UPDATE SET "
      "end_time = excluded.end_time, reset_last = excluded.reset_last, "
      "reset_times = excluded.reset_times",
      userId, id, cooldown.end.Ticks(), cooldown.resetLast.Ticks(), cooldown.resetTimes);
}

Json CooldownJson(const std::string& id, const Cooldown& cooldown) {
  return Json::Object({{"cooldownResetLast", Stamp(cooldown.resetLast)},
                       {"cooldownResetTimes", cooldown.resetTimes},
                       {"cooldownId", id},
                       {"endTime", Stamp(cooldown.end)}});
}

// Gives two entries, send first and then receive, even for a player who has no rows yet.
Json CooldownsOf(Call& call, const std::string& userId) {
  const auto& rules = Rules(call);
  auto cooldowns = Json::Array();
  for (const auto& id : {rules.cooldownIdSend, rules.cooldownIdReceive}) {
    cooldowns.Add(CooldownJson(id, CooldownOf(call, userId, id)));
  }
  return cooldowns;
}

// --- Donations ---

Optional<Row> DonationRow(Call& call, const std::string& type, const std::string& id) {
  // The type must match as well as the id, so an id asked for under another type finds nothing.
  // Redeem, Reject and DonationJson read these columns by position, from 0 for id to 6 for
  // redeemed_at; keep the order when adding one.
  return call.Db().QueryRow(
      "SELECT id, type, sender_id, receiver_id, amount, created_at, redeemed_at "
      "FROM donations WHERE id = ? AND type = ?",
      id, type);
}

Json Reward(int64_t amount) {
  return Json::Array({Json::Object({{"id", "currency.tokens"}, {"amount", amount}})});
}

// Builds the client's record from a DonationRow. The same amount appears as a cost on the sender's
// side and as a reward on the receiver's. Tokens are sent whole in one step, so the single donator
// is the sender, "donationCompleted" is constant, and the multiplier equals the amount.
Json DonationJson(const Row& row) {
  const auto amount = row[4].Int();
  const auto created = Stamp(FromTicks(row[5].Int()));
  const bool redeemed = !row[6].IsNull();
  const auto spent = Json::Object({{"costs", Reward(amount)}, {"rewards", Json::Array()}});
  const auto paid = Json::Object({{"costs", Json::Array()}, {"rewards", Reward(amount)}});
  return Json::Object(
      {{"id", row[0].Text()},
       {"type", row[1].Text()},
       {"createTime", created},
       {"updateTime", redeemed ? Stamp(FromTicks(row[6].Int())) : created},
       {"transactionExpirationTime", created},
       {"rewardExpirationTime", ""},
       {"receiverId", row[3].Text()},
       {"multiplier", amount},
       {"donations", Json::Array({Json::Object({{"donatorId", row[2].Text()},
                                                {"createTime", created},
                                                {"transactionResult", spent}})})},
       {"donationTransaction", Json::Object({{"sender", spent}, {"receiver", paid}})},
       {"rewardTransaction", paid},
       {"donationCompleted", true},
       {"rewardRedeemed", redeemed},
       {"message", ""}});
}

// Null means that no feature has registered the type; Create and VisibleDonation then go on to
// token donations, and Donate refuses.
const DonationKind* KindOf(Call& call, const std::string& type) {
  return call.Use<DonationKinds>().kinds.Find(type);
}

/// A donation that the caller sent or received; none for anyone else's.
Optional<Json> VisibleDonation(Call& call, const std::string& type, const std::string& id) {
  // A registered kind answers for its type alone: without an info function, or when that gives
  // null, the donations table is not tried.
  if (const auto* kind = KindOf(call, type)) {
    if (!kind->info) return {};
    Json donation = kind->info(call, id);
    if (donation.IsNull()) return {};
    return donation;
  }
  const auto row = DonationRow(call, type, id);
  // Somebody else's donation gives the same empty result as a missing one, so the caller cannot
  // tell them apart.
  if (!row || ((*row)[2].Text() != call.UserId() && (*row)[3].Text() != call.UserId())) return {};
  return DonationJson(*row);
}

// Call this after the changes, as it takes the player's Transaction() at that point. Without a
// donation, as from ResetCooldown, "donationData" is left out.
Json Answer(Player& player, Optional<Json> donation = {}) {
  auto answer = Json::Object({{"operationCompleted", true},
                              {"errorCode", 0},
                              {"errorMessage", ""},
                              {"userTransaction", player.Transaction()}});
  if (donation) answer.Set("donationData", *donation);
  return answer;
}

Json RefusalOf(int code) {
  return Json::Object({{"operationCompleted", false}, {"errorCode", code}, {"errorMessage", ""}});
}

/// Runs a change; a refusal is an answer, and changes nothing.
template <class F>
Json Refusable(F change) {
  // Catches Refused and nothing else, and undoes no writes. A new check that throws Refused must
  // therefore stand ahead of the first Add, Save or Execute.
  try {
    return change();
  } catch (const Refused& refused) {
    // Every refusal comes before the first change.
    return RefusalOf(refused.code);
  }
}

// Checks everything first, then charges the sender, starts both cooldowns, stores the row and
// notifies the receiver. The receiver's balance does not move here; Redeem pays it.
Json SendTokens(Call& call, const Json& data) {
  const auto& rules = Rules(call);
  const auto receiverId = Id(data["receiverUserId"]);
  if (receiverId == call.UserId()) throw Refused{kSelf};
  const auto club = ClubOf(call, call.UserId());
  // The caller's club is tested for emptiness before the comparison, because ClubOf also gives an
  // empty text for a receiver without a club.
  if (receiverId.empty() || club.empty() || ClubOf(call, receiverId) != club) {
    throw Refused{kReceiverInvalid};
  }
  const double multiplier = data["multiplier"].DoubleOr(0);
  // The value must equal a listed one exactly: with 5 and 10 listed, 5 passes and 7 is refused. A
  // missing multiplier reads as 0, which passes only if 0 is listed.
  if (!rules.validMultipliers.fixedValues.Contains(multiplier)) throw Refused{kInvalidReward};
  // The multiplier is itself the number of tokens, so 10 sends 10.
  const auto amount = static_cast<int64_t>(multiplier);
  // A cooldown that ends exactly now is already over.
  if (CooldownOf(call, call.UserId(), rules.cooldownIdSend).end > call.Now()) {
    throw Refused{kCooldownActive};
  }
  auto received = CooldownOf(call, receiverId, rules.cooldownIdReceive);
  if (received.end > call.Now()) throw Refused{kCooldownReceiverActive};
  Player sender(call);
  if (!sender.CanAfford("tokens", amount)) throw Refused{kNotEnoughCurrency};
  sender.Add("tokens", -amount);
  // Loaded before the change so that Save writes back the day's reset count and last reset along
  // with the new end.
  auto sent = CooldownOf(call, call.UserId(), rules.cooldownIdSend);
  sent.end = call.Now() + DonationRules::Duration(rules.cooldownDurationSend);
  Save(call, call.UserId(), rules.cooldownIdSend, sent);
  received.end = call.Now() + DonationRules::Duration(rules.cooldownDurationReceive);
  Save(call, receiverId, rules.cooldownIdReceive, received);
  const auto id = call.NewId();
  // redeemed_at and told are left to their defaults, null and 0: the tokens wait, and the club's
  // chat has not had its line. club_id keeps the club as it was at the sending.
  call.Db().Execute(
      "INSERT INTO donations(id, type, sender_id, receiver_id, club_id, amount, created_at) "
      "VALUES (?, ?, ?, ?, ?, ?, ?)",
      id, std::string(kTokenDonation), call.UserId(), receiverId, club, amount, call.Now().Ticks());
  // The content must hold the donation's id, since PayOutOnDeletion finds the inbox entry by
  // looking for that id in its JSON.
  Notify(call, receiverId,
         {.code = kDirectDonation,
          .content = Json::Object({{"donationId", id}, {"donationType", kTokenDonation}}),
          .subject = "Donation",
          .senderId = call.UserId(),
          .persistent = true});
  // The row was inserted just above under this id and type, so the lookup has a value to
  // dereference.
  return Answer(sender, DonationJson(*DonationRow(call, std::string(kTokenDonation), id)));
}

Json Create(Call& call, const Json& request) {
  return Refusable([&] {
    const auto type = request["donationType"].StringOr("");
    // Registered kinds come first; only a type without one can reach SendTokens.
    if (const auto* kind = KindOf(call, type)) {
      if (!kind->create) throw Refused{kGeneric};
      auto donation = kind->create(call, request["data"]);
      Player player(call);
      return Answer(player, donation);
    }
    if (type != kTokenDonation) throw Refused{kGeneric};
    return SendTokens(call, request["data"]);
  });
}

/// Pays the receiver once; a donation already redeemed answers done and pays nothing.
Json Redeem(Call& call, const Json& request) {
  return Refusable([&] {
    const auto type = Id(request["donationType"]), id = Id(request["donationId"]);
    const auto row = DonationRow(call, type, id);
    // A missing donation and one meant for another player get the same refusal.
    if (!row || (*row)[3].Text() != call.UserId()) throw Refused{kNotFound};
    Player receiver(call);
    // Redeem and Reject both fill this column, so a row pays out once, whichever comes first.
    if ((*row)[6].IsNull()) {
      receiver.Add("tokens", (*row)[4].Int());
      call.Db().Execute("UPDATE donations SET redeemed_at = ? WHERE id = ?", call.Now().Ticks(),
                        id);
    }
    // The row is read again after the update, so the answer shows the donation as redeemed.
    return Answer(receiver, VisibleDonation(call, type, id));
  });
}

/// The receiver turns a donation down: the tokens go back to its sender.
Json Reject(Call& call, const Json& request) {
  return Refusable([&] {
    const auto type = Id(request["donationType"]), id = Id(request["donationId"]);
    const auto row = DonationRow(call, type, id);
    // Unlike Redeem, a repeat is refused here: without the last test, a second call would give the
    // sender the tokens twice, or return tokens already paid to the receiver.
    if (!row || (*row)[3].Text() != call.UserId() || !(*row)[6].IsNull()) {
      throw Refused{kNotFound};
    }
    Player(call, (*row)[2].Text()).Add("tokens", (*row)[4].Int());
    call.Db().Execute("UPDATE donations SET redeemed_at = ? WHERE id = ?", call.Now().Ticks(), id);
    // The answer carries the caller's own transaction; the refund went to the sender, who is
    // another player.
    Player receiver(call);
    return Answer(receiver, VisibleDonation(call, type, id));
  });
}

/// Ends the send cooldown at the day's next price; the receive cooldown cannot be bought off.
Json ResetCooldown(Call& call, const Json& request) {
  return Refusable([&] {
    const auto& rules = Rules(call);
    if (request["donationType"].StringOr("") != kTokenDonation ||
        !request["isSendCooldown"].BoolOr(false)) {
      throw Refused{kGeneric};
    }
    auto cooldown = CooldownOf(call, call.UserId(), rules.cooldownIdSend);
    // With no cooldown running there is nothing to buy off, so the player is not charged.
    if (cooldown.end <= call.Now()) throw Refused{kGeneric};
    // With a maximum of 3, counts 0, 1 and 2 pass and 3 is refused. CooldownOf has already set the
    // count to 0 on a new day.
    if (cooldown.resetTimes >= rules.cooldownResetSendDailyMaxTimes) throw Refused{kGeneric};
    const auto& costs = rules.cooldownResetSendIncrementalCost;
    // The last price repeats once the list runs out: with costs 10, 20 and 50, the third reset
    // costs 50 and so does a fourth, if the daily maximum allows it.
    const auto& price = costs[std::min(cooldown.resetTimes, costs.Count() - 1)];
    Player player(call);
    // Turns "currency.tokens" into "tokens", the form in which this code names currencies to the
    // Player.
    const auto currency = Replace(price.id, "currency.", "");
    if (!player.CanAfford(currency, price.amount)) throw Refused{kNotEnoughCurrency};
    player.Add(currency, -price.amount);
    cooldown.end = call.Now();
    // Must be set together with the count, because CooldownOf drops a count whose last reset was
    // not today.
    cooldown.resetLast = call.Now();
    ++cooldown.resetTimes;
    Save(call, call.UserId(), rules.cooldownIdSend, cooldown);
    return Answer(player);
  });
}

/// Only the kinds of other features are given to; tokens are sent whole.
Json Donate(Call& call, const Json& request) {
  return Refusable([&] {
    const auto* kind = KindOf(call, Id(request["donationType"]));
    if (!kind || !kind->donate) throw Refused{kGeneric};
    auto donation = kind->donate(call, Id(request["donationId"]));
    Player player(call);
    return Answer(player, donation);
  });
}

// Asks the registered kinds and does not read the donations table. The receiver of waiting tokens
// learns of them from the notification that SendTokens leaves.
Json PendingOfKinds(Call& call) {
  auto donations = Json::Array();
  for (const auto& [type, kind] : call.Use<DonationKinds>().kinds) {
    if (!kind.pending) continue;
    for (const auto& donation : kind.pending(call)) donations.Add(donation);
  }
  return donations;
}

Json GetCooldowns(Call& call) {
  return Json::Object({{"cooldowns", CooldownsOf(call, call.UserId())}});
}

Json GetRequestPending(Call& call) { return Json::Object({{"donations", PendingOfKinds(call)}}); }

Json GetStatus(Call& call) {
  return Json::Object(
      {{"donations", PendingOfKinds(call)}, {"cooldowns", CooldownsOf(call, call.UserId())}});
}

Json GetDonationInfo(Call& call, const Json& request) {
  auto answer = Json::Object();
  // An unknown or foreign donation is no error: the answer is then an object without "donation".
  if (const auto donation =
          VisibleDonation(call, Id(request["donationType"]), Id(request["donationId"]))) {
    answer.Set("donation", *donation);
  }
  return answer;
}

Json GetDonationsInfo(Call& call, const Json& request) {
  auto donations = Json::Array();
  const auto& asked = request["donations"];
  // Entries after the first 300 are passed over without an error. Donations that are not visible
  // are skipped too, so match the answers by id and not by position.
  for (int index = 0; index < std::min(asked.Items().Count(), 300); ++index) {
    const auto& each = asked.Items()[index];
    if (const auto donation =
            VisibleDonation(call, Id(each["donationType"]), Id(each["donationId"]))) {
      donations.Add(*donation);
    }
  }
  return Json::Object({{"donations", donations}});
}

/// The cooldowns of every member of the caller's club, the caller's own among them.
Json GetClubUserCooldownData(Call& call) {
  auto users = Json::Array();
  const auto club = ClubOf(call, call.UserId());
  // A caller without a club gets an empty list rather than a refusal.
  if (!club.empty()) {
    for (const Row& row : call.Db().Query(
             "SELECT user_id FROM club_members WHERE club_id = ? ORDER BY joined_at", club)) {
      const auto userId = row[0].Text();
      // CooldownsOf makes two lookups for each member, so a club of 50 costs 100 queries besides
      // the member list.
      users.Add(Json::Object({{"userId", userId}, {"cooldowns", CooldownsOf(call, userId)}}));
    }
  }
  return Json::Object({{"usersCooldownData", users}});
}

/// Lets one "CLUB_DONATION" line into the club's chat for each donation just made there.
bool TakeDonationLine(Call& call, const std::string& clubId, const std::string& userId) {
  // The bound is inclusive: a donation made at 12:00:00 can still have its line at 12:02:00, but
  // not later.
  const auto since = (call.Now() - TimeSpan::FromSeconds(kChatLineSeconds)).Ticks();
  const auto row = call.Db().QueryRow(
      "SELECT id FROM donations WHERE sender_id = ? AND club_id = ? AND told = 0 "
      "AND created_at >= ? ORDER BY created_at DESC",
      userId, clubId, since);
  if (!row) return false;
  // Marking the row uses it up. The newest untold donation goes first, so two recent donations
  // allow two lines and a third is turned away.
  call.Db().Execute("UPDATE donations SET told = 1 WHERE id = ?", (*row)[0].Text());
  return true;
}

/// Tokens on their way belong to their receiver: a sender whose account goes pays them out, and
/// the entry that offered them leaves the inbox.
void PayOutOnDeletion(Call& call, const std::string& userId) {
  // Must run while the sender's account still exists, since donations are deleted with it by the
  // cascade and the waiting amounts would go too. That cascade is also why the rows are not marked
  // as redeemed here.
  for (const Row& row :
       call.Db().Query("SELECT id, receiver_id, amount FROM donations "
                       "WHERE sender_id = ? AND redeemed_at IS NULL AND receiver_id != ?",
                       userId, userId)) {
    Player(call, row[1].Text()).Add("tokens", row[2].Int());
    // Looks for the donation's id anywhere in the entry's JSON, and only in that receiver's inbox.
    call.Db().Execute("DELETE FROM notifications WHERE user_id = ? AND instr(json, ?) > 0",
                      row[1].Text(), row[0].Text());
  }
}

}  // namespace

void InstallDonations(ServerBuilder& server) {
  // The index fits TakeDonationLine, which filters by sender and sorts by created_at. club_id
  // refers to no table, so a donation does not depend on its club's row.
  server.Schema("donations", {R"(
    CREATE TABLE donations(
      id TEXT PRIMARY KEY,
      type TEXT NOT NULL,
      sender_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      receiver_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      club_id TEXT NOT NULL,
      amount INTEGER NOT NULL,
      created_at INTEGER NOT NULL,
      redeemed_at INTEGER,
      told INTEGER NOT NULL DEFAULT 0);
    CREATE INDEX donations_by_sender ON donations(sender_id, created_at);
    CREATE TABLE donation_cooldowns(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      cooldown_id TEXT NOT NULL,
      end_time INTEGER NOT NULL,
      reset_last INTEGER NOT NULL,
      reset_times INTEGER NOT NULL,
      PRIMARY KEY(user_id, cooldown_id)))"});
  server.Config<DonationRules>("donations", kTokenDonation);
  server.Rpc("Donations_Create", Create);
  server.Rpc("Donations_Donate", Donate);
  server.Rpc("Donations_Redeem", Redeem);
  server.Rpc("Donations_Reject", Reject);
  server.Rpc("Donations_ResetCooldown", ResetCooldown);
  server.Rpc("Donations_GetCooldowns", GetCooldowns);
  server.Rpc("Donations_GetRequestPending", GetRequestPending);
  server.Rpc("Donations_GetStatus", GetStatus);
  server.Rpc("Donations_GetDonationInfo", GetDonationInfo);
  server.Rpc("Donations_GetDonationsInfo", GetDonationsInfo);
  server.Rpc("Donations_GetClubUserCooldownData", GetClubUserCooldownData);
  // takeDonation is a single slot, so this assignment replaces whatever it held, while the
  // deletion hooks below form a list that is added to.
  server.Use<ClubChatPosts>().takeDonation = TakeDonationLine;
  server.Use<AccountHooks>().deleting.push_back(PayOutOnDeletion);
}

}  // namespace tresk::server
