/*
 * Sells catalogue offers as gifts in steps joined by two tables. An approval row, keyed by buyer
 * and offer, records who is to receive the gift. When a purchase starts, a hook looks for that row
 * and checks the receiver again; when it is granted, another hook consumes the row, writes a gift
 * row per receiver and notifies each of them. The receiver then redeems by purchase id and is paid
 * from the prizes saved in the gift row, so a later change of the catalogue does not alter a gift
 * already sent.
 */
#include "server/gift_shop/gift_shop.h"

#include "platform/base/text.h"
#include "server/clubs/club_store.h"
#include "server/core/server_builder.h"
#include "server/friends/friends.h"
#include "server/notifications/notifications.h"
#include "server/players/player.h"
#include "server/purchasing/catalogue.h"
#include "server/purchasing/purchasing.h"
#include "server/rewards/rewards.h"

namespace tresk::server {
namespace {

constexpr int kGiftNotification = 13000;
constexpr std::string_view kGiftTag = "GiftShop";
constexpr std::string_view kExpiryFormat = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fff'Z'";
constexpr size_t kMaxIdLength = 128;

// The reasons of a refused approval, which the client shows as toasts.
constexpr int kLimitReached = 50;
constexpr int kHoldsGoldenPass = 80;
constexpr int kNoClub = 98;
constexpr int kNotAFriend = 99;

struct GiftShopSettings {
  void Fields(Archive& field) {
    field("enabled", enabled);
    field("maxMessageLength", maxMessageLength);
  }

