#pragma once

#include <string>

#include "backend/records/amounts.h"
#include "cloud/records/delta_response.h"
#include "data/currency/currency.h"

namespace tresk::cloud {

template <class TRequest>
struct KorvexRewardRedeemRequest {
  void Fields(Archive& field) {
    field("reward", reward);
    field("data", data);
  }

  std::string reward;
  TRequest data{};
};

template <class T>
struct RewardRedeemResponse : KorvexDeltaServerResponse {
  void Fields(Archive& field) {
    KorvexDeltaServerResponse::Fields(field);
    field("Redeemed", Redeemed);
    field("Data", Data);
  }

  bool Redeemed = false;
  T Data{};
};

struct ConsumeChestResult : KorvexDeltaServerResponse {
  void Fields(Archive& field);

  List<backend::RewardAmount> prizes;
};

struct ConsumeChest : backend::ServerCallData {
  void Fields(Archive& field);

  std::string type;
};

struct ConsumeRefundTableResult : KorvexDeltaServerResponse {
  void Fields(Archive& field);

  List<data::SerializationCurrency> prizes;
};

struct ConsumeRefundTable : backend::ServerCallData {
  void Fields(Archive& field);

  std::string matchId;
  /// Said by a device that gave up waiting on the match's start: it is no refund that the player
  /// asked for, and the last refund stays where it was.
  Optional<bool> calledOff;
};

}  // namespace tresk::cloud
