/*
 * Maps the season's configuration, the player's status and the server's messages to archive
 * fields, and derives from them what a chest or a tier shows. The configuration's tiers name a
 * chest id for each track, and the chests are looked up by that id in `chests`, which `SetChests`
 * fills; before that a lookup finds nothing. The status holds counts of finished and unlocked
 * tiers and the tiers redeemed, and the chest and tier statuses are worked out from these at each
 * call. The extra track depends too on whether the pass's subscription is active. Tiers are
 * counted from 0.
 */
#include "progression/season_pass/season_pass_records.h"

#include <algorithm>

#include "platform/base/numbers.h"
#include "platform/engine/services/localization.h"
#include "social/trophies/trophy_views.h"
#include "store/catalogue/subscriptions_manager.h"
#include "ui/time/date_range.h"

namespace tresk::progression {
namespace {

using enum SeasonPassPrizeType;
using enum SeasonPassChestStatus;

}  // namespace

void SeasonPassTier::Fields(Archive& field) {
  field("unlockPoints", unlockPoints);
  field("freePrizeId", freePrizeId);
  field("paidPrizeId", paidPrizeId);
}

const std::string& SeasonPassTier::GetChestID(SeasonPassPrizeType type) const {
  return type == Standard ? freePrizeId : paidPrizeId;
}

void SeasonPassMultiplierSerialization::Fields(Archive& field) {
  field("type", type);
  field("value", value);
}

void SeasonPassSegmentationMultipliers::Fields(Archive& field) {
  field("standard", standard);
  field("extra", extra);
}

float SeasonPassSegmentationMultipliers::GetMultiplier(SeasonPassPrizeType chestType,
                                                       std::string_view prizeType,
                                                       int league) const {
  const auto& entries = chestType == Extra ? extra : standard;
  for (const int wanted : {league, SegmentedCurrencyArray::kEveryLeague}) {
    const int at = entries.FindIndex([&](const auto& entry) { return entry.league == wanted; });
    if (at < 0) continue;
    for (const auto& multiplier : entries[at].data) {
      if (multiplier.type == prizeType) return multiplier.value;
    }
    // The first entry found settles the answer, so a league's own entry hides the general one
    // whole. If league 3 lists just "Coins" at 2 and the general entry gives another type 1.5,
    // that other type still gets 1 in league 3.
    return 1;
  }
  return 1;
}

void SeasonPassChest::Fields(Archive& field) {
  field("_id", _id);
  field("preview", preview);
  field("isChest", isChest);
  field("chestPrefabName", chestPrefabName);
  field("prizes", prizes);
}

PrizeList SeasonPassChest::GetMultipliedPrizes(int league,
                                               const SeasonPassSegmentationMultipliers& multipliers,
                                               SeasonPassPrizeType type) {
  // The kept list is matched by league alone, so one chest object is to be asked for one track and
  // one set of multipliers. `GetChest` hands out copies, and a list kept in a copy stays with that
  // copy.
  if (multiplied_ && multipliedLeague_ == league) return *multiplied_;
  multipliedLeague_ = league;
  PrizeList result;
  for (const auto& prize : Prizes()) {
    auto copy = prize->Clone();
    const double by = multipliers.GetMultiplier(type, prize->Type(), league);
    const auto range = prize->Range();
    // The factor is applied to a clone, in double, and rounded back to whole amounts. By 1.5, a
    // range of 10 to 30 becomes 15 to 45, and a quantity of 2 becomes 3.
    copy->SetRange({RoundToInt64(static_cast<double>(range.min) * by),
                    RoundToInt64(static_cast<double>(range.max) * by)});
    copy->SetQuantity(RoundToInt64(static_cast<double>(prize->Quantity()) * by));
    result.Add(copy);
  }
  multiplied_ = result;
  return result;
}

void SeasonPassConfig::Fields(Archive& field) {
  field("extraPassVG", extraPassVG);
  field("bundleUrl", bundleUrl);
  field("titleKey", titleKey);
  field("goldenPassTableTicketVG", goldenPassTableTicketVG);
  field("goldenPassShortCode", goldenPassShortCode);
  field("balloonVisibleDuration", balloonVisibleDuration);
  field("progressionSteps", progressionSteps);
  field("tables", tables);
  field("specialTables", specialTables);
}

int SeasonPassConfig::Objective() const {
  // A season of one tier has no second one to read: its own points serve.
  if (progressionSteps.Count() < 2) {
    return progressionSteps.IsEmpty() ? 0 : progressionSteps[0].unlockPoints;
  }
  return progressionSteps[1].unlockPoints;
}

Optional<SeasonPassChest> SeasonPassConfig::GetChest(SeasonPassPrizeType type, int tier) const {
  // This test has to come first: without tiers the upper bound below would be -1, under the lower
  // bound 0, which `std::clamp` does not allow. With 30 tiers, tier 35 reads index 29 and tier -1
  // reads index 0.
  if (progressionSteps.IsEmpty()) return {};
  const int clamped = std::clamp(tier, 0, Tiers() - 1);
  return GetChest(progressionSteps[clamped].GetChestID(type));
}

Optional<SeasonPassChest> SeasonPassConfig::GetChest(std::string_view id) const {
  // With a repeated id the first chest in the list is taken.
  const int at = chests.FindIndex([&](const SeasonPassChest& chest) { return chest._id == id; });
  if (at < 0) return {};
  return chests[at];
}

Optional<std::string> SeasonPassConfig::GetChestPreview(SeasonPassPrizeType type, int tier) const {
  const auto chest = GetChest(type, tier);
  if (!chest) return {};
  return chest->preview;
}

PrizeList SeasonPassConfig::GetChestPrizeRanges(int, SeasonPassPrizeType type, int tier) const {
  const auto chest = GetChest(type, tier);
  return chest ? chest->Prizes() : PrizeList();
}

bool SeasonPassConfig::HasExtraPass() const {
  return Shared<store::SubscriptionsManager>().IsSubscriptionActive(extraPassVG);
}

std::string SeasonPassConfig::Title() const { return Localization::TextOr(titleKey, titleKey); }

TimeSpan SeasonPassConfig::BalloonVisibleDuration() const {
  return TimeSpan::FromSeconds(balloonVisibleDuration);
}

// Searches the last tier's chest for its first prize that is a trophy. A season without tiers asks
// for tier -1, which `GetChest` answers with no chest, so the prize list is empty and so is the
// name.
std::string SeasonPassConfig::TrophyName(SeasonPassPrizeType type) const {
  for (const auto& prize : GetChestPrizeRanges(0, type, Tiers() - 1)) {
    if (const auto* trophy = dynamic_cast<const social::TrophyPrize*>(&*prize)) {
      return trophy->TrophyName();
    }
  }
  return {};
}

std::string SeasonPassConfig::StandardTrophyName() const { return TrophyName(Standard); }
std::string SeasonPassConfig::ExtraTrophyName() const { return TrophyName(Extra); }

void SeasonPassPrizeRedeemed::Fields(Archive& field) {
  field("standard", standard);
  field("extra", extra);
}

const List<int>& SeasonPassPrizeRedeemed::GetData(SeasonPassPrizeType type) const {
  return type == Standard ? standard : extra;
}

bool SeasonPassPrizeRedeemed::IsRedeemed(SeasonPassPrizeType type, int tier) const {
  return GetData(type).Contains(tier);
}

int SeasonPassPrizeRedeemed::GetRedeemCount(SeasonPassPrizeType type) const {
  return GetData(type).Count();
}

// Adds the tier without looking whether it is there already. The redeem count is the length of
// this list, so callers must record a tier once per track.
void SeasonPassPrizeRedeemed::SetRedeemed(SeasonPassPrizeType type, int tier) {
  (type == Standard ? standard : extra).Add(tier);
}

// `Config` is not among the fields, so a status just read has none until it is set. Until then the
// extra track counts as locked and the objective compared in `DisplayCurrentTier` is 0.
void SeasonPassData::Fields(Archive& field) {
  field("nextUnlock", nextUnlock);
  field("objective", objective);
  field("currentTier", currentTier);
  field("unlockedTiers", unlockedTiers);
  field("tutorialStep", tutorialStep);
  field("redeemed", redeemed);
  field("chests", chests);
}

int SeasonPassData::DisplayCurrentTier() const {
  const int target = Config ? Config->Objective() : 0;
  // With a target of 100 and `currentTier` at 4, an objective of 40 shows tier 5, while an
  // objective equal to the target shows 4.
  return objective != target ? currentTier + 1 : currentTier;
}

DateTime SeasonPassData::NextUnlock() const {
  if (nextUnlock.empty()) return DateTime::MaxValue();
  return ui::DateTimeExtensions::ParseStringToDate(nextUnlock);
}

bool SeasonPassData::IsRedeemed(SeasonPassPrizeType type, int tier) const {
  return redeemed.IsRedeemed(type, tier);
}

// The pass plays no part here: an unredeemed extra chest of a finished tier answers true without
// it, where `GetChestStatus` answers Locked.
bool SeasonPassData::IsRedeemable(SeasonPassPrizeType type, int tier) const {
  return tier < currentTier && !IsRedeemed(type, tier);
}

int SeasonPassData::GetRedeemCount(SeasonPassPrizeType type) const {
  return redeemed.GetRedeemCount(type);
}

void SeasonPassData::SetRedeemed(SeasonPassPrizeType type, int tier) {
  redeemed.SetRedeemed(type, tier);
}

int SeasonPassData::GetRedeemableChestsCount(SeasonPassPrizeType type) const {
  // A subtraction, not a search: 5 finished tiers less 3 redeemed leave 2. It holds while the
  // redeemed tiers are distinct and lie below `currentTier`.
  return currentTier - GetRedeemCount(type);
}

int SeasonPassData::RedeemableChestsCount() const {
  const int standard = GetRedeemableChestsCount(Standard);
  return Config && Config->HasExtraPass() ? standard + GetRedeemableChestsCount(Extra) : standard;
}

bool SeasonPassData::IsEverythingUnlocked() const {
  return Config && unlockedTiers >= Config->Tiers() - 1;
}

SeasonPassChestStatus SeasonPassData::GetChestStatus(SeasonPassPrizeType type, int tier) const {
  // Both locks are tested before the redeemed list, so without the pass an extra chest is Locked
  // even if it was redeemed. With `currentTier` 3 and `unlockedTiers` 5, standard tiers 0 to 2 are
  // Redeemable or Redeemed, 3 and 4 are Closed, and 5 onwards are Locked.
  if ((type == Extra && !(Config && Config->HasExtraPass())) || tier >= unlockedTiers) {
    return Locked;
  }
  if (tier < currentTier) return IsRedeemed(type, tier) ? Redeemed : Redeemable;
  return Closed;
}

SeasonPassChestStatus SeasonPassData::GetTierStatus(int tier) const {
  // With 5 unlocked tiers, tier 5 is Unlocking and tier 6 onwards is Locked, so one tier at most
  // is shown as the next to open.
  if (tier >= unlockedTiers) return tier == unlockedTiers ? Unlocking : Locked;
  const auto standard = GetChestStatus(Standard, tier);
  const auto extra = GetChestStatus(Extra, tier);
  // One waiting chest on either track is enough to make the whole tier redeemable, so this comes
  // before the tests for Redeemed.
  if (standard == Redeemable || extra == Redeemable) return Redeemable;
  if (Config && Config->HasExtraPass() && standard == Redeemed && extra == Redeemed) {
    return Redeemed;
  }
  // Without the pass the extra chest is Locked and the standard one alone decides. With the pass,
  // what reaches this line is a tier not finished yet, hence Closed.
  return standard == Redeemed ? Redeemed : Closed;
}

void SeasonPass_HintData::Fields(Archive& field) {
  field("hasPass", hasPass);
  field("objective", objective);
  field("nextTier", nextTier);
  field("completed", completed);
  field("notRedeemed", notRedeemed);
  field("targetScore", targetScore);
}

SeasonPass_HintData SeasonPass_HintData::GetData(std::string_view text) {
  return FromJson<SeasonPass_HintData>(std::string(text));
}

void SerializedGoldenPassTableTicket::Fields(Archive& field) {
  field("type", type);
  field("value", value);
}

void SeasonPassRedeemRequest::Fields(Archive& field) {
  field("isFreePass", isFreePass);
  field("prizeIndex", prizeIndex);
}

void DeltaSeasonPassData::Fields(Archive& field) {
  // The base's fields have to be passed on by hand; without this call the delta part of the
  // response would not be read.
  KorvexDeltaServerResponse::Fields(field);
  field("prizes", prizes);
}

void SeasonPassStep::Fields(Archive& field) { field("step", step); }
void SeasonPassStepResponse::Fields(Archive& field) { field("success", success); }

void SeasonPass_GetStatusResponse::Fields(Archive& field) {
  field("UserDelta", UserDelta);
  field("status", status);
}

void SeasonPass_GetStatus::Fields(Archive& field) { ServerCallData::Fields(field); }

void SeasonPassRedeemData::Fields(Archive& field) {
  field("type", type);
  field("tier", tier);
}

}  // namespace tresk::progression
