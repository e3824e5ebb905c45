/*
 * Runs a player's ingredient market and the assistant who sells one chosen ingredient on
 * commission. Both keep one row per player, with their offers as JSON; a call loads that state,
 * checks it, charges or credits the player, saves it and answers with the new state. Nothing runs
 * on a timer: a market is renewed when it is next read, and a hire or commission ends because its
 * stored date has passed. Prices are copied into an offer when it is made, and a sale charges that
 * copy. Store purchases come in through hooks, which open slots in configured order or lengthen
 * the hire.
 */
#include "platform/base/duration_text.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/random.h"
#include "platform/base/text.h"
#include "server/core/refusals.h"
#include "server/core/server_builder.h"
#include "server/food_truck/food_truck.h"
#include "server/food_truck/food_truck_rules.h"
#include "server/players/player.h"
#include "server/purchasing/catalogue.h"
#include "server/purchasing/purchasing.h"

namespace tresk::server {
namespace {

using namespace food_truck;

// Sent in place of an offer's id, this asks `PurchaseOffer` for a free hire.
constexpr std::string_view kFreeAssistant = "FREE_ASSISTANT";
// The status that each new offer carries. A sale leaves it alone and is recorded in `purchased`
// instead.
constexpr int kSlotActive = 0;

// The assistant's refusals, which the game reads by number.
constexpr int kAssistantNotActive = 10;
// A player has one commission at a time, and the earlier one has not ended.
constexpr int kCommissionActive = 20;
constexpr int kIngredientLocked = 22;
constexpr int kOfferExpired = 30;
// No offer of the stored commission has the id that was sent.
constexpr int kOfferInvalid = 40;
constexpr int kOfferPurchased = 45;
constexpr int kTrialUsed = 101;

const GenericRules& Generic(Call& call) { return call.Config<GenericRules>(); }
const ServerRules& Rules(Call& call) { return call.Config<ServerRules>(); }
const MarketRules& Market(Call& call) { return call.Config<MarketRules>(); }
const AssistantRules& Assistant(Call& call) { return call.Config<AssistantRules>(); }

// Puts back the "currency." prefix that `Price::CurrencyId` takes off; `CurrencyIdOf` removes it
// again when the offer is paid for.
Json PriceJson(const std::string& currencyId, int64_t amount) {
  return Json::Object({{"id", "currency." + currencyId}, {"amount", amount}, {"properties", ""}});
}

/// A fresh offer of an ingredient in one open slot.
Json NewOffer(Call& call, Random& random, const std::string& slotId) {
  // Each configured ingredient is equally likely, whether or not the player's trucks use it. Its
  // rarity decides only quantity and price.
  const auto& ingredients = Generic(call).ingredients;
  const std::string id = ingredients[random.Next(ingredients.Count())].id;
  const auto* offer = Rules(call).OfferOf(Generic(call).RarityOf(id));
  // The upper bound of the draw is exclusive, hence the added one: a range of 2 to 4 can give 2, 3
  // or 4. With a unit cost of 10, a draw of 3 is priced at 30 for the whole slot, not per unit.
  const int quantity = offer ? random.Next(offer->minQuantity, offer->maxQuantity + 1) : 1;
  const int64_t price = offer ? offer->unitCost.Amount() * quantity : 0;
  return Json::Object({{"_id", slotId},
                       {"purchased", false},
                       {"ingredient", Json::Object({{"_id", id}, {"quantity", quantity}})},
                       {"cost", PriceJson(offer ? offer->unitCost.CurrencyId() : "coins", price)},
                       {"status", kSlotActive}});
}

// An empty `lastRefresh` marks a player who has no market yet. `slots` holds only the open slots;
// locked ones exist only in the configuration.
struct MarketState {
  std::string lastRefresh;
  Json slots = Json::Array();
};

MarketState LoadMarket(Call& call) {
  const auto row = call.Db().QueryRow(
      "SELECT last_refresh, slots FROM food_truck_market WHERE user_id = ?", call.UserId());
  if (!row) return {};
  return {(*row)[0].Text(), Json::Parse((*row)[1].Text())};
}

void SaveMarket(Call& call, const MarketState& market) {
  call.Db().Execute(
      "INSERT INTO food_truck_market(user_id, last_refresh, slots) VALUES(?, ?, ?) "
      "ON CONFLICT(user_id) DO UPDATE SET last_refresh = excluded.last_refresh, "
      "slots = excluded.slots",
      call.UserId(), market.lastRefresh, market.slots.ToString());
}

/// New offers in every open slot.
void Renew(Call& call, MarketState& market) {
  // One generator serves the whole loop, so the slots draw successive values from it.
  Random random(Random::Shared().NextBits());
  Json slots = Json::Array();
  // Only the slot ids survive. Offers already sold are replaced too, so each open slot is for sale
  // again.
  for (const auto& slot : market.slots.Items())
    slots.Add(NewOffer(call, random, slot["_id"].StringOr("")));
  market.slots = slots;
  // The delay counts from here, so a paid refresh also puts off the next free one.
  market.lastRefresh = Stamp(call.Now());
}

/// The player's market, with the first configured slots open for a new player, renewed once its
/// offers have run out.
MarketState CurrentMarket(Call& call) {
  MarketState market = LoadMarket(call);
  if (market.lastRefresh.empty()) {
    const auto& slots = Market(call).slots;
    for (const auto& slot : slots) {
      // Opening stops at the first slot with a price or a purchasable. A free slot configured
      // after it stays locked until its turn.
      if (!slot.costs.IsEmpty() || !slot.purchasable.empty()) break;
      market.slots.Add(Json::Object({{"_id", slot.id}}));
    }
    // The slots added above hold only an id; this fills in their offers and sets the date that
    // marks the market as created.
    Renew(call, market);
    SaveMarket(call, market);
  } else if (call.Now() >
             ReadStamp(market.lastRefresh) + ParseDuration(Market(call).refreshDelay)) {
    // Delays that were missed do not add up. With a delay of 6h and a refresh at 08:00, the first
    // read after 14:00 renews once, even if it comes days later, and the next delay starts at that
    // read.
    Renew(call, market);
    SaveMarket(call, market);
  }
  return market;
}

Json MarketJson(const MarketState& market) {
  return Json::Object({{"lastRefresh", market.lastRefresh}, {"slots", market.slots}});
}

bool IsOpen(const MarketState& market, std::string_view slotId) {
  return market.slots.Items().Any(
      [&](const Json& slot) { return slot["_id"].StringOr("") == slotId; });
}

/// The first configured slot that is not open yet.
const MarketRules::Slot* NextLocked(Call& call, const MarketState& market) {
  // Configured order decides which slot comes next, so moving slots in the configuration changes
  // what players are offered.
  for (const auto& slot : Market(call).slots) {
    if (!IsOpen(market, slot.id)) return &slot;
  }
  return nullptr;
}

// Adds the slot in memory only; the caller must save the market.
void OpenSlot(Call& call, MarketState& market, const std::string& slotId) {
  Random random(Random::Shared().NextBits());
  market.slots.Add(NewOffer(call, random, slotId));
}

void Pay(Player& player, const std::string& currencyId, int64_t amount) {
  // No currency or no amount means free. The test also keeps a negative amount from turning into a
  // credit when it is negated below.
  if (currencyId.empty() || amount <= 0) return;
  // The refusal is thrown before the balance changes, and callers pay before they save their own
  // state.
  if (!player.CanAfford(currencyId, amount)) throw Conflict("Not enough currency");
  player.Add(currencyId, -amount);
}

std::string CurrencyIdOf(const Json& price) {
  Price read;
  read.id = price["id"].StringOr("");
  return read.CurrencyId();
}

Json GetMarket(Call& call) {
  return Json::Object({{"success", true}, {"market", MarketJson(CurrentMarket(call))}});
}

Json RefreshMarket(Call& call) {
  // This may itself renew and save an outdated market; the paid renewal below still follows.
  MarketState market = CurrentMarket(call);
  Player player(call);
  const auto& cost = Market(call).refreshCost;
  Pay(player, cost.CurrencyId(), cost.Amount());
  Renew(call, market);
  SaveMarket(call, market);
  return Json::Object({{"market", MarketJson(market)}, {"userTransaction", player.Transaction()}});
}

/// Opens the next locked slot for its price; one sold in the store opens only by its purchase.
Json BuySlot(Call& call) {
  MarketState market = CurrentMarket(call);
  const auto* slot = NextLocked(call, market);
  if (!slot) throw Conflict("Every slot is open");
  // Without this check, a slot meant for the store would open here for free whenever its `costs`
  // are empty.
  if (!slot->purchasable.empty()) throw Conflict("That slot is opened in the store");
  Player player(call);
  // Only the first price is charged. A slot without one opens for nothing when its turn comes.
  if (!slot->costs.IsEmpty()) Pay(player, slot->costs[0].CurrencyId(), slot->costs[0].Amount());
  OpenSlot(call, market, slot->id);
  SaveMarket(call, market);
  return Json::Object({{"market", MarketJson(market)}, {"userTransaction", player.Transaction()}});
}

Json BuySlotContent(Call& call, const Json& request) {
  const std::string slotId = IdOf(request["slotId"], "slotId");
  // If the offers ran out since the player last looked, they are renewed here first, so the sale
  // is for the slot's present offer at its present price.
  MarketState market = CurrentMarket(call);
  Player player(call);
  bool found = false;
  for (auto& slot : market.slots.EditItems()) {
    if (slot["_id"].StringOr("") != slotId) continue;
    if (slot["purchased"].BoolOr(false)) throw Conflict("That slot is sold");
    // The price comes from the stored offer, not from the request or the current configuration.
    Pay(player, CurrencyIdOf(slot["cost"]), slot["cost"]["amount"].Int64Or(0));
    const auto& ingredient = slot["ingredient"];
    player.Add(IngredientKey(ingredient["_id"].StringOr("")), ingredient["quantity"].Int64Or(0));
    // Has to follow the credit, since it works out which recipes the player's ingredients now
    // allow.
    NoteRecipesAtHand(call, call.UserId());
    // Marks the sale within the market that is saved below; a second purchase of the slot is then
    // refused until the next renewal.
    slot.Set("purchased", true);
    found = true;
  }
  if (!found) throw NotFound("No such open slot");
  SaveMarket(call, market);
  return Json::Object({{"market", MarketJson(market)}, {"userTransaction", player.Transaction()}});
}

/// A slot sold in the store opens when it is bought.
void SlotBought(Call& call, PurchaseGrant& grant) {
  const auto& slots = Market(call).slots;
  const bool sold =
      slots.Any([&](const auto& slot) { return slot.purchasable == grant.purchasable.id; });
  // The hook hears of other purchases as well, and leaves before loading or renewing a market for
  // them.
  if (!sold) return;
  MarketState market = CurrentMarket(call);
  const auto* next = NextLocked(call, market);
  // A slot opens only if it is the next in order, the same rule that `MayBuySlot` applies before
  // the purchase.
  if (!next || next->purchasable != grant.purchasable.id) return;
  OpenSlot(call, market, next->id);
  SaveMarket(call, market);
}

bool MayBuySlot(Call& call, const PurchasableConfig& purchasable) {
  const auto& slots = Market(call).slots;
  // True here means no objection: the purchasable has nothing to do with the market.
  if (!slots.Any([&](const auto& slot) { return slot.purchasable == purchasable.id; })) return true;
  const auto* next = NextLocked(call, CurrentMarket(call));
  // If the third and fourth slots are both sold in the store, the fourth is refused until the
  // third is open. Once every slot is open, `next` is null and the purchase is refused.
  return next && next->purchasable == purchasable.id;
}

// --- The assistant ---

struct AssistantState {
  // Counts free hires taken. The dates below are stamps, and empty ones read as long past, so a
  // new player is neither hired for nor tied to a commission.
  int freeTimeUsed = 0;
  std::string start;
  std::string end;
  Json offer =
      Json::Object({{"ingredientId", ""}, {"offers", Json::Array()}, {"start", ""}, {"end", ""}});
};

AssistantState LoadAssistant(Call& call, const std::string& userId) {
  const auto row = call.Db().QueryRow(
      "SELECT free_used, start_time, end_time, offer FROM food_truck_assistant WHERE user_id = ?",
      userId);
  AssistantState state;
  if (!row) return state;
  state.freeTimeUsed = static_cast<int>((*row)[0].Int());
  state.start = (*row)[1].Text();
  state.end = (*row)[2].Text();
  state.offer = Json::Parse((*row)[3].Text());
  return state;
}

void SaveAssistant(Call& call, const std::string& userId, const AssistantState& state) {
  call.Db().Execute(
      "INSERT INTO food_truck_assistant(user_id, free_used, start_time, end_time, offer) "
      "VALUES(?, ?, ?, ?, ?) ON CONFLICT(user_id) DO UPDATE SET free_used = excluded.free_used, "
      "start_time = excluded.start_time, end_time = excluded.end_time, offer = excluded.offer",
      userId, state.freeTimeUsed, state.start, state.end, state.offer.ToString());
}

Json StatusJson(Call& call, const std::string& userId, const AssistantState& state) {
  Json ingredients = Json::Array();
  const auto unlocked = UnlockedIngredients(call, userId);
  // Lists every configured ingredient, with locked ones marked rather than left out.
  for (const auto& ingredient : Generic(call).ingredients) {
    ingredients.Add(Json::Object(
        {{"ingredientId", ingredient.id}, {"unlocked", unlocked.Contains(ingredient.id)}}));
  }
  return Json::Object({{"freeTimeUsed", state.freeTimeUsed},
                       {"offer", state.offer},
                       {"ingredients", ingredients},
                       {"enabled", Assistant(call).enabled},
                       {"start", state.start},
                       {"end", state.end}});
}

/// Hired, or finishing a commission that outlasts the hire.
bool Hired(Call& call, const AssistantState& state) { return call.Now() < ReadStamp(state.end); }

/// Extends the hire, or starts a new one, by that long.
void Hire(Call& call, AssistantState& state, TimeSpan length) {
  // A running hire is extended from its end, so no paid time is lost. At 14:20, one more hour on a
  // hire that ends at 15:00 gives 16:00; with no hire running it gives 15:20.
  const DateTime from = Hired(call, state) ? ReadStamp(state.end) : call.Now();
  // Must come before `end` is replaced, since `Hired` reads it. An extension keeps the original
  // start.
  if (!Hired(call, state)) state.start = Stamp(call.Now());
  state.end = Stamp(from + length);
}

// A refusal is a normal answer with a code and the full status, not a thrown error, so the game
// can show the current state.
Json Refused(Call& call, const AssistantState& state, int code) {
  return Json::Object(
      {{"result", false}, {"errorCode", code}, {"status", StatusJson(call, call.UserId(), state)}});
}

Json GetAssistant(Call& call) {
  return StatusJson(call, call.UserId(), LoadAssistant(call, call.UserId()));
}

Json CreateOffer(Call& call, const Json& request) {
  const std::string ingredientId = IdOf(request["ingredientId"], "ingredientId");
  AssistantState state = LoadAssistant(call, call.UserId());
  if (!Assistant(call).enabled || !Hired(call, state))
    return Refused(call, state, kAssistantNotActive);
  // The earlier commission blocks a new one until its end date, even when all its offers are
  // bought.
  if (call.Now() < ReadStamp(state.offer["end"].StringOr("")))
    return Refused(call, state, kCommissionActive);
  if (!UnlockedIngredients(call, call.UserId()).Contains(ingredientId))
    return Refused(call, state, kIngredientLocked);
  Json offers = Json::Array();
  int index = 0;
  for (const auto& offer : Rules(call).assistant.offers) {
    // Each offer gets a fresh id with its index at the end, so an id from an earlier commission
    // matches nothing in this one.
    offers.Add(Json::Object({{"purchased", false},
                             {"offerId", Format("{0}_{1}", call.NewId(), index++)},
                             {"quantity", offer.quantity},
                             {"cost", PriceJson(offer.cost.CurrencyId(), offer.cost.Amount())}}));
  }
  // This setting is a plain number of hours, not a text for `ParseDuration`. One that cannot be
  // read counts as 2 hours.
  const double hours = TryParseDouble(Assistant(call).offerDuration).ValueOr(2);
  // The end is fixed now and does not depend on the hire, so a commission begun in its last minute
  // still runs its full length.
  state.offer = Json::Object({{"ingredientId", ingredientId},
                              {"offers", offers},
                              {"start", Stamp(call.Now())},
                              {"end", Stamp(call.Now() + TimeSpan::FromHours(hours))}});
  SaveAssistant(call, call.UserId(), state);
  return Json::Object(
      {{"result", true}, {"errorCode", 0}, {"status", StatusJson(call, call.UserId(), state)}});
}

Json PurchaseOffer(Call& call, const Json& request) {
  const std::string offerId = IdOf(request["offerId"], "offerId");
  AssistantState state = LoadAssistant(call, call.UserId());
  Player player(call);
  // Captures by reference, so each answer shows the state and the player's transaction as they are
  // when it is built.
  const auto answer = [&](bool result, int code) {
    return Json::Object({{"result", result},
                         {"errorCode", code},
                         {"status", StatusJson(call, call.UserId(), state)},
                         {"userTransaction", player.Transaction()}});
  };
  if (offerId == kFreeAssistant) {
    // With a maximum of 1, the first request finds 0 used and passes; the second finds 1 and is
    // refused. Free hires are handled before the check below, since a player with no running hire
    // must be able to take one.
    if (state.freeTimeUsed >= Assistant(call).freeTimeMax) return answer(false, kTrialUsed);
    ++state.freeTimeUsed;
    Hire(call, state, ParseDuration(Rules(call).assistant.trialDuration));
    SaveAssistant(call, call.UserId(), state);
    return answer(true, 0);
  }
  // Either a running hire or a running commission is enough, so offers can still be bought after
  // the hire has ended.
  if (call.Now() >= ReadStamp(state.end) &&
      call.Now() >= ReadStamp(state.offer["end"].StringOr("")))
    return answer(false, kAssistantNotActive);
  for (auto& offer : state.offer["offers"].Items()) {
    if (offer["offerId"].StringOr("") != offerId) continue;
    // Reached when the hire outlasts the commission: with a hire until 18:00 and a commission that
    // ended at 15:00, a purchase at 16:00 passes the check above and stops here.
    if (call.Now() >= ReadStamp(state.offer["end"].StringOr("")))
      return answer(false, kOfferExpired);
    if (offer["purchased"].BoolOr(false)) return answer(false, kOfferPurchased);
    // Too little currency throws a conflict instead of answering with a code, and the offer is not
    // marked as sold.
    Pay(player, CurrencyIdOf(offer["cost"]), offer["cost"]["amount"].Int64Or(0));
    player.Add(IngredientKey(state.offer["ingredientId"].StringOr("")),
               offer["quantity"].Int64Or(0));
    NoteRecipesAtHand(call, call.UserId());
    // The list is rebuilt from copies, with the bought offer marked by its id.
    Json offers = Json::Array();
    for (const auto& each : state.offer["offers"].Items()) {
      Json copy = each;
      if (copy["offerId"].StringOr("") == offerId) copy.Set("purchased", true);
      offers.Add(copy);
    }
    // `offer` may refer into the list that is replaced here, so its price and quantity are used
    // before this, and the method returns without continuing the loop.
    state.offer.Set("offers", offers);
    SaveAssistant(call, call.UserId(), state);
    return answer(true, 0);
  }
  return answer(false, kOfferInvalid);
}

/// A package of the assistant's configuration hires it for its length.
void AssistantBought(Call& call, PurchaseGrant& grant) {
  // There is no stop at a match, and the state is loaded afresh each time, so two packages with
  // the same code would both add their length.
  for (const auto& package : Assistant(call).purchasables) {
    if (package.shortCode != grant.purchasable.id) continue;
    AssistantState state = LoadAssistant(call, grant.player.Id());
    // Buying during a hire adds to its end, as the free hire does.
    Hire(call, state, ParseDuration(package.duration));
    SaveAssistant(call, grant.player.Id(), state);
  }
}

}  // namespace

void InstallFoodTruckMarket(ServerBuilder& server) {
  server.Config<MarketRules>("foodTruckMarket", "foodTruck");
  server.Config<AssistantRules>("marketAssistant");
  // Offers are stored whole as JSON text, so a change to their keys must still read the rows
  // already saved. Both rows go when the account is deleted.
  server.Schema("foodTruckMarket", {R"(
    CREATE TABLE food_truck_market(
      user_id TEXT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
      last_refresh TEXT NOT NULL,
      slots TEXT NOT NULL);
    CREATE TABLE food_truck_assistant(
      user_id TEXT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
      free_used INTEGER NOT NULL,
      start_time TEXT NOT NULL,
      end_time TEXT NOT NULL,
      offer TEXT NOT NULL);
  )"});
  server.Rpc("FoodTruck_GetMarket", GetMarket);
  server.Rpc("FoodTruck_RefreshMarket", RefreshMarket);
  server.Rpc("FoodTruck_BuySlot", BuySlot);
  server.Rpc("FoodTruck_BuySlotContent", BuySlotContent);
  server.Rpc("MarketAssistant_GetStatus", GetAssistant);
  server.Rpc("MarketAssistant_CreateOffer", CreateOffer);
  server.Rpc("MarketAssistant_PurchaseOffer", PurchaseOffer);
  // `MayBuySlot` is asked as a purchase starts, the other two act once it is granted. Each tests
  // the purchasable's id itself and ignores those that are not its own.
  server.Use<PurchaseHooks>().starting.push_back(MayBuySlot);
  server.Use<PurchaseHooks>().granted.push_back(SlotBought);
  server.Use<PurchaseHooks>().granted.push_back(AssistantBought);
}

}  // namespace tresk::server
