/*
 * Runs a daily treasure map inside a calendar round. Finished matches advance the day's mission,
 * claiming the mission gives shovels, and a shovel opens one hole and pays the prize under it, if
 * there is one. Handlers build a Visit, which loads the player's OlderDig and starts a new day in
 * memory when the stored one is not today; Save is what writes it back. Where the prizes lie and
 * what they pay is worked out again from the player, the round and the day. Bought packs add
 * shovels through the purchase hooks.
 */
#include "server/minigames/zarov_azar.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/random.h"
#include "server/calendar/calendar.h"
#include "server/core/request_numbers.h"
#include "server/core/server_builder.h"
#include "server/notifications/notifications.h"
#include "server/players/player.h"
#include "server/purchasing/catalogue.h"
#include "server/purchasing/purchasing.h"
#include "server/settlement/settlement.h"
#include "server/settlement/stakes.h"

namespace tresk::server {
namespace {

constexpr std::string_view kEventType = "zarovAzar";
constexpr std::string_view kQuickNotification = "ZarovAzar";
constexpr int kMaxHoles = 36;
// Caps the counted matches and wins, and also the target that Validate accepts, so an accepted
// target can be reached.
constexpr int kMaxCount = 1000;

struct ZarovAzarSchedule : calendar::Schedule {};

/// One of the missions that the days take in turn.
struct MissionRule {
  void Fields(Archive& field) {
    field("missionId", missionId);
    field("objective", objective);
    field("target", target);
    field("reward", reward);
    field("descriptionKey", descriptionKey);
    field("shortDescriptionKey", shortDescriptionKey);
    field("actionDescriptionKey", actionDescriptionKey);
    field("actionPanel", actionPanel);
  }
  std::string missionId;
  /// "play" counts every match that ends, "win" those won.
  std::string objective;
  int target = 0;
  // A number of shovels, added to the dig when the mission is claimed, and not a currency of the
  // player's balance.
  int reward = 0;
  std::string descriptionKey;
  std::string shortDescriptionKey;
  std::string actionDescriptionKey;
  std::string actionPanel;
};

/// A prize hidden in each map: its sack's type, and the range its amount is drawn from.
struct PrizeRule {
  void Fields(Archive& field) {
    field("type", type);
    field("currency", currency);
    field("min", min);
    field("max", max);
  }
  std::string type;
  /// As the tables name it: "Coins", "Tokens".
  std::string currency;
  int min = 0;
  int max = 0;
};

struct PackRule {
  void Fields(Archive& field) {
    field("purchasable", purchasable);
    field("shovels", shovels);
  }
  std::string purchasable;
  int shovels = 0;
};

/// The server-only "zarovAzarRules": the map, the days' missions, the prizes and the packs.
struct ZarovAzarRules {
  void Fields(Archive& field) {
    field("holes", holes);
    field("missions", missions);
    field("prizes", prizes);
    field("packs", packs);
  }
  // Guards what the rest relies on: Mission takes a remainder by the number of missions, Hidden
  // needs a hole of its own for each prize, and a prize's range must not be reversed.
  void Validate() const {
    if (holes < 1 || holes > kMaxHoles) throw FormatError("The map's holes are out of bounds");
    if (missions.IsEmpty()) throw FormatError("No missions");
    for (const MissionRule& mission : missions) {
      if (mission.objective != "play" && mission.objective != "win") {
        throw FormatError(Format("The mission \"{0}\" has no objective", mission.missionId));
      }
      if (mission.target < 1 || mission.target > kMaxCount || mission.reward < 1) {
        throw FormatError(Format("The mission \"{0}\" is out of bounds", mission.missionId));
      }
    }
    if (prizes.IsEmpty() || prizes.Count() > holes) throw FormatError("The prizes do not fit");
    for (const PrizeRule& prize : prizes) {
      if (prize.min < 0 || prize.max < prize.min) throw FormatError("A prize's range is wrong");
    }
    for (const PackRule& pack : packs) {
      if (pack.shovels < 1) throw FormatError("A pack holds no shovels");
    }
  }
  // A pack can name the purchasable by its id or by its short code, and the first pack that
  // matches wins. Null means that the purchase is none of this event's packs; the purchase hooks
  // then leave it alone.
  const PackRule* Pack(const PurchasableConfig& purchasable) const {
    const std::string shortCode = purchasable.properties["shortCode"].StringOr(purchasable.id);
    for (const PackRule& pack : packs) {
      if (pack.purchasable == purchasable.id || pack.purchasable == shortCode) return &pack;
    }
    return nullptr;
  }

