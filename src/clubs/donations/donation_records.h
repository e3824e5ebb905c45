#pragma once

#include <string>

#include "backend/records/amounts.h"
#include "clubs/service/clubs_error.h"
#include "data/config/config_object.h"
#include "data/currency/inventory_delta.h"
#include "foundation/async/promise.h"
#include "platform/base/date_time.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"

// The donations between players, as the game server keeps them: a donation of one type, its
// contributions and its reward; the players' cooldowns; the calls' requests and answers.
namespace tresk::clubs {

struct DonationsConstants {
  struct NotificationCodes {
    static constexpr int DIRECT_DONATION = 300;
  };
};

struct TransactionData {
  void Fields(Archive& field);
  List<backend::PaymentAmount> costs;
  List<backend::RewardAmount> rewards;
};

struct DonationTransaction {
  void Fields(Archive& field);
  TransactionData sender;
  TransactionData receiver;
};

/// One contribution to a donation.
struct DonationTransactionData {
  void Fields(Archive& field);
  DateTime CreateTime() const;

  std::string donatorId;
  std::string createTime;
  TransactionData transactionResult;
};

struct DonationData {
  void Fields(Archive& field);
  DateTime CreateTime() const;
  DateTime UpdateTime() const;
  DateTime TransactionExpirationTime() const;
  DateTime RewardExpirationTime() const;

  std::string id;
  std::string type;
  std::string createTime;
  std::string updateTime;
  std::string transactionExpirationTime;
  std::string rewardExpirationTime;
  std::string receiverId;
  float multiplier = 0;
  List<DonationTransactionData> donations;
  DonationTransaction donationTransaction;
  TransactionData rewardTransaction;
  bool donationCompleted = false;
  bool rewardRedeemed = false;
  std::string message;
};

/// What the socket's notification of a direct donation holds; the id is the notification's own.
struct DonationNotificationData {
  void Fields(Archive& field);
  std::string notificationId;
  std::string donationId;
  std::string donationType;
};

/// One cooldown of a player: when it ends, and the paid resets of the day of the last one.
struct DonationUserCooldown {
  void Fields(Archive& field);
  DateTime ResetLast() const;
  DateTime EndTime() const;

  std::string cooldownResetLast;
  int cooldownResetTimes = 0;
  std::string cooldownId;
  std::string endTime;
};

struct TreskDonationUserCooldown : DonationUserCooldown {
  bool CanDonateTo() const;
};

struct DonationDataId {
  void Fields(Archive& field);
  std::string id;
  std::string type;
};

struct DonationsStatusData {
  List<DonationData> requestsPending;
  List<DonationData> directPending;
  List<DonationUserCooldown> cooldowns;
};

// The requests.

struct DonationCreationDataRequest {
  void Fields(Archive& field);
  Optional<std::string> rewardId;
  Optional<std::string> receiverUserId;
  float multiplier = 0;
  Optional<std::string> message;
};

struct DonationCreationRequest {
  void Fields(Archive& field);
  DonationCreationDataRequest data;
  std::string donationType;
};

/// One donation by its type and id: what donating, redeeming, rejecting and asking about it send.
struct DonationIdRequest {
  void Fields(Archive& field);
  std::string donationType;
  std::string donationId;
};
using DonationDonateRequest = DonationIdRequest;
using DonationRedeemRequest = DonationIdRequest;
using DonationRejectRequest = DonationIdRequest;
using DonationGetDonationInfoRequest = DonationIdRequest;

struct DonationResetCooldwnRequest {
  void Fields(Archive& field);
  std::string donationType;
  bool isSendCooldown = false;
};

struct DonationGetDonationsInfoRequest {
  void Fields(Archive& field) { field("donations", donations); }
  List<DonationGetDonationInfoRequest> donations;
};

struct GetClubUserCooldownDataRequest {
  void Fields(Archive&) {}
};

// The answers.

/// The fixed table of the donations' refusals. A code outside it, 0 included, has no row.
struct DonationsError {
  static const List<OperationError>& GetErrors();
  static Optional<OperationError> GetError(int code);

  Optional<OperationError> Error() const { return GetError(errorCode); }

  int errorCode = 0;
};

struct DonationsOperationResponse : backend::UserDeltaResult, OperationOutcome {
  void Fields(Archive& field);
  const Optional<DonationData>& Donation() const { return donationData; }
  /// The row of `errorCode`, or none.
  Optional<OperationError> Error() const;

