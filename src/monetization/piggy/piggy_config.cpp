#include "monetization/piggy/piggy_config.h"

#include "cloud/records/piggy_records.h"
#include "data/config/tresk_config.h"
#include "platform/base/errors.h"

namespace tresk::monetization {
namespace {

constexpr std::string_view kCoins = "currency.coins";
constexpr std::string_view kTokens = "currency.tokens";

}  // namespace

void PiggyConfigData::CurrencyConfig::Fields(Archive& field) {
  field("id", id);
  field("initialAmount", initialAmount);
  field("maxAmount", maxAmount);
  field("maxPerMatch", maxPerMatch);
  field("multipliers", multipliers);
}

void PiggyConfigData::PiggyConfigDiscount::Fields(Archive& field) {
  field("shortCode", shortCode);
  field("discount", discount);
}

void PiggyConfigData::Fields(Archive& field) {
  field("id", id);
  field("assetUrl", assetUrl);
  field("virtualGood", virtualGood);
  field("segmentedData", segmentedData);
  field("hintBalloonTimeBeforeEnd", hintBalloonTimeBeforeEnd);
  field("showMonth", showMonth);
  field("realPriceDiscounts", realPriceDiscounts);
}

void PiggyConfigData::OnAfterDeserialize() {
  auto read = [this](std::string_view currency, Segments& into) {
    const auto entry =
        segmentedData.Find([&](const CurrencyConfig& one) { return one.id == currency; });
    if (!entry) throw FormatError("The piggy " + id + " has no rules of " + std::string(currency));
    into.clear();
    for (int i = 0; i < entry->initialAmount.Count(); ++i) {
      // The lists go together: a shorter one is a broken configuration, and throws.
      into[i] = {.betMultiplier = entry->multipliers[i],
                 .maxPerMatch = entry->maxPerMatch[i],
                 .startingAmount = entry->initialAmount[i],
                 .capacity = entry->maxAmount[i]};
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
  return pig.coins >= GetCoins(pig).capacity && pig.tokens >= GetTokens(pig).capacity;
}

List<Ref<PiggyConfigData>> SyncPiggyConfigs() {
  const auto config = data::RemoteConfig();
  return config ? config->SyncAll<PiggyConfigData>() : List<Ref<PiggyConfigData>>();
}

}  // namespace tresk::monetization