  int holes = 9;
  List<MissionRule> missions;
  List<PrizeRule> prizes;
  List<PackRule> packs;
};

/// One player's dig in one round. The day's part starts afresh on each UTC day; the shovels and
/// the packs are the round's.
struct OlderDig {
  void Fields(Archive& field) {
    field("day", day);
    field("matches", matches);
    field("wins", wins);
    field("claimed", claimed);
    field("holes", holes);
    field("found", found);
    field("shovels", shovels);
    field("shovelsUsed", shovelsUsed);
    field("iapPurchased", iapPurchased);
  }

  // The UTC day that the matches, wins, claim, holes and finds belong to. A new dig has none yet,
  // so the first Visit starts a day.
  std::string day;
  int matches = 0;
  int wins = 0;
  bool claimed = false;
  // One flag for each hole, true once dug, while `found` has one for each prize in the order of
  // the rules.
  List<bool> holes;
  List<bool> found;
  // Shovels left to spend; unused ones carry over to the next day of the same round.
  int shovels = 0;
  int shovelsUsed = 0;
  int iapPurchased = 0;
};

uint64_t Hash(std::initializer_list<std::string_view> parts) {
  uint64_t hash = 14695981039346656037ull;
  for (const std::string_view part : parts) {
    for (const char c : part) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    // Closing each part with a slash keeps the borders between parts in the hash, so "ab", "c" and
    // "a", "bc" are hashed as different texts.
    hash = (hash ^ '/') * 1099511628211ull;
  }
  return hash;
}

/// Where one prize lies in a day's map, and what it pays.
struct HiddenPrize {
  int hole = 0;
  Amount amount;
};

/// Everything the server knows of one player's dig in the round played now.
struct Visit {
  // The player and the round are passed in because they are not always the caller's: Hint and
  // GrantPack name another source for the player, and Hint looks for the active round where others
  // take the one played now.
  Visit(Call& call, const std::string& userId, Optional<calendar::Instance> round)
      : call(call), userId(userId), instance(std::move(round)) {
    // Without a round the dig keeps its defaults and no map, so callers test `instance` before
    // they use the map or call Save.
    if (!instance) return;
    const auto row = call.Db().QueryRow(
        "SELECT state FROM zarov_azar_digs WHERE user_id = ? AND instance_id = ?", userId,
        instance->id);
    if (row) {
      dig = FromJson<OlderDig>((*row)[0].Text());
      stored = true;
    }
    // The new day exists in memory until a Save. A reader such as GetStatus does not store it, and
    // the next Visit starts the same day again.
    if (dig.day != Today()) StartDay();
  }

  const ZarovAzarRules& Rules() const { return call.Config<ZarovAzarRules>(); }
  std::string Today() const { return call.Now().ToString("yyyy-MM-dd"); }
  const MissionRule& Mission() const {
    // Whole days since the Unix epoch, so the mission changes at midnight UTC and is the same for
    // all players. With 3 missions, day 20000 leaves a remainder of 2 and takes the last one.
    const int64_t day = call.Now().ToUnixSeconds() / 86400;
    return Rules().missions[static_cast<int>(day % Rules().missions.Count())];
  }
  // Held at the target for display: 5 wins towards a target of 3 give 3.
  int Progress() const {
    const int value = Mission().objective == "win" ? dig.wins : dig.matches;
    return std::min(value, Mission().target);
  }
  bool Reached() const { return Progress() >= Mission().target; }
  bool GotAllPrizes() const {
    return dig.found.All([](bool found) { return found; });
  }
  // The map is over when its holes are all dug or its prizes all found, so shovels are not spent
  // on holes that can pay nothing.
  bool AllDug() const {
    return dig.holes.All([](bool dug) { return dug; }) || GotAllPrizes();
  }
  /// The map can be dug once the day's mission is claimed, until it is over.
  bool Playable() const { return dig.claimed && !AllDug(); }
  bool CanBuy() const { return Playable() && dig.shovels < 1; }

