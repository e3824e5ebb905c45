#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "backend/records/date_range.h"
#include "data/currency/currency.h"
#include "platform/base/json.h"
#include "platform/base/ref.h"

namespace tresk::cloud {

struct EventFee {
  void Fields(Archive& field);
  List<data::Currency> Currencies() const;

  List<data::SerializationCurrency> currencies;
  std::string virtualGood;
};

struct SpecialEventPrize {
  void Fields(Archive& field);
  List<data::Currency> Currencies() const;
  /// The first amount of the kind, or 0.
  int64_t GetCurrencyPrize(data::CurrencyType type) const;

  List<data::SerializationCurrency> currencies;
  List<std::string> virtualGoods;
};

/// The player's standing in a ticketed event.
struct UserSpecialEventData {
  void Fields(Archive& field);

  int rank = 0;
  int score = 0;
  SpecialEventPrize prizes;
  int played = 0;
  bool redeemed = false;
};

/// A ticketed event, as the answers about a match carry it.
class SpecialEvent : public RefCounted {
 public:
  enum class PointsTypes { Score = 0, Coins = 1, Tokens = 2, Won = 3, Diff = 4 };

  void Fields(Archive& field);

  /// `pointsType` by its exact name; Score when it names none.
  PointsTypes PointsType() const;
  /// The prize pool by kind, summed on first use and kept.
  const std::map<data::CurrencyType, int64_t>& Jackpot() const;

  std::string _id;
  std::string masterEvent;
  std::string assets;
  backend::DateRange visibleWindow;
  backend::DateRange joinWindow;
  backend::DateRange playWindow;
  EventFee fee;
  bool autoJoin = false;
  List<std::string> tables;
  data::MatchFee matchFee;
  int maxMatches = 0;
  std::string pointsType;
  List<SpecialEventPrize> prizes;
  Optional<UserSpecialEventData> userData;
  int64_t joinedCount = 0;
  bool isFree = false;
  bool isJoined = false;
  bool canJoin = false;
  bool canPlay = false;
  bool canRedeem = false;
  /// Not on the wire.
  mutable Optional<std::map<data::CurrencyType, int64_t>> jackpot;
};

}  // namespace tresk::cloud