  Optional<DonationData> donationData;
};

struct TreskDonationsOperationResponse : DonationsOperationResponse {
  void Fields(Archive& field);
  data::InventoryDelta userTransaction;
};

struct DonationsGetStatusResponse {
  void Fields(Archive& field);
  List<DonationData> donations;
  List<DonationUserCooldown> cooldowns;
};

struct DonationsGetCooldownResponse {
  void Fields(Archive& field) { field("cooldowns", cooldowns); }
  List<DonationUserCooldown> cooldowns;
};

/// A list of donations, as the pending requests and the infos of several donations answer.
struct DonationsGetRequestResponse {
  void Fields(Archive& field) { field("donations", donations); }
  List<DonationData> donations;
};
using DonationGetDonationsInfoResponse = DonationsGetRequestResponse;

struct DonationGetDonationInfoResponse {
  void Fields(Archive& field) { field("donation", donation); }
  Optional<DonationData> donation;
};

/// One member's cooldowns, as the club's status lists them.
struct DonationTokenUserCooldownData {
  void Fields(Archive& field);
  /// The member may receive now; fails for a member without a receive cooldown.
  Promise<bool> CanDonateTo() const;
  Promise<DateTime> EndTime() const;

  std::string userId;
  List<DonationUserCooldown> cooldowns;
};

struct DonationTokenGetClubUserCooldownDataResponse {
  void Fields(Archive& field) { field("usersCooldownData", usersCooldownData); }
  DonationTokenUserCooldownData usersCooldownData;
};

struct GetClubUserCooldownDataResponse {
  void Fields(Archive& field) { field("usersCooldownData", usersCooldownData); }
  List<DonationTokenUserCooldownData> usersCooldownData;
};

// The configuration.

struct ValidMultiplierRangeConfig {
  void Fields(Archive& field);
  float min = 0;
  float max = 0;
};

struct ValidMultiplierConfig {
  void Fields(Archive& field);
  List<float> fixedValues;
  ValidMultiplierRangeConfig range;
};

/// The settings of one donation type, "donations" of the configuration. The client reads only the
/// cooldown ids, the amounts and the reset rules; the rest is the server's.
class DonationsConfig : public data::ConfigObject {
 public:
  static constexpr data::ConfigTypeAttribute kConfigType{"donations"};
  void Fields(Archive& field) override;

  const std::string& CooldownIdSend() const { return cooldownIdSend; }
  const std::string& CooldownIdReceive() const { return cooldownIdReceive; }
  const ValidMultiplierConfig& ValidMultipliers() const { return validMultipliers; }
  int CooldownResetSendDailyMaxTimes() const { return cooldownResetSendDailyMaxTimes; }
  int CooldownResetReceiveDailyMaxTimes() const { return cooldownResetReceiveDailyMaxTimes; }
  const List<backend::PaymentAmount>& CooldownResetSendIncrementalCost() const {
    return cooldownResetSendIncrementalCost;
  }
  const List<backend::PaymentAmount>& CooldownResetReceiveIncrementalCost() const {
    return cooldownResetReceiveIncrementalCost;
  }

  std::string type;
  bool isRequest = false;
  std::string transactionDuration;
  std::string rewardDuration;
  std::string rewardPartialMode;
  DonationTransaction donationTransaction;
  TransactionData rewardTransaction;
  int maxTransactions = 0;
  int maxTransactionPerUser = 0;
  std::string cooldownIdSend;
  std::string cooldownIdReceive;
  std::string cooldownDurationSend;
  std::string cooldownDurationReceive;
  ValidMultiplierConfig validMultipliers;
  int cooldownResetSendDailyMaxTimes = 0;
  int cooldownResetReceiveDailyMaxTimes = 0;
  List<backend::PaymentAmount> cooldownResetSendIncrementalCost;
  List<backend::PaymentAmount> cooldownResetReceiveIncrementalCost;
};

/// The "tokenDonation" settings; a failed read fails.
Promise<Ref<DonationsConfig>> DonationTokenConfig();

// Records of the earlier status calls, which no operation exchanges any more.

struct DonationPlayerStatus {
  void Fields(Archive& field);
  int lastSent_Value = 0;
  std::string lastSent_PlayerId;
  int lastReceive_Value = 0;
  int pendingReceived_Value = 0;
  std::string lastReceive_PlayerId;
  int cooldownReset_Times = 0;
  std::string nextSent_Time;
  std::string lastSent_Time;
  std::string nextReceive_Time;
  std::string lastReceive_Time;
  std::string lastReedem_Time;
  std::string cooldownReset_Last;
};

struct DonationPlayerStatusOther {
  void Fields(Archive& field);
  std::string playerId;
  int pendingReceived_Value = 0;
  bool canDonateTo = false;
  std::string overwritePending_Time;
  std::string nextReceive_Time;
};

/// The older per-player donation settings, which nothing reads any more.
struct SerializationPlayerDonationConfig {
  void Fields(Archive& field);
  std::string cooldownToDonate;
  std::string cooldownToReceive;
  List<int64_t> cooldownResetCost;
  int64_t cooldownMaxResetTimes = 0;
  std::string donationPriority;
  List<int64_t> donationValue;
  std::string messageCode;
  bool donationEnabled = false;
  int64_t minLeagueEnabled = 0;
};
using PlayerDonationConfig = SerializationPlayerDonationConfig;

/// Reads a status date: the round-trip form, else "yyyy-MM-dd", else any date; else the earliest.
DateTime ParseStatusDate(const std::string& text);

}  // namespace tresk::clubs
