/*
 * Maps the piggy records to their archive names and turns a server PiggyData into the PiggyBank
 * that the client holds. The conversion looks up the coins and the tokens by currency id, and
 * stops with an exception if either is missing. The league is carried over raw, and folded just
 * when PiggyBank::League() is read.
 */
#include "cloud/records/piggy_records.h"

#include "platform/base/errors.h"

namespace tresk::cloud {
namespace {

constexpr std::string_view kCoins = "currency.coins";
constexpr std::string_view kTokens = "currency.tokens";

int AmountOf(const List<data::ClientCurrencyData>& currencies, std::string_view id,
             const std::string& piggyId) {
  const auto entry =
      currencies.Find([id](const data::ClientCurrencyData& one) { return one.id == id; });
  if (!entry) throw FormatError("The piggy " + piggyId + " has no " + std::string(id));
  return entry->amount;
}

}  // namespace

// 4 gives 3 and 8 gives 7; any other value, 0 or 9 included, comes back unchanged.
int FoldPiggyLeague(int league) { return league == 4 || league == 8 ? league - 1 : league; }

void PiggyBank::Fields(Archive& field) {
  field("_id", _id);
  field("league", league);
  field("coins", coins);
  field("tokens", tokens);
  field("dates", dates);
}

void PiggyRequest::Fields(Archive& field) {
  field("piggyIds", piggyIds);
  field("newVersion", newVersion);
}

void PiggyData::Fields(Archive& field) {
  field("id", id);
  field("expireDate", expireDate);
  field("creationDate", creationDate);
  field("fillPercentage", fillPercentage);
  field("currencyData", currencyData);
  field("segmentationValue", segmentationValue);
}

// fillPercentage has no place in the result and is dropped.
PiggyBank PiggyData::ToPiggyBank() const {
  ui::DateRange range;
  range.start = creationDate;
  range.end = expireDate;
  return {id, segmentationValue, AmountOf(currencyData, kCoins, id),
          AmountOf(currencyData, kTokens, id), range};
}

void PiggyResponse::Fields(Archive& field) { field("piggys", piggys); }

void PiggyBank_Query::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("piggyId", piggyId);
}

void PiggyBank_QueryResponse::Fields(Archive& field) {
  ServerCallResponse::Fields(field);
  field("piggies", piggies);
}

}  // namespace tresk::cloud