  /// The day's prizes, placed in distinct holes from the player, the round and the day.
  List<HiddenPrize> Hidden() const {
    // The same three values give the same map on each call of the day, so a dig finds what an
    // earlier call would have found. Changing the order of the draws or the prize rules moves
    // prizes under maps already begun.
    Random random(Hash({userId, instance->id, dig.day}));
    List<int> holes;
    for (int hole = 0; hole < Rules().holes; ++hole) holes.Add(hole);
    List<HiddenPrize> hidden;
    for (const PrizeRule& prize : Rules().prizes) {
      // Picks a position in the list of holes still free, not a hole's number. From holes 0 to 8,
      // position 4 is hole 4; with that removed, position 4 is hole 5, so no two prizes share a
      // hole.
      const int at = random.Next(0, holes.Count());
      // The added 1 makes the maximum itself possible: a range of 5 to 10 can pay 10. Entries
      // follow the order of the prize rules, as `found` does.
      hidden.Add({holes[at], Amount{prize.currency, random.Next(prize.min, prize.max + 1)}});
      holes.RemoveAt(at);
    }
    return hidden;
  }

  /// Keeps the state, and notes the player in the round first.
  void Save() {
    // Runs on a player's first Save in the round; `stored` then keeps later ones from repeating
    // it.
    if (!stored) calendar::Open(call, kEventType, *instance);
    stored = true;
    call.Db().Execute(
        "INSERT INTO zarov_azar_digs(user_id, instance_id, state) VALUES(?, ?, ?) "
        "ON CONFLICT(user_id, instance_id) DO UPDATE SET state = excluded.state",
        userId, instance->id, ToJsonValue(dig).ToString());
  }

  /// `ZarovAzarStatus`.
  Json StatusJson() const {
    const MissionRule& mission = Mission();
    Json args = Json::Array();
    // The target goes along as text, to be filled into the mission's description.
    args.Add(Json::Object({{"type", "plain"}, {"value", ToText(mission.target)}}));
    Json prizes = Json::Array();
    for (int index = 0; index < Rules().prizes.Count(); ++index) {
      const PrizeRule& prize = Rules().prizes[index];
      prizes.Add(Json::Object({{"type", prize.type},
                               {"redeemed", dig.found[index]},
                               {"prizeRangeMin", prize.min},
                               {"prizeRangeMax", prize.max}}));
    }
    // "completed" tells that the mission is claimed, not that it is reached: at 3 of 3 before the
    // claim it is still false. The mission's instance id joins the round and the day, so the same
    // mission on another day has another id.
    return Json::Object(
        {{"instanceEndTime", instance->active.end.ToString("O")},
         {"shovels", dig.shovels},
         {"shovelsUsed", dig.shovelsUsed},
         {"iap_purchased", dig.iapPurchased},
         {"mission",
          Json::Object({{"descriptionKey", Json::Object({{"descriptionKey", mission.descriptionKey},
                                                         {"args", args}})},
                        {"shortDescriptionKey", mission.shortDescriptionKey},
                        {"completed", dig.claimed},
                        {"actionDescriptionKey", mission.actionDescriptionKey},
                        {"currentValue", Progress()},
                        {"targetValue", mission.target},
                        {"reward", mission.reward},
                        {"actionPanel", mission.actionPanel},
                        {"missionId", mission.missionId},
                        {"objective", mission.objective},
                        {"missionInstanceId", Format("{0}_{1}", instance->id, dig.day)}})},
         {"prizes", prizes},
         {"holes", ToJsonValue(dig.holes)}});
  }

  Call& call;
  std::string userId;
  Optional<calendar::Instance> instance;
  OlderDig dig;
  // True once the dig has a row, whether loaded or just saved.
  bool stored = false;

