/*
 * Turns the parallel lists of a piggy's remote configuration into maps keyed by segment number,
 * and answers questions about a given piggy bank from them. The maps are filled by
 * OnAfterDeserialize, so the getters find nothing in them before it has run. A getter picks the
 * segment of the bank's league and falls back to segment 0, and the check for a full piggy is
 * built on those same getters.
 */
#include "monetization/piggy/piggy_config.h"

#include <algorithm>
#include <limits>

#include "cloud/records/piggy_records.h"
#include "data/config/tresk_config.h"
#include "platform/base/errors.h"

namespace tresk::monetization {
namespace {

/// The server bounds what it pays by the same rules in 64 bits.
int ToInt(int64_t amount) {
  using Limits = std::numeric_limits<int>;
  // An int cannot hold 3,000,000,000; here it becomes 2,147,483,647, so a huge limit stays a huge
  // limit.
  return static_cast<int>(std::clamp<int64_t>(amount, Limits::min(), Limits::max()));
}

}  // namespace

void PiggyConfigData::OnAfterDeserialize() {
  auto read = [this](std::string_view currency, Segments& into) {
    const auto entry =
        segmentedData.Find([&](const CurrencyConfig& one) { return one.id == currency; });
    if (!entry) throw FormatError("The piggy " + id + " has no rules of " + std::string(currency));
    into.clear();
    // The length of initialAmount decides the segments and the index is the key: three entries
    // give segments 0, 1 and 2.
    for (int i = 0; i < entry->initialAmount.Count(); ++i) {
      // The lists go together: a shorter one is a broken configuration, and throws.
      into[i] = {.betMultiplier = static_cast<float>(entry->multipliers[i]),
                 .maxPerMatch = ToInt(entry->maxPerMatch[i]),
                 .startingAmount = ToInt(entry->initialAmount[i]),
                 .capacity = ToInt(entry->maxAmount[i])};
    }
  };
  read(kCoins, coins_);
  read(kTokens, tokens_);
  virtualGoods_.clear();
  for (int i = 0; i < virtualGood.Count(); ++i) virtualGoods_[i] = virtualGood[i];
}

TimeSpan PiggyConfigData::HintBalloonTimeBeforeEnd() const {
  return TimeSpan::FromMinutes(hintBalloonTimeBeforeEnd);
}

PiggyConfigData::CurrencyDataConfig PiggyConfigData::InSegment(const Segments& segments,
                                                               int league) {
  // With segments 0 to 2, a league folded to 4 takes segment 0's rules; with no segments at all,
  // the amounts are 0.
  if (const auto found = segments.find(cloud::FoldPiggyLeague(league)); found != segments.end()) {
    return found->second;
  }
  const auto first = segments.find(0);
  return first != segments.end() ? first->second : CurrencyDataConfig{};
}

PiggyConfigData::CurrencyDataConfig PiggyConfigData::GetCoins(const cloud::PiggyBank& pig) const {
  return InSegment(coins_, pig.league);
}

PiggyConfigData::CurrencyDataConfig PiggyConfigData::GetTokens(const cloud::PiggyBank& pig) const {
  return InSegment(tokens_, pig.league);
}

std::string PiggyConfigData::GetVirtualGood(const cloud::PiggyBank& pig) const {
  if (const auto found = virtualGoods_.find(pig.League()); found != virtualGoods_.end()) {
    return found->second;
  }
  const auto first = virtualGoods_.find(0);
  return first != virtualGoods_.end() ? first->second : std::string();
}

double PiggyConfigData::GetIncrement(const std::string& shortCode) const {
  const auto entry = realPriceDiscounts.Find(
      [&](const PiggyConfigDiscount& one) { return one.shortCode == shortCode; });
  return entry ? entry->discount : 0;
}

bool PiggyConfigData::IsFull(const cloud::PiggyBank& pig) const {
  // Both must be at capacity: 500 coins of 500 with 90 tokens of 100 is not full yet.
  return pig.coins >= GetCoins(pig).capacity && pig.tokens >= GetTokens(pig).capacity;
}

List<Ref<PiggyConfigData>> SyncPiggyConfigs() {
  const auto config = data::RemoteConfig();
  return config ? config->SyncAll<PiggyConfigData>() : List<Ref<PiggyConfigData>>();
}

}  // namespace tresk::monetization
