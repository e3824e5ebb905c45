#pragma once

#include <cstdint>
#include <string>

#include "backend/records/server_call.h"
#include "data/currency/currency.h"
#include "platform/base/archive.h"
#include "ui/time/date_range.h"

namespace tresk::cloud {

/// Leagues 4 and 8 share the rules, the purchasable and the stand of the league below.
int FoldPiggyLeague(int league);

/// One piggy bank as the client holds it: what it has saved, in which league and for which period.
struct PiggyBank {
  PiggyBank() = default;
  PiggyBank(std::string id, int league, int coins, int tokens, ui::DateRange dates)
      : _id(std::move(id)), league(league), coins(coins), tokens(tokens), dates(std::move(dates)) {}

  void Fields(Archive& field);

  data::Currency Coins() const { return {data::CurrencyType::Coins, coins}; }
  data::Currency Tokens() const { return {data::CurrencyType::Tokens, tokens}; }
  DateTime StartDate() const { return dates.Start().ToUniversalTime(); }
  DateTime EndDate() const { return dates.End().ToUniversalTime(); }
  int League() const { return FoldPiggyLeague(league); }

  std::string _id;
  int league = 0;
  int coins = 0;
  int tokens = 0;
  ui::DateRange dates;
};

/// "Piggy_GetData".
struct PiggyRequest {
  void Fields(Archive& field);

  List<std::string> piggyIds;
  bool newVersion = true;
};

/// One piggy on the server.
struct PiggyData {
  void Fields(Archive& field);
  /// Throws FormatError when it lacks the coins or the tokens.
  PiggyBank ToPiggyBank() const;

  std::string id;
  std::string expireDate;
  std::string creationDate;
  float fillPercentage = 0;
  List<data::ClientCurrencyData> currencyData;
  int segmentationValue = 0;
};

struct PiggyResponse {
  void Fields(Archive& field);

  List<PiggyData> piggys;
};

/// The older query of piggy banks, which nothing sends any more.
struct PiggyBank_Query : backend::ServerCallData {
  void Fields(Archive& field);

  std::string piggyId;
};

struct PiggyBank_QueryResponse : backend::ServerCallResponse {
  void Fields(Archive& field);

  List<PiggyBank> piggies;
};

}  // namespace tresk::cloud
