/*
 * Lists the archive fields of the chest and refund-table calls and their answers, each visiting
 * the base's fields first because its own Fields hides the inherited one.
 */
#include "cloud/records/reward_records.h"

#include "platform/base/archive.h"

namespace tresk::cloud {

void ConsumeChestResult::Fields(Archive& field) {
  KorvexDeltaServerResponse::Fields(field);
  field("prizes", prizes);
}

void ConsumeChest::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("type", type);
}

void ConsumeRefundTableResult::Fields(Archive& field) {
  KorvexDeltaServerResponse::Fields(field);
  field("prizes", prizes);
}

void ConsumeRefundTable::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("matchId", matchId);
  field("calledOff", calledOff);
}

}  // namespace tresk::cloud
