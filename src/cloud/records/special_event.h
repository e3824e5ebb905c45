#pragma once

#include <cstdint>
#include <string>

#include "backend/records/date_range.h"
#include "data/currency/currency.h"
#include "platform/base/json.h"
#include "platform/base/ref.h"

namespace tresk::cloud {

struct EventFee {
  void Fields(Archive& field);

  List<data::SerializationCurrency> currencies;
  std::string virtualGood;
};

struct SpecialEventPrize {
  void Fields(Archive& field);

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
  // TODO(events): add PointsType() (pointsType as a PointsTypes name: Score 0, Coins 1, Tokens 2,
  // Won 3, Diff 4; Score when missing or unknown) and Jackpot() (the sum of the prizes' currencies
  // by kind, made on first use and kept), and read the amounts as Currency.

  void Fields(Archive& field);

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
};

}  // namespace tresk::cloud