 private:
  // Leaves the shovels, their use and the packs bought, which belong to the round. The flags are
  // sized from the rules of the moment, so that they match the map's holes and prizes.
  void StartDay() {
    dig.day = Today();
    dig.matches = 0;
    dig.wins = 0;
    dig.claimed = false;
    dig.holes = List<bool>::Repeat(false, Rules().holes);
    dig.found = List<bool>::Repeat(false, Rules().prizes.Count());
  }
};

Visit Caller(Call& call) {
  return Visit(call, call.UserId(), calendar::PlayedNow(call, kEventType));
}

// StatusJson reads the round's end and id, so without a round the answer is a null status.
Json StatusOrNull(const Visit& visit) { return visit.instance ? visit.StatusJson() : Json(); }

Json GetStatus(Call& call) {
  const Visit visit = Caller(call);
  return Json::Object({{"status", StatusOrNull(visit)}});
}

/// Pays the day's mission once, when the server's own count has reached it.
Json CompleteMission(Call& call) {
  Visit visit = Caller(call);
  // The claim is part of the test, so a repeated call pays nothing and answers with `result` false
  // and the current status.
  const bool due = visit.instance && visit.Reached() && !visit.dig.claimed;
  if (due) {
    visit.dig.claimed = true;
    visit.dig.shovels += visit.Mission().reward;
    visit.Save();
    // Hint reads the stored row through a Visit of its own, so the claim must be saved before the
    // notifications are pushed.
    PushQuickNotifications(call);
  }
  return Json::Object({{"result", due}, {"status", StatusOrNull(visit)}});
}

/// Spends a shovel on a hole of the day's map that is not dug yet, and pays what it hides, once.
/// Anything else is refused with `result` false, and nothing is spent.
Json Dig(Call& call, const Json& request) {
  // The fallback of -1 is no hole's number, so it is refused below and does not dig hole 0.
  const int holeId = IntOf(request["holeId"], "holeId", -1);
  Visit visit = Caller(call);
  Player player(call);
  // Captures the visit by reference, and is called only before anything is spent, so a refusal
  // shows the unchanged state.
  const auto refused = [&](std::string_view message) {
    return Json::Object({{"message", message},
                         {"result", false},
                         {"holeId", holeId},
                         {"status", StatusOrNull(visit)},
                         {"prize", Json::Object({{"prizeFound", false}})},
                         {"userTransaction", player.Transaction()}});
  };
  if (!visit.instance) return refused("There is no dig now");
  if (!visit.Playable()) return refused("The map is closed");
  // The bounds are checked before the next line indexes the holes with a number from the request.
  if (holeId < 0 || holeId >= visit.dig.holes.Count()) return refused("There is no such hole");
  if (visit.dig.holes[holeId]) return refused("The hole is dug already");
  if (visit.dig.shovels < 1) return refused("No shovels");
  --visit.dig.shovels;
  ++visit.dig.shovelsUsed;
  visit.dig.holes[holeId] = true;
  Json details = Json::Array();
  const List<HiddenPrize> hidden = visit.Hidden();
  for (int index = 0; index < hidden.Count(); ++index) {
    // Holes are distinct, so at most one prize passes this test; an empty `details` means that the
    // shovel found nothing.
    if (hidden[index].hole != holeId || visit.dig.found[index]) continue;
    visit.dig.found[index] = true;
    player.Add(hidden[index].amount.CurrencyId(), hidden[index].amount.value);
    details.Add(ToJsonValue(hidden[index].amount));
  }
  // Comes after the hole, the shovel and the find are all recorded, so one write keeps them
  // together.
  visit.Save();
  return Json::Object(
      {{"message", ""},
       {"result", true},
       {"holeId", holeId},
       {"status", visit.StatusJson()},
       {"prize", Json::Object({{"prizeFound", details.Count() > 0}, {"prizeDetails", details}})},
       {"userTransaction", player.Transaction()}});
}

/// Every match but training counts towards the day's mission while a round is played.
void CountMatch(Call& call, const MatchReport& match, Json&) {
  if (match.stakes.isTraining || match.outcome == MatchOutcome::Unfinished) return;
  Visit visit = Caller(call);
  if (!visit.instance) return;
  // Taken before the match is counted, so the push below happens on the match that reaches the
  // target: with a target of 3 the third match pushes and the fourth does not.
  const bool reached = visit.Reached();
  visit.dig.matches = std::min(visit.dig.matches + 1, kMaxCount);
  // A win adds to both counts, and the day's objective decides which one Progress reads.
  if (match.outcome == MatchOutcome::Won) visit.dig.wins = std::min(visit.dig.wins + 1, kMaxCount);
  visit.Save();
  if (visit.Reached() != reached) PushQuickNotifications(call);
}

/// Home's invitation: the day's new mission, or the mission reached and not yet claimed.
Json Hint(Call& call, const std::string& userId) {
  const Visit visit(call, userId, calendar::ActiveNow(call, kEventType));
  if (!visit.instance || visit.dig.claimed) return QuickNotificationSince(kQuickNotification, {});
  // The later of today's midnight and the round's start: on a first day that starts at 10:00 the
  // invitation dates from 10:00, and on later days from midnight.
  const DateTime since = std::max(call.Now().Date(), visit.instance->active.start);
  const char* status = visit.Reached() ? "mission_completed" : "new_mission";
  return QuickNotificationSince(kQuickNotification, since, 1,
                                Json::Object({{"status", status}}).ToString());
}

/// A pack is sold only while the map waits for shovels that the player has not.
bool MayBuy(Call& call, const PurchasableConfig& purchasable) {
  // The hook is asked about other purchases too, and those must pass.
  if (!call.Config<ZarovAzarRules>().Pack(purchasable)) return true;
  return Caller(call).CanBuy();
}

/// A pack's shovels go to the round played now, once for each transaction.
void GrantPack(Call& call, PurchaseGrant& grant) {
  const PackRule* pack = call.Config<ZarovAzarRules>().Pack(grant.purchasable);
  if (!pack) return;
  // Uses the player of the grant, whose purchase this is, and not the user of the call.
  Visit visit(call, grant.player.Id(), calendar::PlayedNow(call, kEventType));
  if (!visit.instance) return;
  visit.dig.shovels += pack->shovels;
  ++visit.dig.iapPurchased;
  visit.Save();
}

/// The shovels left go with their round, and its invitation with them.
void CloseRound(Call& call, const calendar::Instance& round) {
  // The players are read before the rows that name them are deleted, and notified after, so that
  // Hint no longer finds a dig of this round.
  List<std::string> players;
  for (const auto& row :
       call.Db().Query("SELECT user_id FROM zarov_azar_digs WHERE instance_id = ?", round.id)) {
    players.Add(row[0].Text());
  }
  call.Db().Execute("DELETE FROM zarov_azar_digs WHERE instance_id = ?", round.id);
  for (const std::string& userId : players) PushQuickNotifications(call, userId);
}

}  // namespace

// MayBuy is asked when a purchase starts and GrantPack runs when one is granted; both find the
// pack by the same lookup.
void InstallZarovAzar(ServerBuilder& server) {
  calendar::UseCalendar<ZarovAzarSchedule>(server, kEventType, CloseRound);
  server.Config<ZarovAzarRules>("zarovAzarRules");
  // The key begins with the user, so CloseRound's two statements, which go by round alone, depend
  // on the second index to avoid reading the whole table.
  server.Schema("zarovAzar", {R"(
    CREATE TABLE zarov_azar_digs(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      instance_id TEXT NOT NULL,
      state TEXT NOT NULL,
      PRIMARY KEY(user_id, instance_id)) WITHOUT ROWID;
    CREATE INDEX zarov_azar_digs_by_round ON zarov_azar_digs(instance_id))"});
  server.Rpc("ZarovAzar_GetStatus", GetStatus);
  server.Rpc("ZarovAzar_CompleteMission", CompleteMission);
  server.Rpc("ZarovAzar_Dig", Dig);
  server.Use<MatchHooks>().ended.push_back(CountMatch);
  server.Use<QuickNotifications>().makers.push_back(Hint);
  server.Use<PurchaseHooks>().starting.push_back(MayBuy);
  server.Use<PurchaseHooks>().granted.push_back(GrantPack);
}

}  // namespace tresk::server
