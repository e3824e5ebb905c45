/*
 * Describes the donation records to the archive and holds the small rules that go with them. Each
 * Fields method pairs a member with its name in the serialized data, so those names are a contract
 * with the other side and can't be changed here alone. Dates stay as text in the records and are
 * parsed each time an accessor is called, which means that a bad date fails at that call and not
 * while the record is read. The error table turns a response's code into a named row, and the
 * token settings decide which cooldown counts for receiving.
 */
#include "clubs/donations/donation_records.h"

#include "data/config/tresk_config.h"
#include "platform/base/archive.h"
#include "platform/base/date_time.h"

namespace tresk::clubs {
namespace {

/// A date of the server's records; a text that is no date fails.
DateTime Date(const std::string& text) { return DateTime::Parse(text, DateStyle::AssumeUniversal); }

}  // namespace

// The costs and rewards of one side of an exchange.
void TransactionData::Fields(Archive& field) {
  field("costs", costs);
  field("rewards", rewards);
}

void DonationTransaction::Fields(Archive& field) {
  field("sender", sender);
  field("receiver", receiver);
}

void DonationTransactionData::Fields(Archive& field) {
  field("donatorId", donatorId);
  field("createTime", createTime);
  field("transactionResult", transactionResult);
}

// A text without a time zone is read as universal time, in line with the comparisons against
// UtcNow elsewhere. The text is parsed anew at each call and a bad one throws.
DateTime DonationTransactionData::CreateTime() const { return Date(createTime); }

// Holds the whole life of a donation: who receives, what has been given so far, and whether it is
// completed and redeemed. The id is what a redeem sends back and what the ingredient card in the
// chat carries.
void DonationData::Fields(Archive& field) {
  field("id", id);
  field("type", type);
  field("createTime", createTime);
  field("updateTime", updateTime);
  field("transactionExpirationTime", transactionExpirationTime);
  field("rewardExpirationTime", rewardExpirationTime);
  field("receiverId", receiverId);
  field("multiplier", multiplier);
  field("donations", donations);
  field("donationTransaction", donationTransaction);
  field("rewardTransaction", rewardTransaction);
  field("donationCompleted", donationCompleted);
  field("rewardRedeemed", rewardRedeemed);
  field("message", message);
}

// Four independent dates: an unreadable one fails only its own accessor and leaves the other three
// usable.
DateTime DonationData::CreateTime() const { return Date(createTime); }
DateTime DonationData::UpdateTime() const { return Date(updateTime); }
DateTime DonationData::TransactionExpirationTime() const { return Date(transactionExpirationTime); }
DateTime DonationData::RewardExpirationTime() const { return Date(rewardExpirationTime); }

void DonationNotificationData::Fields(Archive& field) {
  field("notificationId", notificationId);
  field("donationId", donationId);
  field("donationType", donationType);
}

// The two reset fields belong together: the count of resets has a meaning only for the day of the
// last one, which is how UnlockPrice reads them. The id tells which cooldown of a user this is.
void DonationUserCooldown::Fields(Archive& field) {
  field("cooldownResetLast", cooldownResetLast);
  field("cooldownResetTimes", cooldownResetTimes);
  field("cooldownId", cooldownId);
  field("endTime", endTime);
}

DateTime DonationUserCooldown::ResetLast() const { return Date(cooldownResetLast); }
// Throws on a text that is no date. Where a missing end should count as passed, the popups parse
// endTime themselves and fall back to the earliest date.
DateTime DonationUserCooldown::EndTime() const { return Date(endTime); }

// The wait is over at the very moment of its end, so an end equal to now already allows a
// donation.
bool TreskDonationUserCooldown::CanDonateTo() const { return EndTime() <= DateTime::UtcNow(); }

void DonationDataId::Fields(Archive& field) {
  field("id", id);
  field("type", type);
}

// Serves both kinds of creation: a token send fills the receiver and the multiplier, an ingredient
// request the reward and the receiver. Fields that a caller leaves alone go out with their
// defaults.
void DonationCreationDataRequest::Fields(Archive& field) {
  field("rewardId", rewardId);
  field("receiverUserId", receiverUserId);
  field("multiplier", multiplier);
  field("message", message);
}

// Nests the creation data under its own name beside the type, the shape that Donations_Create is
// sent.
void DonationCreationRequest::Fields(Archive& field) {
  field("data", data);
  field("donationType", donationType);
}

void DonationIdRequest::Fields(Archive& field) {
  field("donationType", donationType);
  field("donationId", donationId);
}

// The flag picks which of the player's two waits is reset, for sending or for receiving; the
// unlock popup passes true.
void DonationResetCooldwnRequest::Fields(Archive& field) {
  field("donationType", donationType);
  field("isSendCooldown", isSendCooldown);
}

// Built once, on the first call, and shared by reference afterwards. The code finds a row and the
// id names it for the callers: DoRedeem compares against the text ALREADY_REDEEMED, so changing an
// id here changes its behavior without a compile error.
const List<OperationError>& DonationsError::GetErrors() {
  static const List<OperationError> kErrors = {
      {"GENERIC", 999, "Unknown error", "korvex_donations_error_unknow"},
      {"COOLDOWN_ACTIVE", 10, "Cooldown still active", "korvex_donations_cooldown_still_active"},
      {"INVALID_REWARD", 11, "RewardId invalid", "korvex_donations_cooldown_reward_invalid"},
      {"NOT_ENOUGH_CURRENCY", 12, "Not enough currency to donate",
       "korvex_donations_not_enough_currency"},
      {"MAX_NUMBER_DONATIONS_REACHED", 13, "Max number donations reached",
       "korvex_donations_max_number_donations_reached"},
      {"TRANSACTION_NOT_SUCCESSFULL", 14, "Donation transaction not success",
       "korvex_donations_transaction_not_success"},
      {"COOLDOWN_RECEIVER_ACTIVE", 15, "Cooldown receiver still active",
       "korvex_donations_cooldown_receiver_active"},
      {"MAX_NUMBER_DONATIONS_FOR_USER_REACHED", 16, "Max number donations for user reached",
       "korvex_donations_max_number_donations_user_reached"},
      {"DONATION_ALREADY_ADDED", 17, "Donation already added", "korvex_donations_already_added"},
      {"DONATION_NOT_FOUND", 18, "Donation not found", "korvex_donations_not_found"},
      {"DATA_NOT_FOUND", 19, "Data not found", "korvex_donations_data_not_found"},
      {"DONATION_NOT_COMPLETED", 20, "Donation not completed", "korvex_donations_not_completed"},
      {"NOT_ENOUGH_DONATIONS", 21, "Not enough donations", "korvex_donations_not_enough_donations"},
      {"DONATION_NOT_ENDED", 22, "Donation not ended", "korvex_donations_not_ended"},
      {"DONATION_EXPIRED", 23, "Donation expired", "korvex_donations_expired"},
      {"ALREADY_REDEEMED", 24, "Already redeemed", "korvex_donations_already_redeem"},
      {"RECEIVER_INVALID", 25, "Invalid receiver", "korvex_donations_invalid_receiver"},
      {"SENDER_CANNOT_BE_EQ_RECEIVER", 26, "Sender cannot be the receiver",
       "korvex_donations_sender_cannot_be_receiver"},
  };
  return kErrors;
}

// The result is optional, so a caller tests it before reading the row. Code 10, for example, gives
// COOLDOWN_ACTIVE.
Optional<OperationError> DonationsError::GetError(int code) { return FindError(GetErrors(), code); }

// The base outcome goes first and supplies the error code that Error() looks up. The donation
// itself may be absent, so callers test it before use.
void DonationsOperationResponse::Fields(Archive& field) {
  OperationOutcome::Fields(field);
  field("donationData", donationData);
}

// Worked out from the code at each call and not stored, so it can't drift from the code.
Optional<OperationError> DonationsOperationResponse::Error() const {
  return DonationsError::GetError(errorCode);
}

// Adds one field to the two layers below it. Each layer must call the one beneath, or the outcome
// and error code would be lost from the record.
void TreskDonationsOperationResponse::Fields(Archive& field) {
  DonationsOperationResponse::Fields(field);
  field("userTransaction", userTransaction);
}

void DonationsGetStatusResponse::Fields(Archive& field) {
  field("donations", donations);
  field("cooldowns", cooldowns);
}

// One club member's cooldowns. The list can hold several kinds, so the methods below first have to
// find the one for receiving.
void DonationTokenUserCooldownData::Fields(Archive& field) {
  field("userId", userId);
  field("cooldowns", cooldowns);
}

namespace {

// Takes the list by value because it suspends while the settings load, and the record that it came
// from may be gone by then.
Promise<DateTime> ReceiveEnd(List<DonationUserCooldown> cooldowns) {
  const auto config = co_await DonationTokenConfig();
  for (const auto& cooldown : cooldowns) {
    // The id to look for comes from the settings, not from a constant. The first match wins, and
    // its end may still throw if it is no date.
    if (cooldown.cooldownId == config->cooldownIdReceive) co_return cooldown.EndTime();
  }
  // A missing cooldown, an empty list included, is an error and not a free pass, so the caller
  // never takes an unknown state for a passed wait.
  throw InvalidOperationError("The member has no receive cooldown");
}

// Awaits the end first and reads the clock afterwards, so the time spent loading the settings is
// counted too.
Promise<bool> ReceiveEnded(List<DonationUserCooldown> cooldowns) {
  co_return co_await ReceiveEnd(std::move(cooldowns)) <= DateTime::UtcNow();
}

}  // namespace

// Not a coroutine itself: it hands the list over at once and returns, so the promise doesn't
// depend on this record staying alive.
Promise<DateTime> DonationTokenUserCooldownData::EndTime() const { return ReceiveEnd(cooldowns); }

Promise<bool> DonationTokenUserCooldownData::CanDonateTo() const { return ReceiveEnded(cooldowns); }

void ValidMultiplierRangeConfig::Fields(Archive& field) {
  field("min", min);
  field("max", max);
}

// The send popup steps through fixedValues by index, so their order is the order in which the
// player sees the amounts. An empty list leaves its arrows without effect.
void ValidMultiplierConfig::Fields(Archive& field) {
  field("fixedValues", fixedValues);
  field("range", range);
}

// The rules of one donation type. Several fields steer code elsewhere: cooldownIdReceive picks the
// cooldown in ReceiveEnd, the incremental send costs feed UnlockPrice, and the daily send maximum
// fills the max popup.
void DonationsConfig::Fields(Archive& field) {
  field("type", type);
  field("isRequest", isRequest);
  field("transactionDuration", transactionDuration);
  field("rewardDuration", rewardDuration);
  field("rewardPartialMode", rewardPartialMode);
  field("donationTransaction", donationTransaction);
  field("rewardTransaction", rewardTransaction);
  field("maxTransactions", maxTransactions);
  field("maxTransactionPerUser", maxTransactionPerUser);
  field("cooldownIdSend", cooldownIdSend);
  field("cooldownIdReceive", cooldownIdReceive);
  field("cooldownDurationSend", cooldownDurationSend);
  field("cooldownDurationReceive", cooldownDurationReceive);
  field("validMultipliers", validMultipliers);
  field("cooldownResetSendDailyMaxTimes", cooldownResetSendDailyMaxTimes);
  field("cooldownResetReceiveDailyMaxTimes", cooldownResetReceiveDailyMaxTimes);
  // A price list by unlock, not a single price: the entry at index 0 is for the first unlock of a
  // day, and the last one holds for all further unlocks.
  field("cooldownResetSendIncrementalCost", cooldownResetSendIncrementalCost);
  field("cooldownResetReceiveIncrementalCost", cooldownResetReceiveIncrementalCost);
}

// Throws when the settings are missing, so callers may use the result without a null test. In the
// popups this ends the coroutine before it changes anything on show.
Promise<Ref<DonationsConfig>> DonationTokenConfig() {
  const auto config = co_await data::RemoteConfig()->Get<DonationsConfig>("tokenDonation");
  if (!config) throw InvalidOperationError("The token donation settings are missing");
  co_return config;
}

void DonationPlayerStatus::Fields(Archive& field) {
  field("lastSent_Value", lastSent_Value);
  field("lastSent_PlayerId", lastSent_PlayerId);
  field("lastReceive_Value", lastReceive_Value);
  field("pendingReceived_Value", pendingReceived_Value);
  field("lastReceive_PlayerId", lastReceive_PlayerId);
  field("cooldownReset_Times", cooldownReset_Times);
  field("nextSent_Time", nextSent_Time);
  field("lastSent_Time", lastSent_Time);
  field("nextReceive_Time", nextReceive_Time);
  field("lastReceive_Time", lastReceive_Time);
  // The name is spelled this way in the data as well, so the two must stay the same.
  field("lastReedem_Time", lastReedem_Time);
  field("cooldownReset_Last", cooldownReset_Last);
}

void DonationPlayerStatusOther::Fields(Archive& field) {
  field("playerId", playerId);
  field("pendingReceived_Value", pendingReceived_Value);
  field("canDonateTo", canDonateTo);
  field("overwritePending_Time", overwritePending_Time);
  field("nextReceive_Time", nextReceive_Time);
}

void SerializationPlayerDonationConfig::Fields(Archive& field) {
  field("cooldownToDonate", cooldownToDonate);
  field("cooldownToReceive", cooldownToReceive);
  field("cooldownResetCost", cooldownResetCost);
  field("cooldownMaxResetTimes", cooldownMaxResetTimes);
  field("donationPriority", donationPriority);
  field("donationValue", donationValue);
  field("messageCode", messageCode);
  field("donationEnabled", donationEnabled);
  field("minLeagueEnabled", minLeagueEnabled);
}

// Goes from the strictest form to the loosest: the round-trip format, then a bare day, which gives
// its midnight, then whatever the general parser accepts. A text that fits none gives the earliest
// date, so unlike the record accessors above this never fails on a bad text, and the moment reads
// as long past.
DateTime ParseStatusDate(const std::string& text) {
  if (const auto exact = DateTime::TryParseExact(text, "O")) return *exact;
  if (const auto day = DateTime::TryParseExact(text, "yyyy-MM-dd")) return *day;
  return DateTime::TryParse(text).ValueOr(DateTime::MinValue());
}

}  // namespace tresk::clubs
