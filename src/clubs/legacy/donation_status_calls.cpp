/*
 * Lists the fields of the earlier donation calls and their answers for the archive, with the base
 * record's fields first where a base is called.
 */
#include "clubs/legacy/donation_status_calls.h"

namespace tresk::clubs::legacy {

void DonationSendResult::Fields(Archive& field) {
  KorvexDeltaServerResponse::Fields(field);
  field("DonationStatus", DonationStatus);
  field("DonationStatus_ToPlayer", DonationStatus_ToPlayer);
}

void DonationSend::Fields(Archive& field) {
  ServerCallData::Fields(field);
  // The quoted names are the record's keys: a member can be renamed freely, but changing its
  // string changes the data format.
  field("donationId", donationId);
  field("donationType", donationType);
  field("toPlayerId", toPlayerId);
}

void DonationRedeemResult::Fields(Archive& field) {
  KorvexDeltaServerResponse::Fields(field);
  field("DonationStatus", DonationStatus);
  field("prizes", prizes);
}

void DonationStatusResult::Fields(Archive& field) {
  field("DonationStatus", DonationStatus);
  field("DonationStatusClub", DonationStatusClub);
}

void DonationStatus::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("statusType", statusType);
}

}  // namespace tresk::clubs::legacy
