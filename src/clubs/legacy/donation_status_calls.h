#pragma once

#include <string>

#include "backend/records/server_call.h"
#include "cloud/records/delta_response.h"
#include "clubs/donations/donation_records.h"

// The earlier calls of the donations' status, which the donations service replaced. The current
// operations of the same names are in clubs/donations/donation_operations.h.
namespace tresk::clubs::legacy {

struct DonationSendResult : cloud::KorvexDeltaServerResponse {
  void Fields(Archive& field);
  DonationPlayerStatus DonationStatus;
  DonationPlayerStatusOther DonationStatus_ToPlayer;
};

/// Answered by `DonationSendResult`.
struct DonationSend : backend::ServerCallData {
  void Fields(Archive& field);
  int donationId = 0;
  std::string donationType;
  std::string toPlayerId;
};

struct DonationRedeemResult : cloud::KorvexDeltaServerResponse {
  void Fields(Archive& field);
  DonationPlayerStatus DonationStatus;
  List<backend::RewardAmount> prizes;
};

/// Answered by `DonationRedeemResult`.
struct DonationRedeem : backend::ServerCallData {};

struct DonationStatusResult : backend::ServerCallResponse {
  void Fields(Archive& field);
  DonationPlayerStatus DonationStatus;
  List<DonationPlayerStatusOther> DonationStatusClub;
};

/// Answered by `DonationStatusResult`.
struct DonationStatus : backend::ServerCallData {
  void Fields(Archive& field);
  std::string statusType;
};

}  // namespace tresk::clubs::legacy