  bool enabled = true;
  // Counted in UTF-16 units, so a character outside the basic plane, such as many emoji, uses up
  // two.
  int maxMessageLength = 80;
};

/// A gift offer of the catalogue, as its properties describe it.
struct GiftOffer {
  // Borrowed from the catalogue and not owned; FindOffer sets it in every offer that it returns.
  const PurchasableConfig* purchasable = nullptr;
  std::string type;  // "friend", "team" or "seasonpass"
  // The raw catalogue entries: RedeemGift reads "id" and "amount" from them, ClientPrizes reads
  // "properties". It stays an empty array when the offer lists no prizes.
  Json prizesGift = Json::Array();
};

// The tag and the id have to be found in the same container; a purchasable listed only in untagged
// containers is no gift.
bool InGiftShop(Call& call, const PurchasableConfig& purchasable) {
  for (const auto& container : call.Config<PurchasingCatalogue>().containers) {
    if (container.tags.Contains(std::string(kGiftTag)) &&
        container.purchasables.Contains(purchasable.id)) {
      return true;
    }
  }
  return false;
}

// Empty for an id that the catalogue lacks, for one outside the gift shop and for an unknown
// "elementId". Callers read that differently: ApproveGift rejects the request, while the purchase
// hooks take it for an ordinary purchase and leave it alone.
Optional<GiftOffer> FindOffer(Call& call, std::string_view id) {
  const auto* purchasable = call.Config<PurchasingCatalogue>().Find(id);
  if (!purchasable || !InGiftShop(call, *purchasable)) return {};
  const Json& properties = purchasable->properties;
  const std::string type = properties["elementId"].StringOr("");
  if (type != "friend" && type != "team" && type != "seasonpass") return {};
  GiftOffer offer{.purchasable = purchasable, .type = type};
  if (properties["prizesGift"].IsArray()) offer.prizesGift = properties["prizesGift"];
  return offer;
}

// Throws rather than cuts, and measures bytes: with the default limit 128 pass and 129 do not. A
// missing value becomes empty text, which the caller has to handle.
std::string Bounded(const Json& value, size_t maxLength = kMaxIdLength) {
  std::string text = value.StringOr("");
  if (text.size() > maxLength) throw BadRequest("A field is too long");
  return text;
}

// A refusal is an ordinary answer with a code, whereas malformed requests and a closed shop are
// thrown as errors.
Json Refused(int code) { return Json::Object({{"result", false}, {"errorCode", code}}); }

/// Whether the buyer may still buy the offer within its limit.
bool WithinLimit(Call& call, const PurchasableConfig& purchasable) {
  const PurchasableView view = ViewOf(call, purchasable);
  // Only exactly 0 counts as used up; a negative value passes as well.
  return view.remaining != 0;
}

/// Why the caller may not give this gift to that receiver now, or 0.
int RefusalOf(Call& call, const GiftOffer& offer, const std::string& receiverId) {
  // A club gift names no receiver, so this branch has to return before the friend tests, which an
  // empty receiver id fails.
  if (offer.type == "team") {
    // A club of one would pay for a gift that nobody receives.
    ClubStore clubs(call);
    const std::string club = clubs.ClubOf(call.UserId());
    return club.empty() || clubs.Members(club).Count() < 2 ? kNoClub : 0;
  }
  // A block by either side gives the same code as a missing friendship, so the code does not tell
  // the buyer which it was.
  if (receiverId.empty() || receiverId == call.UserId() ||
      !AreFriends(call, call.UserId(), receiverId) ||
      EitherBlocks(call, call.UserId(), receiverId)) {
    return kNotAFriend;
  }
  // Looks at the receiver's items, not the buyer's, and only once the friendship is established.
  if (offer.type == "seasonpass" && Player(call, receiverId).ItemCount("purchasedPaidPass") > 0) {
    return kHoldsGoldenPass;
  }
  return 0;
}

Json ApproveGift(Call& call, const Json& request) {
  const auto& settings = call.Config<GiftShopSettings>();
  const std::string receiverId = Bounded(request["receiverId"]);
  const std::string shortcode = Bounded(request["shortcode"]);
  std::string message = request["message"].StringOr("");
  if (!settings.enabled) throw Forbidden("The gift shop is closed");
  const auto offer = FindOffer(call, shortcode);
  if (!offer) throw BadRequest("No such gift");
  // A longer message than the popup lets anyone type is cut, never refused.
  if (Utf16Length(message) > settings.maxMessageLength) {
    message = Truncate(message, settings.maxMessageLength);
  }
  // The limit is tested before the receiver: a buyer who has reached it and also names a stranger
  // gets 50, not 99.
  if (!WithinLimit(call, *offer->purchasable)) return Refused(kLimitReached);
  if (const int refusal = RefusalOf(call, *offer, receiverId)) return Refused(refusal);
  // The key is buyer and offer, so a new approval replaces the old one: approving an offer for one
  // friend and then for another leaves only the second. A club gift stores no receiver, since the
  // members are looked up at delivery.
  call.Db().Execute(
      "REPLACE INTO gift_shop_approvals(user_id, purchasable, receiver_id, message) "
      "VALUES(?, ?, ?, ?)",
      call.UserId(), offer->purchasable->id, offer->type == "team" ? "" : receiverId, message);
  return Json::Object({{"result", true}, {"errorCode", 0}});
}

/// The prizes as the client reads them: the typed property of each amount.
Json ClientPrizes(const Json& prizes) {
  // The result can be shorter than the input. Of two prizes, one with properties that do not parse
  // to an object, only the other is listed, though RedeemGift grants both by id and amount.
  Json list = Json::Array();
  for (const auto& prize : prizes.Items()) {
    const Json& properties = prize["properties"];
    if (properties.IsString()) {
      // A prize with no picture of its own (an item, as the season pass) has empty properties.
      const auto parsed = Json::TryParse(properties.AsString());
      if (parsed && parsed->IsObject()) list.Add(*parsed);
    } else if (properties.IsObject()) {
      list.Add(properties);
    }
  }
  return list;
}

void Send(Call& call, const GiftOffer& offer, const std::string& purchaseId,
          const std::string& receiverId, const std::string& message) {
  // The key is purchase and receiver together. A club of four gives three rows with one purchase
  // id, while a repeated delivery to the same player inserts nothing and so sends no second
  // notification.
  const auto inserted = call.Db().Execute(
      "INSERT OR IGNORE INTO gift_shop_gifts(purchase_id, receiver_id, sender_id, shortcode, "
      "gift_type, prizes, claimed, sent_at) VALUES(?, ?, ?, ?, ?, ?, 0, ?)",
      purchaseId, receiverId, call.UserId(), offer.purchasable->id, offer.type,
      offer.prizesGift.ToString(), call.Now().ToUnixSeconds());
  if (inserted == 0) return;  // delivered already
  const Json sender = Player(call).PublicProfile();
  Notify(call, receiverId,
         {.code = kGiftNotification,
          .content = Json::Object({{"purchaseId", purchaseId},
                                   {"senderId", call.UserId()},
                                   {"senderName", sender["name"].StringOr("")},
                                   {"message", message},
                                   {"giftType", offer.type},
                                   {"rewardId", "GiftShopReward"},
                                   {"shortcode", offer.purchasable->id},
                                   {"sentTime", call.Now().ToString("O")},
                                   {"prizes", ClientPrizes(offer.prizesGift)}}),
          .subject = "GiftShop",
          .senderId = call.UserId(),
          .persistent = true});
}

// The insert covers a notification that has no status row yet, the update one that has. The update
// leaves "deleted" as it was, so claiming does not bring back a notification that the player
// removed.
void NoteClaimed(Call& call, const std::string& notificationId, DateTime expiry) {
  call.Db().Execute(
      "INSERT OR IGNORE INTO notification_status(user_id, id, read, deleted, claimed, expiry) "
      "VALUES(?, ?, 1, 0, 1, ?)",
      call.UserId(), notificationId, expiry.ToUnixSeconds());
  call.Db().Execute(
      "UPDATE notification_status SET read = 1, claimed = 1, expiry = ? WHERE user_id = ? AND "
      "id = ?",
      expiry.ToUnixSeconds(), call.UserId(), notificationId);
  NotifyStatusChanged(call, call.UserId());
}

/// Pays and marks in the one transaction of the call, so a gift is paid once or not at all.
Redemption RedeemGift(Call& call, const Json& data) {
  const std::string purchaseId = Bounded(data["purchaseId"]);
  const Json& status = data["notificationData"];
  const std::string notificationId = Bounded(status["notificationId"]);
  // The caller must be the receiver of the row. An unknown purchase, someone else's gift and a
  // gift already claimed all end in the same empty redemption, with nothing paid.
  const auto row = call.Db().QueryRow(
      "SELECT prizes, claimed FROM gift_shop_gifts WHERE purchase_id = ? AND receiver_id = ?",
      purchaseId, call.UserId());
  if (!row || (*row)[1].Int() != 0) return {};
  const Json prizes = Json::Parse((*row)[0].Text());
  Player player(call);
  for (const auto& prize : prizes.Items()) {
    // An entry whose amount is missing, zero or negative grants nothing, and the rest are still
    // paid.
    const int64_t amount = prize["amount"].IntOr(0);
    if (amount > 0) player.Grant(prize["id"].StringOr(""), amount);
  }
  call.Db().Execute(
      "UPDATE gift_shop_gifts SET claimed = 1 WHERE purchase_id = ? AND receiver_id = ?",
      purchaseId, call.UserId());
  // The notification id is optional: the payment and the claimed mark above do not depend on it.
  if (!notificationId.empty()) {
    // The expiry comes from the request; when it is not in the expected format, the status is kept
    // for 30 days from now.
    const auto expiry = DateTime::TryParseExact(status["expiry"].StringOr(""), kExpiryFormat);
    NoteClaimed(call, notificationId, expiry.ValueOr(call.Now().AddDays(30)));
  }
  return {.redeemed = true, .data = ClientPrizes(prizes)};
}

/// A gift is bought only for the recipient approved before, and while the approval's reasons
/// still hold: a friend may have bought the season pass since.
bool MayStart(Call& call, const PurchasableConfig& purchasable) {
  // Purchases that are not gifts come through here too and must be let through.
  const auto offer = FindOffer(call, purchasable.id);
  if (!offer) return true;
  const auto approval = call.Db().QueryRow(
      "SELECT receiver_id FROM gift_shop_approvals WHERE user_id = ? AND purchasable = ?",
      call.UserId(), purchasable.id);
  // Without an approval the purchase may not start. For a club gift the stored receiver is empty,
  // and RefusalOf checks the club again instead.
  return approval && RefusalOf(call, *offer, (*approval)[0].Text()) == 0;
}

/// Delivers the gift of a granted purchase to the recipient that the approval recorded for that
/// buyer and offer, or to the buyer's club mates; once, since the approval goes with it.
void DeliverGift(Call& call, PurchaseGrant& grant) {
  const std::string& purchasableId = grant.purchasable.id;
  const std::string& purchaseId = grant.transactionId;
  const auto offer = FindOffer(call, purchasableId);
  if (!offer) return;
  const auto approval = call.Db().QueryRow(
      "SELECT receiver_id, message FROM gift_shop_approvals WHERE user_id = ? AND purchasable = ?",
      call.UserId(), purchasableId);
  if (!approval) return;
  const std::string receiverId = (*approval)[0].Text();
  const std::string message = (*approval)[1].Text();
  // Removed once its fields are copied out. A second grant then finds no approval and stops above,
  // and the buyer needs a new approval for the next gift.
  call.Db().Execute("DELETE FROM gift_shop_approvals WHERE user_id = ? AND purchasable = ?",
                    call.UserId(), purchasableId);
  if (offer->type != "team") {
    Send(call, *offer, purchaseId, receiverId, message);
    return;
  }
  ClubStore clubs(call);
  const std::string club = clubs.ClubOf(call.UserId());
  if (club.empty()) return;
  // The members are read now, not at approval, so a player who joined in between also receives the
  // gift and one who left does not. The buyer is passed over.
  for (const auto& member : clubs.Members(club)) {
    if (member.userId != call.UserId()) Send(call, *offer, purchaseId, member.userId, message);
  }
}

}  // namespace

void InstallGiftShop(ServerBuilder& server) {
  // An approval goes with the buyer's account and a gift with the receiver's. "sender_id"
  // references nothing, so a gift can still be claimed after the sender's account is deleted.
  server.Schema("gift_shop", {R"(
    CREATE TABLE gift_shop_approvals(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      purchasable TEXT NOT NULL,
      receiver_id TEXT NOT NULL,
      message TEXT NOT NULL,
      PRIMARY KEY(user_id, purchasable));
    CREATE TABLE gift_shop_gifts(
      purchase_id TEXT NOT NULL,
      receiver_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      sender_id TEXT NOT NULL,
      shortcode TEXT NOT NULL,
      gift_type TEXT NOT NULL,
      prizes TEXT NOT NULL,
      claimed INTEGER NOT NULL,
      sent_at INTEGER NOT NULL,
      PRIMARY KEY(purchase_id, receiver_id)))"});
  server.Config<GiftShopSettings>("giftShop");
  server.Rpc("GiftShop_ApproveGift", ApproveGift);
  // This name must equal the "rewardId" that Send writes into the notification.
  server.Use<RewardKinds>().handlers.Add("GiftShopReward", RedeemGift);
  server.Use<PurchaseHooks>().starting.push_back(MayStart);
  server.Use<PurchaseHooks>().granted.push_back(DeliverGift);
}

}  // namespace tresk::server
