#include "platform/base/duration_text.h"
#include "platform/base/text.h"
#include "server/clubs/club_chat.h"
#include "server/core/server_builder.h"
#include "server/donations/donations.h"
#include "server/food_truck/food_truck.h"
#include "server/food_truck/food_truck_rules.h"
#include "server/notifications/notifications.h"
#include "server/players/player.h"

namespace tresk::server {
namespace {

using namespace food_truck;

constexpr std::string_view kType = "ingredientsDonation";
constexpr int kIngredientDonation = 10101;
// A request's card may go into the club's chat this long after it was made.
constexpr int kChatCardSeconds = 120;

// The donations' refusals, in the client's error table.
constexpr int kGeneric = 999;
constexpr int kCooldownActive = 10;
constexpr int kInvalidReward = 11;
constexpr int kNotEnoughCurrency = 12;
constexpr int kNotFound = 18;
constexpr int kSelf = 26;
// Covers three cases in Donate: the request has expired, it is full, or this donor has given the
// most allowed to it.
constexpr int kLimitReached = 27;

const GenericRules& Generic(Call& call) { return call.Config<GenericRules>(); }

DateTime FromTicks(int64_t ticks) { return DateTime::FromTicks(ticks, DateTimeKind::Utc); }

// An empty string means the player is in no club. Create refuses that case, so a stored request
// has a club to match and a clubless caller cannot pass the club comparisons in Donate and Info.
std::string ClubOf(Call& call, const std::string& userId) {
  const auto row = call.Db().QueryRow("SELECT club_id FROM club_members WHERE user_id = ?", userId);
  return row ? (*row)[0].Text() : std::string();
}

struct Request {
  std::string id;
  std::string userId;
  std::string clubId;
  std::string ingredient;
  int64_t createdAt = 0;
  int64_t expiresAt = 0;
};

// The braces fill Request by position, so the column order of the SELECT must stay the field order
// of the struct. An unknown id gives an empty result, which callers test before they dereference
// it.
Optional<Request> Load(Call& call, const std::string& id) {
  const auto row = call.Db().QueryRow(
      "SELECT id, user_id, club_id, ingredient, created_at, expires_at FROM food_truck_requests "
      "WHERE id = ?",
      id);
  if (!row) return {};
  return Request{(*row)[0].Text(), (*row)[1].Text(), (*row)[2].Text(),
                 (*row)[3].Text(), (*row)[4].Int(),  (*row)[5].Int()};
}

// Donate inserts one row per unit, so the number of rows is the number of units given. Two donors
// giving 2 and 1 make 3.
int Given(Call& call, const std::string& requestId) {
  return static_cast<int>(
      call.Db()
          .QueryValue("SELECT COUNT(*) FROM food_truck_request_donations WHERE request_id = ?",
                      requestId)
          .Int());
}

Json Units(const std::string& ingredient, int64_t amount) {
  return Json::Array({Json::Object({{"id", IngredientCurrency(ingredient)}, {"amount", amount}})});
}

/// The request as the client reads a donation.
Json ToDonation(Call& call, const Request& request) {
  // The quantity is not stored with the request. Changing the setting also changes when requests
  // already open count as full.
  const int quantity = Generic(call).ingredientRequest.quantity;
  Json donations = Json::Array();
  for (const Row& row :
       call.Db().Query("SELECT donor_id, created_at FROM food_truck_request_donations "
                       "WHERE request_id = ? ORDER BY created_at",
                       request.id)) {
    // A donor who gave twice appears twice, each entry costing 1 unit, because rows are not merged
    // by donor.
    donations.Add(Json::Object(
        {{"donatorId", row[0].Text()},
         {"createTime", Stamp(FromTicks(row[1].Int()))},
         {"transactionResult",
          Json::Object({{"costs", Units(request.ingredient, 1)}, {"rewards", Json::Array()}})}}));
  }
  const auto created = Stamp(FromTicks(request.createdAt));
  const auto reward =
      Json::Object({{"costs", Json::Array()}, {"rewards", Units(request.ingredient, quantity)}});
  // Both completion flags use the same test: Donate has already added each unit to the requester's
  // balance, so nothing is left to redeem once the last one arrives. With a quantity of 5, four
  // rows give false for both and the fifth turns both true.
  return Json::Object(
      {{"id", request.id},
       {"type", kType},
       {"createTime", created},
       {"updateTime", created},
       {"transactionExpirationTime", Stamp(FromTicks(request.expiresAt))},
       {"rewardExpirationTime", ""},
       {"receiverId", request.userId},
       {"multiplier", 1},
       {"donations", donations},
       {"donationTransaction",
        Json::Object({{"sender", Json::Object({{"costs", Units(request.ingredient, 1)},
                                               {"rewards", Json::Array()}})},
                      {"receiver", reward}})},
       {"rewardTransaction", reward},
       {"donationCompleted", donations.Count() >= quantity},
       {"rewardRedeemed", donations.Count() >= quantity},
       {"message", ""}});
}

/// Asks the caller's club for one ingredient, once a cooldown.
Json Create(Call& call, const Json& data) {
  const auto& settings = Generic(call).ingredientRequest;
  const auto club = ClubOf(call, call.UserId());
  if (club.empty()) throw DonationRefused{kGeneric};
  const std::string reward = data["rewardId"].StringOr("");
  if (reward.size() > 64) throw DonationRefused{kInvalidReward};
  // The prefix is stripped so that the bare ingredient name is what gets checked, stored and later
  // passed to IngredientKey again by Donate.
  const std::string ingredient = Replace(IngredientKey(reward), "ingredients.", "");
  if (!Generic(call).IsIngredient(ingredient)) throw DonationRefused{kInvalidReward};
  Player player(call);
  const DateTime last = ReadStamp(player.Data("club.lastResourceRequest"));
  const TimeSpan cooldown = ParseDuration(settings.cooldown);
  // The wait is measured from the player's own data with the cooldown configured now, while
  // expires_at is fixed when the request is made. If the cooldown is cut from 4 hours to 1, a
  // player can ask again after an hour while the older request stays open for its full 4.
  if (call.Now() < last + cooldown) throw DonationRefused{kCooldownActive};
  // Open until the player may ask again: one request at a time, whose end the truck counts.
  const Request request{call.NewId(), call.UserId(),      club,
                        ingredient,   call.Now().Ticks(), (call.Now() + cooldown).Ticks()};
  // told starts at 0, which leaves the request one chat card for TakeCard to hand out.
  call.Db().Execute(
      "INSERT INTO food_truck_requests(id, user_id, club_id, ingredient, created_at, expires_at, "
      "told) VALUES(?, ?, ?, ?, ?, ?, 0)",
      request.id, request.userId, request.clubId, request.ingredient, request.createdAt,
      request.expiresAt);
  player.SetData("club.lastResourceRequest", Stamp(call.Now()));
  return ToDonation(call, request);
}

/// One unit from the caller to a club-mate's open request: at most `maxDonation` from each.
Json Donate(Call& call, const std::string& donationId) {
  const auto& settings = Generic(call).ingredientRequest;
  const auto request = Load(call, donationId);
  // Both players must still be in the club the request was made in. If either has left or moved,
  // the donor gets the same refusal as for an unknown id. The null test comes first because the
  // rest dereferences the request.
  if (!request || ClubOf(call, call.UserId()) != request->clubId ||
      ClubOf(call, request->userId) != request->clubId)
    throw DonationRefused{kNotFound};
  if (request->userId == call.UserId()) throw DonationRefused{kSelf};
  // The expiry is exclusive: at the very tick of expires_at the request is closed, which agrees
  // with the "expires_at >" filter in Pending.
  if (call.Now().Ticks() >= request->expiresAt || Given(call, request->id) >= settings.quantity)
    throw DonationRefused{kLimitReached};
  const auto mine = call.Db()
                        .QueryValue(
                            "SELECT COUNT(*) FROM food_truck_request_donations "
                            "WHERE request_id = ? AND donor_id = ?",
                            request->id, call.UserId())
                        .Int();
  if (mine >= settings.maxDonation) throw DonationRefused{kLimitReached};
  Player donor(call);
  const std::string key = IngredientKey(request->ingredient);
  // This is the last refusal. The checks all come before the first change of balance, so a refused
  // donation has moved nothing.
  if (!donor.CanAfford(key, 1)) throw DonationRefused{kNotEnoughCurrency};
  donor.Add(key, -1);
  // The self check above guarantees that this is a different account from the donor's, so the two
  // Player objects do not work on the same balance.
  Player(call, request->userId).Add(key, 1);
  NoteRecipesAtHand(call, request->userId);
  call.Db().Execute(
      "INSERT INTO food_truck_request_donations(request_id, donor_id, created_at) VALUES(?, ?, ?)",
      request->id, call.UserId(), call.Now().Ticks());
  // The whole club is told, the requester and the donor included, since the query does not leave
  // anyone out.
  for (const Row& row :
       call.Db().Query("SELECT user_id FROM club_members WHERE club_id = ?", request->clubId)) {
    Notify(call, row[0].Text(),
           {.code = kIngredientDonation,
            .content = Json::Object({{"donationId", request->id}, {"donationType", kType}}),
            .subject = "IngredientDonation",
            .senderId = call.UserId()});
  }
  // The donations are read again here, after the insert, so the answer already contains the unit
  // just given.
  return ToDonation(call, *request);
}

/// The caller's own requests that still collect.
List<Json> Pending(Call& call) {
  List<Json> pending;
  const int quantity = Generic(call).ingredientRequest.quantity;
  for (const Row& row :
       call.Db().Query("SELECT id FROM food_truck_requests WHERE user_id = ? AND expires_at > ?",
                       call.UserId(), call.Now().Ticks())) {
    const auto request = Load(call, row[0].Text());
    // The query drops expired requests and this test drops full ones. A full request therefore
    // disappears from the list before its expiry, though Info still returns it.
    if (request && Given(call, request->id) < quantity) pending.Add(ToDonation(call, *request));
  }
  return pending;
}

/// A request of the caller's club.
Json Info(Call& call, const std::string& donationId) {
  const auto request = Load(call, donationId);
  // An unknown id and a request of another club give the same empty answer. Unlike Donate, this
  // does not check the expiry or whether the requester is still a member, so closed requests can
  // still be shown.
  if (!request || ClubOf(call, call.UserId()) != request->clubId) return {};
  return ToDonation(call, *request);
}

/// Lets one card into the club's chat for each request just made there.
bool TakeCard(Call& call, const std::string& clubId, const std::string& userId,
              const std::string& requestId) {
  // A request made at 12:00:00 can have its card until 12:02:00 inclusive.
  const auto since = (call.Now() - TimeSpan::FromSeconds(kChatCardSeconds)).Ticks();
  const auto row = call.Db().QueryRow(
      "SELECT id FROM food_truck_requests WHERE id = ? AND user_id = ? AND club_id = ? AND told = "
      "0 "
      "AND created_at >= ?",
      requestId, userId, clubId, since);
  if (!row) return false;
  // Using up the card here makes a second call for the same request find no row and return false.
  // The query above also ties the card to the requester and the club, so another member cannot
  // post it.
  call.Db().Execute("UPDATE food_truck_requests SET told = 1 WHERE id = ?", requestId);
  return true;
}

}  // namespace

void InstallIngredientRequests(ServerBuilder& server) {
  // Donations have no unique key because one donor may hold several rows for a request, up to
  // maxDonation. donor_id declares no reference to accounts, so removing a donor's account does
  // not cascade to the units counted for a request. The index on request and donor serves both
  // counts that Donate makes.
  server.Schema("foodTruckRequests", {R"(
    CREATE TABLE food_truck_requests(
      id TEXT PRIMARY KEY,
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      club_id TEXT NOT NULL,
      ingredient TEXT NOT NULL,
      created_at INTEGER NOT NULL,
      expires_at INTEGER NOT NULL,
      told INTEGER NOT NULL);
    CREATE INDEX food_truck_requests_by_user ON food_truck_requests(user_id, expires_at);
    CREATE TABLE food_truck_request_donations(
      request_id TEXT NOT NULL REFERENCES food_truck_requests(id) ON DELETE CASCADE,
      donor_id TEXT NOT NULL,
      created_at INTEGER NOT NULL);
    CREATE INDEX food_truck_request_donations_by_request
      ON food_truck_request_donations(request_id, donor_id);
  )"});
  server.Use<DonationKinds>().kinds.Set(
      std::string(kType), {.create = Create, .donate = Donate, .pending = Pending, .info = Info});
  server.Use<ClubChatPosts>().takeIngredientRequest = TakeCard;
}

}  // namespace tresk::server
