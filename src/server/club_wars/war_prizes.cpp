/*
 * Works out what the club wars pay: the prizes of a rank, and a ladder of wins with a free and a
 * paid track. Take and OpenAndPayPaidTrack record each rung they give in freeRedeemed or
 * iapRedeemed, the lists that stop a rung from being given twice. Take hands its prizes back
 * unpaid, in the form that PayPrizes adds to a player. The last two functions keep a purchase's
 * round with its transaction and later tell whether that round is still shown.
 */
#include "server/club_wars/war_prizes.h"

#include "server/core/refusals.h"
#include "server/players/player.h"
#include "server/purchasing/purchasing.h"

namespace tresk::server {

void WarPrize::Fields(Archive& field) {
  field("currency", currency);
  field("value", value);
  field("prize", prize);
}

void LadderRung::Fields(Archive& field) {
  field("minVictories", minVictories);
  field("free", free);
  field("iap", iap);
}

void RankPrizes::Fields(Archive& field) {
  field("rank", rank);
  field("prizes", prizes);
}

Json PrizesJson(const List<WarPrize>& prizes) {
  Json list = Json::Array();
  for (const auto& prize : prizes) list.Add(prize.prize);
  return list;
}

void PayPrizes(Player& player, const List<WarPrize>& prizes) {
  for (const auto& prize : prizes) {
    // An amount of zero or less is skipped as well, so a prize never takes currency away.
    if (!prize.currency.empty() && prize.value > 0) player.Add(prize.currency, prize.value);
  }
}

// The first entry of a rank wins. The pointer leads into the caller's list, so it holds only while
// that list stays alive and unchanged.
const RankPrizes* PrizesOfRank(const List<RankPrizes>& prizes, int rank) {
  for (const auto& p : prizes) {
    if (p.rank == rank) return &p;
  }
  return nullptr;
}

bool LadderProgress::NamesRung(const Json& data) {
  return data.IsObject() && data.Contains("minVictories");
}

Optional<List<WarPrize>> LadderProgress::Take(const List<LadderRung>& ladder, const Json& data) {
  const int wanted = data["minVictories"].IntOr(-1);
  const bool paid = data["type"].StringOr("") == "IAP";
  const auto rung = ladder.Find([&](const LadderRung& r) { return r.minVictories == wanted; });
  List<int>& redeemed = paid ? iapRedeemed : freeRedeemed;
  // With 4 wins, rung 3 can be taken once on each track, the paid one only after it opens, while
  // rung 5 gives none. A refusal changes nothing.
  if (!rung || wins < wanted || redeemed.Contains(wanted) || (paid && !iap)) return {};
  redeemed.Add(wanted);
  return paid ? rung->iap : rung->free;
}

bool LadderProgress::Complete(const List<LadderRung>& ladder) const {
  return ladder.All([&](const LadderRung& rung) {
    return freeRedeemed.Contains(rung.minVictories) && iapRedeemed.Contains(rung.minVictories);
  });
}

// The paid track need not be open, so before the purchase this counts what opening it would
// release.
int LadderProgress::PaidWaiting(const List<LadderRung>& ladder) const {
  return ladder.Count([&](const LadderRung& rung) {
    return rung.minVictories <= wins && !iapRedeemed.Contains(rung.minVictories);
  });
}

void LadderProgress::Restart(Player& player, std::string_view item,
                             const List<LadderRung>& ladder) {
  // Both checks come before the spending, so a refusal leaves the climb and the item as they were.
  // The flag iap is not reset: a paid track once opened serves the next climb too.
  if (!Complete(ladder)) throw Conflict("The ladder is not complete");
  if (!player.CanAfford(item, 1)) throw Conflict("The restart was not bought");
  player.Add(item, -1);
  wins = 0;
  freeRedeemed.Clear();
  iapRedeemed.Clear();
}

void LadderProgress::OpenPaidTrack(Player& player, std::string_view item) {
  if (iap) return;
  if (!player.CanAfford(item, 1)) throw Conflict("The paid track was not bought");
  player.Add(item, -1);
  iap = true;
}

bool LadderProgress::OpenAndPayPaidTrack(Player& player, std::string_view item,
                                         const List<LadderRung>& ladder) {
  if (iap) return false;
  OpenPaidTrack(player, item);
  List<WarPrize> prizes;
  for (const auto& rung : ladder) {
    // With 4 wins and rungs at 2, 4 and 6, this pays 2 and 4 and leaves 6 unmarked.
    if (rung.minVictories > wins || iapRedeemed.Contains(rung.minVictories)) continue;
    iapRedeemed.Add(rung.minVictories);
    prizes.AddRange(rung.iap);
  }
  PayPrizes(player, prizes);
  return !prizes.IsEmpty();
}

Json LadderProgress::StatusJson(const List<LadderRung>& ladder) const {
  Json rungs = Json::Array();
  for (const auto& rung : ladder) {
    rungs.Add(Json::Object({{"minVictories", rung.minVictories},
                            {"redeemedFree", freeRedeemed.Contains(rung.minVictories)},
                            {"redeemedIAP", iapRedeemed.Contains(rung.minVictories)},
                            {"prizesFree", PrizesJson(rung.free)},
                            {"prizesIAP", PrizesJson(rung.iap)}}));
  }
  return Json::Object({{"intermediatePrizes", rungs},
                       {"intermediatePrizesIAPPurchased", iap},
                       {"intermediatePrizesMatchWon", wins}});
}

void KeepRoundOfPaidTrack(Call& call, std::string_view eventType, const std::string& transactionId,
                          const PaidTrackRound& round, std::string_view instanceId) {
  KeepRoundOfPurchase(call, eventType, transactionId,
                      Json::Object({{"roundId", round.roundId},
                                    {"instanceId", std::string(instanceId)},
                                    {"clubId", round.clubId}}));
}

Optional<PaidTrackRound> PaidTrackRoundNoLongerShown(Call& call, std::string_view eventType,
                                                     const PurchaseGrant& grant,
                                                     std::string_view shownInstanceId) {
  const auto kept = TakeRoundOfPurchase(call, eventType, grant);
  if (!kept) return {};
  PaidTrackRound round{(*kept)["roundId"].StringOr(""), (*kept)["clubId"].StringOr("")};
  // The keys must match those that KeepRoundOfPaidTrack writes. Testing for an empty
  // shownInstanceId keeps "none shown" from matching a kept instanceId that is missing and reads
  // as empty.
  const bool shown =
      !shownInstanceId.empty() && (*kept)["instanceId"].StringOr("") == shownInstanceId;
  if (round.roundId.empty() || shown) return {};
  return round;
}

}  // namespace tresk::server
